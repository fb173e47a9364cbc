/*
 * Turns a laboratory's table into checked samples, stores the drain samples in the register and
 * can take such an import back on the same day. MaakLabVoorbeeld maps the columns, converts the
 * units and gathers faults and warnings without writing anything; its result feeds the text and
 * JSON previews and SlaLabImportOp, which refuses a preview that carries a fout. Storing ties each
 * new row to a Labimport number and keeps replaced rows as JSON, and MaakLabImportOngedaan works
 * from those two. Date and sample number together are the key for duplicates, within the file as
 * well as in the register. Apart from the register, NeemLabMonsterOver puts a single sample on an
 * input screen.
 */
#include "LabImport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <cmath>

#include "Database.h"
#include "Hoofdletters.h"
#include "InvoerBereiken.h"

namespace {

// A value this many times the top of its plausible range is no analysis but a unit or typing error.
constexpr double cVerBuiten = 10.0;

// Formats a number for Dutch messages with a decimal comma and no trailing zeros: 2.5 gives
// "2.500" and then "2,5".
QString Getal(double x, int iDecimalen = 3) {
    QString s = QString::number(x, 'f', iDecimalen);
    // Zeros are only stripped behind a decimal point; without this test "100" at zero decimals
    // would shrink to "1".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A small negative number can round to nothing: -0.0001 at three decimals gives "-0.000",
    // which the stripping leaves as "-0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

// Maps an element's key to its column in Reg: pH and EC have names of their own, the others take
// "_ANL", so "NO3" becomes "NO3_ANL".
QString RegisterKolom(const QString& sleutel) {
    if (sleutel == QLatin1String("PH"))
        return QStringLiteral("PH");
    if (sleutel == QLatin1String("EC"))
        return QStringLiteral("GEMETEN_EC");
    return sleutel + QStringLiteral("_ANL");
}

// The suffix completes an element's key to the field name under which the plausible range is
// looked up, so the same element can have another range for each kind of water.
QString Achtervoegsel(LabSoort s) {
    switch (s) {
    case LabSoort::Bron:
        return QStringLiteral("_S3A");
    case LabSoort::Oppervlakte:
        return QStringLiteral("_S3O");
    case LabSoort::Drain:
        break;
    }
    return QStringLiteral("_S4");
}

// Finds the kind of water from a word anywhere in the cell, in any case. The groups are tried in
// order and the first hit wins: "Drainput" holds both "drain" and "put" and is read as drain
// water. nullopt means no word matched, also for an empty cell; the caller tells those two apart.
std::optional<LabSoort> LeesSoort(const QString& tekst) {
    const QString s = tekst.toCaseFolded();
    for (const char* w : {"drain", "recirc", "retour"})
        if (s.contains(QLatin1String(w)))
            return LabSoort::Drain;
    for (const char* w : {"oppervlakte", "sloot", "surface", "bassin", "basin", "vijver"})
        if (s.contains(QLatin1String(w)))
            return LabSoort::Oppervlakte;
    for (const char* w : {"bron", "leiding", "kraan", "tap", "well", "source", "grondwater", "put"})
        if (s.contains(QLatin1String(w)))
            return LabSoort::Bron;
    return std::nullopt;
}

// A laboratory's date: dd-mm-yyyy (also with / or . and without leading zeros, a two-digit year,
// a time after it), yyyy-mm-dd, or in a spreadsheet the day number of the cell.
QDate LeesLabDatum(const QString& tekst, bool lSpreadsheet) {
    const QString s = tekst.trimmed();
    if (lSpreadsheet) {
        bool ok = false;
        // Cells of a spreadsheet hold dates as numbers, with the time as the fraction: 45292.75 is
        // cut to day 45292, which is 01-01-2024. A number outside the range falls through to the
        // patterns below, as does a date typed as text.
        const double d = s.toDouble(&ok);
        // Day numbers of the 1900 date system count from 30-12-1899 (its day 60 is the non-existent
        // 29-02-1900, so later days fit).
        if (ok && d >= 61 && d < 2958466)
            return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(d)));
    }
    static const QRegularExpression dmj(
        QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2}|\\d{4})(?:[ T].*)?$"));
    static const QRegularExpression jmd(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T].*)?$"));
    // The year-first pattern needs four digits in front and the day-first pattern at most two, so
    // no text matches both. A matching text with an impossible day, such as 31-02-2024, gives an
    // invalid QDate, which callers test with isValid.
    if (const auto m = jmd.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = dmj.match(s); m.hasMatch()) {
        // A two-digit year is always placed in this century: 3-5-24 is 3 May 2024.
        int j = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            j += 2000;
        return QDate(j, m.captured(2).toInt(), m.captured(1).toInt());
    }
    return {};
}

// Both members can be set or empty independently: "<abc" has lOnderGrens true and no waarde, so
// waarde must be tested before the value is used.
struct Getalcel {
    std::optional<double> waarde; // empty: no number
    bool lOnderGrens = false;     // "<0,05": below the laboratory's limit of detection
};
// Reads a number cell strictly. "<0,05" gives 0 with lOnderGrens set, "1,25" and "1.25" both give
// 1.25, and "1.234,5" gives no value because it holds both signs. A refused cell comes back
// without waarde; the caller words the message.
Getalcel LeesLabGetal(const QString& tekst) {
    QString s = tekst.trimmed();
    Getalcel g;
    if (s.startsWith(u'<')) {
        g.lOnderGrens = true;
        s = s.mid(1).trimmed();
    }
    // Spaces inside the number go as well, so "1 234" reads as 1234.
    s.remove(u' ');
    // Either sign is the decimal sign when it stands alone; laboratories write no thousands.
    if (s.contains(u',') && s.contains(u'.'))
        return g;
    s.replace(u',', u'.');
    // Digits, one sign in front, one decimal sign, an exponent: nothing else (no "inf", no "0x1").
    int iCijfers = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128)
            ++iCijfers;
        else if (!((c == u'-' || c == u'+') && (i == 0 || s[i - 1] == u'e' || s[i - 1] == u'E')) &&
                 c != u'.' && !((c == u'e' || c == u'E') && iCijfers > 0))
            return g;
    }
    if (iCijfers == 0)
        return g;
    bool ok = false;
    const double d = s.toDouble(&ok);
    // An exponent can still run out of range, as in "1e999"; such a cell stays without a value
    // instead of carrying infinity into the sums.
    if (ok && std::isfinite(d))
        g.waarde = g.lOnderGrens ? 0.0 : d;
    return g;
}

