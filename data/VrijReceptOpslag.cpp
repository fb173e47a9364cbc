/*
 * Turns the choice for a free recipe into JSON and back, and keeps it as one text per crop and
 * date in the table VrijRecept. One strict parser serves all JSON that comes in, including the
 * stored text, so whatever the writer puts out must be accepted by it. Each database function
 * trims the crop name and puts it in upper case before using it as a key, which is why a set is
 * found however its name was typed. Replacing a row is a DELETE followed by an INSERT, and no
 * transaction is opened here.
 */
#include "VrijReceptOpslag.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>

#include "Database.h"
#include "Hoofdletters.h"

namespace {

constexpr std::size_t N = kAantalControleElementen;

// Matches without regard to case. "H" is accepted for the element H in addition to the name
// ElementNaam gives it.
std::optional<std::size_t> ElementVanNaam(const QString& naam) {
    for (std::size_t e = 0; e < N; ++e)
        if (naam.compare(QString::fromLatin1(ElementNaam(e)), Qt::CaseInsensitive) == 0)
            return e;
    if (naam.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0)
        return Index(ControleElement::H);
    return std::nullopt;
}

// A missing or null value counts as success and leaves doel as it was, so the caller can tell "not
// given" from a given 0. Only a value that is present but not a finite number gives false, with
// waar as the start of the message.
bool LeesGetal(const QJsonValue& w, const QString& waar, std::optional<double>& doel, QString& fout) {
    if (w.isUndefined() || w.isNull())
        return true;
    if (!w.isDouble() || !std::isfinite(w.toDouble())) {
        fout = QStringLiteral("%1 moet een getal zijn.").arg(waar);
        return false;
    }
    doel = w.toDouble();
    return true;
}

} // namespace

// Writes a priority and a tolerance for every element, under the names ElementVanNaam looks up, so
// reading the result back leaves no element at its default.
QJsonObject VrijeKeuzeJson(const VrijeKeuze& keuze) {
    QJsonArray producten;
    for (int n : keuze.producten)
        producten.append(n);
    QJsonObject prioriteiten, toleranties;
    for (std::size_t e = 0; e < N; ++e) {
        prioriteiten.insert(QString::fromLatin1(ElementNaam(e)),
                            QString::fromLatin1(PrioriteitCode(keuze.prioriteit[e])));
        toleranties.insert(QString::fromLatin1(ElementNaam(e)), keuze.tolerantie[e]);
    }
    QJsonArray grenzen;
    for (const VrijeGrens& g : keuze.grenzen) {
        // An optional that is not set is left out instead of written as 0. LeesGetal then leaves
        // it empty on reading, whereas a 0 would come back as a real limit or price.
        QJsonObject o{{"product", g.nummer}};
        if (g.vast)
            o.insert(QStringLiteral("vast"), *g.vast);
        if (g.maximum)
            o.insert(QStringLiteral("maximum"), *g.maximum);
        if (g.prijs)
            o.insert(QStringLiteral("prijs"), *g.prijs);
        grenzen.append(o);
    }
    return QJsonObject{{"producten", producten},
                       {"prioriteiten", prioriteiten},
                       {"toleranties", toleranties},
                       {"grenzen", grenzen}};
}

