#include "RapportExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "RapportRtf.h"
#include "TProgrammaMap.h"

namespace {


QString Pad(const QString& bestand) {
    return QDir::toNativeSeparators(bestand);
}

} // namespace

QString ExportMap() {
    // A folder of this user alone: one name shared by all accounts belongs to whoever made it
    // first, and every other account would be refused export and mail for good.
    const QString naam = QStringLiteral("RuziravovidEdedovudu");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QString map = QFile::decodeName(runtime);
        struct stat st {};
        // Only the runtime folder the session gave this user (its own, closed to others).
        if (::stat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0)
            return QDir(map).filePath(naam) + QLatin1Char('/');
    }
    return QDir::tempPath() + QLatin1Char('/') + naam + QLatin1Char('-') + QString::number(::geteuid()) +
           QLatin1Char('/');
}

bool MaakExportMap(const QString& map, QString* fout) {
    auto mislukt = [&](const QString& waarom) {
        if (fout)
            *fout =
                QStringLiteral("De exportmap \"%1\" kan niet worden gebruikt.\n%2\nEr is niets geëxporteerd.")
                    .arg(Pad(map), waarom);
        return false;
    };
    QString schoon = QDir::cleanPath(map);
    const QByteArray pad = QFile::encodeName(schoon);
    struct stat st {};
    if (::lstat(pad.constData(), &st) != 0) {
        if (errno != ENOENT)
            return mislukt(QString::fromLocal8Bit(std::strerror(errno)));
        const QString ouder = QFileInfo(schoon).path();
        if (!QDir().mkpath(ouder))
            return mislukt(QStringLiteral("De map \"%1\" kan niet worden gemaakt.").arg(Pad(ouder)));
        // Made closed from the start; a folder someone made in between is caught below.
        if (::mkdir(pad.constData(), 0700) != 0 && errno != EEXIST)
            return mislukt(QStringLiteral("De map kan niet worden gemaakt: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (::lstat(pad.constData(), &st) != 0)
            return mislukt(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISLNK(st.st_mode))
        return mislukt(QStringLiteral("Het is een koppeling naar een andere plaats, geen gewone map."));
    if (!S_ISDIR(st.st_mode))
        return mislukt(QStringLiteral("Er staat een bestand met die naam, geen map."));
    if (st.st_uid != ::geteuid())
        return mislukt(QStringLiteral("De map is van een andere gebruiker."));
    if ((st.st_mode & 07777) != 0700)
        return mislukt(
            QStringLiteral("Anderen kunnen in de map lezen of schrijven (rechten %1 in plaats van 700).")
                .arg(st.st_mode & 07777, 3, 8, QLatin1Char('0')));
    return true;
}

void LeegExportMap(const QString& map) {
    static const QRegularExpression eigen(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} - .*\\.pdf|\\d{4}-\\d{2}-\\d{2} \\d{6}\\.rtf)$"));
    const QDir dir(map);
    const QFileInfoList lijst =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : lijst) {
        if (fi.isSymLink() || !fi.isFile() || !eigen.match(fi.fileName()).hasMatch())
            continue;
        QFile::remove(fi.absoluteFilePath()); // one that stays is dealt with when its name is needed
    }
}

QString ExportGewasNaam(const QString& sGewas) {
    QString uit;
    uit.reserve(sGewas.size());
    for (QChar c : sGewas) {
        const char16_t u = c.unicode();
        const bool goed = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          u == u' ' || u == u'-' || u == u'_';
        uit += goed ? c : QChar(u'_');
    }
    return uit;
}

QString ExportBestandsNaam(const QDateTime& nu, const QString& sGewas, bool lRtf) {
    if (lRtf)
        return nu.toString(QStringLiteral("yyyy-MM-dd hhmmss")) + QStringLiteral(".rtf");
    return nu.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" - ") + ExportGewasNaam(sGewas) +
           QStringLiteral(".pdf");
}

bool ExportAlsRtf(const QString& sProgrammaMap) {
    return TProgrammaMap(sProgrammaMap).heeftMarkering(TProgrammaMap::Markering::PrintRtf);
}

ExportUitkomst ExporteerRapport(const RapportDocument& doc, const QString& sGewas,
                                const QString& sProgrammaMap, const QString& mapIn,
                                const std::function<QDateTime()>& klokIn) {
    ExportUitkomst u;
    const QString map = mapIn.isEmpty() ? ExportMap() : mapIn;
    const auto klok = klokIn ? klokIn : [] { return QDateTime::currentDateTime(); };
    if (!MaakExportMap(map, &u.fout))
        return u;
    LeegExportMap(map);

    const bool lRtf = ExportAlsRtf(sProgrammaMap);
    const QDir dir(map);
    QString bestand = dir.filePath(ExportBestandsNaam(klok(), sGewas, lRtf));
    if (lRtf) {
        // The name moves on with the clock; a name still taken after a few seconds is a file the
        // clean-up could not remove.
        for (int poging = 0; poging < 30 && QFileInfo::exists(bestand); ++poging) {
            QThread::msleep(100);
            bestand = dir.filePath(ExportBestandsNaam(klok(), sGewas, true));
        }
    }
    // A file of this name the clean-up could not remove (or a folder of that name) is not
    // overwritten: what is shown or mailed must be what was exported now.
    if (QFileInfo(bestand).exists() || QFileInfo(bestand).isSymLink()) {
        u.fout = QStringLiteral("Het bestand \"%1\" van een eerdere export bestaat nog en kan niet "
                                "worden verwijderd.\nVerwijder het zelf en probeer het opnieuw.")
                     .arg(Pad(bestand));
        return u;
    }
    const bool ok =
        lRtf ? SchrijfRapportRtf(doc, bestand, &u.fout) : SchrijfRapportPdf(doc, bestand, &u.fout);
    if (!ok)
        return u;
    u.ok = true;
    u.bestand = bestand;
    u.fout.clear();
    return u;
}