// Names a unit with its form for messages and previews: "mg/l" with form "N" gives "mg/l als N",
// and a form without a unit gives "als N".
QString Vormtekst(const LabKoppeling& k) {
    QString s = k.eenheid;
    if (!k.vorm.isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("als ") + k.vorm;
    return s;
}

// Where the register of a crop has its analyses, by date and sample number.
struct Bestaand {
    QHash<QString, qint64> nummer; // "yyyy-mm-dd|sample" -> NUMMER
};
// Builds the key on which duplicates are recognised, such as "2024-05-03|a12". Spaces around the
// number and its case don't count. Without a sample number the key is "2024-05-03|", so two
// unnumbered samples of one day are the same sample here. Preview and storage must both use this
// function, or they would disagree on what is a duplicate.
QString DubbelSleutel(const QDate& d, const QString& monster) {
    return d.toString(Qt::ISODate) + u'|' + monster.trimmed().toCaseFolded();
}
// Reads the crop's keys for a range of dates, both ends included, in one query instead of one for
// each sample. nullopt means that the read failed; no rows gives an empty map.
std::optional<Bestaand> LeesBestaand(Database& db, const QString& gewas, const QDate& van, const QDate& tot) {
    Bestaand b;
    const auto rijen = db.leesRijen(
        QStringLiteral(
            "SELECT NUMMER, DATUM, MONSTERNUMMER FROM Reg WHERE upper(SOORTGEWAS) = ? AND DATUM >= ? AND "
            "DATUM <= ? ORDER BY NUMMER"),
        {Hoofdletters(gewas), van.toString(Qt::ISODate), tot.toString(Qt::ISODate)});
    if (!rijen)
        return std::nullopt;
    for (const QSqlRecord& r : *rijen) {
        const QDate d = r.value(1).toDate().isValid()
                            ? r.value(1).toDate()
                            : QDate::fromString(r.value(1).toString().left(10), Qt::ISODate);
        // The rows come in ascending NUMMER and insert overwrites, so when the register holds a
        // key more than once the highest number is the one found, and the one an import replaces.
        b.nummer.insert(DubbelSleutel(d, r.value(2).toString()), r.value(0).toLongLong());
    }
    return b;
}

// Three outcomes: nullopt when the read failed, false when the crop does not exist, true when it
// does. Callers must test the optional itself first, because the two failures have different
// messages.
std::optional<bool> GewasBestaat(Database& db, const QString& gewas) {
    const auto n = db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Gewas WHERE upper(Gewasnaam) = ?"),
                                   {Hoofdletters(gewas.trimmed())});
    if (!n)
        return std::nullopt;
    return n->toInt() > 0;
}

} // namespace

QString LabSoortNaam(LabSoort s) {
    switch (s) {
    case LabSoort::Bron:
        return QStringLiteral("bron-/leidingwater");
    case LabSoort::Oppervlakte:
        return QStringLiteral("oppervlaktewater");
    case LabSoort::Drain:
        break;
    }
    return QStringLiteral("drainwater");
}

// nullopt means that the sample has no accepted value for this element, which is different from a
// value of 0; the storing of a sample turns it into NULL.
std::optional<double> LabMonster::waarde(const QString& sleutel) const {
    for (const LabWaarde& w : waarden)
        if (w.sleutel == sleutel)
            return w.dWaarde;
    return std::nullopt;
}

// A refused sample can be marked as a duplicate too, so this count and aantalGeweigerd may overlap
// and must not be added up.
int LabVoorbeeld::aantalDubbel() const {
    return static_cast<int>(
        std::count_if(monsters.begin(), monsters.end(), [](const LabMonster& m) { return m.lDubbel; }));
}
int LabVoorbeeld::aantalGeweigerd() const {
    return static_cast<int>(
        std::count_if(monsters.begin(), monsters.end(), [](const LabMonster& m) { return m.geweigerd(); }));
}

