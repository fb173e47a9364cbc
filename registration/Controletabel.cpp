/*
 * Checks per element whether the ranges of the control table follow each other and returns the
 * faults as text. The rows are grouped by code without regard to case, sorted by range number and
 * each compared with the one before it. The input is not changed and an empty result means that no
 * fault was found.
 */
#include "Controletabel.h"

#include <algorithm>

#include "GetalMasker.h"

namespace {
QString Getal(double d) {
    return QString::fromStdString(FormatMasker(d, "0.00"));
}
} // namespace

QStringList ControleerBereiken(const std::vector<CtrlRegel>& regels) {
    QStringList codes; // upper case, in order of first appearance
    QStringList namen; // as first stored
    for (const CtrlRegel& r : regels)
        if (!codes.contains(r.produkt.toUpper())) {
            codes << r.produkt.toUpper();
            namen << r.produkt;
        }
    QStringList fouten;
    for (int c = 0; c < codes.size(); ++c) {
        std::vector<CtrlRegel> reeks;
        for (const CtrlRegel& r : regels)
            if (r.produkt.toUpper() == codes[c])
                reeks.push_back(r);
        // The stable sort keeps rows with the same number in their stored order.
        std::stable_sort(reeks.begin(), reeks.end(),
                         [](const CtrlRegel& a, const CtrlRegel& b) { return a.tabel < b.tabel; });
        const QString& naam = namen[c];
        for (size_t i = 0; i < reeks.size(); ++i) {
            const CtrlRegel& r = reeks[i];
            if (r.max < r.min)
                fouten << QStringLiteral("%1: tabel %2 Max %3 ligt onder Min %4.")
                              .arg(naam)
                              .arg(r.tabel)
                              .arg(Getal(r.max), Getal(r.min));
            if (i == 0) {
                // Numbering starts at 1: if the lowest range is 3, ranges 1 and 2 are reported
                // missing.
                for (int n = 1; n < r.tabel; ++n)
                    fouten << QStringLiteral("%1: tabel %2 ontbreekt.").arg(naam).arg(n);
                continue;
            }
            const CtrlRegel& v = reeks[i - 1];
            if (r.tabel == v.tabel) {
                fouten << QStringLiteral("%1: tabel %2 staat er meer dan eens in.").arg(naam).arg(r.tabel);
                continue;
            }
            for (int n = v.tabel + 1; n < r.tabel; ++n)
                fouten << QStringLiteral("%1: tabel %2 ontbreekt.").arg(naam).arg(n);
            // Only direct neighbours are compared, since a gap in the numbers is already reported
            // above. After Max 1,00 a Min of 1,01 fits, while 1,00 and 1,02 are reported. Rounding
            // both sides removes the small error of adding 0.01 in binary.
            if (r.tabel == v.tabel + 1 && RondAf2(v.max + 0.01) != RondAf2(r.min))
                fouten << QStringLiteral("%1: tabel %2 Min %3 sluit niet aan op Max %4 van tabel %5.")
                              .arg(naam)
                              .arg(r.tabel)
                              .arg(Getal(r.min), Getal(v.max))
                              .arg(v.tabel);
        }
    }
    return fouten;
}
