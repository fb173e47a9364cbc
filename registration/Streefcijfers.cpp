/*
 * Keeps the target figures in one array whose positions follow kolommen(), and moves them to and
 * from the database. The same column list builds the SELECT, INSERT and UPDATE, so names and
 * values stay paired as long as its order matches the array. The target EC and NO3 are computed
 * from the other figures, and saving writes the computed NO3 back into the set first.
 */
#include "Streefcijfers.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"

const QStringList& Streefcijfers::kolommen() {
    static const QStringList k{"NO3", "H2PO4", "SO4", "NH4", "K", "CA", "MG", "CL",
                               "SI",  "FE",    "MN",  "ZN",  "B", "CU", "MO"};
    return k;
}

// Case does not matter: "ca" finds position 5. An unknown name gives 0, which looks the same as a
// target of zero.
double Streefcijfers::waarde(const QString& sKolom) const {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    return i < 0 ? 0 : w[static_cast<size_t>(i)];
}

// An unknown name is ignored without a message.
void Streefcijfers::zet(const QString& sKolom, double d) {
    const qsizetype i = kolommen().indexOf(sKolom.toUpper());
    if (i >= 0)
        w[static_cast<size_t>(i)] = d;
}

// With CA 5, K 6 and MG 2 this gives (10 + 6 + 4) / 10 = 2.
double StreefEC(const Streefcijfers& s) {
    return (2 * s.waarde("CA") + s.waarde("K") + 2 * s.waarde("MG")) / 10;
}

// With CA 5, K 6, MG 2, H2PO4 1, SO4 1.5 and CL 1 this gives 20 - 1 - 3 - 1 = 15. Nothing stops
// the result from going below zero.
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
    s = Streefcijfers{};
    if (q.next()) {
        for (int i = 0; i < Streefcijfers::kolommen().size(); ++i)
            s.w[static_cast<size_t>(i)] = q.value(i).toDouble();
        return true;
    }
    // Ends the SELECT before the INSERT writes to the same table.
    q.finish();
    if (!lAanmaken)
        return true;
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

// Changes NO3 in the caller's s as well, even when the write then fails. The row must already
// exist, since an UPDATE adds none; LeesStreef creates it.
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
