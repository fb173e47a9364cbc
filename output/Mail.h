#pragma once
// Mail through the workstation's mail program. The program speaks no mail protocol: it hands the
// message to `xdg-email` (xdg-utils), started directly with an argument list, never through a
// shell, which opens the user's mail program with the message ready. The `Email` setting in
// MEST.INI chooses the route ("0" or missing: SendOutlookMail, anything else: SendMapiMail); both
// routes are kept apart so a platform route can take the place of either.
//
// Result codes of both routes:
//   0   the message was handed to the mail program;
//   -1  `xdg-email` could not be started (not installed);
//   n   `xdg-email` ended with exit status n (1 wrong call, 2 an attachment is missing,
//       3 no mail program found, 4 the mail program failed).
#include <QString>
#include <QStringList>
#include <functional>

class Meldingen;

// Runs a program with arguments and returns the result code above. The default starts it with
// QProcess and waits a few seconds for it to end; a mail program that keeps running in the
// foreground has taken the message and is left running. Tests pass one that records the call.
using MailStarter = std::function<int(const QString& programma, const QStringList& argumenten)>;
int StartMailProgramma(const QString& programma, const QStringList& argumenten);

// The parts of a ";"-separated list, trimmed, empty parts dropped.
QStringList SplitsMailLijst(const QString& lijst);

// Message with optional sender and recipient (a ";"-separated recipient address gives several)
// and optional copy recipients (";"-separated). xdg-email has no sender: the mail program uses the
// user's own account, so the sender is not passed on. Every file that exists is attached.
int SendMapiMail(const QString& subject, const QString& body, const QString& senderName,
                 const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                 const QStringList& files, const QString& ccAddress = {}, const MailStarter& start = {});

// The three address lists are ";"-separated; the attachments are paths, one per entry, never split
// (a folder name may hold ";"); those naming no existing file are skipped. The mail program always
// shows the message (it cannot send unattended); `show` is kept for the callers.
int SendOutlookMail(const QString& to, const QString& cc, const QString& bcc, bool show,
                    const QStringList& attachments, const QString& body, const QString& subject,
                    const MailStarter& start = {});

// True when MEST.INI's `Email` chooses the MAPI route.
bool MailViaMapi(const QString& sProgrammaMap);

// "Email overzicht": the exported file, subject "Schema meststoffenprogramma", no body, no
// recipients, shown to the user. When the mail program cannot take it, a message says so and
// where the file is. True when handed over.
bool MailOverzicht(const QString& bestand, const QString& sProgrammaMap, Meldingen& meldingen,
                   const MailStarter& start = {});

// "Mail fout rapportage": mails pOsdana.elf from the program folder to the supplier's support
// addresses (MEST.INI section LEVERANCIER: SupportEmail as To, SupportEmailCc as Cc on both
// routes). The mail program only opens the message; the notice says so, never "verstuurd".
void MailFoutRapportage(const QString& sProgrammaMap, const QString& cVersieString, Meldingen& meldingen,
                        const MailStarter& start = {});

// Opens a file with the desktop's program for its type (xdg-open, through start or
// StartMailProgramma): true only when the opener ended without an error, or still runs after a
// few seconds (it shows the file). A missing opener or one that fails is false.
bool OpenMetBureaublad(const QString& bestand, const MailStarter& start = {});
