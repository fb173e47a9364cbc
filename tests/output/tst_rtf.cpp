// The RTF export: read back with a small RTF reader, so fonts, bold, colours, page breaks, escapes
// and the picture are checked as a word processor would see them; written whole or not at all.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <variant>
#include <vector>

#include "RapportRtf.h"

namespace {

// A parsed RTF group: control words, text and subgroups in order.
struct Groep;
// A control word with its optional number: `\fs36` becomes naam "fs" with getal 36. Without a
// number getal stays 0, and heeftGetal tells that apart from a written 0.
struct Woord {
    QByteArray naam;
    bool heeftGetal = false;
    int getal = 0;
};
using Knoop = std::variant<Woord, QString, std::shared_ptr<Groep>>;
// Nodes hold subgroups through shared_ptr because Groep is still incomplete where Knoop is
// defined. The root therefore owns the whole tree.
struct Groep {
    std::vector<Knoop> inhoud;
    // Text and subgroups before the first control word are passed over. A group that opens with
    // `\*` answers "*", not the destination name after it, so zoek() finds it only under "*".
    QByteArray eersteWoord() const {
        for (const Knoop& k : inhoud)
            if (auto* w = std::get_if<Woord>(&k))
                return w->naam;
        return {};
    }
    // Subgroups at any depth whose first control word is `naam`.
    void zoek(const QByteArray& naam, std::vector<const Groep*>& uit) const {
        // The group itself is not tested, only what lies below it. A match is searched further
        // too, so nested matches also land in `uit`, outer one first. The raw pointers are valid
        // only while the caller keeps the root alive.
        for (const Knoop& k : inhoud)
            if (auto* g = std::get_if<std::shared_ptr<Groep>>(&k)) {
                if ((*g)->eersteWoord() == naam)
                    uit.push_back(g->get());
                (*g)->zoek(naam, uit);
            }
    }
    // Looks at this group's own words only. A property set in a subgroup or inherited from a
    // parent is not seen; Aantal() is the one that counts at any depth.
    bool heeft(const QByteArray& naam) const {
        for (const Knoop& k : inhoud)
            if (auto* w = std::get_if<Woord>(&k); w && w->naam == naam)
                return true;
        return false;
    }
};

// Parses the whole document; fails the test on unbalanced braces or stray bytes past the end.
std::shared_ptr<Groep> Lees(const QByteArray& rtf, QString* fout) {
    // The open groups, innermost last. New text and words go to the back; `wortel` keeps the first
    // group alive after it has been popped.
    std::vector<std::shared_ptr<Groep>> stapel;
    std::shared_ptr<Groep> wortel;
    QString tekst;
    int overslaan = 0; // characters after \uN that stand in for it
    // Moves the pending text into the innermost group. It has to run before a brace or control
    // word is handled, otherwise text and words would lose their order or the text would end up in
    // the wrong group.
    auto bewaarTekst = [&] {
        if (!tekst.isEmpty() && !stapel.empty())
            stapel.back()->inhoud.emplace_back(tekst);
        tekst.clear();
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            bewaarTekst();
            auto g = std::make_shared<Groep>();
            if (stapel.empty()) {
                if (wortel) {
                    *fout = QStringLiteral("tweede groep op het hoogste niveau");
                    return {};
                }
                wortel = g;
            } else {
                stapel.back()->inhoud.emplace_back(g);
            }
            stapel.push_back(g);
        } else if (c == '}') {
            bewaarTekst();
            if (stapel.empty()) {
                *fout = QStringLiteral("'}' zonder '{' op %1").arg(i);
                return {};
            }
            stapel.pop_back();
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            // An escaped brace or backslash is plain text, so it joins the pending text without a
            // flush and never touches the stack.
            if (n == '\\' || n == '{' || n == '}') {
                tekst += QLatin1Char(n);
                ++i;
                continue;
            }
            bewaarTekst();
            Woord w;
            qsizetype j = i + 1;
            // `\*` is a control symbol: one character, without letters, number or delimiting
            // space.
            if (n == '*') {
                w.naam = "*";
                j = i + 2;
            } else {
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    w.naam += rtf[j++];
                qsizetype k = j;
                if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                    ++k;
                    while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                        ++k;
                    w.heeftGetal = true;
                    w.getal = rtf.mid(j, k - j).toInt();
                    j = k;
                }
                // One space after a control word only ends it and is swallowed; a second space
                // would be text.
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
            }
            // The loop's own ++i then lands on the first character after the word.
            i = j - 1;
            if (w.naam == "u") {
                tekst += QChar(char16_t(uint16_t(int16_t(w.getal))));
                overslaan = 1;
            } else if (w.naam == "tab") {
                tekst += QLatin1Char('\t');
            } else if (!stapel.empty()) {
                stapel.back()->inhoud.emplace_back(w);
            }
        } else if (c == '\n' || c == '\r') {
            // Raw line breaks are layout in RTF, not text. They are skipped before the checks
            // below, so they may also follow the last brace and may split the picture's hex.
            continue;
        } else if (overslaan > 0) {
            --overslaan;
        } else {
            if (uchar(c) >= 0x80) {
                *fout = QStringLiteral("byte boven 7 bits op %1").arg(i);
                return {};
            }
            if (stapel.empty()) {
                *fout = QStringLiteral("tekst buiten de groep op %1").arg(i);
                return {};
            }
            tekst += QLatin1Char(c);
        }
    }
    // Empty input never sets `wortel` and fails here too, with a count of 0 groups.
    if (!stapel.empty() || !wortel) {
        *fout = QStringLiteral("%1 groep(en) niet gesloten").arg(stapel.size());
        return {};
    }
    return wortel;
}

