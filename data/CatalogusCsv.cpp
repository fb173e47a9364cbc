/*
 * Turns catalogue versions into semicolon-separated text and reads such text back as a list of
 * checked changes. LeesCatalogusCsv maps the heads to column kinds, starts each row from a product
 * already in the catalogue, lays the cells of the row over it and compares the outcome with the
 * version valid on the row's date. It writes nothing itself: SchrijfCatalogusCsv takes its result
 * and stores the changes in one transaction. Export and import share the head names and the number
 * format, so a change to either affects both.
 */
#include "CatalogusCsv.h"

#include <QHash>
#include <QMap>
#include <cmath>

#include "Database.h"

namespace {

// The values up to GeldigVanaf are indexes into kVasteKoppen, so both must keep the same order.
// EtiketVeld0 stays last because the label fields count on from it: it is 13, so label field 2 has
// key 15.
enum Kop {
    Nummer,
    Verbinding,
    Naam,
    Leverancier,
    Vorm,
    Dichtheid,
    EtiketSoort,
    Gehalte,
    Chelaat,
    PrijsK,
    PrijsEenheidK,
    Verpakking,
    GeldigVanaf,
    EtiketVeld0
};

// The import looks up a lower-cased head here, so the entries must be lower case. The first eight
// stand before the label columns in an export, the rest after them.
const QStringList kVasteKoppen = {
    QStringLiteral("nummer"),      QStringLiteral("verbinding"),   QStringLiteral("naam"),
    QStringLiteral("leverancier"), QStringLiteral("vorm"),         QStringLiteral("dichtheid"),
    QStringLiteral("etiket"),      QStringLiteral("gehalte"),      QStringLiteral("chelaat"),
    QStringLiteral("prijs"),       QStringLiteral("prijseenheid"), QStringLiteral("verpakking"),
    QStringLiteral("geldig vanaf")};

// Splits one line at ";" outside double quotes; "" inside quotes is one quote.
QStringList Velden(const QString& regel) {
    QStringList uit;
    QString huidig;
    bool quote = false;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        const QChar c = regel[i];
        if (quote) {
            // The doubled quote must be tested before the closing one, or it would end the quoted
            // part. For example, "a;""b"";c";d gives the two fields a;"b";c and d.
            if (c == u'"' && i + 1 < regel.size() && regel[i + 1] == u'"') {
                huidig += u'"';
                ++i;
            } else if (c == u'"') {
                quote = false;
            } else {
                huidig += c;
            }
        } else if (c == u'"') {
            quote = true;
        } else if (c == u';') {
            uit << huidig;
            huidig.clear();
        } else {
            huidig += c;
        }
    }
    // The last field has no separator after it. An empty line therefore gives one empty field, and
    // a line ending in ; gives an empty last field.
    uit << huidig;
    return uit;
}

