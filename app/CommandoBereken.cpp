// `meststof bereken --invoer FILE|-`: one calculation run from a JSON object of record inputs and
// settings, against the program folder's Sg and Sporen, with the whole record, the result lines
// and the two recipe tables as JSON on standard output. The database is opened read-only.
#include "CommandoBereken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "CommandoHulp.h"
#include "CommandoVrijRecept.h"
#include "Database.h"
#include "IniBestand.h"
#include "Instellingen.h"
#include "InvoerBereiken.h"
#include "Meldingen.h"
#include "Opstarten.h"
#include "OverzichtRegels.h"
#include "OverzichtWaarschuwingen.h"
#include "ReceptControle.h"
#include "ReceptKosten.h"
#include "ReceptTabel.h"
#include "RecordVelden.h"
#include "Sporengroepen.h"
#include "Tabellen.h"
#include "TfBereken.h"

namespace {

// The file named by --invoer; "-" is standard input. Empty with fout set when the options are wrong.
QString LeesInvoerOptie(const QStringList& args, QString& fout) {
    QString invoer;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--invoer")) {
            if (i + 1 >= args.size()) {
                fout = QStringLiteral("Bij --invoer hoort een bestandsnaam (of - voor standaardinvoer).");
                return {};
            }
            invoer = args[++i];
        } else if (a.startsWith(QLatin1String("--invoer="))) {
            invoer = a.mid(9);
        } else {
            fout = QStringLiteral("Onbekende optie: %1").arg(ToonSleutel(a));
            return {};
        }
    }
    if (invoer.isEmpty())
        fout = QStringLiteral("Gebruik: meststof bereken --invoer BESTAND (of - voor standaardinvoer).");
    return invoer;
}

// More input than any calculation needs is refused before it is read whole.
constexpr qint64 kMaxInvoer = 16 * 1024 * 1024;

std::optional<QByteArray> LeesBytes(const QString& invoer, QString& fout) {
    QFile f;
    const bool open = invoer == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                   : (f.setFileName(invoer), f.open(QIODevice::ReadOnly));
    if (!open) {
        fout = QStringLiteral("Kan het invoerbestand %1 niet lezen.").arg(ToonSleutel(invoer));
        return std::nullopt;
    }
    QByteArray bytes = f.read(kMaxInvoer + 1);
    if (f.error() != QFileDevice::NoError) {
        fout = QStringLiteral("Kan het invoerbestand %1 niet lezen.").arg(ToonSleutel(invoer));
        return std::nullopt;
    }
    if (bytes.size() > kMaxInvoer) {
        fout = QStringLiteral("De invoer is groter dan 16 MB; dat is geen invoer voor een berekening.");
        return std::nullopt;
    }
    return bytes;
}

// Decimal order of magnitude of a JSON number token (digits, sign, point, exponent), without
// computing its value; saturates for absurd exponents.
long long Grootteorde(std::string_view t) {
    std::size_t i = t.starts_with('-') ? 1 : 0;
    long long iGeheel = 0, iNullenNaPunt = 0;
    bool lCijferGezien = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        if (lCijferGezien || t[i] != '0') {
            lCijferGezien = true;
            ++iGeheel;
        }
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (!lCijferGezien && iGeheel == 0 && t[i] == '0')
                ++iNullenNaPunt;
            else
                lCijferGezien = true;
        }
    long long iExp = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool lMin = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            iExp = std::min(iExp * 10 + (t[i] - '0'), 1'000'000'000LL);
        if (lMin)
            iExp = -iExp;
    }
    return (iGeheel > 0 ? iGeheel - 1 : -(iNullenNaPunt + 1)) + iExp;
}

