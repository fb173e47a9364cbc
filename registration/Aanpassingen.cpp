/*
 * Reads registered analyses, scales them to a target EC and looks up the adjustment for each
 * element. BouwWerkkopie reads the rows and passes each through Schaal once; Selectie picks rows
 * by crop, and ToonAanpassingen turns one row, the control table and the targets into display
 * lines. Column names link the steps, from the query through Aanpasregel to the look-up. Database
 * failures come back as false or nullopt with a text in fout. TelAnalyses and VerwijderAnalyses
 * work on the register itself, so a working copy read before a deletion still holds the deleted
 * rows.
 */
#include "Aanpassingen.h"

#include <algorithm>
#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "ECOmrekening.h"
#include "GetalMasker.h"
#include "Hoofdletters.h"
#include "RegisterAnalyses.h"
#include "Rekenhulp.h"

namespace {

// Used for display and, in ZoekAanpassing, for comparing, so a value is looked up exactly as it is
// shown.
QString Masker(double d) {
    return QString::fromStdString(FormatMasker(d, "0.00"));
}

const QString kGeen = QStringLiteral(" _ ");

} // namespace

// The position in this list is the index into w and also the order of the selected columns in
// BouwWerkkopie. Its length must stay equal to the 19 places of w, since that function fills w by
// the length of this list.
const QStringList& Aanpasregel::kolommen() {
    static const QStringList k{"NO3_ANL", "H2PO4_ANL", "SO4_ANL", "NH4_ANL", "K_ANL",     "CA_ANL", "MG_ANL",
                               "CL_ANL",  "HCO3_ANL",  "NA_ANL",  "FE_ANL",  "MN_ANL",    "ZN_ANL", "B_ANL",
                               "CU_ANL",  "MO_ANL",    "SI_ANL",  "PH",      "GEMETEN_EC"};
    return k;
}

// The name is matched in any case. An unknown name gives 0, which cannot be told from a registered
// 0.
double Aanpasregel::waarde(const QString& sKolom) const {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    return i < 0 ? 0 : w[static_cast<size_t>(i)];
}

// An unknown name is ignored without notice, so a misspelt column leaves the row unchanged.
void Aanpasregel::zet(const QString& sKolom, double d) {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    if (i >= 0)
        w[static_cast<size_t>(i)] = d;
}

// Each name must also occur in kolommen(), or Schaal passes over it. ToonAanpassingen uses the
// same list to decide which elements lose their adjustment when scaling failed.
const QStringList& GeschaaldeKolommen() {
    static const QStringList k{"NO3_ANL", "H2PO4_ANL", "SO4_ANL", "NH4_ANL", "K_ANL", "CA_ANL",
                               "MG_ANL",  "FE_ANL",    "ZN_ANL",  "B_ANL",   "CU_ANL"};
    return k;
}

// 0.125 becomes 12.5, then 12, so 0.12; 0.375 becomes 37.5, then 38, so 0.38.
double RondAf2(double x) {
    return RondHalfEven(x * 100) / 100;
}

double Correctieterm(const Aanpasregel& r, const QString& sECAnalyse) {
    const QString s = sECAnalyse.trimmed().toUpper();
    if (s == QLatin1String("G"))
        return 0;
    if (s == QLatin1String("C"))
        return r.waarde("CL_ANL");
    return r.waarde("NA_ANL");
}

double Schaalfactor(const Aanpasregel& r, double dStreefEC, const QString& sECAnalyse) {
    const double deler = ECDeler(r.waarde("GEMETEN_EC"), Correctieterm(r, sECAnalyse));
    if (deler == 0)
        return 0.000001;
    return Eindig(dStreefEC / deler);
}

// With a target of 3,0 and a divisor of 2,0 the factor is 1,5, and a K of 4,00 becomes 6,00. The
// measured EC and the correction columns are not scaled, so a second call on the same row would
// apply the factor again; call it once per row as read.
void Schaal(Aanpasregel& r, double dStreefEC, const QString& sECAnalyse) {
    const double dEC = r.waarde("GEMETEN_EC");
    const double deler = ECDeler(dEC, Correctieterm(r, sECAnalyse));
    // Without a measured EC a correction term alone would give a negative factor: scale to
    // nothing, as a divisor of 0 does, and let no range claim the result.
    r.lGeschaald = dEC != 0 && deler != 0;
    // The tiny factor makes ordinary values round to 0,00; lGeschaald is what tells such a row
    // from an analysis with real zeros.
    const double f = r.lGeschaald ? Schaalfactor(r, dStreefEC, sECAnalyse) : 0.000001;
    for (const QString& k : GeschaaldeKolommen())
        r.zet(k, RondAf2(r.waarde(k) * f));
}

