#include "Mail.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "IniBestand.h"
#include "Meldingen.h"
#include "RapportKop.h"
#include "TProgrammaMap.h"

namespace {

const QString cXdgEmail = QStringLiteral("xdg-email");

// An existing plain file, as an absolute path (so it never reads as an option).
QStringList BestaandeBestanden(const QStringList& bestanden) {
    QStringList uit;
    for (const QString& b : bestanden) {
        const QFileInfo fi(b.trimmed());
        if (!b.trimmed().isEmpty() && fi.isFile())
            uit << fi.absoluteFilePath();
    }
    return uit;
}

QString Adres(const QString& naam, const QString& adres) {
    const QString n = naam.trimmed();
    return n.isEmpty() || n == adres ? adres : QStringLiteral("%1 <%2>").arg(n, adres);
}

int Verstuur(const QStringList& aan, const QStringList& cc, const QStringList& bcc, const QString& subject,
             const QString& body, const QStringList& bijlagen, const MailStarter& start) {
    // Every value follows its option, so none is read as an option or a mailto: address of its
    // own; xdg-email encodes them into the mail program's syntax.
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& a : aan)
        args << QStringLiteral("--to") << a;
    for (const QString& a : cc)
        args << QStringLiteral("--cc") << a;
    for (const QString& a : bcc)
        args << QStringLiteral("--bcc") << a;
    // xdg-email refuses an empty value, so an empty subject or body is left out.
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString& b : bijlagen)
        args << QStringLiteral("--attach") << b;
    return start ? start(cXdgEmail, args) : StartMailProgramma(cXdgEmail, args);
}

QString Waarom(int code) {
    if (code == -1)
        return QStringLiteral("Het programma xdg-email is niet gevonden (pakket xdg-utils).");
    if (code == 3)
        return QStringLiteral("Er is geen e-mailprogramma ingesteld.");
    return QStringLiteral("Het e-mailprogramma meldde een fout (xdg-email, code %1).").arg(code);
}

} // namespace

int StartMailProgramma(const QString& programma, const QStringList& argumenten) {
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(programma, argumenten);
    if (!p->waitForStarted(10000)) {
        delete p;
        return -1;
    }
    // xdg-email ends at once for most desktops; some mail programs keep it in the foreground
    // while their compose window is open. That one has the message: leave it running (not owned
    // by any object, so the program's exit does not end it) and let it clean up after itself.
    if (!p->waitForFinished(5000)) {
        QObject::connect(p, &QProcess::readyRead, p, [p] { p->readAll(); });
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return 0;
    }
    const int code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : 4;
    delete p;
    return code;
}

bool OpenMetBureaublad(const QString& bestand, const MailStarter& start) {
    const QStringList args{bestand};
    return (start ? start(QStringLiteral("xdg-open"), args)
                  : StartMailProgramma(QStringLiteral("xdg-open"), args)) == 0;
}

QStringList SplitsMailLijst(const QString& lijst) {
    QStringList uit;
    for (const QString& deel : lijst.split(QLatin1Char(';'))) {
        const QString d = deel.trimmed();
        if (!d.isEmpty())
            uit << d;
    }
    return uit;
}

int SendMapiMail(const QString& subject, const QString& body, const QString& senderName,
                 const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                 const QStringList& files, const QString& ccAddress, const MailStarter& start) {
    Q_UNUSED(senderName);
    Q_UNUSED(senderAddress);
    QStringList aan;
    const QStringList adressen = SplitsMailLijst(recipientAddress);
    for (const QString& a : adressen)
        aan << (adressen.size() == 1 ? Adres(recipientName, a) : a);
    return Verstuur(aan, SplitsMailLijst(ccAddress), {}, subject, body, BestaandeBestanden(files), start);
}

int SendOutlookMail(const QString& to, const QString& cc, const QString& bcc, bool show,
                    const QStringList& attachments, const QString& body, const QString& subject,
                    const MailStarter& start) {
    Q_UNUSED(show);
    return Verstuur(SplitsMailLijst(to), SplitsMailLijst(cc), SplitsMailLijst(bcc), subject, body,
                    BestaandeBestanden(attachments), start);
}

bool MailViaMapi(const QString& sProgrammaMap) {
    return LeesIniWaarde(sProgrammaMap, QStringLiteral("Email"), QStringLiteral("0")).trimmed() !=
           QLatin1String("0");
}

bool MailOverzicht(const QString& bestand, const QString& sProgrammaMap, Meldingen& meldingen,
                   const MailStarter& start) {
    const QString subject = QStringLiteral("Schema meststoffenprogramma");
    const int code =
        MailViaMapi(sProgrammaMap)
            ? SendMapiMail(subject, QString(), QString(), QString(), QString(), QString(), {bestand}, {}, start)
            : SendOutlookMail(QString(), QString(), QString(), true, {bestand}, QString(), subject, start);
    if (code == 0)
        return true;
    meldingen.fout(QStringLiteral("Het overzicht kon niet aan het e-mailprogramma worden gegeven.\n%1\n\n"
                                  "Het bestand staat klaar in:\n%2\nU kunt het zelf als bijlage meesturen.")
                       .arg(Waarom(code), QDir::toNativeSeparators(bestand))
                       .toStdString());
    return false;
}

void MailFoutRapportage(const QString& sProgrammaMap, const QString& cVersieString, Meldingen& meldingen,
                        const MailStarter& start) {
    const QString bestand = TProgrammaMap(sProgrammaMap).foutrapportBestand();
    if (!QFileInfo(bestand).isFile()) {
        meldingen.informatie("Er is geen foutrapportage gevonden.");
        return;
    }
    const QString subject = QStringLiteral("Foutrapportage meststoffenprogramma ") + cVersieString;
    const LeverancierInstellingen l = LeesLeverancierInstellingen(sProgrammaMap);
    const int code = MailViaMapi(sProgrammaMap)
                         ? SendMapiMail(subject, QString(), QString(), QString(), QString(), l.supportEmail,
                                        {bestand}, l.supportEmailCc, start)
                                                : SendOutlookMail(l.supportEmail, l.supportEmailCc, QString(),
                                                                  false, {bestand}, QString(), subject, start);
    if (code != 0) {
        // Never "verstuurd" for a report that did not leave: say so, and where the file is.
        meldingen.fout(
            QStringLiteral("De foutrapportage kon niet aan het e-mailprogramma worden gegeven.\n%1\n\n"
                           "Het bestand staat in:\n%2")
                .arg(Waarom(code), QDir::toNativeSeparators(bestand))
                .toStdString());
        return;
    }
    // xdg-email only opens the message in the mail program; nothing leaves until the user sends it.
    meldingen.informatie("De foutrapportage staat klaar in uw e-mailprogramma; druk daar op Verzenden.");
}