QString Veld(const QString& s) {
    if (!s.contains(u';') && !s.contains(u'"') && !s.contains(u'\n'))
        return s;
    // Doubling the quotes inside is what Velden undoes: 5" slang becomes "5"" slang".
    QString t = s;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// Price as shown in the list of differences, for example "45 per verpakking van 20 l" for a
// liquid.
QString PrijsTekst(const Prijs& p, bool vloeibaar) {
    switch (p.eenheid) {
    case PrijsEenheid::Geen:
        return QStringLiteral("onbekend");
    case PrijsEenheid::PerKg:
        return QStringLiteral("%1 per kg").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerLiter:
        return QStringLiteral("%1 per l").arg(CatalogusGetal(p.bedrag));
    case PrijsEenheid::PerVerpakking:
        return QStringLiteral("%1 per verpakking van %2 %3")
            .arg(CatalogusGetal(p.bedrag), CatalogusGetal(p.verpakking),
                 vloeibaar ? QStringLiteral("l") : QStringLiteral("kg"));
    }
    return QString();
}

// Describes what changes from oud to n. The import skips a row when the result is empty. Without
// an old version the single entry "nieuw product" keeps the row in.
QStringList Verschillen(const std::optional<CatalogusProduct>& oud, const CatalogusProduct& n) {
    QStringList v;
    if (!oud) {
        v << QStringLiteral("nieuw product");
        return v;
    }
    const CatalogusProduct& o = *oud;
    // Compares the texts, not the values. Numbers that look the same in four decimals therefore
    // give no entry: 1.36701 and 1.36704 both read 1,367. This keeps rounding in an exported file
    // from counting as a change.
    const auto tekst = [&](const char* naam, const QString& a, const QString& b) {
        if (a != b)
            v << QStringLiteral("%1: %2 -> %3")
                     .arg(QLatin1String(naam), a.isEmpty() ? QStringLiteral("(leeg)") : a,
                          b.isEmpty() ? QStringLiteral("(leeg)") : b);
    };
    tekst("naam", QString::fromStdString(o.naam), QString::fromStdString(n.naam));
    tekst("leverancier", QString::fromStdString(o.leverancier), QString::fromStdString(n.leverancier));
    // The density counts only where the old version is a liquid; an export leaves the cell empty
    // for a solid.
    if (o.vloeibaar && o.dichtheid != n.dichtheid)
        tekst("dichtheid", CatalogusGetal(o.dichtheid), CatalogusGetal(n.dichtheid));
    tekst("etiket", o.etiket.perVolume ? QStringLiteral("w/v") : QStringLiteral("w/w"),
          n.etiket.perVolume ? QStringLiteral("w/v") : QStringLiteral("w/w"));
    if (o.etiket.gehalte != n.etiket.gehalte)
        tekst("gehalte", CatalogusGetal(o.etiket.gehalte), CatalogusGetal(n.etiket.gehalte));
    for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
        if (o.etiket.pct[e] != n.etiket.pct[e])
            tekst(EtiketInfo(e).naam, CatalogusGetal(o.etiket.pct[e]), CatalogusGetal(n.etiket.pct[e]));
    tekst("chelaat", QString::fromStdString(o.etiket.chelaat), QString::fromStdString(n.etiket.chelaat));
    if (!(o.prijs == n.prijs))
        tekst("prijs", PrijsTekst(o.prijs, o.vloeibaar), PrijsTekst(n.prijs, n.vloeibaar));
    return v;
}

// The version of a product valid on datum (the newest not later).
std::optional<CatalogusProduct> GeldigOp(const std::vector<CatalogusVersie>& alle, int nummer,
                                         const QDate& datum) {
    // The last match wins, so the versions of a product must come in ascending order of date.
    // Stays empty when the product has no version on or before datum.
    std::optional<CatalogusProduct> p;
    for (const CatalogusVersie& v : alle)
        if (v.product.nummer == nummer && v.vanaf <= datum)
            p = v.product;
    return p;
}

} // namespace

