#include "Opstarten.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cmath>
#include <set>

#include "Backup.h"
#include "Catalogus.h"
#include "Database.h"
#include "Hoofdletters.h"
#include "IniBestand.h"
#include "EigenStappen.h"
#include "Tabellen.h"
#include "Werkbij.h"

bool InitialiseerDatamap(const TProgrammaMap& map) {
    if (QFileInfo(map.dataMap()).isDir())
        return true;
    if (!QFileInfo(map.installDataMap()).isDir())
        return false;
    return QDir().rename(map.installDataMap(), map.dataMap());
}

// Today's daily copy is the mark of today's check; a copy made before an upgrade is not.
bool DagelijkseControleNodig(const QString& sDatabaseBestand, const QDate& vandaag) {
    const QRegularExpression dagelijks(
        QStringLiteral("^Meststoffen-%1-\\d{6}\\.sqlite$").arg(vandaag.toString(QStringLiteral("yyyy-MM-dd"))));
    for (const QString& pad : Backups(sDatabaseBestand))
        if (dagelijks.match(QFileInfo(pad).fileName()).hasMatch())
            return false;
    return true;
}

DagelijkseControle VoerDagelijkseControleUit(const QString& sDatabaseBestand, const QDateTime& nu) {
    DagelijkseControle res;
    // A name of its own per thread: the connection is made and dropped on the thread that runs this.
    Database db(QStringLiteral("dbOsdana_controle_%1").arg(quintptr(QThread::currentThreadId())));
    if (!db.openBestand(sDatabaseBestand)) {
        res.sFout = db.foutmelding();
        return res;
    }
    res.lGecontroleerd = true;
    if (!db.controleerIntegriteit()) {
        res.sFout = db.foutmelding();
        return res;
    }
    QString backupFout;
    if (!MaakDagelijkseBackup(db, nu, backupFout))
        res.sWaarschuwing = backupFout;
    res.lGelukt = true;
    return res;
}

bool ControleerDatabaseBijStart(Database& db, const QDateTime& nu, QString& fout, QString& waarschuwing,
                                const LangWerk& uitvoeren) {
    // A PostgreSQL server keeps its own guarantees; its backup is pg_dump (README).
    if (db.isPostgres())
        return true;
    if (db.bezetVoorSchrijven()) {
        fout = db.foutmelding();
        return false;
    }
    if (!DagelijkseControleNodig(db.bestand(), nu.date()))
        return true;
    DagelijkseControle res;
    const QString bestand = db.bestand();
    const auto werk = [&res, &bestand, &nu] { res = VoerDagelijkseControleUit(bestand, nu); };
    if (uitvoeren)
        uitvoeren(QStringLiteral("De database wordt gecontroleerd en er wordt een reservekopie gemaakt."), werk);
    else
        werk();
    if (!res.lGelukt) {
        fout = res.sFout;
        return false;
    }
    waarschuwing = res.sWaarschuwing;
    return true;
}

VersieControle ControleerVersie(Database& db, const QString& sProgrammaMap, const WerkbijFunctie& werkbij,
                                const QDateTime& nu) {
    VersieControle res;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid, VersieInteger FROM Adres ORDER BY rowid LIMIT 1"))) {
        res.sFout = db.heeftTabel(QStringLiteral("Adres"))
                        ? Database::MetTechniek(QStringLiteral("Kan de tabel Adres niet lezen."),
                                                q.lastError().text())
                        : Database::MetTechniek(
                              QStringLiteral("Het bestand %1 is geen database van dit programma: de "
                                             "tabel Adres ontbreekt.")
                                  .arg(QDir::toNativeSeparators(db.bestand())),
                              q.lastError().text());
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
    const bool lMarkering = TProgrammaMap(sProgrammaMap).heeftMarkering(TProgrammaMap::Markering::Werkbij);
    // At 420 the upgrade also runs, for the program's own steps alone, while one is not done.
    if (V == iVersieInteger && !lMarkering && !SporengroepVastNodig(db) && !EigenStapNodig(db)) {
        res.lGelukt = true;
        return res;
    }
    res.iCheckVersie = V < iVersieInteger ? V : 0;
    const int iStappen = V < iVersieInteger || lMarkering ? res.iCheckVersie : iVersieInteger;
    if (!werkbij) {
        res.sFout = QStringLiteral("De database (versie %1) kan niet worden bijgewerkt.").arg(V);
        return res;
    }
    res.lWerkbijGedraaid = true;
    {
        QString backupFout;
        if (!db.isPostgres() && !MaakBackupVoorBijwerken(db, nu, V, backupFout))
            res.sWaarschuwing = backupFout;
    }
    if (!werkbij(iStappen)) {
        // Adres keeps its old version, so the next start tries the upgrade again.
        res.sFout = QStringLiteral("De database kon niet worden bijgewerkt naar versie %1.")
                        .arg(QString::fromLatin1(cVersieString));
        return res;
    }
    // An upgrade rewrites many pages: the whole file is read once afterwards.
    if (!db.controleerIntegriteit()) {
        res.sFout = db.foutmelding();
        return res;
    }
    if (V < iVersieInteger && iAdresRij != 0) {
        if (!db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = ?, VersieString = ? WHERE rowid = ?"),
                        QVariantList{iVersieInteger, QString::fromLatin1(cVersieString), iAdresRij})) {
            res.sFout =
                QStringLiteral("Kan de versie niet opslaan in de tabel Adres.\n%1").arg(db.foutmelding());
            return res;
        }
        res.lAdresBijgewerkt = true;
    }
    res.lGelukt = true;
    return res;
}

