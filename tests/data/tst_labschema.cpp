// The program's own schema step 3 on both engines: on a database that has none or part of the
// laboratory tables and columns it makes what is missing and marks the step, again it changes
// nothing, and it never lowers the counter a later step set.
#include <QtTest>

#include "Database.h"
#include "LabSchema.h"
#include "helper_fixture.h"

class TstLabSchema : public QObject {
    Q_OBJECT
private slots:
    void opOudeDatabase() {
        ProgrammaMap map;
        QVERIFY(map.metDatabase());
        Database db(QStringLiteral("tst_labschema"));
        QVERIFY2(db.open(map.pad()), qPrintable(db.foutmelding()));
        QVERIFY(HeeftLabSchema(db));
        QVERIFY(!LabSchemaNodig(db));
        // As a database of before the step: without the columns and two of the tables (one left
        // behind, as by a step that once stopped half-way on an engine without transactions).
        QVERIFY(db.voerUit(QStringLiteral("DROP INDEX OpLabImportReg")));
        for (const char* k : {"MONSTERNUMMER", "LABORATORIUM", "LABIMPORT"})
            QVERIFY2(db.voerUit(QStringLiteral("ALTER TABLE Reg DROP COLUMN %1").arg(QLatin1String(k))),
                     qPrintable(db.foutmelding()));
        QVERIFY(db.voerUit(QStringLiteral("DROP TABLE Labprofiel")));
        QVERIFY(db.voerUit(QStringLiteral("DROP TABLE Labimport")));
        QVERIFY(db.zetGebruikersversie(1));
        QVERIFY(LabSchemaNodig(db));
        QVERIFY(!HeeftLabSchema(db));

        QString fout;
        QVERIFY2(MaakLabSchema(db, &fout), qPrintable(fout));
        QVERIFY(HeeftLabSchema(db));
        QVERIFY(!LabSchemaNodig(db));
        QCOMPARE(db.gebruikersversie().value_or(-1), 3);
        // What the import writes: a numbered import row read back, a row of the register with its
        // sample number.
        QSqlQuery q = db.createQuery();
        QVERIFY(
            q.prepare(QStringLiteral("INSERT INTO Labimport (DATUM, GEWAS, OPGESLAGEN, VERVANGEN, ONGEDAAN) "
                                     "VALUES (?, 'TOMAAT', 1, 0, 0)") +
                      db.dialect().teruggeven(QStringLiteral("NUMMER"))));
        q.addBindValue(QStringLiteral("2027-01-20"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const qint64 n = Database::nieuweSleutel(q, db.motor()).toLongLong();
        QVERIFY(n > 0);
        QVERIFY(db.voerUit(
            QStringLiteral(
                "INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, MONSTERNUMMER, LABORATORIUM, LABIMPORT) "
                "VALUES ('2027-01-20', 'TOMAAT', 12.5, '24-001', 'Groeilab', ?)"),
            QVariantList{n}));
        QCOMPARE(db.eersteWaarde(QStringLiteral("SELECT MONSTERNUMMER FROM Reg WHERE LABIMPORT = ?"), {n})
                     ->toString(),
                 QStringLiteral("24-001"));
        QVERIFY(db.eersteWaarde(QStringLiteral("SELECT rowid FROM Labimport WHERE NUMMER = ?"), {n}));

        // Again: nothing to do, nothing changed; a later step's number stays.
        QVERIFY(MaakLabSchema(db, &fout));
        QVERIFY(db.zetGebruikersversie(4));
        QVERIFY(MaakLabSchema(db, &fout));
        QCOMPARE(db.gebruikersversie().value_or(-1), 4);
        QCOMPARE(
            db.eersteWaarde(QStringLiteral("SELECT count(*) FROM Reg WHERE LABIMPORT = ?"), {n})->toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstLabSchema)
#include "tst_labschema.moc"
