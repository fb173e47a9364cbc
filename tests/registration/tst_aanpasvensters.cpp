// The target-figure, adjustment, computation and control-table windows, offscreen, on a copy of
// the installation database.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <QToolButton>
#include <cmath>

#include "Database.h"
#include "Meldingen.h"
#include "TFAanpas.h"
#include "TFBerekenAanpas.h"
#include "TFMutTab.h"
#include "TcxControls.h"
#include "TfStreefcijfers.h"
#include "aanpas_fixture.h"

class TstAanpasVensters : public QObject {
    Q_OBJECT

    AanpasMap* map = nullptr;
    Database* db = nullptr;
    GescripteMeldingen* meldingen = nullptr;

    bool lControle = false;
    RegistratieContext Ctx(const QString& gewas) {
        return RegistratieContext(*db, *meldingen, map->dir.path(), gewas, lControle);
    }
    double Getal(const QString& sql) { return db->eersteWaarde(sql)->toDouble(); }
    QStringList Teksten() const {
        QStringList t;
        for (const auto& m : meldingen->gezien)
            t << QString::fromStdString(m.tekst);
        return t;
    }
    static void Typ(TcxCurrencyEdit* e, const QString& tekst) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, tekst);
        QTest::keyClick(e, Qt::Key_Tab); // leaves the field
    }
    // Screenshots for a look at the layout when MESTSTOF_SCHERMAFDRUK names a folder.
    static void Afdruk(QWidget& w, const char* naam) {
        if (!qEnvironmentVariableIsEmpty("MESTSTOF_SCHERMAFDRUK"))
            w.grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") + u'/' + QLatin1String(naam));
    }
    int Zichtbaar(TFMutTab& w) {
        int n = 0;
        for (int i = 0; i < w.model->rowCount(); ++i)
            n += !w.grid->isRowHidden(i);
        return n;
    }

