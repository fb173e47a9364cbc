// The working set's shared state: the active crop and date, the status bar, and the calculation
// run and the drain-register step that use them.
#include "Werkset.h"
#include "SchermVelden.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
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

using namespace werksetintern;

Werkset::Werkset(Database& db_, TfBereken& rec_, Meldingen& meldingen_, const WerksetSchermen& schermen_,
                 QString programmaMap)
    : db(db_), rec(rec_), meldingen(meldingen_), schermen(schermen_), sProgrammaMap(std::move(programmaMap)) {
}

// ---------------------------------------------------------------------------------------------
// Active crop and date

std::optional<QDate> Werkset::NieuwsteDatum(const QString& gewas) const {
    // An aggregate always gives one row: no row at all is a failed read.
    const auto v = db.eersteWaarde(QStringLiteral("SELECT max(Datum) FROM History WHERE Upper(Gewas) = ?"),
                                   {Hoofdletters(gewas.trimmed())});
    if (!v)
        return std::nullopt;
    return AlsDatum(*v);
}

std::optional<int> Werkset::AantalRijen(const QString& gewas, const QDate& datum) const {
    if (!datum.isValid())
        return 0;
    const auto v = db.eersteWaarde(QStringLiteral("SELECT count(*) FROM History WHERE Upper(Gewas) = ? AND Datum = ?"),
                                   {Hoofdletters(gewas.trimmed()), datum});
    if (!v)
        return std::nullopt;
    return v->toInt();
}

qint64 Werkset::ActieveRijId(int schermNummer) const {
    const auto rij = ZoekRij(db, sActiefGewas, dActiveHistoryDate, schermNummer);
    return rij ? rij->id : 0;
}

void Werkset::loadHistory(bool loadGewas) {
    if (!dActiveHistoryDate.isValid()) {
        if (!lConfigLoaded)
            sActiefGewas = BepaalActiefGewas(db, sProgrammaMap);
        dActiveHistoryDate = NieuwsteDatum(sActiefGewas).value_or(QDate());
    }
    // Rows are read per operation, always for the active crop and date, so there is no dataset
    // to reopen here.
    if (loadGewas && lConfigLoaded)
        LaadGewas(1);
}

QString Werkset::ToonHistoryMelding() const {
    if (dActiveHistoryDate == vandaag())
        return {};
    return QStringLiteral("U werkt met een historie gewas. d.d. ") + DatumTekst(dActiveHistoryDate);
}

void Werkset::zetStatus(int paneel, const QString& tekst) {
    (paneel == 3 ? cStatusPaneel3 : cStatusPaneel4) = tekst;
    if (statusGewijzigd)
        statusGewijzigd(paneel, tekst);
}

void Werkset::zetPaneel3() {
    zetStatus(3, QStringLiteral(" Actief gewas: ") + sActiefGewas + QStringLiteral(" (") +
                     DatumTekst(dActiveHistoryDate) + QStringLiteral(")"));
}

int Werkset::iniSporengroep() const {
    return WerkplekSporengroep(db, sProgrammaMap);
}

// ---------------------------------------------------------------------------------------------
// Calculation and drain register

F6Weergave Werkset::Bereken(Meldingen* m) {
    // The product tables change by an upgrade at start-up and in the catalogue window (which says
    // so through VergeetProducten): read them once, and again only after a failed read, so the
    // screens' runs on every field exit stay off the database.
    // Sg follows the catalogue as it stood on the set's date: read again when the date changes.
    const QDate datum = catalogusDatum                 ? *catalogusDatum
                        : dActiveHistoryDate.isValid() ? dActiveHistoryDate
                                                       : vandaag();
    if (!lSgGelezen || dSgDatum != datum) {
        sgTabel.wis();
        lSgGelezen = LaadSgTabel(db, sgTabel, datum);
        dSgDatum = datum;
    }
    if (!lSporenGelezen) {
        sporenTabel.wis();
        lSporenGelezen = LaadSporenTabel(db, sporenTabel);
    }
    if ((!lSgGelezen || !lSporenGelezen) && db.beschadigd()) {
        lBeschadigdeLeesfout = true;
        (m ? *m : meldingen).fout(db.foutmelding().toStdString());
        return {};
    }
    // The mid-run re-read of the water mix is a transfer only: a run never writes, the water mix
    // is stored when F5 is saved.
    return rec.Bereken(
        inst, lSgGelezen ? &sgTabel : nullptr, lSporenGelezen ? &sporenTabel : nullptr,
        [this](TfBereken&) { RegelVar(QStringLiteral("S5"), false); }, m ? *m : meldingen);
}