// Works on top of what keuze already holds: a key that is absent changes nothing, a product or
// limit list replaces the old one, and priorities and tolerances change only for the elements
// named. On an error the parts handled before it have already been changed, so pass a scratch
// object when the old choice must survive.
bool LeesVrijeKeuze(const QJsonObject& obj, VrijeKeuze& keuze, QString& fout) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString k = it.key();
        if (k == QLatin1String("producten")) {
            if (!it.value().isArray()) {
                fout = QStringLiteral(
                    "\"producten\" in \"vrij_recept\" moet een lijst van productnummers zijn.");
                return false;
            }
            // Cleared first, so an empty list in the JSON means no products at all, not "leave as
            // is".
            keuze.producten.clear();
            for (const QJsonValue& v : it.value().toArray()) {
                // A value that is not a number becomes -1 and fails the range test. 12 passes, 2.5
                // fails on floor, and the upper limit of 1e6 keeps the conversion to int in range.
                const double d = v.toDouble(-1);
                if (!v.isDouble() || d < 1 || d != std::floor(d) || d > 1e6) {
                    fout = QStringLiteral(
                        "\"producten\" in \"vrij_recept\" moet een lijst van productnummers zijn.");
                    return false;
                }
                keuze.producten.push_back(int(d));
            }
        } else if (k == QLatin1String("prioriteiten") || k == QLatin1String("toleranties")) {
            if (!it.value().isObject()) {
                fout = QStringLiteral("\"%1\" in \"vrij_recept\" moet een object per element zijn.").arg(k);
                return false;
            }
            const QJsonObject per = it.value().toObject();
            for (auto e = per.begin(); e != per.end(); ++e) {
                const auto element = ElementVanNaam(e.key());
                if (!element) {
                    fout = QStringLiteral("Onbekend element \"%1\" in \"%2\".").arg(e.key().left(40), k);
                    return false;
                }
                if (k == QLatin1String("prioriteiten")) {
                    const auto p = LeesPrioriteit(e.value().toString().toStdString());
                    if (!p) {
                        fout = QStringLiteral("De prioriteit van %1 moet \"moet\", \"zou\" of \"mag\" zijn.")
                                   .arg(e.key().left(40));
                        return false;
                    }
                    keuze.prioriteit[*element] = *p;
                } else {
                    // Goes through an optional so that a null tolerance keeps the value already in
                    // keuze.
                    std::optional<double> t;
                    if (!LeesGetal(e.value(), QStringLiteral("De tolerantie van %1").arg(e.key().left(40)), t,
                                   fout))
                        return false;
                    if (t)
                        keuze.tolerantie[*element] = *t;
                }
            }
        } else if (k == QLatin1String("grenzen")) {
            if (!it.value().isArray()) {
                fout = QStringLiteral("\"grenzen\" in \"vrij_recept\" moet een lijst zijn.");
                return false;
            }
            keuze.grenzen.clear();
            for (const QJsonValue& v : it.value().toArray()) {
                // An entry that is not an object gives an empty one here, so its number becomes -1
                // and the entry is refused below.
                const QJsonObject g = v.toObject();
                const double n = g.value(QLatin1String("product")).toDouble(-1);
                if (!v.isObject() || n < 1 || n != std::floor(n) || n > 1e6) {
                    fout = QStringLiteral(
                        "Elke grens in \"vrij_recept\" noemt zijn \"product\" met het nummer.");
                    return false;
                }
                VrijeGrens grens;
                grens.nummer = int(n);
                // Filled per key and number, for example: De grens "vast" van product 12 moet een
                // getal zijn.
                const QString waar = QStringLiteral("De grens \"%1\" van product %2");
                // The pairs point at the members of grens, so one loop reads all three. Each may
                // be missing.
                for (auto [sleutel, doel] :
                     {std::pair{"vast", &grens.vast}, std::pair{"maximum", &grens.maximum},
                      std::pair{"prijs", &grens.prijs}})
                    if (!LeesGetal(g.value(QLatin1String(sleutel)),
                                   waar.arg(QLatin1String(sleutel)).arg(grens.nummer), *doel, fout))
                        return false;
                // Refuses a misspelt key such as "max", which would otherwise be dropped silently
                // and leave the product without the limit the user meant.
                for (auto it2 = g.begin(); it2 != g.end(); ++it2)
                    if (!QStringList{"product", "vast", "maximum", "prijs"}.contains(it2.key())) {
                        fout = QStringLiteral("Onbekend veld \"%1\" in een grens van \"vrij_recept\".")
                                   .arg(it2.key().left(40));
                        return false;
                    }
                keuze.grenzen.push_back(grens);
            }
        } else {
            fout = QStringLiteral("Onbekend veld in \"vrij_recept\": \"%1\".").arg(k.left(40));
            return false;
        }
    }
    return true;
}

