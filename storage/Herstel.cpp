#include "Herstel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

#include "Database.h"
#include "VeiligBestand.h"

namespace {

// Only plain names: anything else in a schema is not this program's and is left out.
bool IsGewoneNaam(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString Naam(const QString& s) {
    return u'"' + s + u'"';
}

// A schema statement of the kinds a database of this program has, one statement, no more.
bool IsSchemaZin(const QString& sql, const QString& soort) {
    static const QRegularExpression tabel(QStringLiteral("^\\s*CREATE\\s+TABLE\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression view(QStringLiteral("^\\s*CREATE\\s+VIEW\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trigger(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (soort == QLatin1String("table"))
        return tabel.match(sql).hasMatch();
    if (soort == QLatin1String("index"))
        return index.match(sql).hasMatch();
    if (soort == QLatin1String("view"))
        return view.match(sql).hasMatch();
    if (soort == QLatin1String("trigger"))
        return trigger.match(sql).hasMatch();
    return false;
}

bool SchrijfNaarSchijf(const QString& pad, bool lMap = false) {
    const int fd =
        ::open(QFile::encodeName(pad).constData(), (lMap ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct SchemaRij {
    QString soort, naam, tabel, sql;
};

// One connection of this rescue; removed again when it goes out of scope.
struct Verbinding {
    QString naam;
    explicit Verbinding(const QString& sNaam) : naam(sNaam) {}
    QSqlDatabase db() const { return QSqlDatabase::database(naam, false); }
    ~Verbinding() {
        {
            QSqlDatabase d = db();
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(naam);
    }
};

class Redder {
public:
    Redder(const QSqlDatabase& bron, const QSqlDatabase& doel) : bron(bron), doel(doel) {}

    // Rows of one table, in rowid order; a stretch that cannot be read is stepped over.
    bool kopieer(const QString& tabel, HerstelTabel& t, QString& fout) {
        QStringList kolommen;
        {
            QSqlQuery k(doel);
            if (!k.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Naam(tabel)))) {
                fout = k.lastError().text();
                return false;
            }
            while (k.next())
                kolommen << Naam(k.value(1).toString());
        }
        if (kolommen.isEmpty()) {
            fout = QStringLiteral("tabel %1 zonder kolommen").arg(tabel);
            return false;
        }
        QSqlQuery invoegen(doel);
        QStringList vragen(kolommen.size() + 1, QStringLiteral("?"));
        if (!invoegen.prepare(QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (%3)")
                                  .arg(Naam(tabel), kolommen.join(u','), vragen.join(u',')))) {
            fout = invoegen.lastError().text();
            return false;
        }
        const QString lees = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
                                 .arg(kolommen.join(u','), Naam(tabel));
        qint64 vanaf = std::numeric_limits<qint64>::min(); // the next key to read, inclusive
        for (;;) {
            QSqlQuery q(bron);
            q.setForwardOnly(true);
            bool ok = q.prepare(lees);
            q.addBindValue(vanaf);
            ok = ok && q.exec();
            while (ok && q.next()) {
                const qint64 rowid = q.value(0).toLongLong();
                for (int i = 0; i <= kolommen.size(); ++i)
                    invoegen.bindValue(i, q.value(i));
                if (!invoegen.exec()) {
                    fout = invoegen.lastError().text();
                    return false;
                }
                ++t.iHersteld;
                if (rowid == std::numeric_limits<qint64>::max())
                    return true;
                vanaf = rowid + 1;
            }
            if (ok && !q.lastError().isValid())
                return true;
            t.lVolledig = false;
            q.finish();
            // Past the stretch that cannot be read: the lowest key from which reading works again.
            // The whole first row is read, as the copy reads it, so the copy gets past it.
            const auto leesbaarVanaf = [&](qint64 x) {
                QSqlQuery p(bron);
                p.setForwardOnly(true);
                p.prepare(lees + QStringLiteral(" LIMIT 1"));
                p.addBindValue(x);
                if (!p.exec())
                    return false;
                p.next();
                return !p.lastError().isValid();
            };
            // Steps doubling from the key that failed, then halving back to the first key from which
            // reading works. The keys this program writes are positive: from the lowest key the
            // steps start at 0.
            const __int128 basis = std::max<qint64>(vanaf, -1);
            __int128 stap = 1;
            qint64 mis = vanaf, raak = 0;
            for (;;) {
                const __int128 x = basis + stap;
                if (x > std::numeric_limits<qint64>::max())
                    return true; // nothing readable lies beyond
                if (leesbaarVanaf(qint64(x))) {
                    raak = qint64(x);
                    break;
                }
                mis = qint64(x);
                stap *= 2;
            }
            while (__int128(raak) - mis > 1) {
                const qint64 m = qint64(mis + (__int128(raak) - mis) / 2);
                if (leesbaarVanaf(m))
                    raak = m;
                else
                    mis = m;
            }
            vanaf = raak;
        }
    }

    // How many rows the table has, read from the table or from any of its indexes that can still be
    // read whole; -1 when none can.
    qint64 aantal(const QString& tabel, const QStringList& indexen) {
        qint64 res = -1;
        QStringList zinnen{QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(Naam(tabel))};
        for (const QString& i : indexen)
            zinnen << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(Naam(tabel), Naam(i));
        for (const QString& zin : zinnen) {
            QSqlQuery q(bron);
            if (q.exec(zin) && q.next() && !q.lastError().isValid())
                res = std::max(res, q.value(0).toLongLong());
        }
        return res;
    }

private:
    QSqlDatabase bron, doel;
};

} // namespace

QString BeschadigdBewaarPad(const QString& sBestand, const QDateTime& nu) {
    return QFileInfo(sBestand).absoluteDir().filePath(
        QStringLiteral("Meststoffen-beschadigd-%1.sqlite")
            .arg(nu.toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
}

QString HerstelVerslag::tekst() const {
    if (!lGelukt)
        return sFout;
    QString t =
        QStringLiteral("De database is hersteld: alle gegevens die nog te lezen waren staan nu in %1.\n"
                       "De beschadigde database is bewaard als %2.\n\nPer tabel:")
            .arg(QDir::toNativeSeparators(sDatabase), QDir::toNativeSeparators(sBeschadigdBewaard));
    for (const HerstelTabel& r : tabellen) {
        QString verlies;
        if (r.lVolledig || r.iVerloren == 0)
            verlies = r.lVolledig ? QStringLiteral("niets verloren")
                                  : QStringLiteral("een deel was onleesbaar, geen rij verloren");
        else if (r.iVerloren > 0)
            verlies =
                QStringLiteral("%1 %2 verloren").arg(r.iVerloren).arg(r.iVerloren == 1 ? "rij" : "rijen");
        else
            verlies =
                QStringLiteral("een onbekend aantal rijen verloren (een deel van de tabel was onleesbaar)");
        t += QStringLiteral("\n  %1: %2 %3 hersteld, %4")
                 .arg(r.naam)
                 .arg(r.iHersteld)
                 .arg(r.iHersteld == 1 ? QStringLiteral("rij") : QStringLiteral("rijen"), verlies);
    }
    return t;
}

HerstelVerslag HerstelDatabase(const QString& sBestand, const QDateTime& nu) {
    HerstelVerslag v;
    const QString pad = QFileInfo(sBestand).absoluteFilePath();
    v.sDatabase = pad;
    const QString tijdelijk = pad + QStringLiteral(".herstel.tmp");
    const auto mislukt = [&](const QString& zin, const QString& technisch = {}) {
        v.lGelukt = false;
        v.tabellen.clear();
        v.sFout = Database::MetTechniek(zin + QStringLiteral(" De beschadigde database is niet gewijzigd."),
                                        technisch);
        return v;
    };
    static std::atomic<int> teller{0};
    const int nr = ++teller;
    QList<SchemaRij> schema;
    int iGebruikersversie = 0;
    {
        Verbinding bronV(QStringLiteral("ms_herstel_bron_%1").arg(nr));
        Verbinding doelV(QStringLiteral("ms_herstel_doel_%1").arg(nr));
        {
            QSqlDatabase bron = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), bronV.naam);
            bron.setDatabaseName(pad);
            bron.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(Database::iWachttijdMs));
            if (!QFileInfo(pad).isFile() || !bron.open())
                return mislukt(QStringLiteral("De database %1 kan niet worden geopend.")
                                   .arg(QDir::toNativeSeparators(pad)),
                               bron.lastError().text());
            QSqlQuery s(bron);
            s.setForwardOnly(true);
            if (!s.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid")))
                return mislukt(
                    QStringLiteral("De inhoudsopgave van de database is onleesbaar, dus er is niets te "
                                   "herstellen. Zet een reservekopie terug."),
                    s.lastError().text());
            while (s.next())
                schema.push_back({s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                                  s.value(3).toString()});
            if (s.lastError().isValid())
                return mislukt(
                    QStringLiteral("De inhoudsopgave van de database is onleesbaar, dus er is niets te "
                                   "herstellen. Zet een reservekopie terug."),
                    s.lastError().text());
            s.finish();
            if (s.exec(QStringLiteral("PRAGMA user_version")) && s.next())
                iGebruikersversie = s.value(0).toInt();
        }
        QFile::remove(tijdelijk); // left by a rescue that was cut off
        QFile::remove(tijdelijk + QStringLiteral("-journal"));
        QSqlDatabase doel = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), doelV.naam);
        doel.setDatabaseName(tijdelijk);
        if (!doel.open())
            return mislukt(QStringLiteral("Er kan geen nieuwe database worden gemaakt in %1.")
                               .arg(QDir::toNativeSeparators(QFileInfo(pad).absolutePath())),
                           doel.lastError().text());
        QSqlDatabase bron = bronV.db();
        const auto weg = [&](const QString& zin, const QString& technisch = {}) {
            {
                QSqlQuery(doel).exec(QStringLiteral("ROLLBACK"));
                doel.close();
            }
            QFile::remove(tijdelijk);
            QFile::remove(tijdelijk + QStringLiteral("-journal"));
            return mislukt(zin, technisch);
        };
        QSqlQuery d(doel);
        if (!d.exec(QStringLiteral("BEGIN")))
            return weg(QStringLiteral("De nieuwe database kan niet worden gevuld."), d.lastError().text());
        Redder redder(bron, doel);
        for (const SchemaRij& r : schema) {
            if (r.soort != QLatin1String("table") || r.naam.startsWith(QLatin1String("sqlite_")))
                continue;
            if (!IsGewoneNaam(r.naam) || !IsSchemaZin(r.sql, r.soort)) {
                v.tabellen.push_back({r.naam, 0, -1, false});
                continue;
            }
            if (!d.exec(r.sql))
                return weg(QStringLiteral("De tabel %1 kan niet worden aangemaakt.").arg(r.naam),
                           d.lastError().text());
            QStringList indexen;
            for (const SchemaRij& i : schema)
                if (i.soort == QLatin1String("index") && i.tabel == r.naam && IsGewoneNaam(i.naam))
                    indexen << i.naam;
            HerstelTabel t{r.naam};
            QString fout;
            if (!redder.kopieer(r.naam, t, fout))
                return weg(QStringLiteral("De rijen van tabel %1 kunnen niet worden gekopieerd.").arg(r.naam),
                           fout);
            if (!t.lVolledig) {
                const qint64 n = redder.aantal(r.naam, indexen);
                t.iVerloren = n < 0 ? -1 : std::max<qint64>(0, n - t.iHersteld);
            }
            v.tabellen.push_back(t);
        }
        // Indexes, views and triggers after the rows: a trigger must not fire on the copy.
        for (const QString& soort :
             {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")})
            for (const SchemaRij& r : schema)
                if (r.soort == soort && !r.sql.isEmpty() && IsGewoneNaam(r.naam) &&
                    IsSchemaZin(r.sql, soort) && !d.exec(r.sql))
                    return weg(QStringLiteral("%1 %2 kan niet worden aangemaakt.")
                                   .arg(soort == QLatin1String("index")
                                            ? QStringLiteral("De index")
                                            : QStringLiteral("Het schema-onderdeel"),
                                        r.naam),
                               d.lastError().text());
        // The counters of AUTOINCREMENT keys, so no key is handed out twice.
        bool lVolgorde = false;
        for (const SchemaRij& r : schema)
            lVolgorde = lVolgorde || r.naam == QLatin1String("sqlite_sequence");
        if (lVolgorde) {
            QSqlQuery s(bron);
            s.setForwardOnly(true);
            if (s.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence"))) {
                QSqlQuery w(doel);
                w.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
                while (s.next()) {
                    w.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"));
                    w.addBindValue(s.value(0));
                    w.addBindValue(s.value(1));
                    w.exec();
                }
            }
        }
        if (!d.exec(QStringLiteral("PRAGMA user_version = %1").arg(iGebruikersversie)) ||
            !d.exec(QStringLiteral("COMMIT")))
            return weg(QStringLiteral("De nieuwe database kan niet worden vastgelegd."),
                       d.lastError().text());
        QStringList uitkomst;
        if (d.exec(QStringLiteral("PRAGMA integrity_check")))
            while (d.next())
                uitkomst << d.value(0).toString();
        if (uitkomst != QStringList{QStringLiteral("ok")})
            return weg(QStringLiteral("De nieuwe database is niet in orde."), uitkomst.join(u'\n'));
        d.finish();
        doel.close();
        bron.close();
    }
    if (!SchrijfNaarSchijf(tijdelijk)) {
        const QString e = SysteemFoutTekst(errno);
        QFile::remove(tijdelijk);
        return mislukt(QStringLiteral("De nieuwe database kan niet naar de schijf worden geschreven."), e);
    }
    // The damaged file keeps its journal beside it: left with the new file, it would be played into it.
    const QString bewaard = BeschadigdBewaarPad(pad, nu);
    const auto hernoem = [](const QString& van, const QString& naar) {
        return std::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
    };
    if (QFileInfo::exists(bewaard)) {
        QFile::remove(tijdelijk);
        return mislukt(QStringLiteral("Het bestand %1 bestaat al.").arg(QDir::toNativeSeparators(bewaard)));
    }
    if (!hernoem(pad, bewaard)) {
        const QString e = SysteemFoutTekst(errno);
        QFile::remove(tijdelijk);
        return mislukt(QStringLiteral("De beschadigde database kan niet opzij worden gezet."), e);
    }
    for (const char* extra : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(pad + QLatin1String(extra)))
            hernoem(pad + QLatin1String(extra), bewaard + QLatin1String(extra));
    if (!hernoem(tijdelijk, pad)) {
        const QString e = SysteemFoutTekst(errno);
        hernoem(bewaard, pad);
        QFile::remove(tijdelijk);
        return mislukt(QStringLiteral("De herstelde database kan niet op zijn plaats worden gezet."), e);
    }
    SchrijfNaarSchijf(QFileInfo(pad).absolutePath(), true);
    v.sBeschadigdBewaard = bewaard;
    v.lGelukt = true;
    return v;
}