// Works in three steps: the column map is turned into indices and conversions, each row is read
// into a LabMonster, and the drain samples are compared with the register. Faults of the file as a
// whole go into v.fout and end the work; faults of one sample go into its own list and the rest is
// still read. Nothing is written to the database, so the result can be shown and thrown away.
LabVoorbeeld MaakLabVoorbeeld(Database& db, const LabTabel& t, const std::vector<LabKoppeling>& koppelingen,
                              const QString& gewas, const QString& sLaboratorium,
                              const LabVoortgang& voortgang) {
    LabVoorbeeld v;
    v.sGewas = Hoofdletters(gewas.trimmed());
    v.koppelingen = koppelingen;

    // Which column holds what; a target twice refuses the file, an unknown unit leaves its column out.
    struct Element {
        int iKolom;
        const LabOmrekening* omrekening;
        QString kop;     // as messages name it
        QString eenheid; // the file's unit and form
    };
    // Keys with their columns in the order of the file; geordend below puts them in the order of
    // LabElementen.
    std::vector<std::pair<QString, Element>> elementen;
    // Remembers the column for each target, so that the message on a double mapping can name both
    // columns.
    QHash<QString, int> gekoppeld;
    // -1 means that no column is mapped. Only the date is required; the other three have a
    // fallback.
    int iMonster = -1, iDatum = -1, iSoort = -1, iLab = -1;
    // Mapping i belongs to column i of the table; when the two lists differ in length the surplus
    // of the longer one is ignored.
    for (int i = 0; i < static_cast<int>(koppelingen.size()) && i < t.koppen.size(); ++i) {
        const LabKoppeling& k = koppelingen[size_t(i)];
        if (k.doel.isEmpty()) {
            if (!k.kop.isEmpty())
                v.kolomMeldingen << QStringLiteral("Kolom \"%1\" wordt niet ingelezen (niet gekoppeld).")
                                        .arg(k.kop.left(60));
            continue;
        }
        // This test comes before the unit is looked at, and a target is noted even if its unit
        // turns out unknown. Two columns on one target therefore refuse the file, also when only
        // one of them could be converted.
        if (gekoppeld.contains(k.doel)) {
            v.fout =
                QStringLiteral("De kolommen \"%1\" en \"%2\" zijn allebei gekoppeld aan %3; koppel er één.")
                    .arg(koppelingen[size_t(gekoppeld.value(k.doel))].kop.left(60), k.kop.left(60),
                         LabDoelNaam(k.doel));
            return v;
        }
        gekoppeld.insert(k.doel, i);
        if (k.doel == QLatin1String(cLabMonster))
            iMonster = i;
        else if (k.doel == QLatin1String(cLabDatum))
            iDatum = i;
        else if (k.doel == QLatin1String(cLabSoort))
            iSoort = i;
        else if (k.doel == QLatin1String(cLabLaboratorium))
            iLab = i;
        else if (const LabOmrekening* o =
                     ZoekLabOmrekening(k.doel.toStdString(), k.vorm.toStdString(), k.eenheid.toStdString())) {
            elementen.push_back({k.doel, {i, o, t.koppen.value(i).left(60), Vormtekst(k)}});
        } else {
            // An unknown unit costs only this column, because without a factor no value can be
            // given; the user sees it in the column messages. The file is refused only when no
            // element column remains.
            v.kolomMeldingen << QStringLiteral(
                                    "Kolom \"%1\" (%2) wordt niet ingelezen: de eenheid %3 is onbekend.")
                                    .arg(k.kop.left(60), LabDoelNaam(k.doel),
                                         k.eenheid.isEmpty() ? QStringLiteral("ontbreekt en")
                                                             : QStringLiteral("\"%1\" is").arg(Vormtekst(k)));
        }
    }
    if (iDatum < 0) {
        v.fout = QStringLiteral(
            "Geen kolom is gekoppeld aan de datum van het monster; koppel de kolom met de datum.");
        return v;
    }
    if (elementen.empty()) {
        v.fout = QStringLiteral(
            "Geen kolom met een analysewaarde kan worden ingelezen; koppel de kolommen en kies hun "
            "eenheden.");
        return v;
    }
    // In the register's order, so the preview and the rows read the same way.
    std::vector<std::pair<QString, Element>> geordend;
    for (const LabElement& e : LabElementen())
        for (const auto& p : elementen)
            if (p.first == QLatin1String(e.sleutel))
                geordend.push_back(p);

    // Without a crop the preview is still made, only without marks for duplicates, since those
    // depend on the crop. Storing does require one.
    if (!v.sGewas.isEmpty()) {
        const auto bestaat = GewasBestaat(db, v.sGewas);
        if (!bestaat) {
            v.fout = Database::MetTechniek(QStringLiteral("De gewassen kunnen niet worden gelezen."),
                                           db.foutmelding());
            return v;
        }
        if (!*bestaat) {
            v.fout = QStringLiteral("Het gewas \"%1\" bestaat niet.").arg(v.sGewas.left(70));
            return v;
        }
    }

    QSet<QString> inBestand;
    // A field without a range is kept as a null pointer, so the lookup is not repeated for it on
    // each row either.
    QHash<QString, const InvoerBereik*> bereiken; // by field, looked up once
    // The earliest and latest date of the drain samples, which bound the register query after the
    // loop. They stay invalid when there are none.
    QDate van, tot;
    v.monsters.reserve(t.rijen.size());
    for (size_t r = 0; r < t.rijen.size(); ++r) {
        // Reports at row index 1023, 2047 and so on: index 1023 of 4096 rows gives 249 per mille.
        // A table with fewer than 1024 rows never calls back. A stop clears the samples, so no
        // half preview remains.
        if ((r & 1023) == 1023 && voortgang && !voortgang(static_cast<int>(r * 1000 / t.rijen.size()))) {
            v.monsters.clear();
            v.fout = QStringLiteral("Het inlezen is afgebroken; er is niets opgeslagen.");
            return v;
        }
        const QStringList& rij = t.rijen[r];
        LabMonster m;
        m.iRegel = r < t.regelNummers.size() ? t.regelNummers[r] : int(r) + 2;
        const QString sRegel = QStringLiteral("Regel %1").arg(m.iRegel);
        // The number is cut before the duplicate key is built and is stored in this same form, so
        // a second import of the file finds the same key again.
        m.sMonster = iMonster >= 0 ? rij.value(iMonster).trimmed().left(40) : QString();
        const QString sWie =
            m.sMonster.isEmpty() ? sRegel : QStringLiteral("%1 (monster %2)").arg(sRegel, m.sMonster);
        m.sLaboratorium = (iLab >= 0 ? rij.value(iLab).trimmed() : QString()).left(60);
        // The name passed in only fills a gap; a name in the file's own column goes first.
        if (m.sLaboratorium.isEmpty())
            m.sLaboratorium = sLaboratorium.trimmed().left(60);
        const QString sDatum = rij.value(iDatum).trimmed();
        // A wrong date refuses the sample but does not end the row, so its other faults are
        // reported in the same run.
        m.datum = LeesLabDatum(sDatum, t.lSpreadsheet);
        if (!m.datum.isValid())
            m.fouten << QStringLiteral(
                            "%1, kolom \"%2\": de datum \"%3\" is niet te lezen (gebruik dd-mm-jjjj).")
                            .arg(sWie, t.koppen.value(iDatum).left(60), sDatum.left(40));
        // The kind must be known before the values are read, because it decides which ranges apply
        // to them. An empty cell keeps the default without a warning; unknown text keeps it with
        // one.
        if (iSoort >= 0) {
            const QString s = rij.value(iSoort).trimmed();
            if (const auto soort = LeesSoort(s))
                m.soort = *soort;
            else if (!s.isEmpty())
                m.waarschuwingen << QStringLiteral("%1: soort \"%2\" onbekend, gelezen als drainwater.")
                                        .arg(sWie, s.left(40));
        }
        // Collects the accepted values for the ion balance. Empty and refused cells are absent
        // here, so a refused value can also bring a balance warning.
        std::map<std::string, double> mmol;
        for (const auto& [sleutel, e] : geordend) {
            const QString cel = rij.value(e.iKolom).trimmed();
            if (cel.isEmpty())
                continue; // not analysed
            const QString& kop = e.kop;
            const Getalcel g = LeesLabGetal(cel);
            // A cell that holds something other than a number refuses the sample; skipping it like
            // an empty cell would silently lose a measured value.
            if (!g.waarde) {
                m.fouten
                    << QStringLiteral("%1, kolom \"%2\": \"%3\" is geen getal.").arg(sWie, kop, cel.left(40));
                continue;
            }
            if (*g.waarde < 0) {
                m.fouten << QStringLiteral("%1, kolom \"%2\": de waarde %3 is negatief.")
                                .arg(sWie, kop, cel.left(40));
                continue;
            }
            // Four decimals: more than any laboratory measures, and a figure that reads back the same
            // from every export (halves to the even neighbour).
            const double dWaarde = std::nearbyint(*g.waarde * e.omrekening->dFactor * 1e4) / 1e4;
            if (g.lOnderGrens)
                m.waarschuwingen
                    << QStringLiteral("%1, kolom \"%2\": %3 ligt onder de aantoonbaarheidsgrens en is als 0 "
                                      "gelezen.")
                           .arg(sWie, kop, cel.left(40));
            // The cell's own text and unit travel along with the converted value, so the previews
            // can show both side by side.
            const LabWaarde w{sleutel, kop, cel, e.eenheid, dWaarde};
            // The ranges of the input screen the sample belongs on.
            const QString veld = sleutel + Achtervoegsel(m.soort);
            // The pointer is stored in the cache even when it is null; constEnd means not looked
            // up yet, null means that no range exists.
            auto bi = bereiken.constFind(veld);
            if (bi == bereiken.constEnd())
                bi = bereiken.insert(veld, ZoekInvoerBereik(veld.toStdString()));
            // A field without a range is not checked. A 0 is let through where the minimum is
            // above 0, because a value below the detection limit has been read as 0 and would
            // otherwise bring a second warning.
            if (const InvoerBereik* b = bi.value(); b && !(dWaarde == 0 && b->min > 0)) {
                const QString eenheid = QString::fromUtf8(b->eenheid);
                const QString bereik = QStringLiteral("%1 tot %2%3")
                                           .arg(Getal(b->min, 2), Getal(b->max, 2),
                                                eenheid.isEmpty() ? QString() : u' ' + eenheid);
                // With a top of 20, a value above 200 refuses the sample, while one over 20 up to
                // and including 200 is kept with a warning below. The refused value is left out of
                // both the sample and the balance.
                if (dWaarde > b->max * cVerBuiten) {
                    m.fouten
                        << QStringLiteral(
                               "%1, kolom \"%2\": %3 is %4%5, ver buiten wat een analyse kan bevatten (%6); "
                               "controleer de eenheid.")
                               .arg(sWie, kop, cel.left(40), Getal(dWaarde),
                                    eenheid.isEmpty() ? QString() : u' ' + eenheid, bereik);
                    continue;
                }
                if (dWaarde < b->min || dWaarde > b->max)
                    m.waarschuwingen
                        << QStringLiteral("%1, kolom \"%2\": %3%4 ligt buiten het gebruikelijke bereik (%5).")
                               .arg(sWie, kop, Getal(dWaarde), eenheid.isEmpty() ? QString() : u' ' + eenheid,
                                    bereik);
            }
            m.waarden.push_back(w);
            mmol[sleutel.toStdString()] = dWaarde;
        }
        // Runs after the loop because it needs all accepted values of the sample together. An
        // imbalance only warns; it does not refuse the sample.
        m.balans = BerekenIonenBalans(mmol);
        if (m.balans.lWaarschuwing)
            m.waarschuwingen
                << QStringLiteral("%1: de ionenbalans klopt niet: kationen %2 meq/l, anionen %3 meq/l (%4 % "
                                  "verschil); een waarde of een kolom is fout of ontbreekt.")
                       .arg(sWie, Getal(m.balans.dKationen, 2), Getal(m.balans.dAnionen, 2),
                            Getal(m.balans.dVerschilProcent, 1));
        // Only for a row whose mapped cells are all empty and whose date is readable; when there
        // is a fault already, that one explains the refusal.
        if (m.waarden.empty() && m.fouten.isEmpty())
            m.fouten << QStringLiteral("%1: geen enkele analysewaarde.").arg(sWie);
        // Only drain samples go into the register, so other kinds of water may repeat a date and
        // number. Without a valid date there is no usable key.
        if (m.datum.isValid() && m.soort == LabSoort::Drain) {
            const QString k = DubbelSleutel(m.datum, m.sMonster);
            // The first sample with a key stands and later ones are refused. The key is noted even
            // when the first sample is itself refused for another fault.
            if (inBestand.contains(k))
                m.fouten
                    << QStringLiteral(
                           "%1: dit monster staat al eerder in het bestand (zelfde datum en monsternummer).")
                           .arg(sWie);
            inBestand.insert(k);
            if (!van.isValid() || m.datum < van)
                van = m.datum;
            if (!tot.isValid() || m.datum > tot)
                tot = m.datum;
        }
        // m is moved away here and may not be read after this line.
        v.monsters.push_back(std::move(m));
    }
    // van is valid only when there is a dated drain sample, and then tot is too. One query covers
    // the whole span of dates.
    if (!v.sGewas.isEmpty() && van.isValid()) {
        const auto bestaand = LeesBestaand(db, v.sGewas, van, tot);
        if (!bestaand) {
            v.fout = Database::MetTechniek(QStringLiteral("Het register kan niet gelezen worden."),
                                           db.foutmelding());
            return v;
        }
        for (LabMonster& m : v.monsters)
            if (m.soort == LabSoort::Drain && m.datum.isValid())
                if (const auto it = bestaand->nummer.constFind(DubbelSleutel(m.datum, m.sMonster));
                    it != bestaand->nummer.constEnd()) {
                    // A mark, not a fault: whether the sample is skipped or replaces the old row
                    // is decided on storing.
                    m.lDubbel = true;
                    m.iDubbelNummer = it.value();
                }
    }
    return v;
}