// Three outcomes: gelezen with a keuze; gelezen without one, when nothing is stored; not gelezen,
// with a text in fout, when the query failed or the stored text is damaged. Callers must look at
// gelezen before they take an empty keuze for "none".
OpgeslagenVrijeKeuze LeesOpgeslagenVrijeKeuze(Database& db, const QString& gewas, const QDate& datum) {
    OpgeslagenVrijeKeuze u;
    // Before its upgrade step the table is not there, and no set can have a choice stored.
    if (!db.heeftTabel(QLatin1String(cVrijReceptTabel))) {
        u.gelezen = true;
        return u;
    }
    const auto rijen =
        db.leesRijen(QStringLiteral("SELECT Keuze FROM VrijRecept WHERE Gewas = ? AND Datum = ?"),
                     QVariantList{Hoofdletters(gewas.trimmed()), datum});
    if (!rijen) {
        u.fout = QStringLiteral("Het vrije recept van deze set kon niet worden gelezen.\n%1")
                     .arg(db.foutmelding());
        return u;
    }
    u.gelezen = true;
    if (rijen->empty())
        return u;
    QJsonParseError p;
    const QJsonDocument doc = QJsonDocument::fromJson(rijen->front().value(0).toString().toUtf8(), &p);
    VrijeKeuze k;
    QString fout;
    // The order matters: the parser runs only on a valid object. With broken JSON fout stays empty
    // and the message has no second line; with a refused field it names that field. An empty
    // stored text counts as damaged too. Parsing goes into the fresh k, so a half-read choice
    // never reaches the result.
    if (p.error != QJsonParseError::NoError || !doc.isObject() || !LeesVrijeKeuze(doc.object(), k, fout)) {
        u.gelezen = false;
        u.fout =
            QStringLiteral("Het opgeslagen vrije recept van deze set is beschadigd en wordt niet gebruikt.%1")
                .arg(fout.isEmpty() ? QString() : QStringLiteral("\n") + fout);
        return u;
    }
    u.keuze = std::move(k);
    return u;
}

// Unlike reading and copying, this does not check for the table, so it must exist before the call.
bool SchrijfVrijeKeuze(Database& db, const QString& gewas, const QDate& datum, const VrijeKeuze& keuze) {
    const QString g = Hoofdletters(gewas.trimmed());
    const QString tekst =
        QString::fromUtf8(QJsonDocument(VrijeKeuzeJson(keuze)).toJson(QJsonDocument::Compact));
    // Deleting when there is no row yet is no error, so this serves both a first save and a later
    // one. The INSERT runs only after a successful DELETE; a caller that wants both or neither
    // must hold a transaction around the call.
    return db.voerUit(QStringLiteral("DELETE FROM VrijRecept WHERE Gewas = ? AND Datum = ?"),
                      QVariantList{g, datum}) &&
           db.voerUit(QStringLiteral("INSERT INTO VrijRecept (Gewas, Datum, Keuze) VALUES (?, ?, ?)"),
                      QVariantList{g, datum, tekst});
}

// Copies the stored text as it is, without parsing it. When van has no choice, the one of naar is
// still removed, so both dates end up without. The dates must differ, because the DELETE on naar
// runs before the row of van is read.
bool KopieerVrijeKeuze(Database& db, const QString& gewas, const QDate& van, const QDate& naar) {
    if (!db.heeftTabel(QLatin1String(cVrijReceptTabel)))
        return true;
    const QString g = Hoofdletters(gewas.trimmed());
    return db.voerUit(QStringLiteral("DELETE FROM VrijRecept WHERE Gewas = ? AND Datum = ?"),
                      QVariantList{g, naar}) &&
           db.voerUit(
               QStringLiteral("INSERT INTO VrijRecept (Gewas, Datum, Keuze) SELECT Gewas, ?, Keuze FROM "
                              "VrijRecept WHERE Gewas = ? AND Datum = ?"),
               QVariantList{naar, g, van});
}
