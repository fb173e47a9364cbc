// The window "Vrij recept" on the demonstration crop: it opens with the products of the standard
// recipe and delivers within the tolerances, takes potassium sulphate in place of potash lye and
// prints that as an A4 report, refuses a cell that is no number with one message and keeps the
// last good value, holds a maximum, says why there is no recipe without products, and stores
// nothing.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "Overzicht.h"
#include "Rapport.h"
#include "TfVrijRecept.h"
#include "helper_demo.h"

namespace {

std::unique_ptr<TfVrijRecept> Open(DemoOmgeving& env) {
    const OverzichtGegevens o = BerekenOverzicht(*env.ws);
    auto v =
        std::make_unique<TfVrijRecept>(env.ws->record(), env.ws->inst, BeschikbareProducten(env.ws->sg()),
                                       o.regels, VrijeKeuze{}, o.gewas, o.datum);
    v->setPrintAanvraag([](const RapportBouwer&, const QString&) {});
    return v;
}

int Rij(const TfVrijRecept& v, int nummer) {
    for (int i = 0; i < v.grdProducten->rowCount(); ++i)
        if (v.grdProducten->item(i, 1)->text().toInt() == nummer)
            return i;
    return -1;
}

double Totaal(const TfVrijRecept& v, int nummer) {
    double som = 0;
    for (const VrijeRegel& r : v.uitkomst().antwoord.regels)
        if (r.nummer == nummer)
            som += r.per100m3;
    return som;
}

} // namespace

class TstVrijReceptVenster : public QObject {
    Q_OBJECT

private slots:
    void standaardEnWissel() {
        DemoOmgeving env;
        const QByteArray hash = env.hash();
        auto v = Open(env);
        QVERIFY(v->weergave().geldig);
        QVERIFY2(v->weergave().moetGehaald, qPrintable(v->weergave().oordeel));
        QVERIFY(v->grdRecept->rowCount() > 5);
        QVERIFY(v->grdStandaard->rowCount() > 5);
        QVERIFY(v->memControle->toPlainText().contains(QStringLiteral("Controle recept")));
        QCOMPARE(v->grdProducten->item(Rij(*v, 12), 0)->checkState(), Qt::Checked);
        QVERIFY(Totaal(*v, 12) > 0);

        // Potassium sulphate for potash lye: in tank B, and the potash lye gone.
        v->KiesProduct(12, false);
        v->KiesProduct(16, true);
        QVERIFY(v->weergave().geldig);
        QCOMPARE(Totaal(*v, 12), 0.0);
        QVERIFY(Totaal(*v, 16) > 0);
        bool inB = false;
        for (const VrijReceptWeergave::ReceptRij& r : v->weergave().recept)
            inB = inB || (r.product == QLatin1String("Kaliumsulfaat vast") && r.bak == QLatin1String("B"));
        QVERIFY(inB);
        QVERIFY(v->btnPrinten->isEnabled());
        const RapportDocument doc = v->Rapport();
        QVERIFY(!doc.paginas.empty());
        QString tekst;
        for (const RapportPagina& p : doc.paginas)
            for (const RapportItem& i : p.items)
                tekst += i.tekst + u'\n';
        QVERIFY(tekst.contains(QStringLiteral("Kaliumsulfaat vast")));
        QVERIFY(tekst.contains(QStringLiteral("Standaardrecept van dezelfde set")));
        QVERIFY(tekst.contains(QStringLiteral("Kaliloog"))); // in the standard recipe beside it
        QByteArray pdf;
        QVERIFY(RapportAlsPdf(doc, pdf));
        QVERIFY(pdf.startsWith("%PDF"));
        if (qEnvironmentVariableIsSet("MESTSTOF_SCHERMAFDRUK")) {
            v->show();
            v->grab().save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                           QStringLiteral("/vrij-recept.png"));
            RapportPaginaAlsAfbeelding(doc, 0).save(qEnvironmentVariable("MESTSTOF_SCHERMAFDRUK") +
                                                    QStringLiteral("/vrij-recept-afdruk.png"));
        }
        QCOMPARE(env.hash(), hash);
    }

    void invoer() {
        DemoOmgeving env;
        auto v = Open(env);
        const int r = Rij(*v, 7);
        QVERIFY(r >= 0);
        // Not a number: one message, the cell back as it was, nothing limited.
        v->grdProducten->item(r, 4)->setText(QStringLiteral("veel"));
        QVERIFY(v->lblMelding->text().contains(QStringLiteral("geen getal")));
        QCOMPARE(v->grdProducten->item(r, 4)->text(), QString());
        QVERIFY(v->keuze().grenzen.empty());
        // A maximum below what calcium asks: held, and the reason names it.
        const double zonder = Totaal(*v, 7);
        v->grdProducten->item(r, 4)->setText(QStringLiteral("20,5"));
        QVERIFY(v->lblMelding->text().isEmpty());
        QVERIFY(zonder > 20.5);
        QVERIFY(std::fabs(Totaal(*v, 7) - 20.5) < 1e-6);
        QVERIFY(v->weergave().redenen.join(u' ').contains(QStringLiteral("maximale dosis")));
        // A tolerance that is no number is refused the same way.
        v->grdElementen->item(0, 2)->setText(QStringLiteral("-3"));
        QVERIFY(v->lblMelding->text().contains(QStringLiteral("tolerantie")));
        QCOMPARE(v->grdElementen->item(0, 2)->text(), QStringLiteral("1"));
        // A priority change recomputes: with calcium "mag" the maximum no longer fails a "moet".
        v->ZetPrioriteit(Index(ControleElement::Ca), Prioriteit::Mag);
        QCOMPARE(v->keuze().prioriteit[Index(ControleElement::Ca)], Prioriteit::Mag);
        QVERIFY(v->weergave().moetGehaald);

        // No products: said, no recipe, nothing to print.
        for (int i = 0; i < v->grdProducten->rowCount(); ++i)
            v->grdProducten->item(i, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(!v->weergave().geldig);
        QVERIFY(v->lblOordeel->text().contains(QStringLiteral("Kies ten minste één product")));
        QCOMPARE(v->grdRecept->rowCount(), 0);
        QVERIFY(!v->btnPrinten->isEnabled());
    }
};

QTEST_MAIN(TstVrijReceptVenster)
#include "tst_vrijrecept.moc"
