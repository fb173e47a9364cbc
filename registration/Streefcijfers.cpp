/*
 * Reads, derives and stores the one row of target figures. The column list fixes the order of the
 * array w, and the reading, inserting and updating statements are all built from that list, so a
 * figure keeps its column everywhere. Both ways of storing first replace NO3 in the caller's
 * struct by the value derived from the other ions, so the struct changes even when the write then
 * fails. Errors come back as text in fout; the caller has to show them.
 */
#include "Streefcijfers.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "RijSchrijven.h"

const QStringList& Streefcijfers::kolommen() {
    static const QStringList k{"NO3", "H2PO4", "SO4", "NH4", "K", "CA", "MG", "CL",
                               "SI",  "FE",    "MN",  "ZN",  "B", "CU", "MO"};
    return k;
}

// The name is matched in upper case. An unknown column gives 0, so it simply adds nothing to the
// sums below.
double Streefcijfers::waarde(const QString& sKolom) const {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    return i < 0 ? 0 : w[static_cast<size_t>(i)];
}

void Streefcijfers::zet(const QString& sKolom, double d) {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    if (i >= 0)
        w[static_cast<size_t>(i)] = d;
}

// CA 4, K 5 and MG 2 give (8 + 5 + 4) / 10 = 1.7.
double StreefEC(const Streefcijfers& s) {
    return (2 * s.waarde("CA") + s.waarde("K") + 2 * s.waarde("MG")) / 10;
}

// With CA 4, K 5, MG 2, H2PO4 1, SO4 1.5 and CL 2 this is 17 - 1 - 3 - 2 = 11. The NO3 already in
// s is not read.
double StreefNO3(const Streefcijfers& s) {
    return 2 * s.waarde("CA") + s.waarde("K") + 2 * s.waarde("MG") - s.waarde("H2PO4") - 2 * s.waarde("SO4") -
           s.waarde("CL");
}

bool LeesStreef(Database& db, Streefcijfers& s, QString& fout, bool lAanmaken) {
    QSqlQuery q = db.createQuery();
    if (!q.exec(QStringLiteral("SELECT %1 FROM Streef ORDER BY rowid LIMIT 1")
                    .arg(Streefcijfers::kolommen().join(QStringLiteral(", "))))) {
        fout = QStringLiteral("De streefcijfers kunnen niet gelezen worden: %1").arg(q.lastError().text());
        return false;
    }
    // Cleared only after the query has worked: a failed read leaves the caller's figures as they
    // were.
    s = Streefcijfers{};
    if (q.next()) {
        for (int i = 0; i < Streefcijfers::kolommen().size(); ++i)
            s.w[static_cast<size_t>(i)] = q.value(i).toDouble();
        return true;
    }
    // Ends the SELECT, so it is no longer open on Streef when the INSERT below writes there.
    q.finish();
    if (!lAanmaken)
        return true;
    // s is all zero by now, so it equals the new row and need not be read again.
    QStringList nullen;
    for (int i = 0; i < Streefcijfers::kolommen().size(); ++i)
        nullen << QStringLiteral("0");
    if (!db.voerUit(
            QStringLiteral("INSERT INTO Streef (%1) VALUES (%2)")
                .arg(Streefcijfers::kolommen().join(QStringLiteral(", ")), nullen.join(QStringLiteral(", "))),
            QVariantList{})) {
        fout = QStringLiteral("De streefcijfers kunnen niet aangemaakt worden: %1").arg(db.foutmelding());
        return false;
    }
    return true;
}

bool BewaarStreef(Database& db, Streefcijfers& s, QString& fout) {
    s.zet(QStringLiteral("NO3"), StreefNO3(s));
    QStringList sets;
    QVariantList waarden;
    for (int i = 0; i < Streefcijfers::kolommen().size(); ++i) {
        sets << Streefcijfers::kolommen()[i] + QStringLiteral(" = ?");
        waarden << s.w[static_cast<size_t>(i)];
    }
    // The table holds one row; the first one is it.
    if (!db.voerUit(QStringLiteral("UPDATE Streef SET %1 WHERE rowid = (SELECT min(rowid) FROM Streef)")
                        .arg(sets.join(QStringLiteral(", "))),
                    waarden)) {
        fout = QStringLiteral("De streefcijfers kunnen niet opgeslagen worden: %1").arg(db.foutmelding());
        return false;
    }
    return true;
}

bool BewaarStreef(Database& db, Streefcijfers& s, const Streefcijfers& gelezen, QString& fout, bool* pConflict,
                  Streefcijfers* nu) {
    if (pConflict)
        *pConflict = false;
    s.zet(QStringLiteral("NO3"), StreefNO3(s));
    const auto rij = db.eersteWaarde(QStringLiteral("SELECT min(rowid) FROM Streef"));
    // No value means the query failed; a null means an empty table, since min() over no rows still
    // returns one row.
    if (!rij || rij->isNull()) {
        fout = QStringLiteral("De streefcijfers kunnen niet opgeslagen worden: %1")
                   .arg(rij ? QStringLiteral("de tabel Streef is leeg.") : db.foutmelding());
        return false;
    }
    QVariantList voor, na;
    for (size_t i = 0; i < s.w.size(); ++i) {
        // If the row was read with NO3 10 and the ions now give 11, NO3 is written as well, even
        // when the user changed only CA.
        voor << gelezen.w[i]; // as read, the stored NO3 included
        na << s.w[i];
    }
    const RijSchrijven r = SchrijfGewijzigdeCellen(db, QStringLiteral("Streef"), QStringLiteral("rowid"), *rij,
                                                   Streefcijfers::kolommen(), voor, na);
    switch (r.uitkomst) {
    case RijSchrijven::Uitkomst::Opgeslagen:
    case RijSchrijven::Uitkomst::Ongewijzigd:
        return true;
    case RijSchrijven::Uitkomst::Conflict:
        if (pConflict)
            *pConflict = true;
        // The loop stops at the shorter of the two lists; figures beyond it keep what nu held.
        if (nu)
            for (int i = 0; i < r.opgeslagen.size() && i < int(nu->w.size()); ++i)
                nu->w[size_t(i)] = r.opgeslagen[i].toDouble();
        fout = QStringLiteral("De streefcijfers zijn intussen op een andere werkplek gewijzigd; uw wijziging is niet "
                              "opgeslagen:\n%1")
                   .arg(ConflictRegels(r.conflicten));
        return false;
    case RijSchrijven::Uitkomst::Weg:
        fout = QStringLiteral("De streefcijfers kunnen niet opgeslagen worden: de regel bestaat niet meer.");
        return false;
    case RijSchrijven::Uitkomst::Fout:
        break;
    }
    fout = QStringLiteral("De streefcijfers kunnen niet opgeslagen worden: %1").arg(r.sFout);
    return false;
}