// datum narrows the query only together with gewas; without a crop every row is read. The whole
// list is built in memory and rijen is emptied at the start, so earlier indexes from Selectie no
// longer apply.
bool BouwWerkkopie(Database& db, double dStreefEC, const QString& sECAnalyse, std::vector<Aanpasregel>& rijen,
                   QString& fout, const std::optional<QString>& gewas, const std::function<void(int)>& stap,
                   const std::optional<QDate>& datum) {
    rijen.clear();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    const QString kolommen = Aanpasregel::kolommen().join(QStringLiteral(", "));
    if (gewas && datum) {
        // One date of one crop: the crop-and-date index finds just those rows.
        q.prepare(QStringLiteral("SELECT NUMMER, DATUM, SOORTGEWAS, %1 FROM Reg WHERE upper(SOORTGEWAS) = ? "
                                 "AND DATUM = ? ORDER BY NUMMER")
                      .arg(kolommen));
        q.addBindValue(Hoofdletters(*gewas));
        q.addBindValue(datum->toString(Qt::ISODate));
    } else if (gewas) {
        q.prepare(QStringLiteral("SELECT NUMMER, DATUM, SOORTGEWAS, %1 FROM Reg WHERE upper(SOORTGEWAS) = ? "
                                 "ORDER BY NUMMER")
                      .arg(kolommen));
        q.addBindValue(Hoofdletters(*gewas));
    } else {
        q.prepare(QStringLiteral("SELECT NUMMER, DATUM, SOORTGEWAS, %1 FROM Reg ORDER BY NUMMER").arg(kolommen));
    }
    // Also empties rijen, so a read that breaks off halfway does not pass for a complete, shorter
    // register.
    const auto mislukt = [&](const QSqlError& e) {
        db.zetFout(QStringLiteral("Het register kan niet gelezen worden."), e);
        fout = db.foutmelding();
        rijen.clear();
        return false;
    };
    if (!q.exec())
        return mislukt(q.lastError());
    const int iKolommen = static_cast<int>(Aanpasregel::kolommen().size());
    while (q.next()) {
        Aanpasregel r;
        r.nummer = q.value(0).toLongLong();
        r.datum = q.value(1).toDate();
        r.gewas = q.value(2).toString();
        // The values start at column 3, after NUMMER, DATUM and SOORTGEWAS. A NULL reads as 0, so
        // a missing GEMETEN_EC counts as not measured in Schaal.
        for (int i = 0; i < iKolommen; ++i)
            r.w[static_cast<size_t>(i)] = Eindig(q.value(3 + i).toDouble());
        Schaal(r, dStreefEC, sECAnalyse);
        rijen.push_back(std::move(r));
        if (stap)
            stap(static_cast<int>(rijen.size()));
    }
    // next() returns false at the end of the rows and also on an error, so the difference has to
    // be checked after the loop.
    if (q.lastError().type() != QSqlError::NoError)
        return mislukt(q.lastError());
    return true;
}

bool LeesGewasLijst(Database& db, QStringList& lijst, QString& fout) {
    lijst.clear();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // Skips through the index from one crop to the next; per crop its first row in register order.
    const bool ok = q.exec(GewassenViaIndexSql() + QStringLiteral(
        " SELECT k, (SELECT NUMMER FROM Reg WHERE upper(SOORTGEWAS) = g.k ORDER BY NUMMER LIMIT 1) AS eerst"
        " FROM g WHERE k IS NOT NULL ORDER BY eerst"));
    QStringList gewassen;
    if (ok)
        while (q.next())
            gewassen << q.value(0).toString();
    if (!ok || q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Het register kan niet gelezen worden."), q.lastError());
        fout = db.foutmelding();
        return false;
    }
    // Added after the read has succeeded, so lijst stays empty on failure.
    lijst << QStringLiteral("Alle gewassen");
    // Crops that the query keeps apart but Hoofdletters makes equal are listed once. mid(1) leaves
    // the "Alle gewassen" entry out of the comparison.
    for (const QString& g : gewassen)
        if (!lijst.mid(1).contains(Hoofdletters(g)))
            lijst << Hoofdletters(g);
    return true;
}

