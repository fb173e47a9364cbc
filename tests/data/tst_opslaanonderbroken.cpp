// A save cut off by a crash: a child process saves F3 (two rows) over and over, now and then on a
// new day so that the set is first copied to that day, and is killed at a random moment. After
// every kill the database must be sound, every set whole (six rows, one per screen) and the two
// rows of F3 must come from the same save.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include "Database.h"
#include "Meldingen.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"
#include "helper_fixture.h"

namespace {

const char* const kSchrijver = "--schrijver";

// F3's number fields of both rows: every save gives all of them the same new value.
const char* const kVeldenF3[] = {"HCO3_S3A", "NO3_S3A", "K_S3A", "Ca_S3A", "Na_S3A", "EC_S3A",
                                 "HCO3_S3O", "NO3_S3O", "K_S3O", "Ca_S3O", "Na_S3O", "Ec_S3O"};

// The child: saves until it is killed. Says "klaar" once the set is loaded.
int Schrijver(const QString& map) {
    Database db(QStringLiteral("schrijver"));
    if (!db.open(map)) {
        qWarning("%s", qPrintable(db.foutmelding()));
        return 3;
    }
    TfBereken rec;
    StilleMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    Werkset ws(db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map);
    ws.sActiefGewas = QStringLiteral("TOMAAT");
    const QDate eerste = ws.NieuwsteDatum(ws.sActiefGewas).value_or(QDate());
    QDate dag = eerste;
    ws.klok = [&dag] { return QDateTime(dag, QTime(12, 0)); };
    ws.lConfigLoaded = true;
    ws.loadHistory(true);
    // Where the previous child stopped: one more than the highest value stored.
    const auto hoogste =
        db.eersteWaarde(QStringLiteral("SELECT max(NO3) FROM History WHERE SchermNummer = 3"));
    int waarde = hoogste ? hoogste->toInt() + 1 : 1;
    std::printf("klaar\n");
    std::fflush(stdout);
    for (;; ++waarde) {
        if (waarde % 4 == 0) // a new day: this save copies the set first
            dag = dag.addDays(1);
        for (const char* v : kVeldenF3)
            f3.zetGetal(QLatin1String(v), waarde);
        if (ws.BewaarScherm(QStringLiteral("S3"), true) != Bewaard::Ja)
            return 4;
    }
}

} // namespace

class TstOpslaanOnderbroken : public QObject {
    Q_OBJECT

private slots:
    void gedoodTijdensOpslaan();
};

void TstOpslaanOnderbroken::gedoodTijdensOpslaan() {
    ProgrammaMap map;
    QVERIFY(map.metDatabase());
    QRandomGenerator toeval(20261215);
    const int kRuns = 30;
    for (int run = 0; run < kRuns; ++run) {
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSchrijver), map.pad()});
        QVERIFY2(kind.waitForStarted(), "het schrijfproces start niet");
        QVERIFY2(kind.waitForReadyRead(10000), qPrintable(kind.readAllStandardError()));
        QTest::qSleep(int(toeval.bounded(5, 120)));
        QCOMPARE(kind.state(), QProcess::Running); // still saving: it must not have stopped itself
        kind.kill();
        QVERIFY(kind.waitForFinished(5000));

        Database db(QStringLiteral("controle%1").arg(run));
        QVERIFY2(db.open(map.pad()), qPrintable(db.foutmelding()));
        QCOMPARE(db.eersteWaarde(QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        QSqlQuery q = db.createQuery();
        QVERIFY(
            q.exec(QStringLiteral("SELECT Gewas, Datum, count(*), count(DISTINCT SchermNummer) FROM History "
                                  "GROUP BY Upper(Gewas), Datum")));
        while (q.next()) {
            const QString set = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
            QVERIFY2(q.value(2).toInt() == 6 && q.value(3).toInt() == 6, qPrintable("set niet heel: " + set));
        }
        QVERIFY(q.exec(QStringLiteral(
            "SELECT a.Datum, a.NO3, a.HCO3, a.EC, o.NO3, o.HCO3, o.EC FROM History a JOIN History o "
            "ON o.Gewas = a.Gewas AND o.Datum = a.Datum AND o.SchermNummer = 3 "
            "WHERE a.Gewas = 'TOMAAT' AND a.SchermNummer = 2")));
        int sets = 0;
        while (q.next()) {
            ++sets;
            const QString set = q.value(0).toString();
            // Within a row every field comes from one save, and so do the two rows of F3.
            for (int k = 2; k <= 6; ++k)
                QVERIFY2(q.value(k).toDouble() == q.value(1).toDouble(),
                         qPrintable(
                             QStringLiteral("rijen van F3 horen niet bij elkaar in de set van %1").arg(set)));
        }
        QVERIFY(sets >= 1);
        q.finish();
        db.sluit();
    }
    // The children did save (and copy to new days) between the kills.
    Database db(QStringLiteral("eind"));
    QVERIFY(db.open(map.pad()));
    QVERIFY(db.eersteWaarde(QStringLiteral("SELECT max(NO3) FROM History WHERE SchermNummer = 3"))->toInt() >
            kRuns);
    QVERIFY(
        db.eersteWaarde(QStringLiteral("SELECT count(DISTINCT Datum) FROM History WHERE Gewas = 'TOMAAT'"))
            ->toInt() > 2);
}

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], kSchrijver) == 0) {
        QCoreApplication app(argc, argv);
        return Schrijver(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstOpslaanOnderbroken t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_opslaanonderbroken.moc"