// What the JSON reader cannot take as it is: a number too small for a double (1e-400, valid JSON)
// becomes 0, padded with spaces so that error offsets stay right. A number too large for a double
// (1e400) becomes 0 as well, and the top-level key it stands under (raw, or "" outside any key)
// goes into teGroot, the first one only, so that it is refused by name. The keys of the top-level
// object are collected in their raw (still escaped) form, to find duplicates the reader would
// silently drop.
QByteArray VoorbereidJson(const QByteArray& in, QList<QByteArray>& sleutels,
                          std::optional<QByteArray>& teGroot) {
    QByteArray uit = in;
    std::vector<char> stapel; // '{' or '['
    for (qsizetype i = 0; i < uit.size(); ++i) {
        const char c = uit[i];
        if (c == '"') {
            const qsizetype begin = i;
            for (++i; i < uit.size() && uit[i] != '"'; ++i)
                if (uit[i] == '\\')
                    ++i;
            qsizetype j = i + 1;
            while (j < uit.size() && (uit[j] == ' ' || uit[j] == '\t' || uit[j] == '\n' || uit[j] == '\r'))
                ++j;
            if (stapel.size() == 1 && stapel.back() == '{' && j < uit.size() && uit[j] == ':')
                sleutels << uit.mid(begin, i + 1 - begin);
        } else if (c == '{' || c == '[') {
            stapel.push_back(c);
        } else if (c == '}' || c == ']') {
            if (!stapel.empty())
                stapel.pop_back();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype j = i;
            while (j < uit.size() && std::strchr("+-.eE0123456789", uit[j]) && uit[j] != '\0')
                ++j;
            const std::string_view token(uit.constData() + i, std::size_t(j - i));
            double d = 0;
            const auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), d);
            if (ec == std::errc::result_out_of_range && p == token.data() + token.size()) {
                if (Grootteorde(token) >= 0 && !teGroot)
                    teGroot = sleutels.isEmpty() ? QByteArray() : sleutels.last();
                uit[i] = '0';
                for (qsizetype k = i + 1; k < j; ++k)
                    uit[k] = ' ';
            }
            i = j - 1;
        }
    }
    return uit;
}

// The first key of the top-level object that appears twice; empty when none does.
std::optional<QString> DubbeleSleutel(const QList<QByteArray>& sleutels) {
    QSet<QString> gezien;
    for (const QByteArray& raw : sleutels) {
        const QJsonDocument d = QJsonDocument::fromJson('[' + raw + ']');
        const QString naam = d.array().at(0).toString();
        if (gezien.contains(naam))
            return naam;
        gezien.insert(naam);
    }
    return std::nullopt;
}

// Puts one JSON value into a field; false with a message naming the key when it does not fit.
template <class T>
bool ZetVeld(T& doel, const TVeld<T>& veld, const QString& sleutel, const QJsonValue& w, QString& fout) {
    if (const auto* lid = std::get_if<double T::*>(&veld.lid)) {
        if (!w.isDouble() || !std::isfinite(w.toDouble())) {
            fout = QStringLiteral("De waarde van \"%1\" is geen getal.").arg(ToonSleutel(sleutel));
            return false;
        }
        doel.*(*lid) = w.toDouble();
        return true;
    }
    if (const auto* lid = std::get_if<int T::*>(&veld.lid)) {
        const double d = w.toDouble();
        if (!w.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            fout = QStringLiteral("De waarde van \"%1\" is geen geheel getal.").arg(ToonSleutel(sleutel));
            return false;
        }
        doel.*(*lid) = static_cast<int>(d);
        return true;
    }
    const auto lid = std::get<bool T::*>(veld.lid);
    if (w.isBool()) {
        doel.*lid = w.toBool();
        return true;
    }
    if (w.isDouble() && (w.toDouble() == 0 || w.toDouble() == 1)) {
        doel.*lid = w.toDouble() == 1;
        return true;
    }
    fout =
        QStringLiteral("De waarde van \"%1\" is geen true of false (of 0 of 1).").arg(ToonSleutel(sleutel));
    return false;
}

template <class T> QJsonValue LeesVeld(const T& bron, const TVeld<T>& veld) {
    return std::visit([&](auto lid) { return QJsonValue(bron.*lid); }, veld.lid);
}

struct Invoer {
    TfBereken rec;
    Instellingen inst;
    bool soortProgrammaGegeven = false;
};

// The fields in the order a JSON object keeps its keys, so each one is added at the end rather
// than moving hundreds that came before it; the object and its text are the same either way.
template <class T> std::vector<const TVeld<T>*> OpNaam(const std::vector<TVeld<T>>& velden) {
    std::vector<const TVeld<T>*> index;
    for (const TVeld<T>& v : velden)
        index.push_back(&v);
    std::stable_sort(index.begin(), index.end(), [](const TVeld<T>* a, const TVeld<T>* b) {
        return QLatin1String(a->naam) < QLatin1String(b->naam);
    });
    return index;
}