QStringList GewasLijst(const std::vector<Aanpasregel>& rijen) {
    QStringList lijst{QStringLiteral("Alle gewassen")};
    for (const Aanpasregel& r : rijen) {
        const QString g = Hoofdletters(r.gewas);
        if (!lijst.mid(1).contains(g))
            lijst << g;
    }
    return lijst;
}

// The result holds positions in rijen, not register numbers, and is valid until rijen is rebuilt
// or reordered. "Alle gewassen" must match exactly, capitals included; any other spelling is taken
// as a crop name.
std::vector<int> Selectie(const std::vector<Aanpasregel>& rijen, const QString& sGewasTekst) {
    std::vector<int> uit;
    const bool alle = sGewasTekst == QLatin1String("Alle gewassen");
    for (int i = 0; i < static_cast<int>(rijen.size()); ++i)
        if (alle || Hoofdletters(rijen[static_cast<size_t>(i)].gewas) == Hoofdletters(sGewasTekst))
            uit.push_back(i);
    return uit;
}

bool LeesCtrltab(Database& db, std::vector<CtrlRegel>& regels, QString& fout) {
    regels.clear();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // The order counts beyond display: when two matching ranges have the same TABEL,
    // ZoekAanpassing keeps the first one read.
    if (!q.exec(QStringLiteral("SELECT PRODUKT, PRODUKTNAAM, TABEL, MIN, MAX, AANPASSING, rowid FROM Ctrltab "
                               "ORDER BY SORTNR, TABEL, rowid"))) {
        fout = QStringLiteral("De tabel voor de berekening kan niet gelezen worden: %1")
                   .arg(q.lastError().text());
        return false;
    }
    while (q.next())
        regels.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                          q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                          q.value(6).toLongLong()});
    return true;
}

// Copies the ranges, so the index does not follow later changes to tabel and has to be built again
// after an edit.
CtrlIndex::CtrlIndex(const std::vector<CtrlRegel>& tabel) {
    for (const CtrlRegel& c : tabel) {
        const QString code = c.produkt.toUpper();
        auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& p) { return p.first == code; });
        if (it == codes.end())
            it = codes.insert(codes.end(), {code, {}});
        it->second.push_back(c);
    }
}

// Returns a reference into the index, valid as long as the index lives; an unknown code gets a
// shared empty list that outlives the call.
const std::vector<CtrlRegel>& CtrlIndex::bereiken(const QString& sCode) const {
    static const std::vector<CtrlRegel> geen;
    for (const auto& [code, regels] : codes)
        if (code.compare(sCode, Qt::CaseInsensitive) == 0)
            return regels;
    return geen;
}

// Builds a whole index for one look-up. For several elements make one CtrlIndex and pass that, as
// ToonAanpassingen does.
QString ZoekAanpassing(const std::vector<CtrlRegel>& tabel, const QString& sCode, double v) {
    return ZoekAanpassing(CtrlIndex(tabel), sCode, v);
}

QString ZoekAanpassing(const CtrlIndex& tabel, const QString& sCode, double v) {
    // The value as the window shows it: 1,005 is 1,00 there and must find the range that holds 1,00.
    const double w = QString(Masker(v)).replace(u',', u'.').toDouble();
    const CtrlRegel* gevonden = nullptr;
    for (const CtrlRegel& c : tabel.bereiken(sCode)) {
        // Both limits belong to the range. With 1,00 to 2,00 in TABEL 1 and 2,00 to 3,00 in TABEL
        // 2, a value of 2,00 fits both and the lower TABEL, 1, wins.
        if (w < c.min || w > c.max)
            continue;
        if (!gevonden || c.tabel < gevonden->tabel)
            gevonden = &c;
    }
    if (!gevonden || gevonden->aanpassing == 0)
        return kGeen;
    return Masker(gevonden->aanpassing);
}

std::vector<AanpasRij> ToonAanpassingen(const Aanpasregel& r, const std::vector<CtrlRegel>& tabel,
                                        const Streefcijfers& streef) {
    return ToonAanpassingen(r, CtrlIndex(tabel), streef);
}

