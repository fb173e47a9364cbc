#include "GewasLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Database.h"
#include "DatabaseKeuze.h"
#include "Hoofdletters.h"
#include "Meldingen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

GewasLock::GewasLock(TProgrammaMap map) : oMap(std::move(map)) {}

namespace {
// A name part without blanks or slashes, short enough for the server's 63 bytes.
QString Deel(QString s, int iMax) {
    s = s.trimmed();
    for (QChar& c : s)
        if (c.isSpace() || c == u'/' || c.unicode() < 32 || c.unicode() > 126)
            c = u'_';
    return s.left(iMax);
}
constexpr const char* kSindsFormaat = "yyyy-MM-dd'T'HH:mm";
} // namespace

QString SessieNaam(bool lGewasLock) {
    QString gebruiker = qEnvironmentVariable("USER");
    if (gebruiker.isEmpty())
        gebruiker = qEnvironmentVariable("USERNAME");
    QString s = (lGewasLock ? QStringLiteral("meststof-gewas ") : QStringLiteral("meststof ")) +
                Deel(QSysInfo::machineHostName(), 20) + u'/' + Deel(gebruiker, 16);
    if (lGewasLock)
        s += u' ' + QDateTime::currentDateTime().toString(QLatin1String(kSindsFormaat));
    return s;
}

std::optional<GewasHouder> ZoekGewasHouder(Database& db, const QString& cGewas) {
    const quint64 sleutel = quint64(GewasLock::GewasSleutel(cGewas));
    const auto rijen = db.leesRijen(
        QStringLiteral("SELECT l.pid, a.application_name FROM pg_locks l LEFT JOIN pg_stat_activity a ON a.pid = "
                       "l.pid WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 AND l.classid = "
                       "?::bigint::oid AND l.objid = ?::bigint::oid AND l.database = (SELECT oid FROM "
                       "pg_database WHERE datname = current_database()) LIMIT 1"),
        {qint64(sleutel >> 32), qint64(sleutel & 0xffffffffu)});
    if (!rijen || rijen->empty())
        return std::nullopt;
    GewasHouder h;
    h.pid = rijen->front().value(0).toLongLong();
    const QStringList delen = rijen->front().value(1).toString().split(u' ', Qt::SkipEmptyParts);
    if (delen.size() >= 2 && delen[0].startsWith(QLatin1String("meststof"))) {
        h.sWerkplek = delen[1].section(u'/', 0, 0);
        h.sGebruiker = delen[1].section(u'/', 1);
        if (delen.size() >= 3) {
            const QDateTime t = QDateTime::fromString(delen[2], QLatin1String(kSindsFormaat));
            if (t.isValid())
                h.sSinds = t.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
        }
    }
    return h;
}

QString GewasLock::HouderZin(const QString& sNaam) {
    if (!lockDb)
        return {};
    const auto h = ZoekGewasHouder(*lockDb, sNaam);
    if (!h || h->sWerkplek.isEmpty())
        return {};
    QString zin = QStringLiteral("\nIn gebruik op werkplek %1").arg(h->sWerkplek);
    if (!h->sGebruiker.isEmpty())
        zin += QStringLiteral(" (gebruiker %1)").arg(h->sGebruiker);
    if (!h->sSinds.isEmpty())
        zin += QStringLiteral(" sinds %1").arg(h->sSinds);
    return zin + u'.';
}

qint64 GewasLock::GewasSleutel(const QString& cGewas) {
    const QByteArray h =
        QCryptographicHash::hash(Hoofdletters(cGewas.trimmed()).toUtf8(), QCryptographicHash::Sha256);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | static_cast<unsigned char>(h[i]);
    return static_cast<qint64>(v);
}

std::optional<bool> GewasLock::neemAdvies(const QString& sNaam, QString& sFout) {
    if (!lockDb || !lockDb->isOpen()) {
        QString fout;
        const auto keuze = oMap.databaseKeuze(fout);
        if (!keuze) {
            sFout = fout;
            return std::nullopt;
        }
        static std::atomic<int> teller{0};
        lockDb = std::make_unique<Database>(QStringLiteral("ms_gewaslock_%1").arg(++teller));
        lockDb->zetZelfHerstellen(false); // a new session holds no lock: nogGeldig takes it again
        if (!lockDb->openPostgres(*keuze)) {
            sFout = lockDb->foutmelding();
            lockDb.reset();
            return std::nullopt;
        }
    }
    QSqlQuery q = lockDb->createQuery();
    q.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?)"));
    q.addBindValue(GewasSleutel(sNaam));
    if (!q.exec() || !q.next()) {
        sFout = Database::Melding(QStringLiteral("Kan het gewas %1 niet vastzetten.").arg(sNaam), q.lastError(),
                                  lockDb->bestand());
        lockDb.reset();
        return std::nullopt;
    }
    const bool lGenomen = q.value(0).toBool();
    q.finish();
    if (lGenomen) {
        // Since when: the name the holder shows to the others (a failure here costs only that).
        QSqlQuery naam = lockDb->createQuery();
        naam.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
        naam.addBindValue(SessieNaam(true));
        naam.exec();
    }
    return lGenomen;
}

