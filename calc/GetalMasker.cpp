/*
 * Formats a number by a text mask of up to three sections: positive, negative and zero. The mask
 * is split, the chosen section is parsed into literal text and digit counts, and the value is
 * rounded to that section's decimals. The digits are then trimmed, padded and grouped before the
 * parts are joined. The output uses a decimal comma and a period between thousands, whereas the
 * mask itself uses them the other way round.
 */
#include "GetalMasker.h"

#include <charconv>
#include <cmath>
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

// |waarde| rounded to `decimalen`, as integer digits and decimal digits.
void cijfers(double waarde, int decimalen, std::string& heel, std::string& decimaal) {
    // The largest double has 309 integer digits, which leaves room for the point and 90 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(waarde), std::chars_format::fixed, decimalen);
    std::string_view tekst(buf, static_cast<std::size_t>(r.ptr - buf));
    const auto punt = tekst.find('.');
    heel = std::string(tekst.substr(0, punt));
    decimaal = punt == std::string_view::npos ? std::string() : std::string(tekst.substr(punt + 1));
}

} // namespace

std::string FormatMasker(double waarde, std::string_view masker) {
    if (!std::isfinite(waarde))
        return {};
    const auto alle = secties(masker);
    std::string_view sectie = alle[0];
    bool minteken = waarde < 0;
    // An empty or absent negative section falls back on the first one, with a minus sign added.
    if (minteken && alle.size() >= 2 && !alle[1].empty()) {
        sectie = alle[1];
        minteken = false; // the negative section writes its own sign, if any
    }
    Opbouw o = ontleed(sectie);
    std::string heel, decimaal;
    cijfers(waarde, o.maxDecimaal, heel, decimaal);
    // Zero is judged on the rounded digits: -0.004 under "0.00" becomes "0,00", without a minus
    // sign.
    const bool nul = heel.find_first_not_of('0') == std::string::npos &&
                     decimaal.find_first_not_of('0') == std::string::npos;
    if (nul) {
        minteken = false;
        if (alle.size() >= 3 && !alle[2].empty()) {
            o = ontleed(alle[2]);
            cijfers(0.0, o.maxDecimaal, heel, decimaal);
        }
    }
    // Integer part: drop leading zeros, then pad to the digits the mask always writes.
    const auto eerste = heel.find_first_not_of('0');
    // The mask "#.00" therefore writes 0.5 as ",50".
    heel = eerste == std::string::npos ? std::string() : heel.substr(eerste);
    if (static_cast<int>(heel.size()) < o.minHeel)
        heel.insert(0, static_cast<std::size_t>(o.minHeel) - heel.size(), '0');
    // Grouping follows the padding, so padded zeros are grouped too. A period goes wherever a
    // multiple of three digits remains: 1234567 becomes 1.234.567.
    if (o.duizendtallen && heel.size() > 3) {
        std::string gegroepeerd;
        const std::size_t n = heel.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                gegroepeerd += '.';
            gegroepeerd += heel[i];
        }
        heel = gegroepeerd;
    }
    // Decimals: drop trailing zeros beyond the ones the mask always writes.
    while (static_cast<int>(decimaal.size()) > o.minDecimaal && decimaal.back() == '0')
        decimaal.pop_back();

    std::string uit = o.voor;
    // The sign stands between the leading text and the digits: -1.5 under "EC 0.0" gives "EC
    // -1,5".
    if (minteken)
        uit += '-';
    uit += heel;
    // No decimals left means no comma either: 5 under "0.##" gives "5".
    if (!decimaal.empty()) {
        uit += ',';
        uit += decimaal;
    }
    uit += o.na;
    return uit;
}