QString BepaalActiefGewas(Database& db, const QString& sProgrammaMap) {
    const QString sIni = LeesIniWaarde(sProgrammaMap, QStringLiteral("AktiefGewas"), QString()).trimmed();
    // A crop name holds at most 70 characters; anything longer is no crop (and would only cost time).
    // A crop that has since been deleted is no choice either: the first crop takes its place, so the
    // lock and the loaded set belong to a crop that exists.
    if (!sIni.isEmpty() && sIni.size() <= iMaxGewasNaam &&
        db.eersteWaarde(QStringLiteral("SELECT 1 FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ? LIMIT 1"),
                        {Hoofdletters(sIni)}))
        return Hoofdletters(sIni);
    const auto eerste = db.eersteWaarde(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY rowid LIMIT 1"));
    return eerste ? Hoofdletters(eerste->toString().trimmed()) : QString();
}

bool LaadSgTabel(Database& db, SgTabel& tabel, const QDate& datum) {
    tabel.wis();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RECNO, NAAM, KG, SG, IKG, VAST FROM Sg ORDER BY RECNO"))) {
        db.zetFout(QStringLiteral("Kan de tabel Sg niet lezen."), q.lastError());
        return false;
    }
    std::set<int> gezien;
    while (q.next()) {
        SgRij r;
        bool lGeheel = false;
        const qlonglong iRecNo = q.value(0).toLongLong(&lGeheel);
        r.NAAM = q.value(1).toString().toStdString();
        r.KG = q.value(2).toDouble();
        r.SG = q.value(3).toDouble();
        r.IKG = q.value(4).toDouble();
        r.VAST = q.value(5).toInt();
        // A row the calculation cannot use stops the load, rather than being skipped or sized for.
        const bool lMogelijk = lGeheel && q.value(0).toDouble() == double(iRecNo) && iRecNo >= 1 &&
                               iRecNo <= iHoogsteSgRecNo && std::isfinite(r.KG) && std::isfinite(r.SG) &&
                               std::isfinite(r.IKG) && gezien.insert(int(iRecNo)).second;
        if (!lMogelijk) {
            db.zetFout(QStringLiteral("De tabel Sg bevat een onmogelijke rij (RECNO %1, \"%2\"). Herstel de "
                                      "tabel of zet een reservekopie terug.")
                           .arg(q.value(0).toString().left(20), q.value(1).toString().left(70)));
            tabel.wis();
            return false;
        }
        r.RecNo = int(iRecNo);
        tabel.zet(r);
    }
    if (q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Kan de tabel Sg niet helemaal lezen."), q.lastError());
        tabel.wis();
        return false;
    }
    q.finish();
    // The products as the catalogue knew them on that date: an older scheme keeps its grades.
    if (!LegCatalogusOver(db, tabel, datum.isValid() ? datum : QDate::currentDate())) {
        tabel.wis();
        return false;
    }
    return true;
}

bool LaadSporenTabel(Database& db, SporenTabel& tabel) {
    tabel.wis();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT Groepnummer, Groepomschrijving, Nummer, Factor, Naam FROM Sporen ORDER BY rowid"))) {
        db.zetFout(QStringLiteral("Kan de tabel Sporen niet lezen."), q.lastError());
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
    if (q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Kan de tabel Sporen niet helemaal lezen."), q.lastError());
        tabel.wis();
        return false;
    }
    return true;
}