namespace {
// Register column <- control of F4.
constexpr std::pair<const char*, const char*> kDrainKolommen[] = {
    {"NO3_ANL", veldnaam::NO3_S4},   {"H2PO4_ANL", veldnaam::H2PO4_S4}, {"SO4_ANL", veldnaam::SO4_S4},
    {"NH4_ANL", veldnaam::NH4_S4},   {"K_ANL", veldnaam::K_S4},         {"CA_ANL", veldnaam::CA_S4},
    {"MG_ANL", veldnaam::MG_S4},     {"CL_ANL", veldnaam::CL_S4},       {"HCO3_ANL", veldnaam::HCO3_S4},
    {"NA_ANL", veldnaam::NA_S4},     {"FE_ANL", veldnaam::Fe_S4},       {"MN_ANL", veldnaam::Mn_S4},
    {"ZN_ANL", veldnaam::Zn_S4},     {"B_ANL", veldnaam::B_S4},         {"CU_ANL", veldnaam::Cu_S4},
    {"MO_ANL", veldnaam::Mo_S4},     {"SI_ANL", veldnaam::Si_S4},       {"PH", veldnaam::PH_S4},
    {"GEMETEN_EC", veldnaam::EC_S4},
};
} // namespace

std::vector<double> Werkset::drainVanF4() const {
    std::vector<double> w;
    for (const auto& [kolom, control] : kDrainKolommen)
        w.push_back(schermen.F4.getal(QLatin1String(control)));
    return w;
}

void Werkset::RegistreerDrainanalyse() {
    if (!lGewijzigd)
        return;
    lGewijzigd = false;
    if (lAlleenLezen)
        return;
    // Only a real change: a crop-adjustment change or an F4 change undone leaves the analysis as
    // it was loaded, and an analysis without any value is never stored.
    const std::vector<double> analyse = drainVanF4();
    if (std::all_of(analyse.begin(), analyse.end(), [](double x) { return x == 0; }))
        return;
    if (analyse == FDrainBijLaden)
        return;
    QStringList kolomLijst;
    for (const auto& [kolom, control] : kDrainKolommen)
        kolomLijst << QLatin1String(kolom);
    {
        // Already in the register for today (entered there, or an earlier yes): nothing to add.
        QSqlQuery q = db.createQuery();
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT %1 FROM Reg WHERE upper(SOORTGEWAS) = ? AND DATUM = ?")
                      .arg(kolomLijst.join(u", ")));
        q.addBindValue(Hoofdletters(sActiefGewas.trimmed()));
        q.addBindValue(vandaag());
        if (q.exec()) {
            while (q.next()) {
                bool gelijk = true;
                for (int i = 0; gelijk && i < int(analyse.size()); ++i)
                    gelijk = q.value(i).toDouble() == analyse[std::size_t(i)];
                if (gelijk)
                    return;
            }
        }
    }
    const std::string vraag = QStringLiteral("De drainanalyse van F4 van %1 in het drainregister opnemen?")
                                  .arg(vandaag().toString(QStringLiteral("dd-MM-yyyy")))
                                  .toStdString();
    const MeldAntwoord antwoord =
        meldingen.toon({vraag, "Opmerking", MeldIcoon::Waarschuwing, MeldKnoppen::YesNo, MeldAntwoord::Yes});
    if (antwoord != MeldAntwoord::Yes)
        return;

    lRegControle = false;
    QStringList kolommen{QStringLiteral("DATUM"), QStringLiteral("SOORTGEWAS")};
    QVariantList waarden{vandaag(), Hoofdletters(sActiefGewas.trimmed())};
    kolommen << kolomLijst;
    for (double x : analyse)
        waarden << x;
    kolommen << QStringLiteral("H30") << QStringLiteral("NO3");
    waarden << 0.0 << 0.0;

    Bereken();
    // Reference solution at the desired EC, as the calculation found it.
    const std::pair<const char*, double> referentie[] = {
        {"H2PO4", rec.EC_H2PO4}, {"SO4", rec.EC_SO4}, {"NH4", rec.EC_NH4}, {"K", rec.EC_K},
        {"CA", rec.EC_CA},       {"MG", rec.EC_MG},   {"EC", rec.EC_S2},   {"FE", rec.EC_Fe},
        {"MN", rec.EC_Mn},       {"ZN", rec.EC_Zn},   {"B", rec.EC_B},     {"CU", rec.EC_Cu},
        {"MO", rec.EC_Mo},       {"NA", rec.EC_Na},   {"CL", rec.EC_Cl},   {"SI", rec.EC_Si},
    };
    for (const auto& [kolom, waarde] : referentie) {
        kolommen << QLatin1String(kolom);
        waarden << RondAf(waarde, 3);
    }
    kolommen << QStringLiteral("BLANKO");
    waarden << 1.0;

    QStringList plaatsen;
    for (int i = 0; i < kolommen.size(); ++i)
        plaatsen << QStringLiteral("?");
    const QString sql =
        QStringLiteral("INSERT INTO Reg (%1) VALUES (%2)").arg(kolommen.join(u", "), plaatsen.join(u", "));
    if (!db.voerUit(sql, waarden))
        meldingen.fout("Probleem met wegschrijven gegevens.\n\n" + db.foutmelding().toStdString());
    lRegControle = true;
}
