/*
 * Turns a double into display text under a mask. Formatteer picks the section by sign, and
 * FormatteerSectie cuts that section into literal text before, a digit pattern and literal text
 * after, then lays the digits out by the pattern. Rounding goes through Vast in the sign test, in
 * the printed digits and in RondAf, so the three agree on what a value rounds to. Nothing is kept
 * between calls.
 */
#include "Weergavemasker.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Weergavemasker {

namespace {

// Starts with one empty section, so the result holds at least one and secties[0] exists even for
// an empty mask. A ';' at the end still opens a section: "0.00;" gives "0.00" and "".
std::vector<std::string> Secties(const std::string& masker) {
    std::vector<std::string> s(1);
    for (char c : masker) {
        if (c == ';')
            s.emplace_back();
        else
            s.back() += c;
    }
    return s;
}

bool IsMaskerTeken(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

// Fixed notation with n decimals. printf works on the exact binary value and breaks exact ties
// to the even neighbour, which is the rounding rule wanted here.
std::string Vast(double x, int n) {
    // The largest double has 309 digits before the point, so roughly 200 decimals still fit;
    // snprintf cuts off what is longer.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", n, x);
    return buf;
}

// Expects abs without a sign; minTeken decides about the minus. Example: 1234.5 with "#,##0.00 kg"
// has kern "#,##0.00" and na " kg", prints as "1234.50", is grouped to "1.234" and comes out as
// "1.234,50 kg".
std::string FormatteerSectie(double abs, const std::string& sectie, bool minTeken) {
    std::size_t eerste = 0;
    while (eerste < sectie.size() && !IsMaskerTeken(sectie[eerste]))
        ++eerste;
    // Stops at eerste, so a section without mask characters lands whole in voor and leaves kern
    // and na empty.
    std::size_t laatste = sectie.size();
    while (laatste > eerste && !IsMaskerTeken(sectie[laatste - 1]))
        --laatste;
    const std::string voor = sectie.substr(0, eerste);
    const std::string kern = sectie.substr(eerste, laatste - eerste);
    const std::string na = sectie.substr(laatste);

    const std::size_t punt = kern.find('.');
    const std::string heel = kern.substr(0, punt);
    const std::string frac = punt == std::string::npos ? std::string() : kern.substr(punt + 1);
    int minHeel = 0;
    bool groeperen = false;
    for (char c : heel) {
        if (c == '0')
            ++minHeel;
        if (c == ',')
            groeperen = true;
    }
    // '0' raises both limits and '#' just the upper one: "0.0##" gives at least 1 and at most 3
    // decimals.
    int minDec = 0, maxDec = 0;
    for (char c : frac) {
        if (c == '0') {
            ++minDec;
            ++maxDec;
        } else if (c == '#') {
            ++maxDec;
        }
    }

    // Rounds to the most decimals first and then strips zeros down to minDec: 2.5 under "0.0##"
    // goes from "2.500" to "2,5".
    std::string t = Vast(abs, maxDec);
    std::string hp = t.substr(0, t.find('.'));
    std::string dp = t.find('.') == std::string::npos ? std::string() : t.substr(t.find('.') + 1);
    while (static_cast<int>(dp.size()) > minDec && !dp.empty() && dp.back() == '0')
        dp.pop_back();
    // Without a '0' before the point a lone zero disappears: 0.5 under "#.##" shows as ",5".
    if (hp == "0" && minHeel == 0)
        hp.clear();
    while (static_cast<int>(hp.size()) < minHeel)
        hp.insert(hp.begin(), '0');
    // Runs after the padding, so added zeros are grouped too. A separator goes where the number of
    // digits left is a multiple of three: for 1234567 that is before the 2 and before the 5.
    if (groeperen) {
        std::string g;
        const int n = static_cast<int>(hp.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                g += '.';
            g += hp[static_cast<std::size_t>(i)];
        }
        hp = g;
    }
    std::string uit = voor;
    // The minus follows the literal prefix and stands directly before the digits.
    if (minTeken)
        uit += '-';
    uit += hp;
    if (!dp.empty())
        uit += ',' + dp;
    return uit + na;
}

// Counts the unbroken run of '0' and '#' after the first point; Formatteer uses it to learn
// whether a negative value rounds to zero.
int MaxDecimalen(const std::string& sectie) {
    const std::size_t punt = sectie.find('.');
    if (punt == std::string::npos)
        return 0;
    int n = 0;
    for (std::size_t i = punt + 1; i < sectie.size() && (sectie[i] == '0' || sectie[i] == '#'); ++i)
        ++n;
    return n;
}

} // namespace

std::string Formatteer(double waarde, const std::string& masker) {
    // Must come first: printf would write a word such as "inf", which would then be treated as
    // digits.
    if (!std::isfinite(waarde))
        waarde = 0;
    const std::vector<std::string> secties = Secties(masker);
    const double abs = std::fabs(waarde);
    // A negative value that rounds to zero is shown as zero, never as "-0,00".
    const bool negatief = waarde < 0 && std::strtod(Vast(abs, MaxDecimalen(secties[0])).c_str(),
                                                    nullptr) != 0;
    // A second section brings its own sign, so no minus is added: -1.5 under "0.00;(0.00)" gives
    // "(1,50)". When it is empty the first section is used with a minus. Later sections are not
    // used.
    if (negatief && secties.size() >= 2 && !secties[1].empty())
        return FormatteerSectie(abs, secties[1], false);
    return FormatteerSectie(abs, secties[0], negatief);
}

// Goes through the decimal text and back. What counts is the stored binary value: 1.005 is held
// slightly below that figure, so two decimals give 1.
double RondAf(double x, int decimalen) {
    return std::strtod(Vast(x, decimalen).c_str(), nullptr);
}

} // namespace Weergavemasker
