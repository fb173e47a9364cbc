// The comparison of two schemes names every input field with the caption its screen shows: each
// field of its table exists on its screen, and the caption stands in the field's own row.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include "TcxControls.h"
#include "TfF5.h"
#include "VergelijkVelden.h"
#include "helper_omgeving.h"

namespace {

// Brings a caption into a form that can be compared: line breaks and runs of spaces become one
// space, and colons at the end go. "EC\nwater:" becomes "EC water". Label texts and table captions
// both pass through here, so layout differences between them don't count.
QString Zonder(QString t) {
    t.replace(u'\n', u' ');
    t = t.simplified();
    while (t.endsWith(u':'))
        t.chop(1);
    return t;
}

// The texts of the labels and check boxes in the grid row of w.
QStringList RijTeksten(QWidget& scherm, QWidget* w) {
    QStringList teksten;
    for (QGridLayout* g : scherm.findChildren<QGridLayout*>()) {
        const int i = g->indexOf(w);
        // indexOf gives -1 for a grid that doesn't hold w directly, so with nested grids only the
        // field's own grid supplies texts.
        if (i < 0)
            continue;
        int rij = 0, kolom = 0, rs = 0, ks = 0;
        g->getItemPosition(i, &rij, &kolom, &rs, &ks);
        for (int j = 0; j < g->count(); ++j) {
            int r = 0, k = 0, a = 0, b = 0;
            g->getItemPosition(j, &r, &k, &a, &b);
            if (r != rij)
                continue;
            // widget() is null for a spacer or a nested layout; qobject_cast then gives null too
            // and the item is skipped. The loop also visits w itself, so a check box contributes
            // its own text.
            QWidget* x = g->itemAt(j)->widget();
            if (auto* l = qobject_cast<QLabel*>(x))
                teksten << Zonder(l->text());
            else if (auto* c = qobject_cast<QCheckBox*>(x))
                teksten << Zonder(c->text());
        }
    }
    return teksten;
}

} // namespace

class TstVergelijkVelden : public QObject {
    Q_OBJECT
private slots:
    void captionsAlsOpHetScherm() {
        SchermOmgeving o;
        // The empty first place lets the screen number serve as index: 1 gives F1, 5 gives F5.
        // Entries for kSchermInstellingen have no place here and must be skipped before the array
        // is indexed.
        QWidget* schermen[6] = {nullptr, o.s->F1, o.s->F2, o.s->F3, o.s->F4, o.s->F5};
        QStringList fouten;
        int aantal = 0;
        for (const VergelijkVeld& v : VergelijkVelden()) {
            if (v.scherm == kSchermInstellingen)
                continue;
            ++aantal;
            QWidget& s = *schermen[v.scherm];
            QWidget* w = s.findChild<TcxCurrencyEdit*>(v.naam);
            if (!w)
                w = s.findChild<QTextEdit*>(v.naam);
            // This entry's name is not the object name of its control, so the check box is looked
            // up by its own name.
            if (!w && v.naam == QLatin1String("VOORREGELING_KEUZE"))
                w = s.findChild<QCheckBox*>(QStringLiteral("cxchkbxVoorregeling"));
            if (!w) {
                // Mismatches are collected rather than failing at once, so that one run reports
                // all of them.
                fouten << QStringLiteral("F%1: %2 ontbreekt").arg(v.scherm).arg(v.naam);
                continue;
            }
            const QStringList rij = RijTeksten(s, w);
            bool gevonden = false;
            // The caption may be part of a longer text, and one matching text in the row is
            // enough.
            for (const QString& t : rij)
                gevonden = gevonden || t.contains(Zonder(v.veld));
            if (!gevonden)
                fouten << QStringLiteral("F%1: %2 \"%3\" niet in [%4]")
                              .arg(v.scherm)
                              .arg(v.naam, v.veld, rij.join(QStringLiteral(" | ")));
        }
        // Without this lower limit an empty or heavily shortened table would pass, as there would
        // be no mismatches to report.
        QVERIFY(aantal > 90);
        QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u'\n')));
    }
};

QTEST_MAIN(TstVergelijkVelden)
#include "tst_vergelijkvelden.moc"
