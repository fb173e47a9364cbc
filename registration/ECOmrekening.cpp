/*
 * Converts analyses to a reference EC: RekenOm handles one analysis for display,
 * RekenGrafiekTabelOm a whole table in place. Both take their divisor from ECDeler and treat a 0
 * from it as "cannot be converted", so the near-zero rule lives in one place. The stored letter
 * becomes an ECCorrectie, which picks the column that serves as correction term. RekenOm leaves
 * its results unrounded, while the table gets values of two decimals.
 */
#include "ECOmrekening.h"

#include "GetalMasker.h"
#include "IniBestand.h"
#include "Rekenhulp.h"

#include <algorithm>
#include <cmath>

// Blanks and case do not matter, so " g " is Geen. An empty text matches neither letter and gives
// Na.
ECCorrectie ECCorrectieVan(const QString& sECAnalyse) {
    const QString s = sECAnalyse.trimmed().toUpper();
    if (s == QLatin1String("G"))
        return ECCorrectie::Geen;
    if (s == QLatin1String("C"))
        return ECCorrectie::Cl;
    return ECCorrectie::Na;
}

QString ECAnalyseTekst(ECCorrectie c) {
    switch (c) {
    case ECCorrectie::Geen:
        return QStringLiteral("G");
    case ECCorrectie::Cl:
        return QStringLiteral("C");
    default:
        return QStringLiteral("N");
    }
}

ECCorrectie LeesECCorrectie(const QString& sProgrammaMap) {
    return ECCorrectieVan(LeesIniWaarde(sProgrammaMap, QStringLiteral("ECAnalyse"), QStringLiteral("G")));
}

// With EC 2,0 and a term of 4 the divisor is 2,0 - 0,4 = 1,6. Only the size is held against 1e-9;
// the sign of a larger result is kept.
double ECDeler(double dGemetenEC, double dCorrectieterm) {
    const double d = dGemetenEC - 0.1 * dCorrectieterm;
    // 0,6 - 0,1 x 6 is not exactly 0 in binary; a remainder that small is a divisor of 0, not a
    // factor of millions.
    return std::abs(d) < 1e-9 ? 0.0 : d;
}

// A column the row lacks reads as 0, so without GEMETEN_EC and with Geen the divisor is 0.
double ECNoemer(const AnalyseRij& rij, ECCorrectie c) {
    double dTerm = 0;
    if (c == ECCorrectie::Na)
        dTerm = rij.value(QStringLiteral("NA_ANL"));
    else if (c == ECCorrectie::Cl)
        dTerm = rij.value(QStringLiteral("CL_ANL"));
    return ECDeler(rij.value(QStringLiteral("GEMETEN_EC")), dTerm);
}

// The order here is the order of the lines RekenOm returns.
const std::vector<OmrekenKolom>& OmrekenKolommen() {
    static const std::vector<OmrekenKolom> k = {
        {"NO3_ANL", "NO3 -", true},      {"H2PO4_ANL", "H2PO4 -", true}, {"SO4_ANL", "SO4 --", true},
        {"NH4_ANL", "NH4 + ", true},     {"K_ANL", "K +", true},         {"CA_ANL", "Ca ++", true},
        {"MG_ANL", "Mg ++", true},       {"CL_ANL", "Cl -", false},      {"HCO3_ANL", "HCO3 - ", false},
        {"NA_ANL", "Na +", false},       {"FE_ANL", "Fe", true},         {"MN_ANL", "Mn", false},
        {"ZN_ANL", "Zn", true},          {"B_ANL", "B", true},           {"CU_ANL", "Cu", true},
        {"MO_ANL", "Mo", true},          {"SI_ANL", "Si", true},         {"PH", "Gem PH", false},
        {"GEMETEN_EC", "Gem EC", false},
    };
    return k;
}

