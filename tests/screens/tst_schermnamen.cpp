// Every control name the working set reads from or writes to an input screen exists on that screen,
// and every row of the shared table of stored controls is on its screen with its caption. A name
// spelled differently in the data layer and on the screen would silently load and store zeros; a
// caption that differs would make a report name a field the user cannot find.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>
#include <map>
#include <set>

#include "SchermVelden.h"
#include "TcxControls.h"
#include "TfF5.h"
#include "helper_omgeving.h"

namespace {

// Passes every call on to a real screen and notes which names were asked for, by kind.
class Opname : public SchermWaarden {
public:
    explicit Opname(SchermWaarden& doel) : d(doel) {}
    double getal(const QString& n) const override { noteer("getal", n); return d.getal(n); }
    void zetGetal(const QString& n, double w) override { noteer("getal", n); d.zetGetal(n, w); }
    QString tekst(const QString& n) const override { noteer("tekst", n); return d.tekst(n); }
    void zetTekst(const QString& n, const QString& w) override { noteer("tekst", n); d.zetTekst(n, w); }
    int keuze(const QString& n) const override { noteer("keuze", n); return d.keuze(n); }
    void zetKeuze(const QString& n, int w) override { noteer("keuze", n); d.zetKeuze(n, w); }
    bool aangevinkt(const QString& n) const override { noteer("vinkje", n); return d.aangevinkt(n); }
    void zetAangevinkt(const QString& n, bool w) override { noteer("vinkje", n); d.zetAangevinkt(n, w); }

    mutable std::set<std::pair<QString, QString>> namen; // (kind, name)

private:
    void noteer(const char* soort, const QString& n) const { namen.insert({QString::fromLatin1(soort), n}); }
    SchermWaarden& d;
};

// A control of that kind with that name exists on the screen (or, for a choice, the screen keeps
// it as a field of its own, as F5 does with its integer fields).
bool Bestaat(const TfInvoerScherm& s, const QString& soort, const QString& naam) {
    if (soort == QLatin1String("getal"))
        return s.findChild<TcxCurrencyEdit*>(naam) != nullptr;
    if (soort == QLatin1String("tekst"))
        return s.findChild<TcxCurrencyEdit*>(naam) || s.findChild<QLineEdit*>(naam) ||
               s.findChild<QTextEdit*>(naam);
    if (soort == QLatin1String("vinkje"))
        return s.findChild<QCheckBox*>(naam) != nullptr;
    if (s.findChild<TcxRadioGroup*>(naam))
        return true;
    // An integer field has no widget: writing a value that differs from the current one and
    // reading it back tells whether the screen keeps it.
    auto& w = const_cast<TfInvoerScherm&>(s);
    const int oud = w.keuze(naam);
    w.zetKeuze(naam, oud + 7);
    const bool bewaard = w.keuze(naam) == oud + 7;
    w.zetKeuze(naam, oud);
    return bewaard;
}

} // namespace

class TstSchermNamen : public QObject {
    Q_OBJECT
private slots:
    void elkeNaamBestaat() {
        SchermOmgeving o;
        Opname f1(*o.s->F1), f2(*o.s->F2), f3(*o.s->F3), f4(*o.s->F4), f5(*o.s->F5);
        Werkset ws(*o.db, o.rec, o.meldingen, WerksetSchermen{f1, f2, f3, f4, f5, o.f6}, o.map.path());
        ws.klok = [] { return QDateTime(kVandaag, QTime(10, 30)); };
        ws.lConfigLoaded = true;
        ws.sActiefGewas = QStringLiteral("TOMAAT");
        ws.loadHistory(true); // loads every screen and transfers every row
        for (const char* regel : {"S1", "S2", "S3", "S4", "S5"})
            QVERIFY(ws.RegelVar(QString::fromLatin1(regel), false));

        const std::map<const Opname*, const TfInvoerScherm*> paren{
            {&f1, o.s->F1}, {&f2, o.s->F2}, {&f3, o.s->F3}, {&f4, o.s->F4}, {&f5, o.s->F5}};
        QStringList onbekend;
        int aantal = 0;
        for (const auto& [opname, scherm] : paren) {
            QVERIFY2(opname->namen.size() > 5, qPrintable(scherm->objectName()));
            for (const auto& [soort, naam] : opname->namen) {
                ++aantal;
                if (!Bestaat(*scherm, soort, naam))
                    onbekend << QStringLiteral("%1: %2 %3").arg(scherm->objectName(), soort, naam);
            }
        }
        QVERIFY(aantal > 100);
        QVERIFY2(onbekend.isEmpty(), qPrintable(onbekend.join(QStringLiteral("; "))));
    }

    // Each table's rows exist on their screen, with a label that shows the caption (labels may add
    // a unit or a line break), and no control is in two tables.
    void tabelOpHetScherm() {
        SchermOmgeving o;
        const std::pair<std::span<const SchermVeld>, const TfInvoerScherm*> tabellen[] = {
            {schermvelden::F1(), o.s->F1},    {schermvelden::F1KopieF2(), o.s->F2},
            {schermvelden::F2(), o.s->F2},    {schermvelden::F3Bron(), o.s->F3},
            {schermvelden::F3Opp(), o.s->F3}, {schermvelden::F4(), o.s->F4},
            {schermvelden::F5(), o.s->F5}};
        QSet<QString> gezien;
        QStringList fout;
        for (const auto& [tabel, scherm] : tabellen) {
            QStringList labels;
            for (const QLabel* l : scherm->findChildren<QLabel*>())
                labels << l->text();
            for (const QCheckBox* c : scherm->findChildren<QCheckBox*>())
                labels << c->text();
            for (const SchermVeld& v : tabel) {
                const QString naam = QLatin1String(v.control);
                if (gezien.contains(naam))
                    fout << naam + QStringLiteral(" staat twee keer in de tabel");
                gezien.insert(naam);
                if (!QLatin1String(v.kolom).size())
                    fout << naam + QStringLiteral(" heeft geen kolom");
                const bool bestaat = naam == QLatin1String(veldnaam::VOORREGELING_KEUZE)
                                         ? Bestaat(*scherm, QStringLiteral("keuze"), naam)
                                         : scherm->findChild<QWidget*>(naam) != nullptr;
                if (!bestaat)
                    fout << naam + QStringLiteral(" ontbreekt op ") + scherm->objectName();
                const QString bijschrift = QString::fromUtf8(v.bijschrift);
                if (tabel.data() != schermvelden::F1KopieF2().data() &&
                    !std::any_of(labels.begin(), labels.end(),
                                 [&](const QString& l) { return l.contains(bijschrift); }))
                    fout << naam + QStringLiteral(": geen label \"") + bijschrift + QStringLiteral("\"");
            }
        }
        QVERIFY(gezien.size() > 120);
        QVERIFY2(fout.isEmpty(), qPrintable(fout.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstSchermNamen)
#include "tst_schermnamen.moc"