// Writes the preview as plain text with tabs: the column map, the column messages, then each
// sample with its values, balance, warnings and faults. With a v.fout the text ends at that
// message, even if samples were read.
QString LabVoorbeeldTekst(const LabVoorbeeld& v) {
    QString s;
    s += QStringLiteral("Kolom\tGekoppeld aan\tEenheid\n");
    for (const LabKoppeling& k : v.koppelingen)
        s += QStringLiteral("%1\t%2\t%3\n")
                 .arg(k.kop, k.doel.isEmpty() ? QStringLiteral("-") : LabDoelNaam(k.doel), Vormtekst(k));
    for (const QString& m : v.kolomMeldingen)
        s += m + u'\n';
    if (!v.fout.isEmpty())
        return s + v.fout + u'\n';
    for (const LabMonster& m : v.monsters) {
        // The line number is filled in first and the texts in a single arg call. That call
        // replaces all places in one pass, so a "%3" inside a sample number is not taken for a
        // placeholder. A refusal hides the mark for a duplicate.
        s +=
            QStringLiteral("\nRegel %1\tmonster %2\t%3\t%4%5\n")
                .arg(m.iRegel)
                .arg(m.sMonster.isEmpty() ? QStringLiteral("-") : m.sMonster,
                     m.datum.isValid() ? m.datum.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("?"),
                     LabSoortNaam(m.soort),
                     m.geweigerd() ? QStringLiteral("\tGEWEIGERD")
                                   : (m.lDubbel ? QStringLiteral("\tDUBBEL") : QString()));
        for (const LabWaarde& w : m.waarden) {
            // An element missing from the table is shown by its key and without a unit. Four
            // decimals match the rounding of the preview, so the text shows the full stored
            // figure.
            const LabElement* e = ZoekLabElement(w.sleutel.toStdString());
            s += QStringLiteral("  %1\t%2 %3\t%4 %5\n")
                     .arg(e ? QString::fromUtf8(e->naam) : w.sleutel, w.tekst, w.eenheid, Getal(w.dWaarde, 4),
                          e ? QString::fromUtf8(e->eenheid) : QString());
        }
        s += QStringLiteral("  Ionenbalans\tkationen %1 meq/l\tanionen %2 meq/l\t%3 %\n")
                 .arg(Getal(m.balans.dKationen, 2), Getal(m.balans.dAnionen, 2),
                      Getal(m.balans.dVerschilProcent, 1));
        for (const QString& w : m.waarschuwingen)
            s += QStringLiteral("  Let op: ") + w + u'\n';
        for (const QString& f : m.fouten)
            s += QStringLiteral("  Geweigerd: ") + f + u'\n';
    }
    s += QStringLiteral("\n%1 monsters, %2 geweigerd, %3 al in het register.\n")
             .arg(v.monsters.size())
             .arg(v.aantalGeweigerd())
             .arg(v.aantalDubbel());
    return s;
}