// The visible text: destinations (tables, info, shapes, pictures) left out; paragraphs as lines.
void Tekst(const Groep& g, QString& uit) {
    // A group that opens with one of these words is dropped with everything inside it; "*" covers
    // the destinations marked as ignorable.
    static const QList<QByteArray> bestemmingen{"fonttbl", "colortbl", "info", "*", "shp", "pict", "sp"};
    if (bestemmingen.contains(g.eersteWoord()))
        return;
    for (const Knoop& k : g.inhoud) {
        if (auto* s = std::get_if<QString>(&k))
            uit += *s;
        else if (auto* w = std::get_if<Woord>(&k); w && w->naam == "par")
            uit += QLatin1Char('\n');
        else if (auto* sub = std::get_if<std::shared_ptr<Groep>>(&k))
            Tekst(**sub, uit);
    }
}

QString GroepTekst(const Groep& g) {
    QString s;
    for (const Knoop& k : g.inhoud)
        if (auto* t = std::get_if<QString>(&k))
            s += *t;
    return s;
}

// Counts at any depth and on the whole name, so "par" does not count "pard".
int Aantal(const Groep& g, const QByteArray& naam) {
    int n = 0;
    for (const Knoop& k : g.inhoud) {
        if (auto* w = std::get_if<Woord>(&k); w && w->naam == naam)
            ++n;
        else if (auto* sub = std::get_if<std::shared_ptr<Groep>>(&k))
            n += Aantal(**sub, naam);
    }
    return n;
}

// The first match in this group decides. -1 means the word is absent, 0 can mean it stands there
// without a number.
int Getal(const Groep& g, const QByteArray& naam) {
    for (const Knoop& k : g.inhoud)
        if (auto* w = std::get_if<Woord>(&k); w && w->naam == naam)
            return w->getal;
    return -1;
}

// The group of the text run that reads `tekst`.
const Groep* Run(const Groep& g, const QString& tekst) {
    // Depth first; the group's own text must equal `tekst` completely. A paragraph whose text sits
    // in subgroups does not match itself, so the result is the group that carries the run's
    // attributes.
    for (const Knoop& k : g.inhoud)
        if (auto* sub = std::get_if<std::shared_ptr<Groep>>(&k)) {
            if (GroepTekst(**sub) == tekst)
                return sub->get();
            if (const Groep* r = Run(**sub, tekst))
                return r;
        }
    return nullptr;
}

const QString cLastig = QStringLiteral("{x} \\ é € 😀 µmol");

