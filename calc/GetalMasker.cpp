#include "GetalMasker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Splits on semicolons outside quotes. The result has at least one section, even for an empty
// mask, so the caller may read the first unchecked. The quotes stay in, for ontleed to strip. The
// views point into masker, which must outlive them.
std::vector<std::string_view> secties(std::string_view masker) {
    std::vector<std::string_view> uit;
    std::size_t begin = 0;
    char quote = 0;
    for (std::size_t i = 0; i < masker.size(); ++i) {
        const char c = masker[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            uit.push_back(masker.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    uit.push_back(masker.substr(begin));
    return uit;
}

struct Opbouw {
    std::string voor, na; // literal text before the first and after the last placeholder
    int minHeel = 0;      // integer digits always written
    int minDecimaal = 0;  // decimals always written
    int maxDecimaal = 0;  // decimals at most
    bool duizendtallen = false;
};

// Example: "#,##0.0#" gives minHeel 1, minDecimaal 1, maxDecimaal 2 and grouping. Integer places
// count from the first 0 onward, so "0##" always writes three digits.
Opbouw ontleed(std::string_view sectie) {
    Opbouw o;
    bool inDecimalen = false, placeholderGezien = false, eersteNulGezien = false;
    int heelNaEersteNul = 0, decimaal = 0;
    std::string letterlijk; // literal text since the last placeholder
    char quote = 0;
    for (char c : sectie) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                letterlijk += c;
            continue;
        }
        switch (c) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '0':
        case '#':
            if (!placeholderGezien)
                o.voor = letterlijk;
            // Literal text between two placeholders is dropped here; only the text before the
            // first and after the last survives.
            letterlijk.clear();
            placeholderGezien = true;
            if (inDecimalen) {
                ++decimaal;
                // The last 0 decides: "0.0#0" always writes three decimals.
                if (c == '0')
                    o.minDecimaal = decimaal;
            } else {
                if (c == '0')
                    eersteNulGezien = true;
                if (eersteNulGezien)
                    ++heelNaEersteNul;
            }
            break;
        case '.':
            if (!inDecimalen) {
                if (!placeholderGezien)
                    o.voor = letterlijk;
                letterlijk.clear();
                // The point counts as a placeholder, so a mask such as "EC .00" keeps its leading
                // text.
                placeholderGezien = true;
                inDecimalen = true;
            } else {
                letterlijk += c;
            }
            break;
        case ',':
            // Before the decimal point a comma groups thousands, also in front of the first
            // digit (",0.00" as the number fields use it).
            if (!inDecimalen)
                o.duizendtallen = true;
            else
                letterlijk += c;
            break;
        default:
            letterlijk += c;
        }
    }
    // A section of text alone has minHeel 0, so as a zero section it prints just that text.
    if (!placeholderGezien)
        o.voor = letterlijk;
    else
        o.na = letterlijk;
    o.minHeel = heelNaEersteNul;
    o.maxDecimaal = decimaal;
    return o;
}

// A mask taken apart: its sections positive;negative;zero, each parsed.
struct Masker {
    Opbouw positief, negatief, nul;
    bool heeftNegatief = false; // a second section that is not empty
    bool heeftNul = false;      // a third section that is not empty
};

Masker ontleedMasker(std::string_view tekst) {
    const auto alle = secties(tekst);
    Masker m;
    m.positief = ontleed(alle[0]);
    m.heeftNegatief = alle.size() >= 2 && !alle[1].empty();
    if (m.heeftNegatief)
        m.negatief = ontleed(alle[1]);
    m.heeftNul = alle.size() >= 3 && !alle[2].empty();
    if (m.heeftNul)
        m.nul = ontleed(alle[2]);
    return m;
}

// The screens, reports and the overview use a few masks over and over: each is taken apart once
// per thread and then known by its text (never by where the text is stored). Beyond a modest
// number of different masks the rest are taken apart on each call.
constexpr std::size_t kBekendeMaskers = 64;

const Masker& GeefMasker(std::string_view tekst) {
    struct Bekend {
        std::string tekst;
        Masker masker;
    };
    thread_local std::vector<Bekend> bekend;
    thread_local Masker los;
    for (const Bekend& b : bekend)
        if (b.tekst == tekst)
            return b.masker;
    if (bekend.size() < kBekendeMaskers) {
        bekend.push_back({std::string(tekst), ontleedMasker(tekst)});
        return bekend.back().masker;
    }
    los = ontleedMasker(tekst);
    return los;
}

