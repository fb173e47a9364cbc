/*
 * Supplies two posting rules for Tabel and installs them as callbacks. The Reg rule runs before
 * the row is stored, so it can decline the post or still change the pending values. The Ctrltab
 * rule runs after the row is stored and carries the posted upper bound over to the next range of
 * the same product. In both, returning false stops the post.
 */
#include "TabelRegels.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "Rekenhulp.h"

bool RegVoorPost(Tabel& tReg, Meldingen& meldingen, bool lRegControle) {
    if (lRegControle && meldingen.vraag("Wijziging opslaan?", "Informatie", MeldKnoppen::YesNo,
                                        MeldAntwoord::Yes) != MeldAntwoord::Yes)
        return false;
    const QVariant gewas = tReg.value(QStringLiteral("SOORTGEWAS"));
    // A null code is left null; toString() would turn it into an empty text.
    if (!gewas.isNull())
        tReg.setValue(QStringLiteral("SOORTGEWAS"), Hoofdletters(gewas.toString()));
    return true;
}

void KoppelRegRegel(Tabel& tReg, Meldingen& meldingen, const bool& lRegControle) {
    // meldingen is captured by reference as well, so it must live as long as this rule.
    tReg.setVoorPost(
        [&meldingen, &lRegControle](Tabel& t) { return RegVoorPost(t, meldingen, lRegControle); });
}

bool CtrltabNaPost(Tabel& tCrtlTab) {
    Database& db = tCrtlTab.database();
    const double dMax = tCrtlTab.value(QStringLiteral("MAX")).toDouble();
    const int iTabel = tCrtlTab.value(QStringLiteral("TABEL")).toInt();
    const QVariant produkt = tCrtlTab.value(QStringLiteral("PRODUKT"));

    // The first row of the next range in the order of index OpTabelProdukt. Codes are stored in
    // mixed case ("Ca") and looked up in capitals ("MG"), so case does not count here either.
    QSqlQuery q = db.createQuery();
    q.prepare(QStringLiteral("SELECT rowid FROM Ctrltab WHERE TABEL = ? AND upper(PRODUKT) = upper(?) "
                             "ORDER BY TABEL, PRODUKT, rowid LIMIT 1"));
    q.addBindValue(iTabel + 1);
    q.addBindValue(produkt);
    if (!q.exec()) {
        db.zetFout(q.lastError());
        return false;
    }
    // Without a next row there is nothing to adjust and the steps below still run. Posting TABEL 3
    // with MAX 1.45 gives the row with TABEL 4 a MIN of 1.46.
    if (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        q.finish();
        if (!db.voerUit(QStringLiteral("UPDATE Ctrltab SET MIN = ? WHERE rowid = ?"),
                        QVariantList{RondHalfEven((dMax + 0.01) * 100) / 100, id}))
            return false;
    }
    tCrtlTab.setIndex(QStringLiteral("OpTellerTabel"));
    tCrtlTab.refresh();
    return true;
}

void KoppelCtrltabRegel(Tabel& tCrtlTab) {
    tCrtlTab.setNaPost([](Tabel& t) { return CtrltabNaPost(t); });
}