// The tests below depend on these exact figures. Positions are pixels of 15 twips each, so 718 px
// becomes 10770. The first page carries the three shapes (box, picture, line); the second has only
// text.
RapportDocument Voorbeeld() {
    RapportDocument doc;
    doc.documentNaam = QStringLiteral("Overzicht meststoffen");
    RapportPagina& p1 = doc.nieuwePagina();
    p1.kader(QRectF(0, 0, 718, 96));
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    p1.afbeelding(QRectF(8, 8, 40, 30), logo);
    p1.tekst(0, 60, QStringLiteral("Overzicht bemesting"), 18, true, 718, Qt::AlignHCenter | Qt::AlignTop);
    p1.tekst(0, 120, QStringLiteral("Kalksalpeter vlb"), 10);
    p1.tekst(370, 120, QStringLiteral("12,50"), 10, false, 100, Qt::AlignRight | Qt::AlignTop);
    // Lies 1,5 px lower than its neighbours on purpose: structuur() expects it on the same text
    // line as the items at y 120.
    p1.tekst(500, 121.5, QStringLiteral("Salpetergift is negatief"), 12, false, 0, Qt::AlignLeft,
             QColor(255, 0, 0))
        .lettertype = QStringLiteral("Arial");
    p1.lijn(0, 140, 718, 140, 2);
    RapportPagina& p2 = doc.nieuwePagina();
    p2.tekst(10, 30, cLastig, 10);
    return doc;
}

} // namespace

