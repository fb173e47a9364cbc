// The one comparison of a stored value with one to be written, and the reading of DATE columns.
#include <QtTest>

#include "OpgeslagenWaarde.h"

class TestOpgeslagenWaarde : public QObject {
    Q_OBJECT
private slots:
    void vergelijk_data() {
        QTest::addColumn<QVariant>("opgeslagen");
        QTest::addColumn<QVariant>("nieuw");
        QTest::addColumn<bool>("hoofdlettersGelijk");
        QTest::addColumn<bool>("gelijk");
        const QVariant null;
        QTest::newRow("NULL en NULL") << null << null << false << true;
        // A NULL is no value: 0 or an empty text written over it is a change.
        QTest::newRow("NULL en 0") << null << QVariant(0) << false << false;
        QTest::newRow("0 en NULL") << QVariant(0) << null << false << false;
        QTest::newRow("NULL en lege tekst") << null << QVariant(QString()) << false << false;
        QTest::newRow("geheel en reëel") << QVariant(qlonglong(2)) << QVariant(2.0) << false << true;
        QTest::newRow("getal als tekst") << QVariant(QStringLiteral("2.5")) << QVariant(2.5) << false << true;
        QTest::newRow("ander getal") << QVariant(2.5) << QVariant(2.25) << false << false;
        QTest::newRow("tekst") << QVariant(QStringLiteral("Tomaat")) << QVariant(QStringLiteral("Tomaat")) << false
                               << true;
        QTest::newRow("tekst, hoofdletters") << QVariant(QStringLiteral("tomaat"))
                                             << QVariant(QStringLiteral("TOMAAT")) << false << false;
        QTest::newRow("tekst, hoofdletters gelijk") << QVariant(QStringLiteral("tomaat"))
                                                    << QVariant(QStringLiteral("TOMAAT")) << true << true;
        QTest::newRow("tekst tegen getal") << QVariant(QStringLiteral("abc")) << QVariant(0) << false << false;
    }
    void vergelijk() {
        QFETCH(QVariant, opgeslagen);
        QFETCH(QVariant, nieuw);
        QFETCH(bool, hoofdlettersGelijk);
        QFETCH(bool, gelijk);
        QCOMPARE(ZelfdeOpgeslagenWaarde(opgeslagen, nieuw,
                                        hoofdlettersGelijk ? Qt::CaseInsensitive : Qt::CaseSensitive),
                 gelijk);
    }
    void datum_data() {
        QTest::addColumn<QVariant>("waarde");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("ISO-tekst") << QVariant(QStringLiteral("2026-12-15")) << QDate(2026, 12, 15);
        QTest::newRow("met tijd") << QVariant(QStringLiteral("2026-12-15 10:30:00")) << QDate(2026, 12, 15);
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(23, 59))) << QDate(2026, 1, 2);
        QTest::newRow("NULL") << QVariant() << QDate();
        QTest::newRow("onzin") << QVariant(QStringLiteral("gisteren")) << QDate();
    }
    void datum() {
        QFETCH(QVariant, waarde);
        QFETCH(QDate, datum);
        QCOMPARE(AlsDatum(waarde), datum);
    }
};

QTEST_GUILESS_MAIN(TestOpgeslagenWaarde)
#include "tst_opgeslagenwaarde.moc"
