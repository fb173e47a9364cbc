/*
 * Counts and cuts UTF-8 text by taking each byte that is not a continuation byte as the start of a
 * character; nothing is decoded or validated.
 */
#include "OverzichtTekst.h"

namespace OverzichtTekst {

namespace {

bool IsVervolgByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of character position pos (s.size() when beyond the end).
std::size_t ByteOffset(const std::string& s, std::size_t pos) {
    std::size_t i = 0;
    while (i < s.size() && pos > 0) {
        ++i;
        while (i < s.size() && IsVervolgByte(static_cast<unsigned char>(s[i])))
            ++i;
        --pos;
    }
    return i;
}

// Takes an unsigned char because a negative plain char would pass the first test, and Trim would
// strip UTF-8 bytes.
bool IsLeeg(unsigned char c) {
    return c <= ' ' || c == 0x7F;
}

} // namespace

std::string Trim(const std::string& s) {
    std::size_t begin = 0;
    std::size_t eind = s.size();
    while (begin < eind && IsLeeg(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (eind > begin && IsLeeg(static_cast<unsigned char>(s[eind - 1])))
        --eind;
    return s.substr(begin, eind - begin);
}

std::size_t Lengte(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!IsVervolgByte(c))
            ++n;
    return n;
}

std::string Deel(const std::string& s, std::size_t pos, std::size_t n) {
    // Both offsets stop at the end of the text, so substr cannot throw. Deel("5 µg", 2, 1) gives
    // van 2 and tot 4, the two bytes of "µ".
    const std::size_t van = ByteOffset(s, pos);
    const std::size_t tot = van + ByteOffset(s.substr(van), n);
    return s.substr(van, tot - van);
}

std::size_t Positie(const std::string& s, const std::string& wat) {
    const std::size_t b = s.find(wat);
    if (b == std::string::npos)
        return std::string::npos;
    // "g" in "µg" is found at byte 2 but is character 1.
    return Lengte(s.substr(0, b));
}

} // namespace OverzichtTekst
