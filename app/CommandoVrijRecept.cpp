#include "CommandoVrijRecept.h"

#include <QJsonArray>
#include <cmath>

#include "CommandoRecept.h"
#include "Instellingen.h"
#include "ReceptControle.h"
#include "ReceptTabel.h"
#include "TfBereken.h"

namespace {

constexpr std::size_t N = kAantalControleElementen;

std::optional<std::size_t> ElementVanNaam(const QString& naam) {
    for (std::size_t e = 0; e < N; ++e)
        if (naam.compare(QString::fromLatin1(ElementNaam(e)), Qt::CaseInsensitive) == 0)
            return e;
    if (naam.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0)
        return Index(ControleElement::H);
    return std::nullopt;
}

QString Getal(double x, int decimalen) {
    return QString::number(x, 'f', decimalen).replace(u'.', u',');
}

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

const char* Eenheid(const TMestStofRegel& r) {
    const bool vast = r.Fase == TFase::Vast;
    if (r.ElementType == TElementType::SpoorElement)
        return vast ? "g" : "ml";
    return vast ? "kg" : "l";
}

} // namespace

bool LeesVrijeKeuze(const QJsonObject& obj, VrijeKeuze& keuze, QString& fout) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString k = it.key();
        if (k == QLatin1String("producten")) {
            if (!it.value().isArray()) {
                fout = QStringLiteral("\"producten\" in \"vrij_recept\" moet een lijst van productnummers zijn.");
                return false;
            }
            keuze.producten.clear();
            for (const QJsonValue& v : it.value().toArray()) {
                const double d = v.toDouble(-1);
                if (!v.isDouble() || d < 1 || d != std::floor(d) || d > 1e6) {
                    fout = QStringLiteral("\"producten\" in \"vrij_recept\" moet een lijst van productnummers zijn.");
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
                    std::optional<double> t;
                    if (!LeesGetal(e.value(), QStringLiteral("De tolerantie van %1").arg(e.key().left(40)), t, fout))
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
                const QJsonObject g = v.toObject();
                const double n = g.value(QLatin1String("product")).toDouble(-1);
                if (!v.isObject() || n < 1 || n != std::floor(n) || n > 1e6) {
                    fout = QStringLiteral("Elke grens in \"vrij_recept\" noemt zijn \"product\" met het nummer.");
                    return false;
                }
                VrijeGrens grens;
                grens.nummer = int(n);
                const QString waar = QStringLiteral("De grens \"%1\" van product %2");
                for (auto [sleutel, doel] : {std::pair{"vast", &grens.vast}, std::pair{"maximum", &grens.maximum},
                                            std::pair{"prijs", &grens.prijs}})
                    if (!LeesGetal(g.value(QLatin1String(sleutel)), waar.arg(QLatin1String(sleutel)).arg(grens.nummer),
                                   *doel, fout))
                        return false;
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

QJsonObject VrijReceptJson(const VrijeUitkomst& u) {
    const VrijAntwoord& a = u.antwoord;
    QJsonObject o;
    o.insert(QStringLiteral("oordeel"), QString::fromStdString(VrijOordeel(a)));
    if (!a.Geldig()) {
        o.insert(QStringLiteral("fout"), QString::fromStdString(a.fout));
        return o;
    }
    o.insert(QStringLiteral("moetGehaald"), a.moetGehaald);
    o.insert(QStringLiteral("bakgrootte"), u.vraag.bakLiter);
    o.insert(QStringLiteral("concentratie"), u.vraag.concentratie);
    QJsonArray producten;
    for (std::size_t i = 0; i < a.regels.size() && i < u.regels.size(); ++i) {
        const VrijeRegel& r = a.regels[i];
        const TMestStofRegel& m = u.regels[i];
        producten.append(QJsonObject{{"product", r.nummer},
                                     {"naam", QString::fromStdString(r.naam)},
                                     {"bak", QString::fromLatin1(VrijeBakCode(r.bak))},
                                     {"hoeveelheid", m.Waarde},
                                     {"eenheid", QString::fromLatin1(Eenheid(m))},
                                     {"mol", m.Mol},
                                     {"per100m3", r.per100m3},
                                     {"opOplosgrens", r.opOplosgrens}});
    }
    o.insert(QStringLiteral("producten"), producten);
    QJsonObject elementen;
    for (std::size_t e = 0; e < N; ++e)
        elementen.insert(QString::fromLatin1(ElementNaam(e)),
                         QJsonObject{{"prioriteit", QString::fromLatin1(PrioriteitCode(u.vraag.keuze.prioriteit[e]))},
                                     {"gewenst", a.gewenst[e]},
                                     {"geleverd", a.geleverd[e]},
                                     {"verschil", a.geleverd[e] - a.gewenst[e]},
                                     {"tolerantie", a.tolerantie[e]}});
    o.insert(QStringLiteral("elementen"), elementen);
    QJsonArray buiten;
    for (const VrijeAfwijking& b : a.buiten)
        buiten.append(QJsonObject{{"element", QString::fromLatin1(ElementNaam(b.element))},
                                  {"prioriteit", QString::fromLatin1(PrioriteitCode(b.prioriteit))},
                                  {"gewenst", b.gewenst},
                                  {"geleverd", b.geleverd},
                                  {"reden", QString::fromStdString(b.reden)}});
    o.insert(QStringLiteral("buiten"), buiten);
    if (a.kostenPer100m3)
        o.insert(QStringLiteral("kosten"),
                 QJsonObject{{"per100m3", *a.kostenPer100m3}, {"perBakvulling", *a.kostenPerBakvulling}});
    QJsonArray opm;
    for (const std::string& s : a.opmerkingen)
        opm.append(QString::fromStdString(s));
    o.insert(QStringLiteral("opmerkingen"), opm);
    if (!u.controle.empty()) {
        const ControleUitkomst& c = u.controle.front();
        QJsonObject druppel;
        for (std::size_t e = 0; e < kAantalDruppelElementen; ++e)
            druppel.insert(QString::fromLatin1(ElementNaam(e)),
                           QJsonObject{{"doel", c.druppelwater.doel[e]}, {"voorspeld", c.druppelwater.voorspeld[e]}});
        o.insert(QStringLiteral("druppelwater"), druppel);
        o.insert(QStringLiteral("EC"), QJsonObject{{"doel", c.druppelwater.ECDoel}, {"voorspeld", c.druppelwater.ec.EC}});
        o.insert(QStringLiteral("controle"), QString::fromStdString(ControleKopregel(c)));
    }
    return o;
}

QString VrijReceptTekst(const VrijeUitkomst& u) {
    const VrijAntwoord& a = u.antwoord;
    QString uit = QStringLiteral("Vrij recept A/B bak\n");
    uit += QString::fromStdString(VrijOordeel(a)) + u'\n';
    if (!a.Geldig())
        return uit;
    uit += QStringLiteral("Bakgrootte: %1 liter\nConcentratie bakvulling: %2 %\n\n")
               .arg(Getal(u.vraag.bakLiter, 0), Getal(u.vraag.concentratie, 0));
    TReceptTabel tabel;
    for (const TMestStofRegel& r : u.regels)
        if (r.Zichtbaar)
            tabel.push_back(MaakReceptRij(r));
    SorteerReceptTabel(tabel);
    uit += ReceptAlsTekst(tabel);
    uit += QStringLiteral("Per element (uit meststoffen):\n  Element  Prioriteit    Gewenst   Geleverd   Verschil       %\n");
    for (std::size_t e = 0; e < N; ++e) {
        if (std::fabs(a.gewenst[e]) < 1e-9 && std::fabs(a.geleverd[e]) < 1e-9)
            continue;
        const double v = a.geleverd[e] - a.gewenst[e];
        const QString pct = std::fabs(a.gewenst[e]) > 1e-9 ? Getal(v / std::fabs(a.gewenst[e]) * 100, 1) : QString();
        uit += QStringLiteral("  %1%2%3%4%5%6  %7\n")
                   .arg(QString::fromLatin1(ElementNaam(e)).leftJustified(9))
                   .arg(QString::fromLatin1(PrioriteitCode(u.vraag.keuze.prioriteit[e])).leftJustified(10))
                   .arg(Getal(a.gewenst[e], 3).rightJustified(11))
                   .arg(Getal(a.geleverd[e], 3).rightJustified(11))
                   .arg(Getal(v, 3).rightJustified(11))
                   .arg(pct.rightJustified(8))
                   .arg(QString::fromUtf8(ElementEenheid(e)));
    }
    for (const VrijeAfwijking& b : a.buiten)
        uit += QStringLiteral("- %1 (%2) buiten de tolerantie: %3.\n")
                   .arg(QString::fromLatin1(ElementNaam(b.element)), QString::fromLatin1(PrioriteitCode(b.prioriteit)),
                        QString::fromStdString(b.reden));
    if (a.kostenPer100m3)
        uit += QStringLiteral("Kosten: %1 euro per 100 m3 gietwater, %2 euro per bakvulling\n")
                   .arg(Getal(*a.kostenPer100m3, 2), Getal(*a.kostenPerBakvulling, 2));
    for (const std::string& s : a.opmerkingen)
        uit += QStringLiteral("- ") + QString::fromStdString(s) + u'\n';
    uit += u'\n';
    for (const std::string& r : ControleTekstRegels(u.controle))
        uit += QString::fromStdString(r) + u'\n';
    return uit;
}
