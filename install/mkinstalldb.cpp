// Builds the installation database from the schema and seed SQL:
//   mkinstalldb schema.sql data.sql out/Meststoffen.sqlite
// It writes a temporary file next to the output and renames it into place only when every
// statement ran, so a failed build never leaves half a database behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// Splits SQL text into statements at semicolons outside quotes and comments; comments are dropped.
QStringList splitsStatements(const QString& tekst) {
    QStringList res;
    QString huidig;
    // Quotes, comment marks and semicolons have their meaning only in Normaal. In Tekst (single
    // quotes) and Naam (double quotes) they are copied, so 'a;b' stays in one statement.
    enum { Normaal, Tekst, Naam, Regel, Blok } st = Normaal;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        // A null character at the end of the text, so the two-character tests simply fail there.
        const QChar n = i + 1 < tekst.size() ? tekst[i + 1] : QChar();
        switch (st) {
        case Normaal:
            if (c == u'-' && n == u'-') {
                st = Regel;
                ++i;
            } else if (c == u'/' && n == u'*') {
                st = Blok;
                ++i;
            } else if (c == u';') {
                // Stray semicolons and stretches holding only comments yield no statement.
                if (!huidig.trimmed().isEmpty())
                    res << huidig.trimmed();
                huidig.clear();
            } else {
                if (c == u'\'')
                    st = Tekst;
                else if (c == u'"')
                    st = Naam;
                huidig += c;
            }
            break;
        case Tekst:
        case Naam:
            huidig += c;
            if ((st == Tekst && c == u'\'') || (st == Naam && c == u'"'))
                st = Normaal; // a doubled quote simply re-enters the string at the next character
            break;
        case Regel:
            if (c == u'\n') {
                st = Normaal;
                // The line break is kept so that the words on either side of the comment stay
                // apart; the space after a block comment does the same.
                huidig += c;
            }
            break;
        case Blok:
            if (c == u'*' && n == u'/') {
                st = Normaal;
                ++i;
                huidig += u' ';
            }
            break;
        }
    }
    // The last statement may lack its semicolon.
    if (!huidig.trimmed().isEmpty())
        res << huidig.trimmed();
    return res;
}

// Runs the statements one by one, since the SQLite driver takes a single statement per exec, and
// stops at the first error. It does not roll back: the transaction belongs to bouw.
bool voerBestandUit(QSqlDatabase& db, const QString& sBestand) {
    QFile f(sBestand);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkinstalldb: kan %s niet lezen\n", qPrintable(sBestand));
        return false;
    }
    const QStringList statements = splitsStatements(QString::fromUtf8(f.readAll()));
    for (const QString& s : statements) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            std::fprintf(stderr, "mkinstalldb: %s: %s\n  in: %s\n", qPrintable(QFileInfo(sBestand).fileName()),
                         qPrintable(q.lastError().text()), qPrintable(s.left(200)));
            return false;
        }
    }
    return true;
}

// Runs all sources in one transaction on a named connection. The handle is local, so it is gone
// when main removes that connection.
bool bouw(const QString& sTemp, const QStringList& bronnen) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkinstalldb"));
    db.setDatabaseName(sTemp);
    if (!db.open()) {
        std::fprintf(stderr, "mkinstalldb: kan %s niet aanmaken: %s\n", qPrintable(sTemp),
                     qPrintable(db.lastError().text()));
        return false;
    }
    bool lOk = db.transaction();
    // Once lOk is false, the remaining files and the commit are skipped, and closing the database
    // drops the open transaction.
    for (const QString& b : bronnen)
        lOk = lOk && voerBestandUit(db, b);
    lOk = lOk && db.commit();
    if (lOk) {
        // The query lives in this block so that it is destroyed before the database is closed. A
        // sound database answers with the single row "ok".
        QSqlQuery q(db);
        lOk = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
              q.value(0).toString() == QLatin1String("ok");
        if (!lOk)
            std::fprintf(stderr, "mkinstalldb: integriteitscontrole mislukt\n");
    }
    db.close();
    return lOk;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "gebruik: mkinstalldb schema.sql [data.sql ...] uitvoer.sqlite\n");
        return 2;
    }
    const QString sUit = QFileInfo(args.last()).absoluteFilePath();
    // All arguments but the last, run in the order given, so the schema must come before the data
    // that fills it.
    const QStringList bronnen = args.mid(0, args.size() - 1);
    if (!QDir().mkpath(QFileInfo(sUit).absolutePath())) {
        std::fprintf(stderr, "mkinstalldb: kan de map van %s niet aanmaken\n", qPrintable(sUit));
        return 1;
    }
    const QString sTemp = sUit + QStringLiteral(".tmp%1").arg(QCoreApplication::applicationPid());
    // A leftover with the same process id would be opened as an existing database, and the schema
    // would run into its tables.
    QFile::remove(sTemp);
    const bool lOk = bouw(sTemp, bronnen);
    // Needed on success and on failure alike, and only after bouw has returned, because no handle
    // may still use the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("mkinstalldb"));
    if (!lOk) {
        QFile::remove(sTemp);
        return 1;
    }
    std::error_code ec;
    // Replaces an existing output file in one step, which QFile::rename refuses to do.
    std::filesystem::rename(QFile::encodeName(sTemp).toStdString(), QFile::encodeName(sUit).toStdString(), ec);
    if (ec) {
        std::fprintf(stderr, "mkinstalldb: kan %s niet vervangen: %s\n", qPrintable(sUit), ec.message().c_str());
        QFile::remove(sTemp);
        return 1;
    }
    return 0;
}
