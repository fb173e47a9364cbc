/*
 * Builds the queries for the crop lists, checks crop names, and creates or deletes a crop in the
 * database. User text reaches SQL only as bound values, through RunQuery here or through the
 * statement and value list that the two query builders hand to their caller. MaakGewas makes its
 * checks and reads the source rows before it opens a transaction; VerwijderGewas takes the crop's
 * lock, asks the user and then deletes. Where whole names are matched, Hoofdletters in C++ and
 * Upper in SQL have to fold them alike.
 */
#include "Gewasbeheer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <array>

#include "Database.h"
#include "GewasLock.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "OpgeslagenWaarde.h"
#include "VrijReceptOpslag.h"

namespace {

std::string Std(const QString& s) {
    return s.toStdString();
}


void NietWeggeschreven(Meldingen& meldingen) {
    meldingen.toon({"De gegevens zijn niet weggeschreven!", "Opmerking", MeldIcoon::Waarschuwing,
                    MeldKnoppen::Ok, MeldAntwoord::Ok});
}

// Refuses with a message and the closing note; always returns an empty name.
QString Weiger(Meldingen& meldingen, const QString& tekst) {
    meldingen.fout(Std(tekst));
    NietWeggeschreven(meldingen);
    return {};
}

// Binds waarden by position, so their order must be that of the question marks in sql. On failure
// fout gets the driver's text; on success it is left as it was. After a SELECT the query stands
// before its first row, so the caller still has to call next().
bool RunQuery(QSqlQuery& q, const QString& sql, const QVariantList& waarden, QString& fout) {
    if (!q.prepare(sql)) {
        fout = q.lastError().text();
        return false;
    }
    for (int i = 0; i < waarden.size(); ++i)
        q.bindValue(i, waarden[i]);
    if (!q.exec()) {
        fout = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

// Both sides are trimmed because the placeholder itself begins with a space.
bool IsZoekTekst(const QString& tekst) {
    const QString t = tekst.trimmed();
    return !t.isEmpty() && t != QString::fromLatin1(cZoekPlaatshouder).trimmed();
}

// The backslash has to be doubled first: done last, it would also double the ones put before % and
// _. Typing 5%_A gives %5\%\_A%, in which only the outer percent signs are wildcards.
QString ZoekPatroon(const QString& tekst) {
    QString s = tekst.trimmed();
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'%', QStringLiteral("\\%"));
    s.replace(u'_', QStringLiteral("\\_"));
    return u'%' + s + u'%';
}

// waarden ends with one value when the statement has a question mark and empty when it has none,
// so the list can be bound as it stands.
void GewassenQuery(const QString& zoektekst, QString& sSql, QVariantList& waarden) {
    waarden.clear();
    // Starts with, contains or ends with the text: a match anywhere covers all three.
    if (IsZoekTekst(zoektekst)) {
        sSql = QStringLiteral("SELECT Gewasnaam FROM Gewas WHERE Gewasnaam LIKE ? ESCAPE '\\' "
                              "ORDER BY Upper(Gewasnaam)");
        waarden << ZoekPatroon(zoektekst);
    } else {
        sSql = QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY Upper(Gewasnaam)");
    }
}

void GewasSetsQuery(const QString& zoektekst, QString& sSql, QVariantList& waarden, const Dialect& dialect) {
    waarden.clear();
    // GROUP BY folds the rows of one set, six for a crop made by MaakGewas, into one line of the
    // list. For TOMAAT on 5 March 2024 gewasdatum is TOMAAT20240305.
    const QString kolommen = QStringLiteral("SELECT Gewas, Datum, Gewas || ") +
                             dialect.datumJJJJMMDD(QStringLiteral("Datum")) +
                             QStringLiteral(" AS gewasdatum FROM History ");
    const QString staart = QStringLiteral("GROUP BY Gewas, Datum ORDER BY Gewas, Datum");
    if (IsZoekTekst(zoektekst)) {
        sSql = kolommen + QStringLiteral("WHERE Gewas LIKE ? ESCAPE '\\' ") + staart;
        waarden << ZoekPatroon(zoektekst);
    } else {
        sSql = kolommen + staart;
    }
}

// A query that fails gives an empty list, the same as a crop without sets; values that are no
// valid date are skipped.
QList<QDate> GewasDatums(const Database& db, const QString& gewas) {
    QList<QDate> datums;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    QString fout;
    // Upper(Gewas): names written by older versions in mixed case still find their sets.
    if (RunQuery(
            q,
            QStringLiteral("SELECT DISTINCT Datum FROM History WHERE Upper(Gewas) = ? ORDER BY Datum DESC"),
            {Hoofdletters(gewas)}, fout))
        while (q.next())
            if (const QDate d = AlsDatum(q.value(0)); d.isValid())
                datums << d;
    return datums;
}

// Compares with ASCII ranges instead of asking QChar::isLetter, which would also accept letters
// such as É.
bool IsGewasNaamTeken(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u' ' ||
           u == u'-' || u == u'_';
}

// Also serves as a test: MaakGewas refuses a name that this function changes. A/B 1 becomes AB 1,
// so A/B 1 is refused rather than silently stored as something else.
QString ZuiverGewasNaam(const QString& naam) {
    QString uit;
    uit.reserve(naam.size());
    for (QChar c : naam)
        if (IsGewasNaamTeken(c))
            uit += c;
    return uit;
}

// Both sides are trimmed and folded, so a stored "Tomaat " counts as TOMAAT. False also comes back
// when the query fails.
bool GewasBestaat(const Database& db, const QString& naam) {
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    QString fout;
    return RunQuery(q, QStringLiteral("SELECT 1 FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ? LIMIT 1"),
                    {Hoofdletters(naam.trimmed())}, fout) &&
           q.next();
}

// Goes through the name checks, then the source rows, then one transaction in schrijf. The name is
// trimmed and folded once at the top; that form is checked, stored and returned, so a caller
// should go on with the returned name and not with the typed one.
QString MaakGewas(Database& db, Meldingen& meldingen, const QString& naam, bool lKopie, const GewasBron& bron,
                  const QDate& vandaag, int iSporengroep) {
    const QString sNaam = Hoofdletters(naam.trimmed());
    if (!sNaam.isEmpty() && GewasBestaat(db, sNaam))
        return Weiger(meldingen, QStringLiteral("Dit gewas bestaat al! vul een andere naam in."));
    if (sNaam.isEmpty())
        return Weiger(meldingen, QStringLiteral("Het gewas heeft geen naam, typ een naam in."));
    if (sNaam.size() > iMaxGewasNaamLengte)
        return Weiger(meldingen,
                      QStringLiteral("De lengte van de naam mag niet meer dan 64 karakters bevatten."));
    if (ZuiverGewasNaam(sNaam) != sNaam)
        return Weiger(meldingen, QString::fromUtf8(cGewasNaamTekens));

    // The source rows, read before anything is written: a copy without values is no copy.
    std::vector<std::pair<qint64, int>> bronRijen; // Db_id, SchermNummer
    if (lKopie) {
        if (bron.gewas.trimmed().isEmpty() || !bron.datum.isValid())
            return Weiger(meldingen,
                          QStringLiteral("Kies in de lijst het gewas en de datum waarvan de waarden "
                                         "gekopieerd moeten worden."));
        QSqlQuery q = db.createQuery();
        q.setForwardOnly(true);
        QString fout;
        if (!RunQuery(
                q,
                QStringLiteral("SELECT Db_id, SchermNummer FROM History WHERE Datum = ? AND Upper(Gewas) = ? "
                               "ORDER BY SchermNummer, Db_id"),
                {bron.datum, Hoofdletters(bron.gewas)}, fout))
            return Weiger(meldingen,
                          QStringLiteral("De waarden van gewas %1 konden niet worden gelezen.\n\n%2")
                              .arg(bron.gewas.trimmed(), fout));
        // The order matters when two source rows share a SchermNummer: both are copied onto the
        // same new row, and the one with the higher Db_id, coming last, is what remains.
        while (q.next())
            bronRijen.emplace_back(q.value(0).toLongLong(), q.value(1).toInt());
        if (bronRijen.empty())
            return Weiger(meldingen,
                          QStringLiteral("Van gewas %1 op %2 zijn geen gegevens gevonden om te kopiëren.")
                              .arg(bron.gewas.trimmed(), bron.datum.toString(QStringLiteral("dd-MM-yyyy"))));
    }

    QStringList kolommen;
    // The columns come from the table itself, so one that is added later is copied without a
    // change here. The four left out identify a row: copying them would give the new row the key,
    // crop, number or date of its source.
    for (const Database::Kolom& k : db.kolommen(QStringLiteral("History"))) {
        const QString u = k.naam.toUpper();
        if (u != QLatin1String("DB_ID") && u != QLatin1String("GEWAS") &&
            u != QLatin1String("SCHERMNUMMER") && u != QLatin1String("DATUM"))
            kolommen << QStringLiteral("\"%1\"").arg(k.naam);
    }
    const QString lijst = kolommen.join(u", ");

    QString fout;
    // A lambda, so that t goes out of scope before Weiger shows its message and the user is not
    // kept reading inside the transaction. Each return false leaves its reason in fout.
    const auto schrijf = [&]() -> bool {
        Transactie t(db);
        if (!t.actief()) {
            fout = db.foutmelding();
            return false;
        }
        QSqlQuery q = db.createQuery();
        if (!RunQuery(q, QStringLiteral("INSERT INTO Gewas (Gewasnaam) VALUES (?)"), {sNaam}, fout))
            return false;
        // The index is the SchermNummer: nieuw[3] holds the Db_id of the new row with number 3,
        // which is how a source row finds its target below.
        std::array<qint64, 6> nieuw{};
        for (int nr = 0; nr < 6; ++nr) {
            QSqlQuery ins = db.createQuery();
            if (!RunQuery(ins,
                          QStringLiteral("INSERT INTO History (Gewas, Datum, SchermNummer, BAKGROOTTE) "
                                         "VALUES (?, ?, ?, 1000)") +
                              db.dialect().teruggeven(QStringLiteral("Db_id")),
                          {sNaam, vandaag, nr}, fout))
                return false;
            nieuw[nr] = Database::nieuweSleutel(ins, db.motor()).toLongLong();
        }
        if (lKopie && !kolommen.isEmpty()) {
            // Both %1 markers get the same column list, so each value lands in its own column. The
            // first question mark is the source row, the second the new one. BAKGROOTTE is in the
            // list too, so the source's value replaces the 1000 just inserted.
            const QString kopie =
                QStringLiteral("UPDATE History SET (%1) = (SELECT %1 FROM History WHERE Db_id = ?) "
                               "WHERE Db_id = ?")
                    .arg(lijst);
            for (const auto& [id, nr] : bronRijen) {
                if (nr < 0 || nr > 5)
                    continue; // no row of the new crop carries that number
                QSqlQuery upd = db.createQuery();
                if (!RunQuery(upd, kopie, {id, nieuw[nr]}, fout))
                    return false;
            }
        }
        // A group of 0 (none) would follow MEST.INI at every read: the crop keeps what it starts with.
        QSqlQuery groep = db.createQuery();
        // Has to follow the copy, which would otherwise overwrite it. Only the row with number 0
        // is looked at: with iSporengroep 2, a copied 5 stays 5, while 0 or NULL becomes 2.
        if (!RunQuery(groep,
                      QStringLiteral("UPDATE History SET Sporengroep = ? WHERE Db_id = ? AND "
                                     "(Sporengroep IS NULL OR Sporengroep = 0)"),
                      {iSporengroep, nieuw[0]}, fout))
            return false;
        if (!t.commit()) {
            fout = db.foutmelding();
            return false;
        }
        return true;
    };
    if (!schrijf())
        return Weiger(meldingen,
                      QStringLiteral("Het gewas %1 kon niet worden aangemaakt.\n\n%2").arg(sNaam, fout));
    return sNaam;
}

// The refusals that need no lock come first, then the lock, the question and the delete. The lock
// is a local object, so its destructor releases the crop on every way out.
VerwijderUitkomst VerwijderGewas(Database& db, Meldingen& meldingen, const QString& sProgrammaMap,
                                 const QString& naam, const QString& sActiefGewas) {
    const QString sNaam = Hoofdletters(naam.trimmed());
    if (sNaam == QLatin1String("NIEUW")) {
        meldingen.fout("Dit is een standaard gewas en kan niet verwijderd worden");
        return VerwijderUitkomst::Standaard;
    }
    // Must stay ahead of the lock. Where F_OFD_SETLK exists, a second handle in the same process
    // is refused too, so a crop locked by this copy would be reported as open in another program.
    if (sNaam == Hoofdletters(sActiefGewas.trimmed())) {
        meldingen.fout(Std(QStringLiteral("U werkt nu met gewas %1; dit gewas kan niet verwijderd worden. "
                                          "Kies eerst een ander gewas.")
                               .arg(sNaam)));
        return VerwijderUitkomst::Actief;
    }
    // Held while the rows go, so that no other copy takes the crop half-deleted.
    GewasLock lock(sProgrammaMap);
    // "Selecteer een ander gewas" would be no answer here: the crop is open elsewhere.
    if (lock.IsGewasInGebruik(sNaam, meldingen,
                              QStringLiteral("Gewas %1 is in gebruik in een ander geopend meststoffenprogramma "
                                             "en kan nu niet verwijderd worden.\nProbeer het opnieuw als het "
                                             "daar gesloten is.")))
        return VerwijderUitkomst::InGebruik;

    // Asked with the lock already held, so no other copy can take the crop while the question
    // waits. Any answer but Yes ends here with nothing deleted.
    const MeldAntwoord antwoord = meldingen.toon(
        {Std(QStringLiteral("Weet u zeker dat u dit gewas - ") + naam.trimmed() +
             QStringLiteral(" - wilt verwijderen. Ook alle historie-gegevens worden verwijderd!\n"
                            "De drainanalyses van dit gewas blijven in het drainregister staan.")),
         "Waarschuwing", MeldIcoon::Waarschuwing, MeldKnoppen::YesNo, MeldAntwoord::No});
    if (antwoord != MeldAntwoord::Yes)
        return VerwijderUitkomst::NietBevestigd;

    QString fout;
    // Turns true only at the end of the chain below, after commit(). An earlier branch that is
    // taken, even one with an empty body, means a failure whose text is already in fout, and the
    // remaining steps are skipped.
    bool gelukt = false;
    {
        // Has its own braces so that t is destroyed before the failure message is shown.
        Transactie t(db);
        QSqlQuery q = db.createQuery();
        if (!t.actief())
            fout = db.foutmelding();
        else if (!RunQuery(q, QStringLiteral("DELETE FROM History WHERE Upper(Trim(Gewas)) = ?"), {sNaam},
                           fout))
            ;
        else if (!RunQuery(q, QStringLiteral("DELETE FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ?"), {sNaam},
                           fout))
            ;
        // The free recipe's choices go with the sets (no table before its upgrade step).
        else if (db.heeftTabel(QLatin1String(cVrijReceptTabel)) &&
                 !RunQuery(q, QStringLiteral("DELETE FROM VrijRecept WHERE Upper(Trim(Gewas)) = ?"), {sNaam}, fout))
            ;
        else if (!t.commit())
            fout = db.foutmelding();
        else
            gelukt = true;
    }
    if (!gelukt) {
        meldingen.fout(
            Std(QStringLiteral("Het gewas %1 kon niet worden verwijderd; er is niets gewijzigd.\n\n%2")
                    .arg(sNaam, fout)));
        return VerwijderUitkomst::Fout;
    }
    return VerwijderUitkomst::Verwijderd;
}