bool GewasLock::nogGeldig(Meldingen& meldingen) {
    if (!lAdvies && sVerloren.isEmpty())
        return iLockFile >= 0 || sGewas.isEmpty();
    if (lAdvies && lockDb && lockDb->verbindingLeeft())
        return true;
    // The connection is gone, and with it the lock: take it again on a new one. Until that works
    // the crop counts as not held, so nothing is written for it.
    const QString sNaam = lAdvies ? sGewas : sVerloren;
    lockDb.reset();
    lAdvies = false;
    sGewas.clear();
    QString fout;
    const auto genomen = neemAdvies(sNaam, fout);
    if (genomen && *genomen) {
        lAdvies = true;
        sGewas = sNaam;
        sVerloren.clear();
        lVerliesGemeld = false;
        return true;
    }
    const bool lAlGemeld = lVerliesGemeld && sVerloren == sNaam;
    sVerloren = sNaam;
    lVerliesGemeld = true;
    if (lAlGemeld && !genomen)
        return false; // the server is still away: said once already
    meldingen.fout((genomen ? QStringLiteral("De verbinding met de database was verbroken en intussen heeft een andere "
                                             "werkplek gewas %1 in gebruik genomen. Er is niets opgeslagen; kies "
                                             "het gewas opnieuw als die werkplek klaar is.%2")
                                  .arg(sNaam, HouderZin(sNaam))
                            : QStringLiteral("De verbinding met de database is verbroken; gewas %1 kan niet worden "
                                             "vastgehouden en er wordt niets opgeslagen.\n%2")
                                  .arg(sNaam, fout))
                       .toStdString());
    return false;
}

GewasLock::~GewasLock() { geefVrij(); }

QString GewasLock::InGebruikMelding(const QString& cGewas, const QString& sBezet) {
    if (!sBezet.isEmpty())
        return sBezet.arg(cGewas);
    return QStringLiteral(
               "Gewas %1 is reeds in gebruik door een andere gebruiker. Selecteer een ander gewas.")
        .arg(cGewas);
}

