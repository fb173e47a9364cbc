/*
 * Builds the ordered list of trace groups and turns the position stored in the ini file into a
 * group number. The list comes from a query or from a SporenTabel snapshot; SporenPositie then
 * validates the text and SporengroepVoorPositie does the lookup. Both sources must give the same
 * order, or one position would mean different groups.
 */
#include "Sporengroepen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "Database.h"
#include "IniBestand.h"
#include "Tabellen.h"

bool LeesSporenGroepen(Database& db, QList<SporenGroep>& groepen) {
    groepen.clear();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // MIN picks one description per group, so rows with differing descriptions still give one
    // entry. Rows with a null Groepnummer drop out of the comparison.
    q.prepare(QStringLiteral("SELECT Groepnummer, MIN(Groepomschrijving) FROM Sporen WHERE Groepnummer <> ? "
                             "GROUP BY Groepnummer ORDER BY Groepnummer"));
    q.addBindValue(kOudeSporengroep);
    if (!q.exec()) {
        db.zetFout(QStringLiteral("Kan de tabel Sporen niet lezen."), q.lastError());
        return false;
    }
    while (q.next())
        groepen.append({q.value(0).toInt(), q.value(1).toString()});
    // next() also returns false on an error, so a broken read is told from the normal end here.
    if (q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Kan de tabel Sporen niet helemaal lezen."), q.lastError());
        groepen.clear();
        return false;
    }
    return true;
}

QList<int> SporenGroepNummers(const SporenTabel& sporen) {
    QList<int> nummers;
    for (const SporenRij& r : sporen.alle())
        if (r.Groepnummer != kOudeSporengroep && !nummers.contains(r.Groepnummer))
            nummers.append(r.Groepnummer);
    std::sort(nummers.begin(), nummers.end());
    return nummers;
}

int SporenPositie(const QString& tekst, int aantalGroepen) {
    bool ok = false;
    const int positie = tekst.trimmed().toInt(&ok);
    return ok && positie >= 1 && positie <= aantalGroepen ? positie : 1;
}

int SporengroepVoorPositie(const QList<int>& groepen, int positie) {
    if (groepen.isEmpty())
        return 1;
    // With groups 1, 2, 4, position 3 reads index 2 and gives group 4.
    return positie >= 1 && positie <= groepen.size() ? groepen[positie - 1] : groepen.first();
}

int IniSporengroep(const QString& programmaMap, const QList<int>& groepen) {
    const QString tekst = LeesIniWaarde(programmaMap, QStringLiteral("Sporengroep"), QStringLiteral("1"));
    return SporengroepVoorPositie(groepen, SporenPositie(tekst, int(groepen.size())));
}

int WerkplekSporengroep(Database& db, const QString& programmaMap) {
    // Without a readable list, group 1.
    QList<SporenGroep> groepen;
    LeesSporenGroepen(db, groepen);
    QList<int> nummers;
    for (const SporenGroep& g : groepen)
        nummers.append(g.nummer);
    return IniSporengroep(programmaMap, nummers);
}