Omrekening RekenOm(const AnalyseRij& rij, double dReferentieEC, ECCorrectie c) {
    Omrekening o;
    const double dNoemer = ECNoemer(rij, c);
    // An exact comparison will do, because ECDeler has already turned a tiny remainder into 0.
    if (dNoemer != 0)
        o.dFactor = dReferentieEC / dNoemer;
    for (const OmrekenKolom& k : OmrekenKolommen()) {
        OmrekenRegel r;
        r.sKolom = QString::fromLatin1(k.sKolom);
        r.sTitel = QString::fromLatin1(k.sTitel);
        r.dGeanalyseerd = rij.value(r.sKolom);
        // This asks whether there is a factor, not whether it differs from 0. With reference EC
        // 2,4 and divisor 1,6 the factor is 1,5: K 6 becomes 9, while Cl 3 stays 3.
        if (o.dFactor)
            r.dOmgerekend = k.lGeschaald ? r.dGeanalyseerd * *o.dFactor : r.dGeanalyseerd;
        o.regels.push_back(r);
    }
    return o;
}

const QStringList& GrafiekGeschaaldeKolommen() {
    static const QStringList k = {
        QStringLiteral("NO3_ANL"), QStringLiteral("H2PO4_ANL"), QStringLiteral("SO4_ANL"),
        QStringLiteral("NH4_ANL"), QStringLiteral("K_ANL"),     QStringLiteral("CA_ANL"),
        QStringLiteral("MG_ANL"),  QStringLiteral("FE_ANL"),    QStringLiteral("ZN_ANL"),
        QStringLiteral("B_ANL"),   QStringLiteral("CU_ANL")};
    return k;
}

int RekenGrafiekTabelOm(AnalyseTabel& tabel, double dReferentieEC, ECCorrectie c,
                        std::vector<QDate>* nietOmgerekend) {
    const int iEC = tabel.kolom(QStringLiteral("GEMETEN_EC"));
    const int iDatum = tabel.kolom(QStringLiteral("DATUM"));
    // Position -1 makes waarde() return 0, so with Geen, or without the column, the term drops
    // out.
    const int iTerm = c == ECCorrectie::Na   ? tabel.kolom(QStringLiteral("NA_ANL"))
                      : c == ECCorrectie::Cl ? tabel.kolom(QStringLiteral("CL_ANL"))
                                             : -1;
    // The positions are looked up once, before the rows. Columns the table lacks are left out,
    // since the write below indexes the block directly and has no guard for -1.
    std::vector<size_t> geschaald;
    for (const QString& k : GrafiekGeschaaldeKolommen())
        if (const int i = tabel.kolom(k); i >= 0)
            geschaald.push_back(size_t(i));
    const size_t iBreedte = size_t(tabel.kolommen.size());
    int iNiet = 0;
    for (size_t r = 0; r < tabel.rijen(); ++r) {
        const double dNoemer = ECDeler(tabel.waarde(r, iEC), tabel.waarde(r, iTerm));
        if (dNoemer == 0) {
            ++iNiet;
            // The row is counted even when its date cannot be listed, so the returned number can
            // exceed the dates added.
            if (nietOmgerekend && iDatum >= 0)
                nietOmgerekend->push_back(QDate::fromJulianDay(qint64(tabel.waarde(r, iDatum))));
            continue;
        }
        const double dFactor = dReferentieEC / dNoemer;
        double* rij = tabel.waarden.data() + r * iBreedte;
        // Rounding happens on hundredths: 3,333 x 1,5 = 4,9995 becomes 499,95, then 500, and is
        // stored as 5,00.
        for (const size_t k : geschaald)
            rij[k] = RondHalfEven(rij[k] * dFactor * 100) / 100;
    }
    return iNiet;
}

QString NietOmgerekendTekst(const std::vector<QDate>& datums) {
    if (datums.empty())
        return QString();
    QStringList lijst;
    // At most ten dates are written out; of twelve, the last two become " en 2 andere".
    const size_t iToon = std::min<size_t>(datums.size(), 10);
    for (size_t i = 0; i < iToon; ++i)
        lijst << datums[i].toString(QStringLiteral("dd-MM-yyyy"));
    QString tekst = lijst.join(QStringLiteral(", "));
    if (datums.size() > iToon)
        tekst += QStringLiteral(" en %1 andere").arg(datums.size() - iToon);
    return QStringLiteral("Niet omgerekend naar de referentie-EC (geen gemeten EC), getekend zoals "
                          "geanalyseerd: %1")
        .arg(tekst);
}

QString TweeDecimalen(double d) {
    // The shared mask, so the window, its report and the analysis list round halves alike.
    return QString::fromStdString(FormatMasker(d, "0.00"));
}
