/*
 * Compares two stored sets by running the overview calculation on each, and then on the first set
 * again for each input group that differs, with that group alone taken from the second.
 * VergelijkSchemas drives this: LeesSet normalises and checks a choice, Runner turns rows into an
 * overview, VergelijkInvoer lists the differing inputs and SamengesteldeSet builds the mixed rows.
 * The runs share one Runner whose screens are replaced each time, so what is needed of a run must
 * be copied out before the next. LeesSet must have accepted a set before its rows 0 to 5 are read
 * with at().
 */
#include "SchemaVergelijking.h"

#include "ToonTekst.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <map>
#include <optional>

#include "Database.h"
#include "GetalMasker.h"
#include "Gewasbeheer.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "SelectieMeststoffen.h"
#include "TfBereken.h"
#include "VergelijkVelden.h"
#include "Werkset.h"

namespace {

using Rijen = std::map<int, QSqlRecord>;
using Soort = VergelijkVeld::Soort;

QString DatumTekst(const QDate& d) {
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Both texts go into one arg call, so a percent sign with a digit in a crop name is not taken for
// a place marker.
QString SetNaam(const SchemaKeuze& k) {
    return QStringLiteral("%1 van %2").arg(ToonNaam(k.gewas), DatumTekst(k.datum));
}

// What a row holds, for the message about a set that misses it.
const char* const kRijNaam[6] = {"S1 (standaardoplossing en meststofinstellingen)",
                                 "S2 (teeltaanpassing en druppel-EC)",
                                 "S3 (bron- en leidingwater)",
                                 "S3 (oppervlaktewater)",
                                 "S4 (drainwater)",
                                 "S5 (gietwatersamenstelling)"};

// The columns that say which set and row a History row is; never taken from the other set.
bool IsSleutelKolom(const QString& k) {
    // Compared without regard to case, so the keys are recognised however the database spells its
    // column names.
    for (const char* s : {"Db_id", "Gewas", "Datum", "SchermNummer"})
        if (k.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The settings columns of row "S1", as the comparison names them.
bool IsInstelling(const QString& kolom) {
    // Built once, at the first call, from the fields marked kSchermInstellingen. The names are
    // stored in lower case, so the lookup below must lower its argument too.
    static const QSet<QString> namen = [] {
        QSet<QString> n;
        for (const VergelijkVeld& v : VergelijkVelden())
            if (v.scherm == kSchermInstellingen)
                n.insert(v.naam.toLower());
        return n;
    }();
    return namen.contains(kolom.toLower());
}

// The screens of one loaded set, as the working set filled them.
struct Schermen {
    // The working set needs all six screens, but scherm() serves the five that are compared: every
    // number outside 1 to 4 gives f5, and f6 cannot be reached through it.
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    const SchermWaardenMap& scherm(int n) const {
        switch (n) {
        case 1:
            return f1;
        case 2:
            return f2;
        case 3:
            return f3;
        case 4:
            return f4;
        default:
            return f5;
        }
    }
};

QString Getal(double x, int decimalen) {
    // The mask gets one zero per decimal: 2 gives "0.00", and 0 gives a plain "0" without a
    // trailing point.
    return QString::fromStdString(FormatMasker(x, decimalen == 0 ? "0" : "0." + std::string(decimalen, '0')));
}

// Two numbers that differ are shown with as many decimals as needed to see that (up to 6).
std::pair<QString, QString> Getallen(double a, double b, int decimalen) {
    // For 1.234 and 1.2341 with 2 decimals the texts are still equal at 2 and 3, so both are shown
    // with 4. Equal numbers keep the field's own decimals, and a difference too small for 6
    // decimals still ends in two equal texts.
    int d = decimalen;
    while (d < 6 && a != b && Getal(a, d) == Getal(b, d))
        ++d;
    return {Getal(a, d), Getal(b, d)};
}

QVariant Kolom(const QSqlRecord& r, const QString& k) {
    // A column the record does not have gives an invalid QVariant, which GeheelVan then reads as
    // 0.
    return r.value(k);
}

int GeheelVan(const QVariant& v) {
    // NULL counts as 0. Rounding instead of cutting off keeps a code that is stored as a real,
    // such as 2.9999999, at 3.
    return v.isNull() ? 0 : static_cast<int>(std::nearbyint(v.toDouble()));
}

QString KeuzeTekst(const QString& kolom, int waarde) {
    // A column without a group, or a value none of its options has, falls through to the bare
    // number, so an unknown code stays visible in the comparison.
    if (const SelectieGroep* g = SelectieGroepVan(kolom))
        for (const SelectieOptie& o : g->opties)
            if (o.waarde == waarde)
                return o.tekst;
    return QString::number(waarde);
}

QString JaNee(bool ja) {
    return ja ? QStringLiteral("ja") : QStringLiteral("nee");
}

// Walks the list of comparable fields and appends one entry for each that differs. Fields of
// screens 1 to 5 come from the loaded screens, the settings straight from row 0 of each set,
// because those columns are not looked up on a screen.
void VergelijkInvoer(const Schermen& sa, const Schermen& sb, const QSqlRecord& r0a, const QSqlRecord& r0b,
                     std::vector<InvoerVerschil>& uit) {
    for (const VergelijkVeld& v : VergelijkVelden()) {
        InvoerVerschil d;
        d.scherm = v.scherm;
        d.naam = v.naam;
        d.veld = v.VolledigeNaam();
        d.eenheid = v.eenheid;
        // Two numbers: false when they are equal, else d holds them with their texts.
        const auto getallen = [&d, &v](double ga, double gb) {
            // The comparison is exact, so a difference smaller than the field's usual decimals is
            // reported as well; Getallen then adds decimals to show it.
            if (ga == gb)
                return false;
            d.van = ga;
            d.naar = gb;
            std::tie(d.vanTekst, d.naarTekst) = Getallen(ga, gb, v.decimalen);
            return true;
        };
        if (v.scherm != kSchermInstellingen) {
            const SchermWaardenMap& a = sa.scherm(v.scherm);
            const SchermWaardenMap& b = sb.scherm(v.scherm);
            if (v.soort == Soort::Tekst) {
                const QString ta = a.tekst(v.naam), tb = b.tekst(v.naam);
                if (ta == tb)
                    continue;
                // The raw values keep the empty text; "(leeg)" is for display alone.
                d.van = ta;
                d.naar = tb;
                d.vanTekst = ta.isEmpty() ? QStringLiteral("(leeg)") : ta;
                d.naarTekst = tb.isEmpty() ? QStringLiteral("(leeg)") : tb;
            } else if (v.soort == Soort::Vinkje) {
                const int ka = a.keuze(v.naam), kb = b.keuze(v.naam);
                // Only 1 counts as ticked. A 0 and a -1 both mean "nee" and are no difference.
                if ((ka == 1) == (kb == 1))
                    continue;
                d.van = JaNee(ka == 1);
                d.naar = JaNee(kb == 1);
                d.vanTekst = d.van.toString();
                d.naarTekst = d.naar.toString();
            } else if (!getallen(a.getal(v.naam), b.getal(v.naam))) {
                continue;
            }
        } else {
            const QVariant ra = Kolom(r0a, v.naam), rb = Kolom(r0b, v.naam);
            if (v.soort == Soort::Getal && v.decimalen > 0) {
                // NULL converts to 0 here, so a column that was never filled equals a stored 0.
                if (!getallen(ra.toDouble(), rb.toDouble()))
                    continue;
            } else {
                int ia = GeheelVan(ra), ib = GeheelVan(rb);
                // For a field where 0 stands for a default, 0 is replaced by that default before
                // comparing. With nulIs 23, a set holding 0 or NULL equals a set holding 23.
                if (v.nulIs != 0) {
                    ia = ia == 0 ? v.nulIs : ia;
                    ib = ib == 0 ? v.nulIs : ib;
                }
                // Tick boxes differ only when one side is 1 and the other is not; other whole
                // numbers and choices differ on any change of value.
                if (v.soort == Soort::Vinkje ? (ia == 1) == (ib == 1) : ia == ib)
                    continue;
                if (v.soort == Soort::Keuze) {
                    d.van = KeuzeTekst(v.naam, ia);
                    d.naar = KeuzeTekst(v.naam, ib);
                } else if (v.soort == Soort::Vinkje) {
                    d.van = JaNee(ia == 1);
                    d.naar = JaNee(ib == 1);
                } else {
                    // Stored as a double, so van and naar have the same type as in the branches
                    // for numbers with decimals.
                    d.van = double(ia);
                    d.naar = double(ib);
                }
                d.vanTekst = d.van.toString();
                d.naarTekst = d.naar.toString();
                // A trace group that is still 0 has no number worth showing. Only the shown text
                // is replaced; van and naar keep what was set above.
                if (v.naam == QLatin1String("Sporengroep")) {
                    if (ia == 0)
                        d.vanTekst = QStringLiteral("standaard van deze werkplek");
                    if (ib == 0)
                        d.naarTekst = QStringLiteral("standaard van deze werkplek");
                }
            }
        }
        uit.push_back(std::move(d));
    }
}

// Set a with the input group taken from set b: a row of the group from b, for F1 and the
// settings only their columns of row "S1".
Rijen SamengesteldeSet(const Rijen& a, const Rijen& b, int groep) {
    // Starting from a full copy of set a keeps every row outside the group unchanged; a group
    // number the switch does not know gives set a itself.
    Rijen r = a;
    const auto neemRij = [&](int nr) {
        QSqlRecord rij = b.at(nr);
        const QSqlRecord& eigen = a.at(nr);
        // The key columns of a are put back, so the borrowed row still belongs to set a, with its
        // own id, crop and date.
        for (const char* k : {"Db_id", "Gewas", "Datum", "SchermNummer"})
            rij.setValue(QLatin1String(k), eigen.value(QLatin1String(k)));
        r[nr] = rij;
    };
    // Group and row numbers do not run alike: group 1 and the settings share row 0, group 2 is row
    // 1, group 3 covers both water rows 2 and 3, and only 4 and 5 match their row.
    switch (groep) {
    case 1:
    case kSchermInstellingen: {
        QSqlRecord rij = a.at(0);
        const QSqlRecord& van = b.at(0);
        for (int i = 0; i < rij.count(); ++i) {
            const QString k = rij.fieldName(i);
            // A settings column passes only for the settings group, another column only for group
            // 1. Together the two groups thus cover the whole row except its keys, and neither
            // brings along a change of the other.
            if (IsSleutelKolom(k) || IsInstelling(k) != (groep == kSchermInstellingen))
                continue;
            // Both rows come from the same query: the same column at the same place.
            rij.setValue(i, van.fieldName(i) == k ? van.value(i) : van.value(k));
        }
        r[0] = rij;
        break;
    }
    case 2:
        neemRij(1);
        break;
    case 3:
        neemRij(2);
        neemRij(3);
        break;
    case 4:
        neemRij(4);
        break;
    case 5:
        neemRij(5);
        break;
    }
    return r;
}

// The working set the runs share: its own record and screens on the caller's database,
// read-only, fed with rows in memory.
struct Runner {
    // The order of these members matters: ws is built from rec, meldingen and the screens in s,
    // and C++ constructs members in the order they are declared. Keep ws below them.
    TfBereken rec;
    GescripteMeldingen meldingen;
    Schermen s;
    Werkset ws;

    Runner(Database& db, const QString& programmaMap)
        : ws(db, rec, meldingen, WerksetSchermen{s.f1, s.f2, s.f3, s.f4, s.f5, s.f6}, programmaMap) {
        ws.lAlleenLezen = true;
        ws.lConfigLoaded = true;
    }

    // Loads the rows as the set (gewas, datum) and runs the overview path on them; false with the
    // first message the load or the transfer gave.
    bool Run(const SchemaKeuze& k, Rijen rijen, OverzichtGegevens& o, QString& fout) {
        ws.sActiefGewas = k.gewas;
        ws.dActiveHistoryDate = k.datum;
        ws.ZetRijenInGeheugen(std::move(rijen));
        // Cleared before the load, because the test further on takes any message present as a
        // failure of this run.
        meldingen.gezien.clear();
        // Fresh screens for every run: what a run computed on them (the water mix) must not
        // carry over into the next one.
        for (SchermWaardenMap* m : {&s.f1, &s.f2, &s.f3, &s.f4, &s.f5, &s.f6})
            *m = SchermWaardenMap{};
        ws.LaadGewas(2);
        // Tested between load and calculation: a message from the load stops the run, while one
        // given during the calculation does not.
        if (!meldingen.gezien.empty()) {
            fout = QStringLiteral("Het schema %1 kan niet worden doorgerekend:\n%2")
                       .arg(SetNaam(k), QString::fromStdString(meldingen.gezien.front().tekst));
            return false;
        }
        geladen = s;
        // The load is skipped here because it was done above, where its messages could be checked
        // and its screens copied before the calculation.
        o = BerekenOverzicht(ws, false);
        return true;
    }
    Schermen geladen; // the screens of the last run as loaded, before the run recomputed the mix
};

// Checks one choice and reads its rows. The crop name in k is changed in place, trimmed and in
// upper case, so the caller can compare two choices directly; rijen is filled only on success.
bool LeesSet(Werkset& ws, const Database& db, SchemaKeuze& k, Rijen& rijen, QString& fout) {
    k.gewas = Hoofdletters(k.gewas.trimmed());
    if (k.gewas.isEmpty()) {
        fout = QStringLiteral("Kies een gewas.");
        return false;
    }
    if (!GewasBestaat(db, k.gewas)) {
        fout = QStringLiteral("Onbekend gewas: %1").arg(ToonNaam(k.gewas));
        return false;
    }
    if (!k.datum.isValid()) {
        fout = QStringLiteral("Kies een datum voor gewas %1.").arg(ToonNaam(k.gewas));
        return false;
    }
    const auto gelezen = ws.LeesSetRijen(k.gewas, k.datum);
    // No value means that the reading failed, so the database's own message is added. An empty
    // result means that the reading worked but nothing is stored for this date.
    if (!gelezen) {
        fout = QStringLiteral("Het schema %1 kan niet worden gelezen.\n%2").arg(SetNaam(k), db.foutmelding());
        return false;
    }
    if (gelezen->empty()) {
        fout =
            QStringLiteral("Gewas %1 heeft geen schema op %2.").arg(ToonNaam(k.gewas), DatumTekst(k.datum));
        return false;
    }
    // All missing rows are gathered first, so one message names them together. Later code reads
    // rows 0 to 5 with at(), which throws on a missing one, so an incomplete set must stop here.
    QStringList mist;
    for (int nr = 0; nr < 6; ++nr)
        if (!gelezen->count(nr))
            mist << QString::fromUtf8(kRijNaam[nr]);
    if (!mist.isEmpty()) {
        fout = QStringLiteral("Het schema %1 is niet compleet; er %2: %3.")
                   .arg(SetNaam(k), mist.size() == 1 ? QStringLiteral("ontbreekt een rij")
                                                     : QStringLiteral("ontbreken rijen"),
                        mist.join(QStringLiteral(", ")));
        return false;
    }
    rijen = *gelezen;
    return true;
}

} // namespace

bool ZelfdeKosten(const ReceptKosten& x, const ReceptKosten& y) {
    // Lines are compared by position and with exact costs, so the same products in another order
    // count as different.
    if (x.regels.size() != y.regels.size())
        return false;
    for (std::size_t i = 0; i < x.regels.size(); ++i)
        if (x.regels[i].product != y.regels[i].product || x.regels[i].kosten != y.regels[i].kosten)
            return false;
    return true;
}

bool StandaardSchemas(const Database& db, const QString& gewas, SchemaKeuze& a, SchemaKeuze& b, QString& fout) {
    const QString g = Hoofdletters(gewas.trimmed());
    if (!GewasBestaat(db, g)) {
        fout = QStringLiteral("Onbekend gewas: %1").arg(ToonNaam(g));
        return false;
    }
    const QList<QDate> datums = GewasDatums(db, g);
    // The message tells no scheme at all from a single one, whose date it names. On failure a and
    // b are left as they were.
    if (datums.size() < 2) {
        fout = datums.isEmpty()
                   ? QStringLiteral("Gewas %1 heeft geen opgeslagen schema's.").arg(ToonNaam(g))
                   : QStringLiteral("Gewas %1 heeft maar één schema (%2); er is geen tweede om mee te "
                                    "vergelijken.")
                         .arg(ToonNaam(g), DatumTekst(datums.front()));
        return false;
    }
    // Index 0 is the newest date, so b becomes the newest scheme and a the one before it: the
    // comparison reads from old to new.
    a = {g, datums.at(1)};
    b = {g, datums.at(0)};
    return true;
}

bool VergelijkSchemas(Database& db, const QString& programmaMap, const SchemaKeuze& keuzeA,
                      const SchemaKeuze& keuzeB, SchemaVergelijking& uit, QString& fout) {
    // Cleared first, so nothing of an earlier comparison remains. After a false return uit may be
    // partly filled and only fout counts.
    uit = SchemaVergelijking{};
    uit.a = keuzeA;
    uit.b = keuzeB;
    Runner r(db, programmaMap);
    Rijen rijenA, rijenB;
    // The second set is not read when the first fails, so fout is about the first set that has a
    // problem.
    if (!LeesSet(r.ws, db, uit.a, rijenA, fout) || !LeesSet(r.ws, db, uit.b, rijenB, fout))
        return false;
    // Possible only after LeesSet, which has brought both crop names to upper case; before that,
    // two spellings of one crop would pass as different.
    if (uit.a.gewas == uit.b.gewas && uit.a.datum == uit.b.datum) {
        fout = cSchemasGelijk;
        return false;
    }

    if (!r.Run(uit.a, rijenA, uit.overzichtA, fout))
        return false;
    // A copy, because the next run overwrites r.geladen.
    const Schermen invoerA = r.geladen;
    if (!r.Run(uit.b, rijenB, uit.overzichtB, fout))
        return false;
    const Schermen invoerB = r.geladen;

    VergelijkInvoer(invoerA, invoerB, rijenA.at(0), rijenB.at(0), uit.invoer);
    const std::vector<ReceptPost> a = ReceptPosten(uit.overzichtA.tabellen, uit.overzichtA.vloeibaar());
    const std::vector<ReceptPost> b = ReceptPosten(uit.overzichtB.tabellen, uit.overzichtB.vloeibaar());

    // Fixes the order of the groups, whatever the order of the differences, and lists each group
    // once: two differences on screen 3 and one in the settings give 3, 0.
    for (int groep : {1, 2, 3, 4, 5, kSchermInstellingen})
        for (const InvoerVerschil& d : uit.invoer)
            if (d.scherm == groep) {
                uit.groepen.push_back(groep);
                break;
            }

    // Each group on its own: set a's inputs with only that group from set b.
    std::vector<std::vector<ReceptPost>> runs;
    // Every run starts again from set a, so effects do not add up from group to group. The entries
    // of runs must stay in step with uit.groepen, as VergelijkRecepten gets them by position.
    for (int groep : uit.groepen) {
        OverzichtGegevens o;
        if (!r.Run(uit.a, SamengesteldeSet(rijenA, rijenB, groep), o, fout))
            return false;
        runs.push_back(ReceptPosten(o.tabellen, o.vloeibaar()));
    }
    // The catalogue of B's date under A's inputs: a changed grade, density or price on its own.
    if (uit.a.datum != uit.b.datum) {
        OverzichtGegevens o;
        r.ws.catalogusDatum = uit.b.datum;
        const bool ok = r.Run(uit.a, rijenA, o, fout);
        // Reset before the result is looked at, so the other catalogue date does not stay behind
        // when the run fails.
        r.ws.catalogusDatum.reset();
        if (!ok)
            return false;
        std::vector<ReceptPost> m = ReceptPosten(o.tabellen, o.vloeibaar());
        const auto zelfde = [](const std::vector<ReceptPost>& x, const std::vector<ReceptPost>& y) {
            if (x.size() != y.size())
                return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i].product != y[i].product || x[i].bak != y[i].bak || x[i].stappen != y[i].stappen)
                    return false;
            return true;
        };
        // The catalogue becomes a cause only when it changes the recipe or its cost compared with
        // the plain run of a. The group and its run are added together to keep both lists in step.
        if (!zelfde(m, a) || !ZelfdeKosten(o.kosten, uit.overzichtA.kosten)) {
            uit.groepen.push_back(kGroepMeststof);
            runs.push_back(std::move(m));
            uit.kostenMeststof = o.kosten;
        }
    }
    uit.recept = VergelijkRecepten(a, b, runs);

    bool receptGelijk = ZelfdeKosten(uit.overzichtA.kosten, uit.overzichtB.kosten);
    // A product found in just one of the recipes is a difference, even when verschil() is 0.
    for (const ReceptVerschil& v : uit.recept)
        if (v.verschil() != 0 || v.inA != v.inB)
            receptGelijk = false;
    // Two dates with equal inputs and an equal recipe get the same message as one set chosen
    // twice. Equal inputs with another recipe or cost do pass, as the catalogue can be the cause.
    if (uit.invoer.empty() && receptGelijk) {
        fout = cSchemasGelijk;
        return false;
    }
    return true;
}
