// Mail: the lists and attachments handed to xdg-email as separate arguments, the route chosen by
// MEST.INI's Email key, the error report, and the real process start through a stub xdg-email.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "IniBestand.h"
#include "Mail.h"
#include "Meldingen.h"

namespace {

struct Opname {
    QList<QStringList> oproepen;
    int code = 0;
    MailStarter starter() {
        return [this](const QString& p, const QStringList& a) {
            oproepen << (QStringList{p} + a);
            return code;
        };
    }
};

void Maak(const QString& pad, const QByteArray& inhoud = "x") {
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

QString Tekst(const Melding& m) {
    return QString::fromStdString(m.tekst);
}

} // namespace

class TstMail : public QObject {
    Q_OBJECT
private slots:
    void lijsten_data() {
        QTest::addColumn<QString>("lijst");
        QTest::addColumn<QStringList>("delen");
        QTest::newRow("leeg gat en einde") << " a@x.nl ; ;b@y.nl; " << QStringList{"a@x.nl", "b@y.nl"};
        QTest::newRow("leeg") << "" << QStringList{};
        QTest::newRow("alleen scheidingen") << " ; ;" << QStringList{};
    }
    void lijsten() {
        QFETCH(QString, lijst);
        QFETCH(QStringList, delen);
        QCOMPARE(SplitsMailLijst(lijst), delen);
    }

    // Each recipient and file is one argument after its option; a missing attachment is left out.
    void argumenten() {
        QTemporaryDir map;
        const QString a = map.filePath(QStringLiteral("a b.pdf")), c = map.filePath(QStringLiteral("c;.pdf"));
        Maak(a);
        Opname o;
        QCOMPARE(SendOutlookMail(" a@x.nl ; ;b@y.nl;", "c@z.nl", "", true,
                                 a + "; " + map.filePath(QStringLiteral("weg.pdf")) + ";;",
                                 "Regel 1\nRegel 2", "Schema; \"A&B\"", o.starter()),
                 0);
        QCOMPARE(o.oproepen.size(), 1);
        QCOMPARE(o.oproepen[0],
                 (QStringList{"xdg-email", "--utf8", "--to", "a@x.nl", "--to", "b@y.nl", "--cc", "c@z.nl",
                              "--subject", "Schema; \"A&B\"", "--body", "Regel 1\nRegel 2", "--attach", a}));

        Maak(c);
        o.code = 4;
        QCOMPARE(SendMapiMail("Onderwerp", "", "Kweker", "k@x.nl", "Leverancier", "l@y.nl",
                              {a, map.filePath(QStringLiteral("weg.pdf")), c}, {}, o.starter()),
                 4);
        QCOMPARE(o.oproepen[1], (QStringList{"xdg-email", "--utf8", "--to", "Leverancier <l@y.nl>",
                                             "--subject", "Onderwerp", "--attach", a, "--attach", c}));
    }

    // The Email key: missing or "0" the Outlook route, anything else the MAPI route; both pass the
    // second support address as a copy. The notice says the message waits in the mail program.
    void foutRapportage_data() {
        QTest::addColumn<QString>("email"); // "-": no key
        QTest::newRow("sleutel ontbreekt") << "-";
        QTest::newRow("0") << "0";
        QTest::newRow("1") << "1";
    }
    void foutRapportage() {
        QFETCH(QString, email);
        QTemporaryDir map;
        const QString ini = IniPad(map.path());
        QVERIFY(SchrijfIniSectieWaarde(ini, "LEVERANCIER", "SupportEmail", "hulp@leverancier.nl"));
        QVERIFY(SchrijfIniSectieWaarde(ini, "LEVERANCIER", "SupportEmailCc", "kopie@leverancier.nl"));
        if (email != QLatin1String("-"))
            QVERIFY(SchrijfIniWaarde(map.path(), "Email", email));
        GescripteMeldingen m;
        Opname o;

        // No report file: the notice, nothing sent.
        MailFoutRapportage(map.path(), "4.20", m, o.starter());
        QCOMPARE(m.gezien.size(), size_t(1));
        QCOMPARE(Tekst(m.gezien[0]), QStringLiteral("Er is geen foutrapportage gevonden."));
        QCOMPARE(m.gezien[0].icoon, MeldIcoon::Informatie);
        QVERIFY(o.oproepen.isEmpty());

        const QString elf = map.filePath(QStringLiteral("pOsdana.elf"));
        Maak(elf);
        MailFoutRapportage(map.path(), "4.20", m, o.starter());
        QStringList verwacht{"xdg-email", "--utf8", "--to", "hulp@leverancier.nl", "--cc", "kopie@leverancier.nl"};
        verwacht << "--subject"
                 << "Foutrapportage meststoffenprogramma 4.20"
                 << "--attach" << elf;
        QCOMPARE(o.oproepen.size(), 1);
        QCOMPARE(o.oproepen[0], verwacht);
        QCOMPARE(Tekst(m.gezien.back()),
                 QStringLiteral("De foutrapportage staat klaar in uw e-mailprogramma; druk daar op Verzenden."));

        // A mail program that fails: no "verstuurd", the file's place named.
        o.code = 3;
        MailFoutRapportage(map.path(), "4.20", m, o.starter());
        QCOMPARE(m.gezien.size(), size_t(3));
        QCOMPARE(m.gezien.back().icoon, MeldIcoon::Fout);
        QVERIFY(!Tekst(m.gezien.back()).contains(QLatin1String("verstuurd")));
        QVERIFY(Tekst(m.gezien.back()).contains(elf));
    }

    // The real start: a stub xdg-email on PATH records its arguments one per line and exits with
    // the status it is told; without xdg-email the result is -1.
    void echtProces_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("aanwezig");
        QTest::addColumn<int>("code");
        QTest::newRow("gelukt") << 0 << true << 0;
        QTest::newRow("mailprogramma faalt") << 4 << true << 4;
        QTest::newRow("niet geïnstalleerd") << 0 << false << -1;
    }
    void echtProces() {
        QFETCH(int, status);
        QFETCH(bool, aanwezig);
        QFETCH(int, code);
        QTemporaryDir map;
        const QString log = map.filePath(QStringLiteral("args.txt"));
        const QString bijlage = map.filePath(QStringLiteral("2026-12-15 - TOMAAT.pdf"));
        Maak(bijlage);
        if (aanwezig) {
            const QString stub = map.filePath(QStringLiteral("xdg-email"));
            Maak(stub, QStringLiteral(
                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\nexit %2\n")
                           .arg(log)
                           .arg(status)
                           .toUtf8());
            QFile::setPermissions(stub,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const QByteArray pad = qgetenv("PATH");
        qputenv("PATH", map.path().toUtf8());
        const int uit = SendOutlookMail("", "", "", true, bijlage, "", "Schema $HOME `x` meststoffen");
        qputenv("PATH", pad);
        QCOMPARE(uit, code);
        if (!aanwezig)
            return;
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"--utf8", "--subject", "Schema $HOME `x` meststoffen", "--attach", bijlage}));
    }
};

QTEST_MAIN(TstMail)
#include "tst_mail.moc"