QString CatalogusGetal(double x) {
    if (!std::isfinite(x))
        return QString();
    // Four decimals first, then the zeros go: 1.367 becomes 1.3670 and then 1,367. The test for
    // the point stops the loop once it is removed, so 20.0000 ends as 20 and not as 2.
    QString s = QString::number(x, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative number such as -0.00001 rounds to -0.0000 and would be shown as -0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

const QStringList& CatalogusCsvKoppen() {
    static const QStringList k = [] {
        // The label columns go in between gehalte and chelaat, so from chelaat on the position in
        // an export differs from the Kop value. The import goes by the heads and does not depend
        // on position.
        QStringList l = kVasteKoppen.mid(0, 8);
        for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
            l << QLatin1String(EtiketInfo(e).naam);
        l << kVasteKoppen.mid(8);
        return l;
    }();
    return k;
}

QByteArray CatalogusNaarCsv(const std::vector<CatalogusVersie>& versies) {
    QString uit = CatalogusCsvKoppen().join(u';') + u'\n';
    for (const CatalogusVersie& v : versies) {
        const CatalogusProduct& p = v.product;
        // The order of the cells must follow CatalogusCsvKoppen, since the heads are written from
        // there. Contents of zero are left empty, which the import reads as zero again.
        QStringList r{QString::number(p.nummer),
                      QString::number(p.verbinding),
                      Veld(QString::fromStdString(p.naam)),
                      Veld(QString::fromStdString(p.leverancier)),
                      p.vloeibaar ? QStringLiteral("vloeibaar") : QStringLiteral("vast"),
                      p.vloeibaar ? CatalogusGetal(p.dichtheid) : QString(),
                      p.etiket.perVolume ? QStringLiteral("w/v") : QStringLiteral("w/w"),
                      p.etiket.gehalte > 0 ? CatalogusGetal(p.etiket.gehalte) : QString()};
        for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
            r << (p.etiket.pct[e] > 0 ? CatalogusGetal(p.etiket.pct[e]) : QString());
        r << Veld(QString::fromStdString(p.etiket.chelaat))
          << (p.prijs.bekend() ? CatalogusGetal(p.prijs.bedrag) : QString()) << PrijsEenheidTekst(p.prijs.eenheid)
          << (p.prijs.eenheid == PrijsEenheid::PerVerpakking ? CatalogusGetal(p.prijs.verpakking) : QString())
          << v.vanaf.toString(QStringLiteral("dd-MM-yyyy"));
        uit += r.join(u';') + u'\n';
    }
    return uit.toUtf8();
}

// Stops at the first error and reports that one. The steps are: decode the text, map the heads,
// load the catalogue, then build and check one change per row.
CsvInlees LeesCatalogusCsv(Database& db, const QByteArray& inhoud, const QDate& vandaag) {
    CsvInlees res;
    // Drops the changes gathered from earlier rows, so a failed result holds only the message.
    // lGelukt is still false at this point, as it is set after the last row.
    const auto mislukt = [&](const QString& s) {
        res.fout = s;
        res.wijzigingen.clear();
        return res;
    };
    QString tekst = QString::fromUtf8(inhoud);
    // A byte order mark still in the text would become part of the first head and make it unknown.
    if (tekst.startsWith(QChar(0xfeff)))
        tekst.remove(0, 1);
    // fromUtf8 puts U+FFFD in place of bytes it cannot decode. Refusing here keeps a file in
    // another encoding from storing damaged names.
    if (tekst.contains(QChar(0xfffd)))
        return mislukt(QStringLiteral("Het bestand is geen UTF-8-tekst; sla het op als CSV (UTF-8)."));
    QStringList regels = tekst.split(u'\n');
    // Files with CRLF line ends leave a carriage return, which would otherwise end up in the last
    // field.
    for (QString& r : regels)
        if (r.endsWith(u'\r'))
            r.chop(1);
    while (!regels.isEmpty() && regels.last().trimmed().isEmpty())
        regels.removeLast();
    if (regels.isEmpty())
        return mislukt(QStringLiteral("Het bestand is leeg."));

    // Heads: known names only, each once.
    const QStringList koppen = Velden(regels.first());
    QMap<int, int> kolomVan; // Kop (or EtiketVeld0 + field) -> column
    for (int k = 0; k < koppen.size(); ++k) {
        const QString kop = koppen[k].trimmed();
        // Fixed heads are tried first, then the label names, both without regard to case. Label
        // field 0 gets key 13, the value of EtiketVeld0.
        int soort = int(kVasteKoppen.indexOf(kop.toLower()));
        if (soort < 0)
            for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
                if (kop.compare(QLatin1String(EtiketInfo(e).naam), Qt::CaseInsensitive) == 0)
                    soort = EtiketVeld0 + int(e);
        if (soort < 0)
            return mislukt(QStringLiteral("Regel 1, kolom %1: onbekende kolom \"%2\". Bekende kolommen: %3.")
                               .arg(k + 1)
                               .arg(kop.left(40), CatalogusCsvKoppen().join(QStringLiteral(", "))));
        // Otherwise the later column would silently take the place of the first.
        if (kolomVan.contains(soort))
            return mislukt(QStringLiteral("Regel 1, kolom %1: de kolom \"%2\" staat er twee keer in.")
                               .arg(k + 1)
                               .arg(kop.left(40)));
        kolomVan[soort] = k;
    }
    // One of the two is enough: without a nummer column the number of each row stays 0 and the row
    // counts as a new product.
    if (!kolomVan.contains(Nummer) && !kolomVan.contains(Verbinding))
        return mislukt(QStringLiteral("Regel 1: de kolom \"nummer\" ontbreekt."));

    // huidig tells which numbers exist and supplies the base for a new product; alle is needed to
    // look up a product on the date of its row.
    const auto huidig = LeesCatalogus(db, vandaag);
    const auto alle = LeesVersies(db);
    if (!huidig || !alle)
        return mislukt(db.foutmelding());
    std::map<int, CatalogusProduct> opNummer;
    for (const CatalogusVersie& v : *huidig)
        opNummer[v.product.nummer] = v.product;

    // The line on which a number or name was first met, so that a duplicate can name both lines.
    QHash<int, int> nummerRegel;
    QHash<QString, int> naamRegel;
    for (int i = 1; i < regels.size(); ++i) {
        const int nr = i + 1;
        if (regels[i].trimmed().isEmpty())
            continue;
        const QStringList v = Velden(regels[i]);
        // A row may be shorter than the heads, because cel fills in empty cells. A longer one is
        // refused, naming the first column too many.
        if (v.size() > koppen.size())
            return mislukt(
                QStringLiteral("Regel %1, kolom %2: meer velden dan kolommen (staat er een ; te veel?).")
                    .arg(nr)
                    .arg(koppen.size() + 1));
        // No value means that the file lacks the column, so the field stays as it is. An empty
        // string means an empty cell or a row that is too short, which for some fields clears the
        // value.
        const auto cel = [&](int soort) -> std::optional<QString> {
            if (!kolomVan.contains(soort))
                return std::nullopt;
            const int k = kolomVan[soort];
            return k < v.size() ? v[k].trimmed() : QString();
        };
        QString fout;
        // Reads a number into doel and reports trouble through fout, which the caller must test
        // afterwards. Once fout is set later calls do nothing, so the first error is the one
        // reported. A missing column leaves doel untouched; an empty cell sets 0 only with
        // leegIsNul.
        const auto getal = [&](int soort, double& doel, bool leegIsNul) {
            const auto c = cel(soort);
            if (!c || !fout.isEmpty())
                return;
            const int kolom = kolomVan[soort] + 1;
            if (c->isEmpty()) {
                if (leegIsNul)
                    doel = 0;
                return;
            }
            if (c->contains(u'.')) {
                fout = QStringLiteral(
                           "Regel %1, kolom %2 (%3): \"%4\" heeft een punt; gebruik een decimale komma "
                           "(bijvoorbeeld 1,367).")
                           .arg(nr)
                           .arg(kolom)
                           .arg(koppen[kolom - 1].trimmed(), c->left(20));
                return;
            }
            bool ok = false;
            QString t = *c;
            const double x = t.replace(u',', u'.').toDouble(&ok);
            if (!ok || !std::isfinite(x)) {
                fout = QStringLiteral("Regel %1, kolom %2 (%3): \"%4\" is geen getal.")
                           .arg(nr)
                           .arg(kolom)
                           .arg(koppen[kolom - 1].trimmed(), c->left(20));
                return;
            }
            doel = x;
        };

        CsvWijziging w;
        w.regel = nr;
        double dNummer = 0, dVerbinding = 0;
        getal(Nummer, dNummer, true);
        getal(Verbinding, dVerbinding, true);
        if (!fout.isEmpty())
            return mislukt(fout);
        // The date comes before the other fields because it decides which version of the product
        // the row starts from.
        w.vanaf = vandaag;
        if (const auto c = cel(GeldigVanaf); c && !c->isEmpty()) {
            QDate d = QDate::fromString(*c, QStringLiteral("dd-MM-yyyy"));
            if (!d.isValid())
                d = QDate::fromString(*c, QStringLiteral("d-M-yyyy"));
            if (!d.isValid())
                d = QDate::fromString(*c, Qt::ISODate);
            // The installation date itself still passes here, so a row that repeats the
            // installation version unchanged is skipped later instead of refused.
            if (!d.isValid() || d < kInstallatieDatum)
                return mislukt(
                    QStringLiteral("Regel %1, kolom %2 (geldig vanaf): \"%3\" is geen datum na 01-01-2000 "
                                   "(dd-mm-jjjj).")
                        .arg(nr)
                        .arg(kolomVan[GeldigVanaf] + 1)
                        .arg(c->left(20)));
            w.vanaf = d;
        }
        const int nummer = int(dNummer);
        // A positive number points to an existing product; an empty cell or 0 asks for a new one.
        if (nummer > 0) {
            const auto it = opNummer.find(nummer);
            if (it == opNummer.end())
                return mislukt(
                    QStringLiteral("Regel %1, kolom %2 (nummer): product %3 staat niet in de catalogus.")
                        .arg(nr)
                        .arg(kolomVan.value(Nummer) + 1)
                        .arg(nummer));
            // What the file leaves out is as the product stood on that date.
            w.nieuw = GeldigOp(*alle, nummer, w.vanaf).value_or(it->second);
            if (nummerRegel.contains(nummer))
                return mislukt(
                    QStringLiteral("Regel %1, kolom %2 (nummer): product %3 staat twee keer in het bestand "
                                   "(ook op regel %4).")
                        .arg(nr)
                        .arg(kolomVan.value(Nummer) + 1)
                        .arg(nummer)
                        .arg(nummerRegel.value(nummer)));
            nummerRegel.insert(nummer, nr);
        } else {
            const int basis = int(dVerbinding);
            // The base must be a choice row and also occur in the current catalogue, since its
            // product is copied below.
            if (!KeuzeRij(basis) || !opNummer.count(basis))
                return mislukt(
                    QStringLiteral(
                        "Regel %1, kolom %2 (verbinding): een nieuw product heeft de rij van een "
                        "keuze in de instellingen als verbinding (bijvoorbeeld 1 voor salpeterzuur).")
                        .arg(nr)
                        .arg(kolomVan.value(Verbinding, kolomVan.value(Nummer)) + 1));
            // The new product takes form, density and label from the base unless the row gives its
            // own. Number, price and supplier belong to the base product and are cleared after the
            // copy.
            w.nieuw = opNummer[basis];
            w.nieuw.nummer = 0;
            w.nieuw.verbinding = basis;
            w.nieuw.prijs = {};
            w.nieuw.leverancier.clear();
            w.toevoegen = true;
        }
        // An empty name keeps the existing one; a new product may not silently carry the name of
        // its base.
        if (const auto c = cel(Naam); c && !c->isEmpty())
            w.nieuw.naam = c->toStdString();
        else if (w.toevoegen)
            return mislukt(QStringLiteral("Regel %1: een nieuw product heeft een naam nodig.").arg(nr));
        // Compares the name the product will have, including one the row did not mention, without
        // outer spaces or case. "Kalk " and "KALK" therefore clash.
        const QString sleutel = QString::fromStdString(w.nieuw.naam).trimmed().toUpper();
        if (naamRegel.contains(sleutel))
            return mislukt(
                QStringLiteral(
                    "Regel %1, kolom %2 (naam): \"%3\" staat twee keer in het bestand (ook op regel %4).")
                    .arg(nr)
                    .arg(kolomVan.value(Naam, 0) + 1)
                    .arg(QString::fromStdString(w.nieuw.naam).left(40))
                    .arg(naamRegel.value(sleutel)));
        naamRegel.insert(sleutel, nr);
        // Unlike the name and the form, an empty cell here clears the field. The same goes for
        // chelaat.
        if (const auto c = cel(Leverancier))
            w.nieuw.leverancier = c->toStdString();
        if (const auto c = cel(Vorm); c && !c->isEmpty()) {
            const QString t = c->toLower();
            if (t != QLatin1String("vloeibaar") && t != QLatin1String("vast"))
                return mislukt(QStringLiteral("Regel %1, kolom %2 (vorm): \"%3\"; gebruik vloeibaar of vast.")
                                   .arg(nr)
                                   .arg(kolomVan[Vorm] + 1)
                                   .arg(c->left(20)));
            w.nieuw.vloeibaar = t == QLatin1String("vloeibaar");
        }
        // An empty density keeps the old value, while an empty content or percentage below means
        // zero. A number error is left in fout and tested further down.
        getal(Dichtheid, w.nieuw.dichtheid, false);
        if (const auto c = cel(EtiketSoort); c && !c->isEmpty()) {
            if (*c != QLatin1String("w/w") && *c != QLatin1String("w/v"))
                return mislukt(QStringLiteral("Regel %1, kolom %2 (etiket): \"%3\"; gebruik w/w of w/v.")
                                   .arg(nr)
                                   .arg(kolomVan[EtiketSoort] + 1)
                                   .arg(c->left(20)));
            w.nieuw.etiket.perVolume = *c == QLatin1String("w/v");
        }
        getal(Gehalte, w.nieuw.etiket.gehalte, true);
        for (std::size_t e = 0; e < kAantalEtiketVelden; ++e)
            getal(EtiketVeld0 + int(e), w.nieuw.etiket.pct[e], true);
        if (const auto c = cel(Chelaat))
            w.nieuw.etiket.chelaat = c->toStdString();
        // The price: its columns together; a price without a unit is refused.
        if (kolomVan.contains(PrijsK)) {
            // Without a price column this block is skipped, so a unit or package size on its own
            // changes nothing.
            double bedrag = 0, verpakking = 0;
            getal(PrijsK, bedrag, true);
            getal(Verpakking, verpakking, true);
            const QString eenheid = cel(PrijsEenheidK).value_or(QString()).toLower();
            const QString prijsCel = cel(PrijsK).value_or(QString());
            if (!fout.isEmpty())
                return mislukt(fout);
            Prijs p;
            // Tests the cell and not the amount, so a typed 0 is a price of zero that needs a
            // unit. An empty cell leaves the default Prijs and thereby drops the old price.
            if (!prijsCel.isEmpty()) {
                if (eenheid == QLatin1String("kg"))
                    p.eenheid = PrijsEenheid::PerKg;
                else if (eenheid == QLatin1String("l") || eenheid == QLatin1String("liter"))
                    p.eenheid = PrijsEenheid::PerLiter;
                else if (eenheid == QLatin1String("verpakking"))
                    p.eenheid = PrijsEenheid::PerVerpakking;
                else
                    return mislukt(
                        QStringLiteral(
                            "Regel %1, kolom %2 (prijseenheid): \"%3\"; gebruik kg, l of verpakking.")
                            .arg(nr)
                            .arg(kolomVan.value(PrijsEenheidK, kolomVan[PrijsK]) + 1)
                            .arg(eenheid.left(20)));
                p.bedrag = bedrag;
                // A package size next to a price per kg or litre is ignored.
                p.verpakking = p.eenheid == PrijsEenheid::PerVerpakking ? verpakking : 0;
            }
            w.nieuw.prijs = p;
        }
        // Catches number errors from the density and the label when the file has no price column.
        if (!fout.isEmpty())
            return mislukt(fout);
        // The same checks as the window.
        w.nieuw.installatie = false;
        // Runs once all cells are laid over the product, because a partial file can only be judged
        // together with the values it leaves out.
        const Afleiding a = LeidAf(w.nieuw);
        if (!a.fouten.empty()) {
            QStringList f;
            for (const std::string& s : a.fouten)
                f << QString::fromStdString(s);
            return mislukt(QStringLiteral("Regel %1 (%2): %3")
                               .arg(nr)
                               .arg(QString::fromStdString(w.nieuw.naam), f.join(QStringLiteral(" "))));
        }
        if (QString::fromStdString(w.nieuw.naam).trimmed().size() > 40)
            return mislukt(QStringLiteral("Regel %1, kolom %2 (naam): ten hoogste 40 tekens.")
                               .arg(nr)
                               .arg(kolomVan.value(Naam, 0) + 1));
        w.waarschuwingen = a.waarschuwingen;
        // oud is the version in force on the date and serves for the comparison; zoalsGelezen is
        // filled only by a version that starts on exactly that date. With versions from 1 January
        // and 1 March, a row dated 15 February compares with the January one and leaves
        // zoalsGelezen empty.
        std::optional<CatalogusProduct> oud;
        if (!w.toevoegen) {
            oud = GeldigOp(*alle, nummer, w.vanaf);
            for (const CatalogusVersie& x : *alle)
                if (x.product.nummer == nummer && x.vanaf == w.vanaf)
                    w.zoalsGelezen = x.product;
        }
        w.verschillen = Verschillen(oud, w.nieuw);
        if (w.verschillen.isEmpty())
            continue; // nothing changes
        // Tested only after a difference is found, so unchanged rows with the installation date do
        // not block the file.
        if (w.vanaf <= kInstallatieDatum)
            return mislukt(
                QStringLiteral("Regel %1, kolom %2 (geldig vanaf): een wijziging geldt vanaf een datum na "
                               "01-01-2000 (de installatie); laat het veld leeg voor vandaag.")
                    .arg(nr)
                    .arg(kolomVan.value(GeldigVanaf) + 1));
        res.wijzigingen.push_back(std::move(w));
    }
    res.lGelukt = true;
    return res;
}

bool SchrijfCatalogusCsv(Database& db, const CsvInlees& inlees, QString& fout) {
    if (!inlees.lGelukt) {
        fout = inlees.fout;
        return false;
    }
    // Each return before commit destroys t, which undoes the rows already written.
    Transactie t(db);
    if (!t.actief()) {
        fout = db.foutmelding();
        return false;
    }
    for (const CsvWijziging& w : inlees.wijzigingen) {
        QString f;
        // zoalsGelezen goes along so that BewaarVersie has the version that the check was based
        // on.
        const bool ok = w.toevoegen ? VoegProductToe(db, w.nieuw, w.vanaf, f).has_value()
                                    : BewaarVersie(db, w.nieuw, w.vanaf, w.zoalsGelezen, f);
        if (!ok) {
            fout = QStringLiteral("Regel %1: %2 Er is niets ingelezen.").arg(w.regel).arg(f);
            return false;
        }
    }
    if (!t.commit()) {
        fout = QStringLiteral("Het inlezen kon niet worden vastgelegd; er is niets ingelezen.\n%1")
                   .arg(db.foutmelding());
        return false;
    }
    return true;
}