// Gives the same preview as JSON. Numbers stay numbers here, and a sample that is both refused and
// a duplicate shows both marks. Unlike the text, it writes the samples that v holds even when
// there is a "fout".
QByteArray LabVoorbeeldJson(const LabVoorbeeld& v) {
    QJsonObject o;
    o.insert(QStringLiteral("gewas"), v.sGewas);
    QJsonArray kolommen;
    for (const LabKoppeling& k : v.koppelingen)
        kolommen.append(QJsonObject{{QStringLiteral("kop"), k.kop},
                                    {QStringLiteral("doel"), k.doel},
                                    {QStringLiteral("vorm"), k.vorm},
                                    {QStringLiteral("eenheid"), k.eenheid}});
    o.insert(QStringLiteral("kolommen"), kolommen);
    o.insert(QStringLiteral("meldingen"), QJsonArray::fromStringList(v.kolomMeldingen));
    if (!v.fout.isEmpty())
        o.insert(QStringLiteral("fout"), v.fout);
    QJsonArray monsters;
    for (const LabMonster& m : v.monsters) {
        // Two objects under the same element names: w holds the converted values, bron the text
        // and unit from the file.
        QJsonObject w, bron;
        for (const LabWaarde& x : m.waarden) {
            const LabElement* e = ZoekLabElement(x.sleutel.toStdString());
            const QString naam = e ? QString::fromUtf8(e->naam) : x.sleutel;
            w.insert(naam, x.dWaarde);
            bron.insert(naam, (x.tekst + u' ' + x.eenheid).trimmed());
        }
        // An unreadable date becomes an empty string, so the key is present for each sample.
        monsters.append(QJsonObject{
            {QStringLiteral("regel"), m.iRegel},
            {QStringLiteral("monster"), m.sMonster},
            {QStringLiteral("datum"), m.datum.isValid() ? m.datum.toString(Qt::ISODate) : QString()},
            {QStringLiteral("soort"), LabSoortNaam(m.soort)},
            {QStringLiteral("laboratorium"), m.sLaboratorium},
            {QStringLiteral("waarden"), w},
            {QStringLiteral("bestand"), bron},
            {QStringLiteral("kationen"), m.balans.dKationen},
            {QStringLiteral("anionen"), m.balans.dAnionen},
            {QStringLiteral("balansverschil"), m.balans.dVerschilProcent},
            {QStringLiteral("balanswaarschuwing"), m.balans.lWaarschuwing},
            {QStringLiteral("dubbel"), m.lDubbel},
            {QStringLiteral("geweigerd"), m.geweigerd()},
            {QStringLiteral("waarschuwingen"), QJsonArray::fromStringList(m.waarschuwingen)},
            {QStringLiteral("fouten"), QJsonArray::fromStringList(m.fouten)},
        });
    }
    o.insert(QStringLiteral("monsters"), monsters);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Replaced samples are part of the stored ones, as in "12 monsters opgeslagen (waarvan 2
// vervangen), 1 overgeslagen, 0 geweigerd."; the reasons follow, one to a line.
QString LabOpslag::Samenvatting() const {
    QString s = QStringLiteral("%1 monsters opgeslagen").arg(iOpgeslagen);
    if (iVervangen)
        s += QStringLiteral(" (waarvan %1 vervangen)").arg(iVervangen);
    s += QStringLiteral(", %1 overgeslagen, %2 geweigerd.").arg(iOvergeslagen).arg(iGeweigerd);
    for (const QString& r : redenen)
        s += u'\n' + r;
    return s;
}

namespace {
// The register's columns of an analysis, as the program's schema names them.
const QStringList& AnalyseKolommen() {
    // Built once, in the order of LabElementen. SlaLabImportOp binds its values by walking that
    // same list, so names and values stay in step.
    static const QStringList k = [] {
        QStringList l;
        for (const LabElement& e : LabElementen())
            l << RegisterKolom(QString::fromLatin1(e.sleutel));
        return l;
    }();
    return k;
}

// Converts one cell of a replaced row for keeping in Labvervangen; MaakLabImportOngedaan reads it
// back as null, number or text. NULL must stay NULL, or an element that was not analysed would
// return as 0.
QJsonValue AlsJson(const QVariant& v) {
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    // JSON numbers are doubles, so whole numbers such as NUMMER are exact up to 2^53.
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    // Dates are kept as ISO text, the form in which this code also writes them to Reg.
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}
} // namespace

// Stores a preview in one transaction. The Labimport row comes first because its key goes into
// each new Reg row; its counts are filled in at the end. Refused samples and other kinds of water
// are passed over with a reason and do not fail the import, so true can also mean that nothing was
// stored; uit tells. A database error or a stop by the caller returns before the commit.
bool SlaLabImportOp(Database& db, const LabVoorbeeld& v, bool lVervang, const QString& sBestand,
                    const QString& sProfiel, const QDateTime& nu, LabOpslag& uit, QString& fout,
                    const LabVoortgang& voortgang) {
    uit = LabOpslag{};
    if (!v.fout.isEmpty()) {
        fout = v.fout;
        return false;
    }
    if (v.sGewas.isEmpty()) {
        fout = QStringLiteral("Kies het gewas waarvoor de drainanalyses worden opgeslagen.");
        return false;
    }
    // Resets uit, so that a failed import never reports counts of rows that were not kept. The
    // message takes the database's last error, which is why errors of the queries made here are
    // first handed over with zetFout.
    const auto mislukt = [&](const QString& zin) {
        fout = Database::MetTechniek(zin + QStringLiteral(" Er is niets opgeslagen."), db.foutmelding());
        uit = LabOpslag{};
        return false;
    };
    Transactie t(db);
    if (!t.actief())
        return mislukt(QStringLiteral("De import kon niet beginnen."));
    // Checked again, because the crop may have been removed since the preview was made.
    const auto bestaat = GewasBestaat(db, v.sGewas);
    if (!bestaat)
        return mislukt(QStringLiteral("De gewassen kunnen niet worden gelezen."));
    if (!*bestaat) {
        fout = QStringLiteral("Het gewas \"%1\" bestaat niet.").arg(v.sGewas);
        return false;
    }
    // Duplicates are looked up again inside the transaction: another workstation may have added one.
    QDate van, tot;
    // Refused samples are left out because they may have no valid date, and other kinds of water
    // because they are not stored.
    for (const LabMonster& m : v.monsters)
        if (!m.geweigerd() && m.soort == LabSoort::Drain) {
            // The condition before the question mark is the whole "or": take the sample's date
            // when there is none yet or when it is earlier.
            van = !van.isValid() || m.datum < van ? m.datum : van;
            tot = !tot.isValid() || m.datum > tot ? m.datum : tot;
        }
    Bestaand bestaand;
    if (van.isValid()) {
        auto b = LeesBestaand(db, v.sGewas, van, tot);
        if (!b)
            return mislukt(QStringLiteral("Het register kan niet gelezen worden."));
        bestaand = std::move(*b);
    }

    // The row starts with zero counts and ONGEDAAN 0. The clause from the dialect asks the
    // database to give back the new NUMMER.
    QSqlQuery kop = db.createQuery();
    if (!kop.prepare(
            QStringLiteral("INSERT INTO Labimport (DATUM, TIJDSTIP, GEWAS, BESTAND, PROFIEL, OPGESLAGEN, "
                           "VERVANGEN, ONGEDAAN) VALUES (?, ?, ?, ?, ?, 0, 0, 0)") +
            db.dialect().teruggeven(QStringLiteral("NUMMER"))))
        return mislukt(QStringLiteral("De import kan niet worden vastgelegd."));
    // DATUM is the day on which the undo is allowed, apart from the full time in TIJDSTIP.
    kop.addBindValue(nu.date().toString(Qt::ISODate));
    kop.addBindValue(nu.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    kop.addBindValue(v.sGewas);
    kop.addBindValue(sBestand.left(260));
    kop.addBindValue(sProfiel.left(60));
    if (!kop.exec()) {
        db.zetFout(kop.lastError());
        return mislukt(QStringLiteral("De import kan niet worden vastgelegd."));
    }
    uit.iImport = Database::nieuweSleutel(kop, db.motor()).toLongLong();
    // Without a real key the new rows could not be found again for an undo, so the import stops
    // here.
    if (uit.iImport <= 0)
        return mislukt(QStringLiteral("De import kan niet worden vastgelegd."));

    // The order of this list is the order of the binds in the loop below: date, crop, elements,
    // BLANKO, sample number, laboratory, import. A column added here needs its bind at the same
    // position.
    QStringList kolommen{QStringLiteral("DATUM"), QStringLiteral("SOORTGEWAS")};
    kolommen << AnalyseKolommen();
    kolommen << QStringLiteral("BLANKO") << QStringLiteral("MONSTERNUMMER") << QStringLiteral("LABORATORIUM")
             << QStringLiteral("LABIMPORT");
    QStringList vragen;
    for (int i = 0; i < kolommen.size(); ++i)
        vragen << QStringLiteral("?");
    // Prepared once and executed for each stored sample with new values.
    QSqlQuery ins = db.createQuery();
    if (!ins.prepare(QStringLiteral("INSERT INTO Reg (%1) VALUES (%2)")
                         .arg(kolommen.join(QStringLiteral(", ")), vragen.join(QStringLiteral(", ")))))
        return mislukt(QStringLiteral("Het register kan niet worden geschreven."));
    // Every column of Reg, for keeping a replaced row whole.
    QStringList regKolommen;
    // The names come from the database itself, so columns this code does not know are kept as
    // well.
    for (const Database::Kolom& k : db.kolommen(QStringLiteral("Reg")))
        regKolommen << k.naam;
    if (regKolommen.isEmpty())
        return mislukt(QStringLiteral("De kolommen van het register zijn niet te lezen."));

    const int n = static_cast<int>(v.monsters.size());
    for (int i = 0; i < n; ++i) {
        const LabMonster& m = v.monsters[size_t(i)];
        const QString sWie = m.sMonster.isEmpty()
                                 ? QStringLiteral("Regel %1").arg(m.iRegel)
                                 : QStringLiteral("Regel %1 (monster %2)").arg(m.iRegel).arg(m.sMonster);
        // The first call comes before any sample is handled, then after each 256. A stop leaves
        // the transaction uncommitted, so the Labimport row made above goes too.
        if ((i & 255) == 0 && voortgang && !voortgang(n ? i * 1000 / n : 0)) {
            fout = QStringLiteral("Het inlezen is afgebroken; er is niets opgeslagen.");
            uit = LabOpslag{};
            return false;
        }
        // The faults found by the preview are passed on as the reasons.
        if (m.geweigerd()) {
            ++uit.iGeweigerd;
            uit.redenen << m.fouten;
            continue;
        }
        if (m.soort != LabSoort::Drain) {
            ++uit.iOvergeslagen;
            uit.redenen << QStringLiteral("%1: %2, niet voor het drainregister (over te nemen in F3).")
                               .arg(sWie, LabSoortNaam(m.soort));
            continue;
        }
        const QString sleutel = DubbelSleutel(m.datum, m.sMonster);
        // This looks at the fresh read in bestaand and not at m.lDubbel, which dates from the
        // preview.
        if (const auto it = bestaand.nummer.constFind(sleutel); it != bestaand.nummer.constEnd()) {
            if (!lVervang) {
                ++uit.iOvergeslagen;
                uit.redenen << QStringLiteral("%1: staat al in het register op %2, overgeslagen.")
                                   .arg(sWie, m.datum.toString(QStringLiteral("dd-MM-yyyy")));
                continue;
            }
            // The old row is kept whole, to come back on an undo.
            const auto oud = db.leesRijen(QStringLiteral("SELECT %1 FROM Reg WHERE NUMMER = ?")
                                              .arg(regKolommen.join(QStringLiteral(", "))),
                                          {it.value()});
            if (!oud)
                return mislukt(QStringLiteral("Het register kan niet gelezen worden."));
            // When there is no row under the number, there is nothing to keep or delete, and the
            // sample is simply inserted.
            if (!oud->empty()) {
                QJsonObject rij;
                // Names are kept in capitals; the undo compares in capitals too, so the spelling
                // in the schema does not matter.
                for (int k = 0; k < regKolommen.size(); ++k)
                    rij.insert(regKolommen[k].toUpper(), AlsJson(oud->front().value(k)));
                // Keeping goes before deleting, and the "or" stops at the first failure: a row
                // that could not be kept is not deleted.
                if (!db.voerUit(
                        QStringLiteral("INSERT INTO Labvervangen (LABIMPORT, NUMMER, RIJ) VALUES (?, ?, ?)"),
                        QVariantList{uit.iImport, it.value(),
                                     QString::fromUtf8(QJsonDocument(rij).toJson(QJsonDocument::Compact))}) ||
                    !db.voerUit(QStringLiteral("DELETE FROM Reg WHERE NUMMER = ?"), QVariantList{it.value()}))
                    return mislukt(QStringLiteral("Een analyse in het register kon niet worden vervangen."));
                ++uit.iVervangen;
            }
        }
        int p = 0;
        ins.bindValue(p++, m.datum.toString(Qt::ISODate));
        ins.bindValue(p++, v.sGewas);
        // An element without a value is bound as a NULL of type double. Each position must be
        // bound for each sample, because the query is reused and would otherwise still hold the
        // previous sample's value.
        for (const LabElement& e : LabElementen()) {
            const auto w = m.waarde(QString::fromLatin1(e.sleutel));
            ins.bindValue(p++, w ? QVariant(*w) : QVariant(QMetaType::fromType<double>()));
        }
        ins.bindValue(p++, 0.0);
        // A missing number or name is stored as NULL, not as empty text. On reading, a NULL number
        // becomes empty text again, so the duplicate key stays the same.
        ins.bindValue(p++,
                      m.sMonster.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(m.sMonster));
        ins.bindValue(p++, m.sLaboratorium.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                     : QVariant(m.sLaboratorium));
        ins.bindValue(p++, uit.iImport);
        if (!ins.exec()) {
            // ins is a query of its own, so its error must be handed to db before mislukt reads
            // it.
            db.zetFout(ins.lastError());
            return mislukt(QStringLiteral("%1 kon niet in het register worden geschreven.").arg(sWie));
        }
        // The key now counts as present; with lVervang off a later sample with the same date and
        // number is skipped. -1 stands in for the new row's number, which is not read back.
        bestaand.nummer.insert(sleutel, -1);
        ++uit.iOpgeslagen;
    }
    // An import that stored nothing leaves no trace to undo.
    const bool lLeeg = uit.iOpgeslagen == 0;
    if (!(lLeeg ? db.voerUit(QStringLiteral("DELETE FROM Labimport WHERE NUMMER = ?"),
                             QVariantList{uit.iImport})
                : db.voerUit(
                      QStringLiteral("UPDATE Labimport SET OPGESLAGEN = ?, VERVANGEN = ? WHERE NUMMER = ?"),
                      QVariantList{uit.iOpgeslagen, uit.iVervangen, uit.iImport})))
        return mislukt(QStringLiteral("De import kan niet worden vastgelegd."));
    if (!t.commit())
        return mislukt(QStringLiteral("De import kon niet worden vastgelegd."));
    // 0 tells the caller that there is no import to undo. It is cleared only after the commit,
    // because the DELETE above still needed the number.
    if (lLeeg)
        uit.iImport = 0;
    return true;
}

// Finds the import with the highest number that has not been undone. nullopt means either that
// there is none or that the read failed; only the second sets fout, so a caller who needs the
// difference must pass an empty string.
std::optional<LabImportInfo> LaatsteLabImport(Database& db, QString* fout) {
    const auto rijen =
        db.leesRijen(QStringLiteral("SELECT NUMMER, DATUM, TIJDSTIP, GEWAS, BESTAND, OPGESLAGEN, VERVANGEN "
                                    "FROM Labimport WHERE ONGEDAAN = 0 ORDER BY NUMMER DESC LIMIT 1"));
    if (!rijen) {
        if (fout)
            *fout = Database::MetTechniek(QStringLiteral("De imports kunnen niet worden gelezen."),
                                          db.foutmelding());
        return std::nullopt;
    }
    if (rijen->empty())
        return std::nullopt;
    const QSqlRecord& r = rijen->front();
    LabImportInfo i;
    i.iNummer = r.value(0).toLongLong();
    i.datum = r.value(1).toDate().isValid() ? r.value(1).toDate()
                                            : QDate::fromString(r.value(1).toString().left(10), Qt::ISODate);
    i.sTijdstip = r.value(2).toString();
    i.sGewas = r.value(3).toString();
    i.sBestand = r.value(4).toString();
    i.iOpgeslagen = r.value(5).toInt();
    i.iVervangen = r.value(6).toInt();
    return i;
}

// Takes an import back in one transaction: the rows it added are deleted, the rows it replaced are
// put back from their JSON, and the import is marked as undone. Only an import dated vandaag
// qualifies, and only once. A failure on the way returns before the commit.
bool MaakLabImportOngedaan(Database& db, qint64 iImport, const QDate& vandaag, QString& fout) {
    const auto mislukt = [&](const QString& zin) {
        fout = Database::MetTechniek(zin + QStringLiteral(" Er is niets gewijzigd."), db.foutmelding());
        return false;
    };
    Transactie t(db);
    if (!t.actief())
        return mislukt(QStringLiteral("Het ongedaan maken kon niet beginnen."));
    const auto rijen =
        db.leesRijen(QStringLiteral("SELECT DATUM, ONGEDAAN FROM Labimport WHERE NUMMER = ?"), {iImport});
    if (!rijen)
        return mislukt(QStringLiteral("De import kan niet worden gelezen."));
    if (rijen->empty()) {
        fout = QStringLiteral("Deze import bestaat niet.");
        return false;
    }
    const QVariant d = rijen->front().value(0);
    const QDate datum =
        d.toDate().isValid() ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    // Without this test a second undo would insert the replaced rows again, under numbers that are
    // already in use.
    if (rijen->front().value(1).toInt() != 0) {
        fout = QStringLiteral("Deze import is al ongedaan gemaakt.");
        return false;
    }
    // An unreadable date is invalid and differs from vandaag too, so such an import is also
    // refused.
    if (datum != vandaag) {
        fout =
            QStringLiteral(
                "Een import kan alleen op de dag zelf ongedaan worden gemaakt; deze is van %1. Verwijder de "
                "regels zo nodig in het register.")
                .arg(datum.toString(QStringLiteral("dd-MM-yyyy")));
        return false;
    }
    // The new rows go before the old ones return, so the two never stand side by side for one
    // sample. Rows are found by LABIMPORT, whatever has been changed in their other columns.
    if (!db.voerUit(QStringLiteral("DELETE FROM Reg WHERE LABIMPORT = ?"), QVariantList{iImport}))
        return mislukt(QStringLiteral("De regels van de import konden niet worden verwijderd."));
    // The replaced rows come back with their own number; only the schema's columns are written.
    QHash<QString, QString> schema;
    // Maps the name in capitals to the name as the database spells it, for matching the keys of
    // the kept JSON.
    for (const Database::Kolom& k : db.kolommen(QStringLiteral("Reg")))
        schema.insert(k.naam.toUpper(), k.naam);
    const auto oud = db.leesRijen(
        QStringLiteral("SELECT RIJ FROM Labvervangen WHERE LABIMPORT = ? ORDER BY NUMMER"), {iImport});
    // An empty schema must stop the undo: each kept column would be dropped as unknown below.
    if (!oud || schema.isEmpty())
        return mislukt(QStringLiteral("De vervangen regels kunnen niet worden gelezen."));
    for (const QSqlRecord& r : *oud) {
        const QJsonObject rij = QJsonDocument::fromJson(r.value(0).toString().toUtf8()).object();
        QStringList namen, vragen;
        QVariantList waarden;
        for (auto it = rij.constBegin(); it != rij.constEnd(); ++it) {
            // A column that is no longer in Reg is left out, so the rest of the row can still
            // return. Only names from the schema end up in the SQL text, never the JSON's own
            // keys.
            const QString naam = schema.value(it.key().toUpper());
            if (naam.isEmpty())
                continue;
            namen << naam;
            vragen << QStringLiteral("?");
            const QJsonValue w = it.value();
            // The counterpart of AlsJson: numbers return as double, dates as ISO text. LABIMPORT
            // is among the columns, so a row that came from an earlier import still belongs to
            // that import.
            waarden << (w.isNull()     ? QVariant()
                        : w.isDouble() ? QVariant(w.toDouble())
                                       : QVariant(w.toString()));
        }
        // Text that is no JSON gives an empty object and thus no names, and is caught here as
        // well. Without its NUMMER a row could not return under its old identity, so the whole
        // undo is given up.
        if (!namen.contains(QStringLiteral("NUMMER"), Qt::CaseInsensitive))
            return mislukt(QStringLiteral("Een vervangen regel is beschadigd."));
        if (!db.voerUit(QStringLiteral("INSERT INTO Reg (%1) VALUES (%2)")
                            .arg(namen.join(QStringLiteral(", ")), vragen.join(QStringLiteral(", "))),
                        waarden))
            return mislukt(QStringLiteral("Een vervangen regel kon niet worden teruggezet."));
    }
    // The mark is set in the same transaction as the rows, and the commit is tried only when the
    // mark succeeded.
    if (!db.voerUit(QStringLiteral("UPDATE Labimport SET ONGEDAAN = 1 WHERE NUMMER = ?"),
                    QVariantList{iImport}) ||
        !t.commit())
        return mislukt(QStringLiteral("Het ongedaan maken kon niet worden vastgelegd."));
    return true;
}

// Translates a sample's element keys to the field names of the chosen screen part. The target
// decides, not the sample's own kind. The names must match the screen's spelling exactly, capitals
// included, hence the exceptions below.
std::map<QString, double> LabSchermWaarden(const LabMonster& m, LabDoel doel) {
    std::map<QString, double> uit;
    for (const LabWaarde& w : m.waarden) {
        const QString k = w.sleutel;
        QString veld;
        if (doel == LabDoel::F4) {
            // Only the elements whose field name is not simply the key with "_S4" are listed: "FE"
            // gives "Fe_S4", while "NO3" falls back to "NO3_S4".
            static const QHash<QString, QString> f4{{"FE", "Fe_S4"}, {"MN", "Mn_S4"}, {"ZN", "Zn_S4"},
                                                    {"B", "B_S4"},   {"CU", "Cu_S4"}, {"MO", "Mo_S4"},
                                                    {"SI", "Si_S4"}};
            veld = f4.value(k, k + QStringLiteral("_S4"));
        } else {
            const QString a = doel == LabDoel::F3Bron ? QStringLiteral("_S3A") : QStringLiteral("_S3O");
            if (k == QLatin1String("PH")) {
                if (doel != LabDoel::F3Bron)
                    continue; // the surface water has no pH field
                veld = QStringLiteral("pH_S3A");
            } else if (k == QLatin1String("EC")) {
                // The two parts spell this field differently, "EC" and "Ec".
                veld = doel == LabDoel::F3Bron ? QStringLiteral("EC_S3A") : QStringLiteral("Ec_S3O");
            } else {
                const LabElement* e = ZoekLabElement(k.toStdString());
                // Here the name comes from the element table and not from the key; a.mid(1) drops
                // the underscore of the suffix, since one is added in between.
                veld = QString::fromUtf8(e ? e->naam : "") + u'_' + a.mid(1);
            }
        }
        uit[veld] = w.dWaarde;
    }
    return uit;
}

// Puts one sample's values on the screen of doel and saves that part. When the save does not
// answer Ja, the old values are put back, so the screen does not keep figures that were not saved.
// Fields the sample has no value for are left alone and, on request, listed in ongewijzigd.
Bewaard NeemLabMonsterOver(Werkset& ws, const LabMonster& m, LabDoel doel, QStringList* ongewijzigd) {
    if (m.geweigerd() || m.waarden.empty())
        return Bewaard::Mislukt; // a refused sample never reaches a screen
    SchermWaarden& scherm = doel == LabDoel::F4 ? ws.Schermen().F4 : ws.Schermen().F3;
    const QString regel = doel == LabDoel::F4 ? QStringLiteral("S4") : QStringLiteral("S3");
    const std::map<QString, double> nieuw = LabSchermWaarden(m, doel);
    if (ongewijzigd) {
        // Every field of the screen part the sample could fill, for the list of what it lacks.
        LabMonster alles;
        for (const LabElement& e : LabElementen())
            alles.waarden.push_back({QString::fromLatin1(e.sleutel), {}, {}, {}, 0});
        for (const auto& [veld, w] : LabSchermWaarden(alles, doel)) {
            (void)w;
            if (!nieuw.count(veld))
                *ongewijzigd << veld;
        }
    }
    std::map<QString, double> oud;
    for (const auto& [veld, w] : nieuw) {
        // The old value must be read before the new one is written; oud then holds just the fields
        // that were touched.
        oud[veld] = scherm.getal(veld);
        scherm.zetGetal(veld, w);
    }
    // The flag is noted before the save and put back afterwards, whatever the outcome, so taking
    // over a sample does not alter it.
    const bool lGewijzigd = ws.lGewijzigd;
    const Bewaard b = ws.BewaarScherm(regel, true);
    if (b != Bewaard::Ja) {
        for (const auto& [veld, w] : oud)
            scherm.zetGetal(veld, w);
        // Called after the old values are back, so that it works on those and not on the rejected
        // ones.
        ws.RegelVar(regel, false);
    }
    ws.lGewijzigd = lGewijzigd;
    return b;
}
