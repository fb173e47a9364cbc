/*
 * Counts UTF-8 characters by skipping continuation bytes, so cuts fall between characters.
 * ByteOffset turns character positions into byte offsets, from which the views are cut; the
 * std::string variants copy such a view. A view points into the caller's text and must not outlive
 * it.
 */
#include "OverzichtTekst.h"

namespace OverzichtTekst {

namespace {

bool IsVervolgByte(unsigned char c) {
    // Continuation bytes have the form 10xxxxxx: of "é" (C3 A9) only A9 matches.
    return (c & 0xC0) == 0x80;
}

// Byte offset of character position pos (s.size() when beyond the end).
std::size_t ByteOffset(std::string_view s, std::size_t pos) {
    // Every character takes at least one byte: a text of at most pos bytes ends before pos.
    if (pos >= s.size())
        return s.size();
    std::size_t i = 0;
    while (i < s.size() && pos > 0) {
        ++i;
        while (i < s.size() && IsVervolgByte(static_cast<unsigned char>(s[i])))
            ++i;
        --pos;
    }
    return i;
}

bool IsLeeg(unsigned char c) {
    // Bytes from 0x80 up do not count as blank, so trimming leaves multi-byte characters whole.
    return c <= ' ' || c == 0x7F;
}

} // namespace

std::string_view TrimView(std::string_view s) {
    std::size_t begin = 0;
    std::size_t eind = s.size();
    while (begin < eind && IsLeeg(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (eind > begin && IsLeeg(static_cast<unsigned char>(s[eind - 1])))
        --eind;
    return s.substr(begin, eind - begin);
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

std::size_t Lengte(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!IsVervolgByte(c))
            ++n;
    return n;
}

std::string_view DeelView(std::string_view s, std::size_t pos, std::size_t n) {
    const std::size_t van = ByteOffset(s, pos);
    const std::string_view rest = s.substr(van);
    // n counts from the start of rest: "aéb" with pos 1 and n 1 gives "é", two bytes.
    return rest.substr(0, ByteOffset(rest, n));
}

std::string Deel(std::string_view s, std::size_t pos, std::size_t n) {
    return std::string(DeelView(s, pos, n));
}

std::size_t Positie(std::string_view s, std::string_view wat) {
    const std::size_t b = s.find(wat);
    if (b == std::string_view::npos)
        return std::string::npos;
    // find gives a byte offset: in "aéb" the b is at byte 3 but at character position 2.
    return Lengte(s.substr(0, b));
}

} // namespace OverzichtTekst