bool LeesInvoer(const QJsonObject& obj, Invoer& in, QString& fout) {
    // Missing settings are 0, as a stored row would hold them; the substitutes follow below.
    for (const TInstellingVeld& v : InstellingVelden())
        std::visit([&](auto lid) { in.inst.*lid = 0; }, v.lid);
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString sleutel = it.key();
        const std::string naam = sleutel.toStdString();
        if (const TRecordVeld* v = ZoekRecordVeld(naam)) {
            if (!v->invoer) {
                fout =
                    QStringLiteral("\"%1\" is een rekenresultaat en geen invoer.").arg(ToonSleutel(sleutel));
                return false;
            }
            if (!ZetVeld(in.rec, *v, sleutel, it.value(), fout))
                return false;
        } else if (const TInstellingVeld* s = ZoekInstellingVeld(naam)) {
            if (!ZetVeld(in.inst, *s, sleutel, it.value(), fout))
                return false;
            in.soortProgrammaGegeven |= naam == "iSoortProgramma";
        } else if (sleutel == QLatin1String("meldingen") && it.value().isArray()) {
            // What `invoer` said about the set: information, not input.
            continue;
        } else {
            fout = QStringLiteral("Onbekend veld in de invoer: \"%1\".").arg(ToonSleutel(sleutel));
            return false;
        }
    }
    if (in.soortProgrammaGegeven && in.inst.iSoortProgramma != 1 && in.inst.iSoortProgramma != 2) {
        fout = QStringLiteral("De waarde van \"iSoortProgramma\" moet 1 (vloeibaar) of 2 (vast) zijn.");
        return false;
    }
    return true;
}

// What the transfer of the working set derives when it reads a crop's rows: the stored-0
// substitutes, the crop kind, the conditional record inputs and the big-bag fields.
void PasAfleidingenToe(Invoer& in, int iniSporengroep) {
    const int gegevenSoort = in.inst.iSoortProgramma;
    in.inst.VervangOpgeslagenNullen(iniSporengroep);
    if (in.soortProgrammaGegeven)
        in.inst.iSoortProgramma = gegevenSoort;

    TfBereken& r = in.rec;
    if (in.inst.iGetMangaan_EDTA_Keuze == 0)
        r.MN_EDTA_S1 = 0;
    if (in.inst.iGetZink_EDTA_Keuze == 0)
        r.ZN_EDTA_S1 = 0;
    if (in.inst.iGetVandrel == 0) {
        r.OP_S1 = 0;
        r.OP_S2 = 0;
    }
    // Big bags only count for solid-product crops, and only with a size above 0.
    if (in.inst.iSoortProgramma != 2) {
        r.lBigBagK = r.lBigBagB = r.lBereken = false;
        r.BigBag_Kali = r.BigBag_Bitter = 0;
    } else {
        if (!(r.lBigBagK && r.BigBag_Kali > 0)) {
            r.lBigBagK = false;
            r.BigBag_Kali = 0;
        }
        if (!(r.lBigBagB && r.BigBag_Bitter > 0)) {
            r.lBigBagB = false;
            r.BigBag_Bitter = 0;
        }
    }
}

QJsonValue Bedrag(std::optional<double> x) {
    return x && std::isfinite(*x) ? QJsonValue(std::round(*x * 100) / 100) : QJsonValue(QJsonValue::Null);
}

// The cost of the recipes in euros (null: a product without a price takes part).
QJsonObject KostenJson(const ReceptKosten& k) {
    QJsonArray regels;
    for (const KostenRegel& r : k.regels)
        regels.append(QJsonObject{
            {"product", QString::fromStdString(r.product)},
            {"bak", r.Tag == 1                ? QStringLiteral("injectieunit")
                    : r.Bak == TMengBak::BakA ? QStringLiteral("A")
                                              : QStringLiteral("B")},
            {"hoeveelheid", r.hoeveelheid},
            {"eenheid", QString::fromStdString(r.eenheid)},
            {"kg", r.kg},
            {"prijsPerKg", r.prijsPerKg ? QJsonValue(*r.prijsPerKg) : QJsonValue(QJsonValue::Null)},
            {"kosten", Bedrag(r.kosten)}});
    QJsonArray zonder;
    for (const std::string& n : k.zonderPrijs)
        zonder.append(QString::fromStdString(n));
    const auto totaal = [](const KostenTotaal& t) {
        return t.leeg ? QJsonValue(QJsonValue::Null) : Bedrag(t.waarde());
    };
    return QJsonObject{{"regels", regels},
                       {"bakA", totaal(k.bakA)},
                       {"bakB", totaal(k.bakB)},
                       {"apartPer100m3", totaal(k.bakApart)},
                       {"injectieUnitPer100m3", totaal(k.injectie)},
                       {"druppelwaterPerBakvulling", k.druppelwaterBak},
                       {"perM3Bak", Bedrag(k.perM3Bak)},
                       {"perM3InjectieUnit", Bedrag(k.perM3Injectie)},
                       {"zonderPrijs", zonder}};
}

