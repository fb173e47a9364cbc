#include "Opstarten.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "IniBestand.h"
#include "Tabellen.h"

bool InitialiseerDatamap(const QString& sProgrammaMap) {
    const QDir map(sProgrammaMap);
    if (QFileInfo(map.filePath(QStringLiteral("ADSData"))).isDir())
        return true;
    if (!QFileInfo(map.filePath(QStringLiteral("ADSDataInstall"))).isDir())
        return false;
    return QDir().rename(map.filePath(QStringLiteral("ADSDataInstall")),
                         map.filePath(QStringLiteral("ADSData")));
}

bool MarkeringBestaat(const QString& sProgrammaMap, const QString& sNaam) {
    return QFileInfo::exists(QDir(sProgrammaMap).filePath(sNaam));
}

VersieControle ControleerVersie(Database& db, const QString& sProgrammaMap, const WerkbijFunctie& werkbij) {
    VersieControle res;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid, VersieInteger FROM Adres ORDER BY rowid LIMIT 1"))) {
        res.sFout = QStringLiteral("Kan de tabel Adres niet lezen: %1").arg(q.lastError().text());
        return res;
    }
    qint64 iAdresRij = 0;
    if (q.next()) {
        iAdresRij = q.value(0).toLongLong();
        res.iGevondenVersie = q.value(1).toInt();
    }
    q.finish();
    const int V = res.iGevondenVersie;

    if (V > iVersieInteger) {
        res.lGelukt = true;
        return res;
    }
    if (V == iVersieInteger && !MarkeringBestaat(sProgrammaMap, QStringLiteral("WERKBIJ.$$$"))) {
        res.lGelukt = true;
        return res;
    }
    res.iCheckVersie = V < iVersieInteger ? V : 0;
    if (!werkbij) {
        res.sFout = QStringLiteral("De database (versie %1) kan niet worden bijgewerkt.").arg(V);
        return res;
    }
    res.lWerkbijGedraaid = true;
    if (!werkbij(res.iCheckVersie)) {
        // Adres keeps its old version, so the next start tries the upgrade again.
        res.sFout = QStringLiteral("De database kon niet worden bijgewerkt naar versie %1.")
                        .arg(QString::fromLatin1(cVersieString));
        return res;
    }
    if (V < iVersieInteger && iAdresRij != 0) {
        if (!db.voerUit(
                QStringLiteral("UPDATE Adres SET VersieInteger = ?, VersieString = ? WHERE rowid = ?"),
                QVariantList{iVersieInteger, QString::fromLatin1(cVersieString), iAdresRij})) {
            res.sFout =
                QStringLiteral("Kan de versie niet opslaan in de tabel Adres: %1").arg(db.foutmelding());
            return res;
        }
        res.lAdresBijgewerkt = true;
    }
    res.lGelukt = true;
    return res;
}

QString BepaalActiefGewas(Database& db, const QString& sProgrammaMap) {
    const QString sIni = LeesIniWaarde(sProgrammaMap, QStringLiteral("AktiefGewas"), QString()).trimmed();
    // A crop that has since been deleted is no choice: the first crop takes its place, so the
    // lock and the loaded set belong to a crop that exists.
    if (!sIni.isEmpty() &&
        db.eersteWaarde(QStringLiteral("SELECT 1 FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ? LIMIT 1"),
                        {sIni.toUpper()}))
        return sIni.toUpper();
    const auto eerste = db.eersteWaarde(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY rowid LIMIT 1"));
    return eerste ? eerste->toString().trimmed().toUpper() : QString();
}

bool LaadSgTabel(Database& db, SgTabel& tabel) {
    tabel.wis();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RECNO, NAAM, KG, SG, IKG, VAST FROM Sg ORDER BY RECNO"))) {
        db.zetFout(QStringLiteral("Kan de tabel Sg niet lezen: %1").arg(q.lastError().text()));
        return false;
    }
    while (q.next()) {
        SgRij r;
        r.RecNo = q.value(0).toInt();
        if (r.RecNo < 1)
            continue;
        r.NAAM = q.value(1).toString().toStdString();
        r.KG = q.value(2).toDouble();
        r.SG = q.value(3).toDouble();
        r.IKG = q.value(4).toDouble();
        r.VAST = q.value(5).toInt();
        tabel.zet(r);
    }
    return true;
}

bool LaadSporenTabel(Database& db, SporenTabel& tabel) {
    tabel.wis();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT Groepnummer, Groepomschrijving, Nummer, Factor, Naam FROM Sporen ORDER BY rowid"))) {
        db.zetFout(QStringLiteral("Kan de tabel Sporen niet lezen: %1").arg(q.lastError().text()));
        return false;
    }
    while (q.next()) {
        SporenRij r;
        r.Groepnummer = q.value(0).toInt();
        r.Groepomschrijving = q.value(1).toString().toStdString();
        r.Nummer = q.value(2).toInt();
        r.Factor = q.value(3).toInt();
        r.Naam = q.value(4).toString().toStdString();
        tabel.voegToe(r);
    }
    return true;
}