class TstRtf : public QObject {
    Q_OBJECT
private slots:
    void structuur() {
        const QByteArray rtf = RapportAlsRtf(Voorbeeld());
        QString fout;
        const auto doc = Lees(rtf, &fout);
        QVERIFY2(doc, qPrintable(fout));
        QCOMPARE(doc->eersteWoord(), QByteArray("rtf"));
        QVERIFY(doc->heeft("uc"));

        // Font and colour tables.
        std::vector<const Groep*> tabellen;
        doc->zoek("fonttbl", tabellen);
        QCOMPARE(tabellen.size(), size_t(1));
        QString fonts;
        // Each font is a subgroup of its own, with the name and a closing semicolon as its text.
        for (const Knoop& k : tabellen[0]->inhoud)
            if (auto* g = std::get_if<std::shared_ptr<Groep>>(&k))
                fonts += GroepTekst(**g);
        QVERIFY2(fonts.contains(QLatin1String("Courier New;")) && fonts.contains(QLatin1String("Arial;")),
                 qPrintable(fonts));
        // The empty entry before the first semicolon is index 0, the automatic colour. Black is
        // then 1 and red 2, which the `cf` check further on uses.
        QVERIFY(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"));

        // Page: A4 portrait; one page break for two pages.
        QCOMPARE(Getal(*doc, "paperw"), 11906);
        QCOMPARE(Getal(*doc, "paperh"), 16838);
        QVERIFY(!doc->heeft("landscape"));
        // Counted at any depth, since the break is a paragraph property and may sit inside a
        // group.
        QCOMPARE(Aantal(*doc, "pagebb"), 1);

        // Texts, in reading order, escapes decoded.
        QString tekst;
        Tekst(*doc, tekst);
        QVERIFY2(tekst.contains(QLatin1String("Overzicht bemesting")), qPrintable(tekst));
        QVERIFY2(tekst.contains(QStringLiteral("Kalksalpeter vlb\t12,50\tSalpetergift is negatief")),
                 qPrintable(tekst));
        QVERIFY2(tekst.contains(cLastig), qPrintable(tekst));
        QVERIFY(tekst.indexOf(QLatin1String("Kalksalpeter")) < tekst.indexOf(cLastig));

        // Run attributes: bold 18 pt title; red 12 pt Arial warning; the right-aligned amount
        // sits on a right tab at its box's right edge (470 px = 7050 twips).
        const Groep* titel = Run(*doc, QStringLiteral("Overzicht bemesting"));
        QVERIFY(titel && titel->heeft("b"));
        // `\fs` counts half points, so 18 pt is 36 and the 12 pt warning 24.
        QCOMPARE(Getal(*titel, "fs"), 36);
        const Groep* rood = Run(*doc, QStringLiteral("Salpetergift is negatief"));
        QVERIFY(rood && !rood->heeft("b"));
        QCOMPARE(Getal(*rood, "cf"), 2);
        QCOMPARE(Getal(*rood, "f"), 1); // Arial
        QCOMPARE(Getal(*rood, "fs"), 24);
        QVERIFY(rtf.contains("\\tqr\\tx7050"));
        QVERIFY(rtf.contains("\\tqc\\tx5385")); // the centred title: 359 px
    }

    void vormenEnAfbeelding() {
        QString fout;
        const auto doc = Lees(RapportAlsRtf(Voorbeeld()), &fout);
        QVERIFY2(doc, qPrintable(fout));
        std::vector<const Groep*> vormen;
        doc->zoek("shp", vormen);
        QCOMPARE(vormen.size(), size_t(3)); // box, picture, line
        // The line: 2 px thick from (0,140) to (718,140), relative to the margins.
        QByteArray rtf = RapportAlsRtf(Voorbeeld());
        // 140 px · 15 = 2100 and 718 px · 15 = 10770. Top and bottom are equal because the line is
        // horizontal; its thickness is a separate property.
        QVERIFY(rtf.contains("\\shpleft0\\shptop2100\\shpright10770\\shpbottom2100"));
        // Shape properties are in EMU, 9525 to a pixel at 96 dpi: 2 · 9525 = 19050.
        QVERIFY(rtf.contains("{\\sp{\\sn lineWidth}{\\sv 19050}}"));

        std::vector<const Groep*> pict;
        doc->zoek("pict", pict);
        QCOMPARE(pict.size(), size_t(1));
        QVERIFY(pict[0]->heeft("pngblip"));
        // The goal size follows the box of 40 by 30 px (600 by 450 twips), not the 4 by 3 pixels
        // of the image, which are checked after decoding.
        QCOMPARE(Getal(*pict[0], "picwgoal"), 600);
        QCOMPARE(Getal(*pict[0], "pichgoal"), 450);
        QImage beeld;
        QVERIFY(beeld.loadFromData(QByteArray::fromHex(GroepTekst(*pict[0]).toLatin1()), "PNG"));
        QCOMPARE(beeld.size(), QSize(4, 3));
        QCOMPARE(beeld.pixelColor(1, 1), QColor(Qt::red));
    }

    // Width and height must swap together with the landscape words; all of them are looked up on
    // the document group itself.
    void liggend() {
        RapportDocument doc = Voorbeeld();
        doc.orientatie = QPageLayout::Landscape;
        QString fout;
        const auto rtf = Lees(RapportAlsRtf(doc), &fout);
        QVERIFY2(rtf, qPrintable(fout));
        QVERIFY(rtf->heeft("landscape") && rtf->heeft("lndscpsxn"));
        QCOMPARE(Getal(*rtf, "paperw"), 16838);
        QCOMPARE(Getal(*rtf, "paperh"), 11906);
    }

    void schrijftHeelOfNiet_data() {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("leeg");
        QTest::newRow("bestaat als map") << QStringLiteral("bezet.rtf") << false;
        QTest::newRow("map ontbreekt") << QStringLiteral("weg/rapport.rtf") << false;
        QTest::newRow("geen pagina's") << QStringLiteral("leeg.rtf") << true;
    }
    void schrijftHeelOfNiet() {
        QFETCH(QString, naam);
        QFETCH(bool, leeg);
        QTemporaryDir map;
        // Makes the target of the first row a folder, so writing there has to fail. It exists in
        // the other rows as well, without effect, because the listings below ask for files only.
        QDir(map.path()).mkdir(QStringLiteral("bezet.rtf"));
        const QString bestand = map.filePath(naam);
        QString fout;
        // An empty document has to be refused like an unwritable path, with the same message.
        QVERIFY(!SchrijfRapportRtf(leeg ? RapportDocument{} : Voorbeeld(), bestand, &fout));
        QVERIFY(fout.contains(QLatin1String("kon niet worden geschreven")));
        QVERIFY(QDir(map.path()).entryList(QDir::Files).isEmpty());

        // Success leaves exactly the file, equal to the document's RTF.
        const QString goed = map.filePath(QStringLiteral("rapport.rtf"));
        QVERIFY2(SchrijfRapportRtf(Voorbeeld(), goed, &fout), qPrintable(fout));
        QFile f(goed);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares byte for byte with a second export, so RapportAlsRtf() must give the same
        // output for equal documents; a time stamp in it would break this test.
        QCOMPARE(f.readAll(), RapportAlsRtf(Voorbeeld()));
        QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapport.rtf")});
    }
};

QTEST_MAIN(TstRtf)
#include "tst_rtf.moc"