private slots:
    void init() {
        map = new AanpasMap;
        QVERIFY(map->maak());
        db = new Database(QStringLiteral("tst_aanpasvensters"));
        QVERIFY(db->openBestand(map->databasePad()));
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Reg"), QVariantList{}));
        QVERIFY(ZetStreef(*db));
        meldingen = new GescripteMeldingen;
    }
    void cleanup() {
        delete meldingen;
        delete db;
        delete map;
    }

    void streefcijfersTypenEnBewaren() {
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Streef"), QVariantList{}));
        TfStreefcijfers w(Ctx(QStringLiteral("TOMAAT")));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // An empty table got its one row.
        QCOMPARE(Getal("SELECT count(*) FROM Streef"), 1.0);
        QCOMPARE(w.lblGewas->text(), QStringLiteral("TOMAAT"));
        QVERIFY(!w.veld("NO3")->isEnabled());
        QVERIFY(!w.editStreefEC->isEnabled());
        QVERIFY(w.btnPrinten->isEnabled());
        // Every figure with its unit.
        for (const auto& [naam, eenheid] : {std::pair{"CA", "mmol/l"}, {"SI", "mmol/l"}, {"FE", "µmol/l"}, {"MO", "µmol/l"}})
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblEenheid") + QLatin1String(naam))->text(),
                     QString::fromUtf8(eenheid));
        Typ(w.veld("CA"), "4");
        Typ(w.veld("K"), "6");
        Typ(w.veld("MG"), "1.5"); // full stop read as comma
        Typ(w.veld("H2PO4"), "1");
        Typ(w.veld("SO4"), "1,5");
        Typ(w.veld("CL"), "0,5");
        Typ(w.veld("NH4"), "3");
        // (8 + 6 + 3) / 10 = 1,7; 17 − 1 − 3 − 0,5 = 12,5; NH4 no part
        QCOMPARE(w.editStreefEC->value(), 1.7);
        QCOMPARE(w.editStreefEC->text(), QStringLiteral("1,70"));
        QCOMPARE(w.veld("NO3")->value(), 12.5);
        Afdruk(w, "streefcijfers.png");
        // Stored on leaving each field.
        QCOMPARE(Getal("SELECT MG FROM Streef"), 1.5);
        QCOMPARE(Getal("SELECT NO3 FROM Streef"), 12.5);
        QCOMPARE(Getal("SELECT NH4 FROM Streef"), 3.0);

        // Not a number: message, last good value back.
        Typ(w.veld("K"), "abc");
        QCOMPARE(meldingen->gezien.size(), size_t(1));
        QCOMPARE(w.veld("K")->value(), 6.0);
        QCOMPARE(Getal("SELECT K FROM Streef"), 6.0);
    }

    void streefcijfersEnterAlsTab() {
        TfStreefcijfers w(Ctx(QStringLiteral("TOMAAT")));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.veld("H2PO4")->setFocus();
        QTest::keyClick(w.veld("H2PO4"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.veld("SO4"));
        QVERIFY(w.isVisible());
    }

    void streefcijfersOpenEnDichtSchrijftNiets() {
        QVERIFY(db->voerUit(QStringLiteral("CREATE TRIGGER geen BEFORE UPDATE ON Streef BEGIN "
                                           "SELECT RAISE(ABORT, 'geschreven'); END"),
                            QVariantList{}));
        TfStreefcijfers w(Ctx(QStringLiteral("TOMAAT")));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(meldingen->gezien.empty());
    }

    // The read-only target figures (NO3, Streef-EC) read as well as the rest: the text stands out
    // from its field by at least 4,5:1 (WCAG contrast of the darkest against the field colour).
    void streefcijfersLeesbaar() {
        TfStreefcijfers w(Ctx(QStringLiteral("TOMAAT")));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto luminantie = [](QRgb c) {
            const auto lin = [](int v) {
                const double x = v / 255.0;
                return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
        };
        for (TcxCurrencyEdit* e : {w.veld("NO3"), w.editStreefEC}) {
            QVERIFY(!e->isEnabled());
            QVERIFY(!e->text().isEmpty());
            const QImage beeld = e->grab().toImage();
            // The field colour: the pixel at the middle of the left inner edge; the text: the
            // pixel of the figure that differs most from it.
            const QRgb veld = beeld.pixel(4, beeld.height() / 2);
            double lVeld = luminantie(veld), verst = lVeld;
            for (int y = 2; y < beeld.height() - 2; ++y)
                for (int x = 2; x < beeld.width() - 2; ++x) {
                    const double l = luminantie(beeld.pixel(x, y));
                    if (std::abs(l - lVeld) > std::abs(verst - lVeld))
                        verst = l;
                }
            const double contrast = (std::max(lVeld, verst) + 0.05) / (std::min(lVeld, verst) + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(e->objectName()).arg(contrast)));
        }
    }

    void streefcijfersMislukteOpslag() {
        QVERIFY(db->voerUit(QStringLiteral("CREATE TRIGGER geen BEFORE UPDATE ON Streef BEGIN "
                                           "SELECT RAISE(ABORT, 'geweigerd'); END"),
                            QVariantList{}));
        TfStreefcijfers w(Ctx(QStringLiteral("TOMAAT")));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Typ(w.veld("CA"), "5");
        QCOMPARE(meldingen->gezien.size(), size_t(1));
        QVERIFY(Teksten()[0].startsWith(QStringLiteral("De streefcijfers kunnen niet opgeslagen worden")));
        QCOMPARE(w.veld("CA")->value(), 5.0); // kept on screen
        QCOMPARE(Getal("SELECT CA FROM Streef"), 4.0);
        // Closing asks once; No keeps the window with the figures.
        meldingen->antwoord(MeldAntwoord::No);
        w.accept();
        QVERIFY(w.isVisible());
        QCOMPARE(Teksten().last(), QStringLiteral("De streefcijfers zijn niet opgeslagen. Toch sluiten?"));
    }

    void aanpasRegister() {
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "PAPRIKA", "2026-11-10", 3.4));
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-10", 1.7));
        QVERIFY(VoegAnalyseToe(*db, "TOMAAT", "2026-11-12", 0));
        TFAanpas w(Ctx(QStringLiteral("Tomaat")), QStringLiteral("G"));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.cmbGewas->count(), 3);
        QCOMPARE(w.cmbGewas->currentText(), QStringLiteral("TOMAAT"));
        QCOMPARE(w.model->rowCount(), 3);
        // Element names with their units, never the register's column names.
        QCOMPARE(w.model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("NO3\nmmol/l"));
        QCOMPARE(w.model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("H2PO4\nmmol/l"));
        QCOMPARE(w.model->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Fe\nµmol/l"));
        QCOMPARE(w.model->headerData(18, Qt::Horizontal).toString(), QStringLiteral("pH"));
        QCOMPARE(w.model->headerData(19, Qt::Horizontal).toString(), QStringLiteral("Gemeten EC\nmS/cm"));
        // The newest analysis first, then by entry.
        QCOMPARE(w.model->index(0, 0).data().toString(), QStringLiteral("12-11-2026"));
        QCOMPARE(w.model->index(0, 2).data().toString(), QStringLiteral("0,00")); // no measured EC
        QCOMPARE(w.model->index(1, 2).data().toString(), QStringLiteral("22,50")); // measured at the target EC
        QCOMPARE(w.model->index(2, 2).data().toString(), QStringLiteral("11,25")); // 22,5 × 1,7 / 3,4
        Afdruk(w, "aanpas.png");
        w.cmbGewas->setCurrentIndex(0);
        QCOMPARE(w.model->rowCount(), 4);
        w.cmbGewas->setEditText(QStringLiteral("KOMKOMMER"));
        QCOMPARE(w.model->rowCount(), 0);
        w.BerekenClick();
        w.VerwijderenClick();
        QCOMPARE(Teksten(), QStringList({"Er zijn geen analyses in deze selectie.",
                                         "Er zijn geen analyses in deze selectie."}));

        // The computation on the second TOMAAT row, then on through the navigator.
        w.cmbGewas->setCurrentIndex(1);
        w.grid->selectRow(1);
        int bekeken = 0;
        w.FToonBereken = [&](TFBerekenAanpas& b) {
            ++bekeken;
            QCOMPARE(b.lblGewas->text(), QStringLiteral("TOMAAT"));
            QCOMPARE(b.lblDatum->text(), QStringLiteral("10-11-2026"));
            QCOMPARE(b.grid->rowCount(), 19);
            QCOMPARE(b.grid->verticalHeaderItem(0)->text(), QStringLiteral("NO3 -"));
            // NO3 22,50 in range 4 (adjustment 0); K 6,50 in range 3: 0,75
            QCOMPARE(b.grid->item(0, 0)->text(), QStringLiteral("22,50"));
            QCOMPARE(b.grid->item(0, 1)->text(), QStringLiteral(" _ "));
            QCOMPARE(b.grid->item(4, 1)->text(), QStringLiteral("0,75"));
            QCOMPARE(b.grid->item(18, 2)->text(), QStringLiteral("1,70"));
            b.show();
            Afdruk(b, "berekenaanpas.png");
            QVERIFY(b.btnPrinten->isEnabled());
            b.btnVolgende->click();
            QCOMPARE(b.lblDatum->text(), QStringLiteral("10-11-2026"));
            QCOMPARE(b.grid->item(0, 0)->text(), QStringLiteral("11,25"));
            QCOMPARE(b.grid->item(0, 1)->text(), QStringLiteral("3,00")); // 11,25 in range 1
            QVERIFY(!b.btnVolgende->isEnabled());
            b.btnEerste->click();
            // No measured EC: the scaled elements get no adjustment.
            QCOMPARE(b.lblDatum->text(), QStringLiteral("12-11-2026"));
            QCOMPARE(b.grid->item(0, 0)->text(), QStringLiteral("0,00"));
            QCOMPARE(b.grid->item(0, 1)->text(), QStringLiteral(" _ "));
            b.btnLaatste->click();
            QCOMPARE(b.positie(), 2);
        };
        w.BerekenClick();
        QCOMPARE(bekeken, 1);

        // Deleting asks, naming both analyses of that date; No leaves everything.
        meldingen->gezien.clear();
        meldingen->antwoord(MeldAntwoord::No);
        w.grid->selectRow(1);
        w.VerwijderenClick();
        QCOMPARE(Teksten(),
                 QStringList({"Alle 2 analyses van TOMAAT op 10-11-2026 uit het register verwijderen?"}));
        QCOMPARE(meldingen->gezien[0].titel, std::string("Vraag"));
        QCOMPARE(meldingen->gezien[0].standaard, MeldAntwoord::No);
        QCOMPARE(Getal("SELECT count(*) FROM Reg"), 4.0);
        meldingen->antwoord(MeldAntwoord::Yes);
        w.VerwijderenClick();
        QCOMPARE(Getal("SELECT count(*) FROM Reg"), 2.0);
        QCOMPARE(w.model->rowCount(), 1);
        QCOMPARE(w.model->index(0, 0).data().toString(), QStringLiteral("12-11-2026"));
    }

    void mutTabRegelEnControle() {
        TFMutTab w(Ctx(QString()));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Muteer tabel."));
        QCOMPARE(w.lblTitel->text(), QStringLiteral("Invullen data voor berekening."));
        QVERIFY(w.minimumSize() == QSize(515, 495));
        QCOMPARE(w.cmbGewas->itemText(0), QStringLiteral("Alle produkten"));
        QCOMPARE(w.aProdukten.first(), QStringLiteral("NO3"));
        QVERIFY(w.lblControle->text().isEmpty());
        QVERIFY(w.btnPrinten->isEnabled());

        // Max of NO3 range 3 typed with a full stop and stored by Enter: MIN of range 4 is 12,51.
        w.cmbGewas->setCurrentText(QStringLiteral("NO3"));
        QCOMPARE(Zichtbaar(w), 7);
        int rij3 = -1;
        for (int i = 0; i < w.model->rowCount(); ++i)
            if (w.model->regels()[size_t(i)].produkt == "NO3" && w.model->regels()[size_t(i)].tabel == 3)
                rij3 = i;
        QVERIFY(rij3 >= 0);
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model->index(rij3, 4));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "12.5");
        QCOMPARE(editor->text(), QStringLiteral("12,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor queued
        QVERIFY2(meldingen->gezien.empty(), qPrintable(Teksten().join(u'|')));
        QCOMPARE(Getal("SELECT MAX FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 3"), 12.5);
        QCOMPARE(Getal("SELECT MIN FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 4"), 12.51);
        QCOMPARE(Getal("SELECT MIN FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 5"), 26.01);
        QCOMPARE(w.model->index(rij3 + 1, 3).data().toString(), QStringLiteral("12,51"));

        // Range 4's MAX below its MIN is stored and named in red.
        QVERIFY(w.model->setData(w.model->index(rij3 + 1, 4), "12", Qt::EditRole));
        QCOMPARE(w.lblControle->text(), QStringLiteral("NO3: tabel 3 Max 12,50 ligt onder Min 18,01.\n"
                                                       "NO3: tabel 4 Max 12,00 ligt onder Min 12,51."));
        QCOMPARE(Getal("SELECT MIN FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 5"), 12.01);
        Afdruk(w, "muttab.png");

        // Not a number: message, value kept.
        QVERIFY(!w.model->setData(w.model->index(rij3, 5), "veel", Qt::EditRole));
        QCOMPARE(meldingen->gezien.size(), size_t(1));
        QCOMPARE(Getal("SELECT AANPASSING FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 3"), 1.0);
    }

    // A gap the red line names: leaving the Max of range 3 unchanged stores nothing, closing the
    // window untouched stores nothing; Enter on it applies the adjoining rule (MIN of range 4 =
    // MAX + 0,01) and then names no gap; a second Enter stores nothing more.
    void mutTabEnterSluitGat() {
        QVERIFY(db->voerUit(QStringLiteral("UPDATE Ctrltab SET MIN = 20 WHERE PRODUKT = 'NO3' AND TABEL = 4"),
                            QVariantList{}));
        const double max3 = Getal("SELECT MAX FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 3");
        const auto bestand = [&] {
            QFile f(map->databasePad());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray voor = bestand();
        {
            TFMutTab w(Ctx(QString()));
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QVERIFY(w.lblControle->text().contains(QLatin1String("NO3")));
            w.reject();
        }
        QVERIFY(bestand() == voor);

        TFMutTab w(Ctx(QString()));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        int rij3 = -1;
        for (int i = 0; i < w.model->rowCount(); ++i)
            if (w.model->regels()[size_t(i)].produkt == "NO3" && w.model->regels()[size_t(i)].tabel == 3)
                rij3 = i;
        QVERIFY(rij3 >= 0);
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model->index(rij3, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // on to Aanpassing, unchanged
        QCoreApplication::processEvents();
        QVERIFY(bestand() == voor);
        w.grid->setCurrentIndex(w.model->index(rij3, 5));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return); // Enter on an unchanged Aanpassing: nothing
        QCoreApplication::processEvents();
        QVERIFY(bestand() == voor);

        w.grid->setCurrentIndex(w.model->index(rij3, 4));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY2(meldingen->gezien.empty(), qPrintable(Teksten().join(u'|')));
        QCOMPARE(Getal("SELECT MIN FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 4"),
                 std::round((max3 + 0.01) * 100) / 100);
        QCOMPARE(Getal("SELECT MAX FROM Ctrltab WHERE PRODUKT = 'NO3' AND TABEL = 3"), max3);
        QVERIFY(!w.lblControle->text().contains(QLatin1String("NO3")));
        const QByteArray na = bestand();
        w.grid->setCurrentIndex(w.model->index(rij3, 5)); // the editor opens again on the way back
        w.grid->setCurrentIndex(w.model->index(rij3, 4));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(bestand() == na);
    }

    void mutTabLijstEnTab() {
        TFMutTab w(Ctx(QString()));
        w.show();
        w.activateWindow(); // there may be no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const int alle = w.model->rowCount();
        QCOMPARE(Zichtbaar(w), alle);
        w.cmbGewas->setCurrentText(QStringLiteral("K"));
        QCOMPARE(Zichtbaar(w), 7);
        w.cmbGewas->setEditText(QStringLiteral("mg")); // case does not count
        QCOMPARE(Zichtbaar(w), 7);
        w.cmbGewas->setEditText(QStringLiteral("XYZ"));
        QCOMPARE(Zichtbaar(w), 0);
        w.cmbGewas->setCurrentIndex(0);
        QCOMPARE(Zichtbaar(w), alle);

        // Tab goes Max → Aanpassing → next row's Max.
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model->index(0, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.grid->currentIndex(), w.model->index(0, 5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.grid->currentIndex(), w.model->index(1, 4));
    }

    // Opening puts no editor in a cell by itself; one Escape closes the window, also from an
    // editor the user opened (whose edit is dropped).
    void mutTabEscape() {
        {
            TFMutTab w(Ctx(QString()));
            w.show();
            w.activateWindow(); // there may be no window manager to do it
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.grid->setFocus();
            QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            QVERIFY(!w.grid->indexWidget(w.grid->currentIndex()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!w.isVisible());
        }
        TFMutTab w(Ctx(QString()));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.grid->setFocus();
        w.grid->setCurrentIndex(w.model->index(1, 4));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        const double oud = w.model->regels()[1].max;
        editor->selectAll();
        QTest::keyClicks(editor, "77");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.model->regels()[1].max, oud);
        QVERIFY(meldingen->gezien.empty());
    }

    void mutTabLeeg() {
        QVERIFY(db->voerUit(QStringLiteral("DELETE FROM Ctrltab"), QVariantList{}));
        TFMutTab w(Ctx(QString()));
        QCOMPARE(w.cmbGewas->count(), 0);
        QCOMPARE(w.model->rowCount(), 0);
    }
};

QTEST_MAIN(TstAanpasVensters)
#include "tst_aanpasvensters.moc"