bool GewasLock::EenGewasInGebruik(const QString& sProgrammaMap, const QString& sEigenGewas) {
    const QDir locks(QDir(sProgrammaMap).filePath(QStringLiteral("locks")));
    const QString eigen = sEigenGewas.trimmed().isEmpty()
                              ? QString()
                              : VeiligeBestandsnaam(sEigenGewas) + QStringLiteral(".$$$");
    for (const QFileInfo& fi : locks.entryInfoList({QStringLiteral("*.$$$")}, QDir::Files | QDir::Hidden)) {
        if (!eigen.isEmpty() && fi.fileName() == eigen)
            continue;
        const int fd = ::open(QFile::encodeName(fi.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct flock test {};
        test.l_type = F_WRLCK;
        test.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
        const bool lGetest = ::fcntl(fd, F_OFD_GETLK, &test) == 0;
#else
        const bool lGetest = ::fcntl(fd, F_GETLK, &test) == 0;
#endif
        ::close(fd);
        if (lGetest && test.l_type != F_UNLCK)
            return true;
    }
    return false;
}

QString GewasLock::VeiligeBestandsnaam(const QString& cGewas) {
    // Letters and digits stay; every other byte becomes %XX (the "%" itself too), so two crop names
    // never share a lock file and nothing can lead out of the folder or hide the file.
    const QByteArray utf8 = Hoofdletters(cGewas.trimmed()).toUtf8();
    if (utf8.isEmpty())
        return QStringLiteral("_");
    QByteArray uit = utf8.toPercentEncoding(QByteArray(), QByteArray(), '%');
    // toPercentEncoding leaves "-._~" as they are; encode them as well.
    QByteArray res;
    res.reserve(uit.size());
    for (const char c : uit) {
        if (c == '-' || c == '.' || c == '_' || c == '~')
            res += '%' + QByteArray(1, c).toHex().toUpper();
        else
            res += c;
    }
    // Keep the name well below the file-name limit; the hash keeps long names apart.
    if (res.size() > 200)
        res = res.left(100) + '~' + QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(res);
}

QString GewasLock::lockPad(const QString& cGewas) const {
    return oMap.lockBestand(VeiligeBestandsnaam(cGewas));
}

void GewasLock::geefVrij() {
    sVerloren.clear();
    lVerliesGemeld = false;
    if (lAdvies && lockDb && lockDb->isOpen()) {
        QSqlQuery q = lockDb->createQuery();
        q.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
        q.addBindValue(GewasSleutel(sGewas));
        q.exec();
    }
    lAdvies = false;
    if (iLockFile >= 0)
        ::close(iLockFile); // closing the descriptor releases its lock; the file stays
    iLockFile = -1;
    sGewas.clear();
}

bool GewasLock::IsGewasInGebruik(const QString& cGewas, Meldingen& meldingen, const QString& sBezet) {
    const QString sNaam = Hoofdletters(cGewas.trimmed());
    if (iLockFile >= 0 && VeiligeBestandsnaam(sGewas) == VeiligeBestandsnaam(sNaam))
        return false;
    if (lAdvies && sGewas == sNaam)
        return false;
    QString fout;
    const auto keuze = oMap.databaseKeuze(fout);
    if (keuze && keuze->motor == DatabaseMotor::PostgreSQL)
        return !neemServerLock(sNaam, cGewas, meldingen, sBezet);
    return !neemLockBestand(sNaam, cGewas, meldingen, sBezet);
}

bool GewasLock::neemServerLock(const QString& sNaam, const QString& cGewas, Meldingen& meldingen,
                               const QString& sBezet) {
    // Taken before the old one is let go, as with lock files: the lock held stays on refusal.
    const QString sOud = sGewas;
    const bool lOudAdvies = lAdvies;
    QString fout;
    const auto genomen = neemAdvies(sNaam, fout);
    if (!genomen) {
        meldingen.fout(fout.toStdString());
        return false;
    }
    if (!*genomen) {
        meldingen.fout((InGebruikMelding(cGewas, sBezet) + HouderZin(sNaam)).toStdString());
        return false;
    }
    if (lOudAdvies && !sOud.isEmpty() && lockDb) {
        QSqlQuery q = lockDb->createQuery();
        q.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
        q.addBindValue(GewasSleutel(sOud));
        q.exec();
    }
    if (iLockFile >= 0)
        ::close(iLockFile);
    iLockFile = -1;
    lAdvies = true;
    sGewas = sNaam;
    return true;
}

int GewasLock::openLockBestand(const QString& sPad, const QString& cGewas, Meldingen& meldingen,
                               const QString& sBezet) {
    // The folder may be shared by several accounts: every one of them must be able to make and
    // test lock files in it, whatever the umask of the first. Sticky, so no one removes another's.
    const QString sLocks = oMap.locksMap();
    if (!QDir().mkpath(sLocks)) {
        meldingen.fout(QStringLiteral("Kan de map locks niet aanmaken in %1.")
                           .arg(QDir::toNativeSeparators(oMap.pad()))
                           .toStdString());
        return -1;
    }
    ::chmod(QFile::encodeName(sLocks).constData(), 01777); // only the owner can; others find it so
    const QByteArray pad = QFile::encodeName(sPad);
    // An existing file is opened without O_CREAT: in a sticky folder the kernel may refuse O_CREAT
    // on a file of another account (fs.protected_regular), even when its mode allows the open.
    int fd = ::open(pad.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) // made by another copy just now
            fd = ::open(pad.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd >= 0) {
        // The umask must not keep the next account out; also mends a file made before this rule
        // (only its owner can, for others it fails harmlessly).
        ::fchmod(fd, 0666);
        return fd;
    }
    // A lock file another account made before the folder was shared this way: it can still be
    // tested, so a crop in use is reported as such.
    const int leesFd = ::open(pad.constData(), O_RDONLY | O_CLOEXEC);
    struct flock test {};
    test.l_type = F_WRLCK;
    test.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
    const bool lGetest = leesFd >= 0 && ::fcntl(leesFd, F_OFD_GETLK, &test) == 0;
#else
    const bool lGetest = leesFd >= 0 && ::fcntl(leesFd, F_GETLK, &test) == 0;
#endif
    if (leesFd >= 0)
        ::close(leesFd);
    if (lGetest && test.l_type != F_UNLCK) {
        meldingen.fout(InGebruikMelding(cGewas, sBezet).toStdString());
        return -1;
    }
    meldingen.fout(
        QStringLiteral("Kan het lockbestand %1 niet aanmaken.").arg(QDir::toNativeSeparators(sPad)).toStdString());
    return -1;
}

bool GewasLock::neemLockBestand(const QString& sNaam, const QString& cGewas, Meldingen& meldingen,
                                const QString& sBezet) {
    const int fd = openLockBestand(lockPad(sNaam), cGewas, meldingen, sBezet);
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
#ifdef F_OFD_SETLK
    // Locks of the open file itself: also two handles in one process exclude each other.
    const int rc = ::fcntl(fd, F_OFD_SETLK, &fl);
#else
    const int rc = ::fcntl(fd, F_SETLK, &fl);
#endif
    if (rc != 0) {
        ::close(fd);
        meldingen.fout(InGebruikMelding(cGewas, sBezet).toStdString());
        return false;
    }
    geefVrij();
    iLockFile = fd;
    sGewas = sNaam;
    return true;
}