// iStatus: the exit status of a failure (a read that met a damaged page is a failure of the system).
bool LaadTabellen(const QString& programmaMap, SgTabel& sg, SporenTabel& sporen, QString& fout,
                  int& iStatus) {
    Database db(QStringLiteral("bereken"));
    iStatus = kFoutStatus;
    if (!OpenProgrammaDatabase(db, programmaMap, fout))
        return false;
    if (!LaadSgTabel(db, sg)) {
        fout = QStringLiteral("Kan de soortelijke gewicht-database niet openen!\n%1").arg(db.foutmelding());
        iStatus = StatusNaFout(db);
        return false;
    }
    if (!LaadSporenTabel(db, sporen)) {
        fout = QStringLiteral("Kan de sporen-tabel niet openen!\n%1").arg(db.foutmelding());
        iStatus = StatusNaFout(db);
        return false;
    }
    return true;
}

QJsonObject RegelJson(const TMestStofRegel& r) {
    return QJsonObject{
        {"Naam", QString::fromStdString(r.Naam)},
        {"Mol", r.Mol},
        {"Waarde", r.Waarde},
        {"Zichtbaar", r.Zichtbaar},
        {"Tag", r.Tag},
        {"Bak", static_cast<int>(r.Bak)},
        {"ElementType", static_cast<int>(r.ElementType)},
        {"Fase", static_cast<int>(r.Fase)},
        {"PHtype", static_cast<int>(r.PHtype)},
        // Printed one decimal finer, as the recipe shows it (Waarde keeps its number).
        {"ExtraDecimaal", r.ExtraDecimaal},
        {"Gedrukt", DrukHoeveelheid(r.ElementType, r.Waarde, r.WaardeBerekend, r.ExtraDecimaal)}};
}

QJsonArray TabelJson(const TReceptTabel& tabel) {
    QJsonArray a;
    for (const TReceptRij& r : tabel)
        // Only printed rows are in a table: "Zichtbaar" says nothing there (the lines keep it).
        a.append(QJsonObject{{"Product", QString::fromStdString(r.Product)},
                             {"Mol", r.Mol},
                             {"Waarde", r.Waarde},
                             {"Bak", r.Bak},
                             {"Fase", r.Fase},
                             {"ElementType", r.ElementType},
                             {"PHtype", r.PHtype}});
    return a;
}

// What the run said, then the warnings for implausible input as the screens give them, then the
// elements that the waters already bring beyond the target (no drain water usable for them).
QJsonArray AlleMeldingen(const QStringList& vanRun, const TfBereken& rec, const TfBereken& berekend) {
    QJsonArray a = QJsonArray::fromStringList(vanRun);
    for (const std::string& m : OnwaarschijnlijkeInvoer(rec))
        a.append(QString::fromStdString(m));
    for (const std::string& m : WaterOvermaatMeldingen(berekend))
        a.append(QString::fromStdString(m));
    return a;
}

