// Saving: the one place a History row is written, and the copy of an older set to today.
#include "Werkset.h"
#include "VrijReceptOpslag.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <optional>

#include "Database.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "Sporengroepen.h"
#include "TfBereken.h"
#include "WerksetIntern.h"
#include "OpgeslagenWaarde.h"

using namespace werksetintern;

namespace {

const char* const kVraagHistorie =
    "U heeft iets gewijzigd in de historie, maar het is niet mogelijk om de historie te wijzigen.\n"
    "U kunt deze gegevens wel opslaan voor vandaag, maar voor vandaag zijn er al gegevens "
    "opgeslagen!\n\nDruk op 'Ok' om de gewijzigde historie gegevens op te slaan voor vandaag en zo "
    "dus de bestaande gegevens voor vandaag te overschrijven.\nDruk op 'Annuleren' om de wijzigingen "
    "ongedaan te maken.";

} // namespace

// ---------------------------------------------------------------------------------------------
// Transfer

bool Werkset::schrijfRij(const QSqlRecord& opgeslagen, const QStringList& kolommen,
                         const QVariantList& waarden, const char* transferMelding) {
    laadRijen.reset(); // rows read before a write are stale after it
    if (lAlleenLezen)
        return true;
    // Only what differs is written: a save that changes nothing leaves the file untouched.
    // Column names come from the fixed tables of this file, never from outside.
    QStringList toewijzingen;
    QVariantList alle;
    for (int i = 0; i < kolommen.size(); ++i) {
        if (ZelfdeOpgeslagenWaarde(opgeslagen.value(kolommen[i]), waarden[i]))
            continue;
        toewijzingen << db.dialect().naam(kolommen[i]) + QStringLiteral(" = ?");
        alle << waarden[i];
    }
    if (toewijzingen.isEmpty())
        return true;
    // An older set is a record of what was given then: a change only ever reaches the copy of it
    // dated today (checkHistoryRecords), never the set itself.
    const QDate datum = AlsDatum(opgeslagen.value(QStringLiteral("Datum")));
    if (datum != vandaag()) {
        meldingen.fout(QStringLiteral("%1\n\nDe set van %2 wordt niet gewijzigd; wijzigingen worden alleen "
                                      "in de set van vandaag opgeslagen.")
                           .arg(QString::fromLatin1(transferMelding), DatumTekst(datum))
                           .toStdString());
        return false;
    }
    alle << opgeslagen.value(QStringLiteral("Db_id"));
    if (db.voerUit(QStringLiteral("UPDATE History SET %1 WHERE Db_id = ?").arg(toewijzingen.join(u", ")),
                   alle))
        return true;
    meldingen.fout(std::string(transferMelding) + "\n\n" + db.foutmelding().toStdString());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Copy-on-write of a dated set

namespace {
void MeldNietOpgeslagen(Meldingen& m, const QString& fout) {
    m.fout(
        QStringLiteral("De gegevens konden niet voor vandaag worden opgeslagen; er is niets gewijzigd.\n\n%1")
            .arg(fout)
            .toStdString());
}
} // namespace

bool Werkset::vraagKopie(bool& kopieer, bool& vervang, bool& lLeesfout) {
    const QDate vandaagDatum = vandaag();
    lLeesfout = false;
    const auto gelezen = AantalRijen(sActiefGewas, vandaagDatum);
    // Not knowing whether today's set exists decides nothing: no copy, no overwrite.
    if (!gelezen) {
        lLeesfout = true;
        MeldNietOpgeslagen(meldingen, db.foutmelding());
        return false;
    }
    const int aantalVandaag = *gelezen;
    kopieer = aantalVandaag == 0;
    vervang = false;
    if (aantalVandaag > 0 && dActiveHistoryDate != vandaagDatum) {
        const MeldAntwoord antwoord = meldingen.toon(
            {kVraagHistorie, "Vraag", MeldIcoon::Vraag, MeldKnoppen::OkCancel, MeldAntwoord::Ok});
        if (antwoord != MeldAntwoord::Ok)
            return false;
        vervang = true;
        kopieer = true;
    }
    return true;
}

bool Werkset::kopieerNaarVandaag(bool vervang, QString& fout) {
    const QDate vandaagDatum = vandaag();
    const QString gewas = Hoofdletters(sActiefGewas.trimmed());
    QStringList kolommen;
    for (const Database::Kolom& k : db.kolommen(QStringLiteral("History"))) {
        if (k.naam.compare(QLatin1String("Db_id"), Qt::CaseInsensitive) != 0 &&
            k.naam.compare(QLatin1String("Datum"), Qt::CaseInsensitive) != 0)
            kolommen << QStringLiteral("\"%1\"").arg(k.naam);
    }
    const QString lijst = kolommen.join(u", ");
    // The copies get new, higher Db_id values in the order of their source rows.
    const QString kopie = QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History "
                                         "WHERE Upper(Gewas) = ? AND Datum = ? ORDER BY Db_id")
                              .arg(lijst);
    if (vervang && !db.voerUit(QStringLiteral("DELETE FROM History WHERE Upper(Gewas) = ? AND Datum = ?"),
                               QVariantList{gewas, vandaagDatum})) {
        fout = db.foutmelding();
        return false;
    }
    if (!db.voerUit(kopie, QVariantList{vandaagDatum, gewas, dActiveHistoryDate})) {
        fout = db.foutmelding();
        return false;
    }
    // The free recipe's choice belongs to the set: it goes along in the same transaction.
    if (!KopieerVrijeKeuze(db, gewas, dActiveHistoryDate, vandaagDatum)) {
        fout = db.foutmelding();
        return false;
    }
    return true;
}


