// The window "Meststoffen en prijzen" on a copy of the installation database: a grade edited from
// today changes today's set and not an older one; undo, refused input, opening without an edit.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <cmath>

#include "Catalogus.h"
#include "Overzicht.h"
#include "TfMeststoffen.h"
#include "TfSelectieMeststoffen.h"
#include "helper_omgeving.h"

namespace {

int Aantal(SchermOmgeving& o) {
    return o.db->eersteWaarde(QStringLiteral("SELECT count(*) FROM Producten"))->toInt();
}

// Chooses the product with that number in the table.
void Kies(TfMeststoffen& v, int nr) {
    for (int i = 0; i < v.filter->rowCount(); ++i)
        if (v.filter->index(i, 0).data().toInt() == nr) {
            v.grdProducten->setCurrentIndex(v.filter->index(i, 1));
            return;
        }
    QFAIL("product niet in de tabel");
}

void Zet(QLineEdit* e, const QString& t) {
    e->clear();
    QTest::keyClicks(e, t);
}

double Liters(SchermOmgeving& o, const QDate& datum) {
    o.laadDemoOp(datum);
    const OverzichtGegevens g = BerekenOverzicht(*o.ws);
    for (const TReceptRij& r : g.tabellen.tBakvulling)
        if (QString::fromStdString(r.Product).trimmed() == QLatin1String("Kalksalpeter vlb"))
            return std::round(r.Waarde * 10) / 10;
    return -1;
}

} // namespace

class TstMeststoffen : public QObject {
    Q_OBJECT
private slots:
    void graadVanVandaag() {
        SchermOmgeving o;
        o.kopieerDemo(kDemoDatum, kVandaag);
        QCOMPARE(Liters(o, kVandaag), 31.2);
        TfMeststoffen v(*o.ws);
        QVERIFY(v.Laad());
        QCOMPARE(v.edtDatum->date(), kVandaag);
        QCOMPARE(v.model->rowCount(), 46);
        Kies(v, 7);
        QCOMPARE(v.edtNaam->text(), QStringLiteral("Kalksalpeter vlb"));
        QVERIFY(!v.btnOpslaan->isEnabled());
        Zet(v.edtEtiket[std::size_t(EtiketVeld::CaO)], QString());
        Zet(v.edtEtiket[std::size_t(EtiketVeld::Ca)], QStringLiteral("11.7")); // a full stop becomes a comma
        QCOMPARE(v.edtEtiket[std::size_t(EtiketVeld::Ca)]->text(), QStringLiteral("11,7"));
        Zet(v.edtEtiket[std::size_t(EtiketVeld::N_NO3)], QStringLiteral("8,2"));
        Zet(v.edtDichtheid, QStringLiteral("1,47"));
        QVERIFY(v.btnOpslaan->isEnabled());
        QVERIFY(!v.grdProducten->isEnabled()); // the edit keeps its product until stored or undone
        QTest::mouseClick(v.btnOpslaan, Qt::LeftButton);
        QVERIFY2(o.teksten().isEmpty(), qPrintable(o.teksten().join(u'\n')));
        QCOMPARE(Aantal(o), 47);
        QVERIFY(v.grdProducten->isEnabled());
        Kies(v, 7);
        QCOMPARE(v.model->item(6, 10)->text(), QStringLiteral("eigen wijziging"));
        QCOMPARE(v.model->item(0, 10)->text(), QStringLiteral("installatie"));

        // Today's set doses the new grade. The old 31,248 l are 31,248 x 1,484 / 32,817 = 1,4130
        // mmol per litre of tank; at KG 40,078 / (10 x 0,117) = 34,255 and SG 1,47 that is
        // 1,4130 x 34,255 / 1,47 = 32,93 l. The older set keeps what was mixed.
        QCOMPARE(Liters(o, kVandaag), 32.9);
        QCOMPARE(Liters(o, kDemoDatum), 31.2);
    }

    // Undo puts the stored values back; refused input stores nothing and leaves the window usable;
    // opening and closing without an edit changes nothing.
    void ongedaanEnFouten() {
        SchermOmgeving o;
        o.laadDemo();
        {
            TfMeststoffen v(*o.ws);
            QVERIFY(v.Laad());
            v.reject();
        }
        QCOMPARE(Aantal(o), 46);
        QVERIFY(o.teksten().isEmpty());

        TfMeststoffen v(*o.ws);
        QVERIFY(v.Laad());
        Kies(v, 38);
        v.cmbPrijsEenheid->setCurrentIndex(2);
        Zet(v.edtPrijs, QStringLiteral("0,55"));
        QVERIFY(v.Gewijzigd());
        QTest::mouseClick(v.btnOngedaan, Qt::LeftButton);
        QVERIFY(!v.Gewijzigd());
        QCOMPARE(v.edtPrijs->text(), QString());
        QCOMPARE(v.cmbPrijsEenheid->currentIndex(), 0);

        Zet(v.edtDichtheid, QStringLiteral("3,5"));
        QVERIFY(!v.Bewaar());
        QCOMPARE(o.teksten().size(), 1);
        QVERIFY2(o.teksten().first().contains(
                     QLatin1String("Dichtheid: moet voor een vloeibaar product tussen 0,8 en 2,5")),
                 qPrintable(o.teksten().first()));
        Zet(v.edtDichtheid, QStringLiteral("1,3x"));
        QVERIFY(!v.Bewaar());
        QVERIFY(o.teksten().last().contains(QLatin1String("Dichtheid: \"1,3x\" is geen getal")));
        QCOMPARE(Aantal(o), 46);
        Zet(v.edtDichtheid, QStringLiteral("1,367"));
        v.cmbPrijsEenheid->setCurrentIndex(2);
        Zet(v.edtPrijs, QStringLiteral("0,55"));
        QVERIFY(v.Bewaar());
        QCOMPARE(Aantal(o), 47);

        // Search; a product of its own for a row with a choice.
        QTest::keyClicks(v.edtZoek, QStringLiteral("salpeterzuur"));
        QCOMPARE(v.filter->rowCount(), 4);
        Kies(v, 1);
        QVERIFY(v.btnNieuw->isEnabled());
        QVERIFY(v.NieuwProduct());
        Zet(v.edtNaam, QStringLiteral("Salpeterzuur 60% eigen"));
        Zet(v.edtEtiket[std::size_t(EtiketVeld::N_NO3)], QString());
        Zet(v.edtGehalte, QStringLiteral("60"));
        Zet(v.edtDichtheid, QStringLiteral("1,367"));
        QVERIFY(v.Bewaar());
        QCOMPARE(ToegevoegdeKeuzes(*o.db, QStringLiteral("Salpeter_Keuze")).size(), std::size_t(1));
        // The fertiliser selection offers it with the nitric acids.
        TfSelectieMeststoffen selectie(*o.ws);
        QVERIFY(selectie.Laad(false, false));
        QRadioButton* eigen = selectie.findChild<QRadioButton*>(QStringLiteral("Salpeter_Keuze_47"));
        QVERIFY(eigen);
        QCOMPARE(eigen->text(), QStringLiteral("Salpeterzuur 60% eigen"));
        v.edtZoek->clear();
        Kies(v, 7);
        QVERIFY(!v.btnNieuw->isEnabled()); // calcium nitrate has no choice of rows
    }
};

QTEST_MAIN(TstMeststoffen)
#include "tst_meststoffen.moc"