// The recipe check: per element wanted, delivered and difference, the verdict and the warnings,
// with the allowances and the products outside the targets.
QJsonObject ControleJson(const ControleUitkomst& u) {
    QJsonObject o;
    for (std::size_t e = 0; e < kAantalControleElementen; ++e)
        o.insert(
            QString::fromLatin1(ElementNaam(e)),
            QJsonObject{{"gewenst", u.gewenst[e]}, {"geleverd", u.geleverd[e]}, {"verschil", u.verschil[e]}});
    QJsonArray toeslagen;
    for (const ControleToeslag& t : u.toeslagen)
        toeslagen.append(QJsonObject{{"naam", QString::fromUtf8(t.naam)},
                                     {"element", QString::fromLatin1(ElementNaam(t.element))},
                                     {"bedrag", t.bedrag}});
    QJsonArray buiten;
    for (const std::string& p : u.nietGecontroleerd)
        buiten.append(QString::fromStdString(p));
    QJsonArray meldingen;
    for (const std::string& m : ControleMeldingen(u))
        meldingen.append(QString::fromStdString(m));
    for (const std::string& m : DruppelwaterMeldingen(u))
        meldingen.append(QString::fromStdString(m));
    QJsonArray bevindingen;
    for (const ControleBevinding& b : u.bevindingen)
        bevindingen.append(QJsonObject{{"product", QString::fromStdString(b.product)},
                                       {"berekend", b.berekend},
                                       {"reden", QString::fromStdString(b.reden)}});
    const DruppelwaterVoorspelling& d = u.druppelwater;
    QJsonObject druppel;
    for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
        druppel.insert(QString::fromLatin1(ElementNaam(e)),
                       QJsonObject{{"doel", d.doel[e]}, {"voorspeld", d.voorspeld[e]}});
    o.insert(QStringLiteral("recept"), QString::fromStdString(ControleTitel(u)));
    o.insert(QStringLiteral("oordeel"), QString::fromStdString(ControleOordeel(u)));
    if (!u.HeeftOordeel())
        o.insert(QStringLiteral("geen oordeel"), QString::fromStdString(ControleKopregel(u)));
    o.insert(QStringLiteral("bevindingen"), bevindingen);
    // The two statements of the verdict, and the drip-water elements that miss their target.
    QJsonArray doelBevindingen;
    for (const DoelBevinding& f : u.doelBevindingen) {
        QJsonArray oorzaken;
        for (const std::string& t : f.oorzaken)
            oorzaken.append(QString::fromStdString(t));
        doelBevindingen.append(QJsonObject{{"element", QString::fromLatin1(ElementNaam(f.element))},
                                           {"doel", f.doel},
                                           {"voorspeld", f.voorspeld},
                                           {"oorzaken", oorzaken}});
    }
    o.insert(QStringLiteral("receptOordeel"), QString::fromStdString(ReceptOordeel(u)));
    o.insert(QStringLiteral("druppelwaterOordeel"), QString::fromStdString(DruppelwaterOordeel(u)));
    o.insert(QStringLiteral("receptKlopt"), u.HeeftOordeel() && u.ReceptKlopt());
    o.insert(QStringLiteral("druppelwaterKlopt"), u.HeeftOordeel() && u.DruppelwaterKlopt());
    o.insert(QStringLiteral("doelBevindingen"), doelBevindingen);
    o.insert(QStringLiteral("druppelwater"), druppel);
    o.insert(QStringLiteral("EC"), QJsonObject{{"doel", d.ECDoel},
                                               {"voorspeld", d.ec.EC},
                                               {"meter", d.ec.EC},
                                               {"doelMeter", d.ECDoelModel},
                                               {"model", QString::fromUtf8(kECModel)}});
    o.insert(QStringLiteral("ionenbalans"), QJsonObject{{"kationen", d.ec.kationen}, {"anionen", d.ec.anionen}});
    o.insert(QStringLiteral("meldingen"), meldingen);
    o.insert(QStringLiteral("toegestaan"), toeslagen);
    o.insert(QStringLiteral("niet gecontroleerd"), buiten);
    return o;
}

// The tank recipe's check at the top; with liquid products the injection unit's under "injectieUnit".
QJsonObject ControleJson(const std::vector<ControleUitkomst>& uitkomsten) {
    QJsonObject tank;
    QJsonObject injectie;
    bool heeftInjectie = false;
    for (const ControleUitkomst& u : uitkomsten) {
        if (u.recept == ControleRecept::Bak) {
            tank = ControleJson(u);
        } else {
            injectie = ControleJson(u);
            heeftInjectie = true;
        }
    }
    if (heeftInjectie)
        tank.insert(QStringLiteral("injectieUnit"), injectie);
    return tank;
}

} // namespace