bool Werkset::checkHistoryRecords() {
    if (lAlleenLezen)
        return true;
    // The copy to today alone: the one history path, with nothing written into the copy.
    return SchrijfInActieveSet([] { return true; }) == Bewaard::Ja;
}

Bewaard Werkset::BewaarScherm(const QString& Regel, bool lSchermGewijzigd) {
    // Only what the user edited counts: an untouched screen stores nothing.
    if (!lSchermGewijzigd || lAlleenLezen)
        return RegelVar(Regel, false) ? Bewaard::Ja : Bewaard::Mislukt;
    // RegelVar reports its own failures; its own transaction nests in the one of the copy.
    return SchrijfInActieveSet([&] { return RegelVar(Regel, true); });
}

Bewaard Werkset::SchrijfInActieveSet(const std::function<bool()>& schrijf) {
    // Never a write without the crop's lock.
    if (magSchrijven && !magSchrijven())
        return Bewaard::Mislukt;
    // The question comes before the transaction, so no lock is held while the user reads it.
    bool kopieer = false, vervang = false, lLeesfout = false;
    if (!vraagKopie(kopieer, vervang, lLeesfout)) {
        zetPaneel3();
        return lLeesfout ? Bewaard::Mislukt : Bewaard::Ongedaan;
    }
    const QDate vorigeDatum = dActiveHistoryDate;
    bool gelukt = false;
    {
        Transactie t(db);
        QString fout;
        if (!t.actief()) {
            MeldNietOpgeslagen(meldingen, db.foutmelding());
        } else if (kopieer && !kopieerNaarVandaag(vervang, fout)) {
            MeldNietOpgeslagen(meldingen, fout);
        } else {
            if (kopieer)
                dActiveHistoryDate = vandaag();
            if (schrijf()) {
                gelukt = t.commit();
                if (!gelukt)
                    MeldNietOpgeslagen(meldingen, db.foutmelding());
            }
        }
    }
    laadRijen.reset();
    if (!gelukt) {
        dActiveHistoryDate = vorigeDatum;
        // The record holds the screen's values, which is what the user sees; the settings follow
        // the set that stays active.
        if (const auto r0 = AlsRij(actieveRij(0)))
            leesInstellingen(r0->r);
    }
    zetPaneel3();
    return gelukt ? Bewaard::Ja : Bewaard::Mislukt;
}