std::vector<AanpasRij> ToonAanpassingen(const Aanpasregel& r, const CtrlIndex& tabel, const Streefcijfers& streef) {
    struct Def {
        const char* naam;
        const char* code;   // look-up code in the control table
        const char* kolom;  // column of the analysis
        const char* streef; // column of Streef; nullptr: " _ "
    };
    // Seventeen elements in display order; pH and EC follow separately below, because neither is
    // looked up in the control table.
    static const Def defs[] = {
        {"NO3 -", "NO3", "NO3_ANL", "NO3"},
        {"H2PO4 -", "H2PO4", "H2PO4_ANL", "H2PO4"},
        {"SO4 --", "SO4", "SO4_ANL", "SO4"},
        {"NH4 + ", "NH4", "NH4_ANL", "NH4"},
        {"K +", "K", "K_ANL", "K"},
        {"Ca ++", "Ca", "CA_ANL", "CA"},
        {"Mg ++", "MG", "MG_ANL", "MG"},
        {"Cl -", "CL", "CL_ANL", "CL"},
        {"HCO3 - ", "HCO3", "HCO3_ANL", nullptr},
        {"Na +", "NA", "NA_ANL", nullptr},
        {"Fe", "FE", "FE_ANL", "FE"},
        {"Mn", "MN", "MN_ANL", "MN"},
        {"Zn", "ZN", "ZN_ANL", "ZN"},
        {"B", "B", "B_ANL", "B"},
        {"Cu", "CU", "CU_ANL", "CU"},
        {"Mo", "MO", "MO_ANL", "MO"},
        {"Si", "SI", "SI_ANL", "SI"},
    };
    std::vector<AanpasRij> uit;
    for (const Def& d : defs) {
        AanpasRij a;
        a.naam = QString::fromLatin1(d.naam);
        a.code = QString::fromLatin1(d.code).toUpper();
        const QString kolom = QString::fromLatin1(d.kolom);
        const double v = r.waarde(kolom);
        a.analyse = Masker(v);
        // An unscaled row holds near-zero values in the scaled columns, which could fall in a
        // range for low contents and give a false advice. Columns that are never scaled, such as
        // CL_ANL and MN_ANL, are still looked up.
        a.aanpassing = (!r.lGeschaald && GeschaaldeKolommen().contains(kolom))
                           ? kGeen
                           : ZoekAanpassing(tabel, QString::fromLatin1(d.code), v);
        a.streef = d.streef ? Masker(streef.waarde(QString::fromLatin1(d.streef))) : kGeen;
        uit.push_back(a);
    }
    uit.push_back(
        {QStringLiteral("pH"), QStringLiteral("PH"), Masker(r.waarde("PH")), kGeen, QStringLiteral(" _")});
    // The target here is worked out from all target figures by StreefEC, not read from a column.
    uit.push_back({QStringLiteral("Gem EC"), QStringLiteral("EC"), Masker(r.waarde("GEMETEN_EC")), kGeen,
                   Masker(StreefEC(streef))});
    return uit;
}

// Gives 0 when nothing matches and nullopt when the query failed; callers must keep the two apart.
// The condition is the same as in VerwijderAnalyses and must stay so, or the count would not match
// what a deletion removes.
std::optional<int> TelAnalyses(Database& db, const QString& sGewas, const QDate& datum, QString& fout) {
    const auto n =
        db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE upper(SOORTGEWAS) = upper(?) "
                                       "AND DATUM = ?"),
                        QVariantList{sGewas, datum.toString(Qt::ISODate)});
    if (!n) {
        fout = QStringLiteral("Het register kan niet gelezen worden: %1").arg(db.foutmelding());
        return std::nullopt;
    }
    return n->toInt();
}

std::optional<int> VerwijderAnalyses(Database& db, const QString& sGewas, const QDate& datum, QString& fout) {
    Transactie t(db);
    if (!t.actief()) {
        fout = QStringLiteral("De analyses kunnen niet verwijderd worden: %1").arg(db.foutmelding());
        return std::nullopt;
    }
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("DELETE FROM Reg WHERE upper(SOORTGEWAS) = upper(?) AND DATUM = ?"));
    q.addBindValue(sGewas);
    q.addBindValue(datum.toString(Qt::ISODate));
    // Returning here, or at a failed commit, leaves without a committed transaction, so the caller
    // gets nullopt instead of a count.
    if (!q.exec()) {
        fout = QStringLiteral("De analyses kunnen niet verwijderd worden: %1").arg(q.lastError().text());
        return std::nullopt;
    }
    // Read before finish(), since Qt reports -1 for a query that is no longer active. finish()
    // then releases the statement before the commit.
    const int n = q.numRowsAffected();
    q.finish();
    if (!t.commit()) {
        fout = QStringLiteral("De analyses kunnen niet verwijderd worden: %1").arg(db.foutmelding());
        return std::nullopt;
    }
    return n;
}