int CommandoBereken(const QStringList& args, const QString& programmaMap) {
    QString fout;
    const QString invoerNaam = LeesInvoerOptie(args, fout);
    if (!fout.isEmpty()) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    const std::optional<QByteArray> bytes = LeesBytes(invoerNaam, fout);
    if (!bytes) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    QJsonParseError parseFout;
    QList<QByteArray> sleutels;
    std::optional<QByteArray> teGroot;
    const QJsonDocument doc = QJsonDocument::fromJson(VoorbereidJson(*bytes, sleutels, teGroot), &parseFout);
    if (parseFout.error != QJsonParseError::NoError) {
        SchrijfFout(
            QStringLiteral("De invoer is geen geldige JSON: fout bij byte %1.").arg(parseFout.offset));
        return kFoutStatus;
    }
    // Valid JSON, but no double holds it: refused by name rather than read as infinity.
    if (teGroot) {
        const QString naam = teGroot->isEmpty()
                                 ? QString()
                                 : QJsonDocument::fromJson('[' + *teGroot + ']').array().at(0).toString();
        SchrijfFout(naam.isEmpty() ? QStringLiteral("Een getal in de invoer is te groot.")
                                   : QStringLiteral("De waarde van \"%1\" is te groot voor een getal.")
                                         .arg(ToonSleutel(naam)));
        return kFoutStatus;
    }
    if (!doc.isObject()) {
        SchrijfFout(QStringLiteral("De invoer moet één JSON-object zijn."));
        return kFoutStatus;
    }
    // The reader keeps only the last of two equal keys; which one was meant is unknown.
    if (const auto dubbel = DubbeleSleutel(sleutels)) {
        SchrijfFout(QStringLiteral("Het veld \"%1\" staat meer dan één keer in de invoer.")
                        .arg(ToonSleutel(*dubbel)));
        return kFoutStatus;
    }

    // The free recipe's question rides along in its own block.
    QJsonObject invoerObject = doc.object();
    std::optional<VrijeKeuze> vrij;
    if (invoerObject.contains(QLatin1String("vrij_recept"))) {
        const QJsonValue blok = invoerObject.take(QLatin1String("vrij_recept"));
        if (!blok.isObject()) {
            SchrijfFout(QStringLiteral("\"vrij_recept\" moet een JSON-object zijn."));
            return kFoutStatus;
        }
        vrij.emplace();
        if (!LeesVrijeKeuze(blok.toObject(), *vrij, fout)) {
            SchrijfFout(fout);
            return kFoutStatus;
        }
    }
    Invoer in;
    if (!LeesInvoer(invoerObject, in, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    SgTabel sg;
    SporenTabel sporen;
    int iStatus = kFoutStatus;
    if (!LaadTabellen(programmaMap, sg, sporen, fout, iStatus)) {
        SchrijfFout(fout);
        return iStatus;
    }
    // MEST.INI's trace group is a position in the trace-group list, read through the same list.
    PasAfleidingenToe(in, IniSporengroep(programmaMap, SporenGroepNummers(sporen)));

    // The run re-reads the water mix of screen F5 halfway; here that screen holds the input.
    const TfBereken gegeven = in.rec;
    const HerleesWatermenging herlees = [&gegeven](TfBereken& rec) {
        rec.BRONWATER = gegeven.BRONWATER;
        rec.OPPVLWATER = gegeven.OPPVLWATER;
        rec.MAXDRAIN = gegeven.MAXDRAIN;
        rec.ECWATER = gegeven.ECWATER;
        rec.REGENWATER = gegeven.REGENWATER;
    };
    VerzameldeMeldingen meldingen;
    in.rec.Bereken(in.inst, &sg, &sporen, herlees, meldingen);
    TReceptTabellen tabellen;
    const std::vector<TMestStofRegel> regels = VulMemoryTableWaardenVoorOverzicht(
        in.rec, in.inst, sg, sporen, TReceptFormulier::Overzicht, tabellen);

    QJsonObject record;
    for (const TRecordVeld* v : OpNaam(RecordVelden()))
        record.insert(QString::fromLatin1(v->naam), LeesVeld(in.rec, *v));
    QJsonObject instellingen;
    for (const TInstellingVeld* v : OpNaam(InstellingVelden()))
        instellingen.insert(QString::fromLatin1(v->naam), LeesVeld(in.inst, *v));
    QJsonArray regelsJson;
    for (const TMestStofRegel& r : regels)
        regelsJson.append(RegelJson(r));

    std::optional<VrijeUitkomst> vrijRecept;
    if (vrij) {
        vrijRecept = BerekenVrijRecept(in.rec, in.inst, BeschikbareProducten(sg), *vrij, regels);
        if (!vrijRecept->antwoord.Geldig()) {
            SchrijfFout(QString::fromStdString(vrijRecept->antwoord.fout));
            return kFoutStatus;
        }
    }
    QJsonObject uit{{"record", record},
                          {"instellingen", instellingen},
                          {"regels", regelsJson},
                          {"tBakvulling", TabelJson(tabellen.tBakvulling)},
                          {"tInjectieUnit", TabelJson(tabellen.tInjectieUnit)},
                          {"controle", ControleJson(ControleerRecepten(regels, in.rec, in.inst))},
                          {"kosten", KostenJson(BerekenKosten(regels, in.rec, sg))},
                          {"meldingen", AlleMeldingen(meldingen.teksten, gegeven, in.rec)}};
    if (vrijRecept)
        uit.insert(QStringLiteral("vrij_recept"), VrijReceptJson(*vrijRecept));
    return SchrijfUitvoer(QJsonDocument(uit).toJson(QJsonDocument::Indented)) ? 0 : kUitvoerFoutStatus;
}