// x (finite, >= 0) times 10^decimalen rounded to a whole number, exact halves to the even
// neighbour, as the general formatting would round it; nothing when that is not certain here (a
// value too large or too small, too many decimals). The product is split into its rounded value
// and the exact remainder (fma), so the rounding is decided on the exact product, in any FPU mode.
std::optional<std::uint64_t> AfgerondGeheel(double x, int decimalen) {
    static constexpr double kMacht[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (decimalen < 0 || decimalen > 22)
        return std::nullopt;
    if (x == 0)
        return 0;
    if (x < 0x1p-900)
        return std::nullopt; // the remainder of the product could be lost below the smallest doubles
    const double p = kMacht[decimalen];
    const double hoog = x * p;
    if (!(hoog < 0x1p52))
        return std::nullopt;                   // at 2^52 and above a step between doubles is 1 or more
    const double rest = std::fma(x, p, -hoog); // x * p == hoog + rest exactly
    const double onder = std::floor(hoog);
    const double deel = hoog - onder; // exact; a multiple of the step between doubles, which is <= 1/2
    // |rest| is below one step, and deel differs from 1/2 by a whole number of steps: only an exact
    // half in hoog leaves the side of 1/2 to rest.
    bool omhoog;
    if (deel != 0.5)
        omhoog = deel > 0.5;
    else if (rest != 0)
        omhoog = rest > 0;
    else
        omhoog = std::fmod(onder, 2.0) != 0;
    return static_cast<std::uint64_t>(onder) + (omhoog ? 1 : 0);
}

// |waarde| rounded to `decimalen`, as integer digits and decimal digits (views into buf), as
// std::to_chars writes them in fixed notation.
void cijfers(double waarde, int decimalen, char (&buf)[400], std::string_view& heel,
             std::string_view& decimaal) {
    const double x = std::fabs(waarde);
    if (const std::optional<std::uint64_t> n = AfgerondGeheel(x, decimalen)) {
        // The digits of n, at least decimalen + 1 of them, the last decimalen being the decimals.
        char omgekeerd[24];
        std::size_t lengte = 0;
        std::uint64_t rest = *n;
        do {
            omgekeerd[lengte++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        const std::size_t d = static_cast<std::size_t>(decimalen);
        while (lengte < d + 1)
            omgekeerd[lengte++] = '0';
        for (std::size_t i = 0; i < lengte; ++i)
            buf[i] = omgekeerd[lengte - 1 - i];
        heel = std::string_view(buf, lengte - d);
        decimaal = std::string_view(buf + (lengte - d), d);
        return;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimalen);
    std::string_view tekst(buf, static_cast<std::size_t>(r.ptr - buf));
    const auto punt = tekst.find('.');
    heel = tekst.substr(0, punt);
    decimaal = punt == std::string_view::npos ? std::string_view() : tekst.substr(punt + 1);
}

bool alleNullen(std::string_view cijfers) {
    return cijfers.find_first_not_of('0') == std::string_view::npos;
}

} // namespace

std::string FormatMasker(double waarde, std::string_view masker) {
    if (!std::isfinite(waarde))
        return {};
    const Masker& m = GeefMasker(masker);
    const Opbouw* o = &m.positief;
    bool minteken = waarde < 0;
    if (minteken && m.heeftNegatief) {
        o = &m.negatief;
        minteken = false; // the negative section writes its own sign, if any
    }
    char buf[400];
    std::string_view heel, decimaal;
    cijfers(waarde, o->maxDecimaal, buf, heel, decimaal);
    if (alleNullen(heel) && alleNullen(decimaal)) {
        minteken = false;
        if (m.heeftNul) {
            o = &m.nul;
            cijfers(0.0, o->maxDecimaal, buf, heel, decimaal);
        }
    }
    // Integer part: drop leading zeros, then pad to the digits the mask always writes.
    heel.remove_prefix(std::min(heel.find_first_not_of('0'), heel.size()));
    const std::size_t opvulling =
        static_cast<int>(heel.size()) < o->minHeel ? static_cast<std::size_t>(o->minHeel) - heel.size() : 0;
    // Decimals: drop trailing zeros beyond the ones the mask always writes.
    while (static_cast<int>(decimaal.size()) > o->minDecimaal && decimaal.back() == '0')
        decimaal.remove_suffix(1);

    std::string uit;
    const std::size_t n = opvulling + heel.size();
    uit.reserve(o->voor.size() + 1 + n + n / 3 + 1 + decimaal.size() + o->na.size());
    uit += o->voor;
    if (minteken)
        uit += '-';
    const bool groeperen = o->duizendtallen && n > 3;
    for (std::size_t i = 0; i < n; ++i) {
        if (groeperen && i > 0 && (n - i) % 3 == 0)
            uit += '.';
        uit += i < opvulling ? '0' : heel[i - opvulling];
    }
    if (!decimaal.empty()) {
        uit += ',';
        uit += decimaal;
    }
    uit += o->na;
    return uit;
}
