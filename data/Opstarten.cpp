/*
 * Prepares the database and its tables at start-up, without a window. It puts the data folder in
 * place, checks the file and makes the backup of the day, judges the schema version and runs the
 * upgrade when one is due. After that it can determine the active crop and load Sg and Sporen into
 * memory. Failures come back as a result struct, or as false with a message, and a failed backup
 * is only a warning. The full read of the file uses a connection of its own, so that it can run on
 * another thread.
 */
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

// An existing data folder wins, even when the install folder is there too, so data in use is never
// replaced. After the move the install folder is gone and the next start leaves at the first test.
bool InitialiseerDatamap(const TProgrammaMap& map) {
    if (QFileInfo(map.dataMap()).isDir())
        return true;
    if (!QFileInfo(map.installDataMap()).isDir())
        return false;
    return QDir().rename(map.installDataMap(), map.dataMap());
}

// Today's daily copy is the mark of today's check; a copy made before an upgrade is not.
bool DagelijkseControleNodig(const QString& sDatabaseBestand, const QDate& vandaag) {
    // For 5 March 2024 the name "Meststoffen-2024-03-05-081500.sqlite" matches. The anchors and
    // the six digits keep out names with any other text around the date and time, so those do not
    // cancel the check.
    const QRegularExpression dagelijks(
        QStringLiteral("^Meststoffen-%1-\\d{6}\\.sqlite$").arg(vandaag.toString(QStringLiteral("yyyy-MM-dd"))));
    for (const QString& pad : Backups(sDatabaseBestand))
        if (dagelijks.match(QFileInfo(pad).fileName()).hasMatch())
            return false;
    return true;
}

namespace {
// Opens the file on a connection of this thread and reads it through; the connection stays open
// on db for what follows.
DagelijkseControle LeesVolledig(Database& db, const QString& sDatabaseBestand) {
    DagelijkseControle res;
    if (!db.openBestand(sDatabaseBestand)) {
        res.sFout = db.foutmelding();
        res.lBeschadigd = db.foutSoort() == Database::FoutSoort::Beschadigd;
        return res;
    }
    // Set as soon as the file is open, before the result is known, so a file found damaged counts
    // as read too. After a failed open it stays false.
    res.lGecontroleerd = true;
    if (!db.controleerIntegriteit()) {
        res.sFout = db.foutmelding();
        res.lBeschadigd = db.foutSoort() == Database::FoutSoort::Beschadigd;
        return res;
    }
    res.lGelukt = true;
    return res;
}

// A name of its own per thread: the connection is made and dropped on the thread that runs this.
QString ControleVerbinding() {
    return QStringLiteral("dbOsdana_controle_%1").arg(quintptr(QThread::currentThreadId()));
}
} // namespace

// Reads the file without making a backup, so this does not count as the check of the day for
// DagelijkseControleNodig.
DagelijkseControle ControleerBestandVolledig(const QString& sDatabaseBestand) {
    Database db(ControleVerbinding());
    return LeesVolledig(db, sDatabaseBestand);
}

// A busy file also has lGelukt false; only lBeschadigd, taken from the kind of database error,
// separates the two.
bool IsBeschadigdUitkomst(const DagelijkseControle& c) {
    return !c.lGelukt && c.lBeschadigd;
}

// The backup comes after the full read and on the same connection, so a file that fails the read
// is not copied over the day's mark. While no copy of today is found, a later start on the same
// day does the whole check again.
DagelijkseControle VoerDagelijkseControleUit(const QString& sDatabaseBestand, const QDateTime& nu) {
    Database db(ControleVerbinding());
    DagelijkseControle res = LeesVolledig(db, sDatabaseBestand);
    if (!res.lGelukt)
        return res;
    res.lGelukt = false;
    QString backupFout;
    if (!MaakDagelijkseBackup(db, nu, backupFout))
        res.sWaarschuwing = backupFout;
    res.lGelukt = true;
    return res;
}

bool ControleerDatabaseBijStart(Database& db, const QDateTime& nu, QString& fout, QString& waarschuwing,
                                const LangWerk& uitvoeren, bool* lVolledigGelezen, bool* lBeschadigd) {
    // Both flags are cleared first, so every early return leaves them false instead of at an old
    // value of the caller.
    if (lVolledigGelezen)
        *lVolledigGelezen = false;
    if (lBeschadigd)
        *lBeschadigd = false;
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
    // The work gets the path and not db, because the caller's connection may not be used on
    // another thread.
    const QString bestand = db.bestand();
    const auto werk = [&res, &bestand, &nu] { res = VoerDagelijkseControleUit(bestand, nu); };
    // uitvoeren must not return before werk has finished: werk writes to res and refers to local
    // variables, and res is read directly below.
    if (uitvoeren)
        uitvoeren(QStringLiteral("De database wordt gecontroleerd en er wordt een reservekopie gemaakt."), werk);
    else
        werk();
    // The flags are filled before the failure return, so the caller can tell a damaged file from a
    // busy one.
    if (lVolledigGelezen)
        *lVolledigGelezen = res.lGecontroleerd;
    if (lBeschadigd)
        *lBeschadigd = IsBeschadigdUitkomst(res);
    if (!res.lGelukt) {
        fout = res.sFout;
        return false;
    }
    waarschuwing = res.sWaarschuwing;
    return true;
}

SchemaOordeel BeoordeelSchema(Database& db) {
    // soort starts as Onleesbaar. The returns below that fill only sFout therefore report an
    // unreadable database.
    SchemaOordeel o;
    if (db.isPostgres()) {
        // Rights come first, since without them the reads of Adres below would fail with a less
        // useful message. No value means the question itself failed; an empty list means no table
        // lacks rights.
        const auto zonder = db.tabellenZonderRechten();
        if (!zonder) {
            o.sFout = QStringLiteral("De tabellen van de database %1 zijn niet te lezen.\n%2")
                          .arg(db.bestand(), db.foutmelding());
            return o;
        }
        if (!zonder->isEmpty()) {
            // The role name goes into the GRANT lines so they can be used as they stand. The
            // message names at most twelve tables to keep it readable.
            const QString rol = db.eersteWaarde(QStringLiteral("SELECT current_user")).value_or(QVariant()).toString();
            o.soort = SchemaOordeel::Soort::GeenRechten;
            o.sFout = QStringLiteral("De databasegebruiker %1 mag de tabellen %2 van de database %3 niet lezen en "
                                     "schrijven. Laat de eigenaar van de database die rechten geven (README, "
                                     "\"Set-up for a company\"):\n"
                                     "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1;\n"
                                     "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1;")
                          .arg(rol, zonder->mid(0, 12).join(QStringLiteral(", ")), db.bestand());
            return o;
        }
    }
    if (!db.heeftTabel(QStringLiteral("Adres"))) {
        o.sFout = QStringLiteral("De database %1 is geen database van dit programma: de tabel Adres ontbreekt.")
                      .arg(QDir::toNativeSeparators(db.bestand()));
        return o;
    }
    const auto rijen = db.leesRijen(QStringLiteral("SELECT VersieInteger FROM Adres ORDER BY rowid LIMIT 1"));
    const auto stap = db.gebruikersversie();
    if (!rijen || !stap) {
        o.sFout = Database::MetTechniek(QStringLiteral("De versie van de database %1 is niet te lezen.")
                                            .arg(QDir::toNativeSeparators(db.bestand())),
                                        db.foutmelding());
        return o;
    }
    // An Adres table without rows gives version 0, which is judged as Bijwerken unless the step
    // counter is ahead of the program.
    o.iVersie = rijen->empty() ? 0 : rijen->front().value(0).toInt();
    o.iStap = *stap;
    // One number ahead is enough: version 420 with a step above the program's is still Nieuwer.
    // This test must precede the next one, where an old version with a newer step would pass for
    // Bijwerken.
    if (o.iVersie > iVersieInteger || o.iStap > iGebruikersversieProgramma) {
        o.soort = SchemaOordeel::Soort::Nieuwer;
        o.sFout = QStringLiteral("De database %1 heeft versie %2 (stap %3) en is nieuwer dan dit programma (versie "
                                 "%4, stap %5). Werk eerst dit programma bij: een ouder programma schrijft niet in "
                                 "een nieuwere database. Er is niets geopend en niets gewijzigd.")
                      .arg(db.bestand())
                      .arg(o.iVersie)
                      .arg(o.iStap)
                      .arg(iVersieInteger)
                      .arg(iGebruikersversieProgramma);
        return o;
    }
    o.soort = o.iVersie < iVersieInteger || o.iStap < iGebruikersversieProgramma ? SchemaOordeel::Soort::Bijwerken
                                                                                  : SchemaOordeel::Soort::InOrde;
    return o;
}

QString EigenaarMoetBijwerken(Database& db, const SchemaOordeel& o) {
    return QStringLiteral("De database %1 heeft versie %2 (stap %3) en moet eerst worden bijgewerkt naar versie %4 "
                          "(stap %5). Dat mag alleen de eigenaar van de database, met:\n"
                          "  meststof database bijwerken --database postgresql://EIGENAAR@SERVER/DATABASE\n"
                          "Start daarna de werkplekken. Er is niets geopend en niets gewijzigd.")
        .arg(db.bestand())
        .arg(o.iVersie)
        .arg(o.iStap)
        .arg(iVersieInteger)
        .arg(iGebruikersversieProgramma);
}

VersieControle ControleerVersie(Database& db, const QString& sProgrammaMap, const WerkbijFunctie& werkbij,
                                const QDateTime& nu) {
    VersieControle res;
    // Stays true for a database file; only a PostgreSQL role can lose the right to upgrade.
    // lGelukt starts false, so each early return below with sFout is a refusal.
    bool lMagBijwerken = true;
    if (db.isPostgres()) {
        // Shared by every workstation: only a role that may change the schema upgrades it, and a
        // program never writes into a schema newer than its own.
        const SchemaOordeel o = BeoordeelSchema(db);
        // Nieuwer, GeenRechten and Onleesbaar all stop here, before any upgrade step can run.
        if (o.soort != SchemaOordeel::Soort::InOrde && o.soort != SchemaOordeel::Soort::Bijwerken) {
            res.iGevondenVersie = o.iVersie;
            res.sFout = o.sFout;
            return res;
        }
        const auto mag = db.magSchemaWijzigen();
        if (!mag) {
            res.sFout = db.foutmelding();
            return res;
        }
        lMagBijwerken = *mag;
        if (o.soort == SchemaOordeel::Soort::Bijwerken && !lMagBijwerken) {
            res.iGevondenVersie = o.iVersie;
            res.sFout = EigenaarMoetBijwerken(db, o);
            return res;
        }
    }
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
    // 0 stands for "no Adres row". The version then stays 0 as well, so every upgrade step runs,
    // but there is no row to store the new version in.
    qint64 iAdresRij = 0;
    if (q.next()) {
        iAdresRij = q.value(0).toLongLong();
        res.iGevondenVersie = q.value(1).toInt();
    }
    // Ends the SELECT before the upgrade starts; SQLite refuses some schema changes, such as
    // dropping a table, while a statement is still reading.
    q.finish();
    const int V = res.iGevondenVersie;

    if (V > iVersieInteger) {
        res.lGelukt = true;
        return res;
    }
    // A workstation's marker does not reach a shared schema it may not change.
    const bool lMarkering =
        lMagBijwerken && TProgrammaMap(sProgrammaMap).heeftMarkering(TProgrammaMap::Markering::Werkbij);
    // At 420 the upgrade also runs, for the program's own steps alone, while one is not done.
    if (V == iVersieInteger && !lMarkering && !SporengroepVastNodig(db) && !EigenStapNodig(db)) {
        res.lGelukt = true;
        return res;
    }
    // Version 410 gives 410 for both numbers. Version 420 with the marker gives 0 and 0, so every
    // step runs. Version 420 without the marker gives 0 and 420, which leaves only the one-time
    // steps.
    res.iCheckVersie = V < iVersieInteger ? V : 0;
    const int iStappen = V < iVersieInteger || lMarkering ? res.iCheckVersie : iVersieInteger;
    if (!werkbij) {
        res.sFout = QStringLiteral("De database (versie %1) kan niet worden bijgewerkt.").arg(V);
        return res;
    }
    // Set before the steps run, so it is also true when one of them fails.
    res.lWerkbijGedraaid = true;
    {
        QString backupFout;
        // Made before the transaction opens, so the copy holds the state from before the upgrade.
        if (!db.isPostgres() && !MaakBackupVoorBijwerken(db, nu, V, backupFout))
            res.sWaarschuwing = backupFout;
    }
    // The steps and the new version stand or fall together: a version is never stored for steps
    // that did not all happen.
    Transactie geheel(db);
    // From here on, a return without commit() abandons the steps done so far along with the
    // transaction.
    if (!geheel.actief()) {
        res.sFout = QStringLiteral("Het bijwerken van de database kon niet beginnen.\n%1").arg(db.foutmelding());
        return res;
    }
    if (!werkbij(iStappen)) {
        // Adres keeps its old version, so the next start tries the upgrade again.
        res.sFout = QStringLiteral("De database kon niet worden bijgewerkt naar versie %1.")
                        .arg(QString::fromLatin1(cVersieString));
        return res;
    }
    // An upgrade rewrites many pages: the whole file is read once afterwards.
    if (!db.controleerIntegriteit()) {
        // The transaction is still open here, so a failed check also drops the upgrade, and the
        // old version stays in Adres.
        res.sFout = db.foutmelding();
        return res;
    }
    // Only an older database gets the new version, and only in the row read above, found by its
    // rowid. A run at 420 leaves Adres alone.
    if (V < iVersieInteger && iAdresRij != 0) {
        if (!db.voerUit(QStringLiteral("UPDATE Adres SET VersieInteger = ?, VersieString = ? WHERE rowid = ?"),
                        QVariantList{iVersieInteger, QString::fromLatin1(cVersieString), iAdresRij})) {
            res.sFout =
                QStringLiteral("Kan de versie niet opslaan in de tabel Adres.\n%1").arg(db.foutmelding());
            return res;
        }
        res.lAdresBijgewerkt = true;
    }
    if (!geheel.commit()) {
        // The UPDATE had succeeded, but without the commit the new version is not stored, so the
        // flag is taken back.
        res.lAdresBijgewerkt = false;
        res.sFout = QStringLiteral("Het bijwerken van de database kon niet worden vastgelegd; er is niets "
                                   "gewijzigd.\n%1")
                        .arg(db.foutmelding());
        return res;
    }
    res.lGelukt = true;
    return res;
}

QString BepaalActiefGewas(Database& db, const QString& sProgrammaMap) {
    // Without the file or the key this is empty, and the first crop is used.
    const QString sIni = LeesIniWaarde(sProgrammaMap, QStringLiteral("AktiefGewas"), QString()).trimmed();
    // A crop name holds at most 70 characters; anything longer is no crop (and would only cost time).
    // A crop that has since been deleted is no choice either: the first crop takes its place, so the
    // lock and the loaded set belong to a crop that exists.
    if (!sIni.isEmpty() && sIni.size() <= iMaxGewasNaam &&
        db.eersteWaarde(QStringLiteral("SELECT 1 FROM Gewas WHERE Upper(Trim(Gewasnaam)) = ? LIMIT 1"),
                        {Hoofdletters(sIni)}))
        return Hoofdletters(sIni);
    // Also reached when the crop query gives no result. With no crop at all the answer is an empty
    // string.
    const auto eerste = db.eersteWaarde(QStringLiteral("SELECT Gewasnaam FROM Gewas ORDER BY rowid LIMIT 1"));
    return eerste ? Hoofdletters(eerste->toString().trimmed()) : QString();
}

bool LaadSgTabel(Database& db, SgTabel& tabel, const QDate& datum) {
    // Emptied first, so a failed query does not leave the rows of an earlier load behind.
    tabel.wis();
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RECNO, NAAM, KG, SG, IKG, VAST FROM Sg ORDER BY RECNO"))) {
        db.zetFout(QStringLiteral("Kan de tabel Sg niet lezen."), q.lastError());
        return false;
    }
    // Holds the record numbers seen so far. In the test below the insert comes last, after the
    // range check, so the conversion to int cannot overflow; a number seen before makes the insert
    // fail and the row impossible.
    std::set<int> gezien;
    while (q.next()) {
        SgRij r;
        bool lGeheel = false;
        // Text or NULL as RECNO fails this conversion. A value such as 3.5 does convert, but no
        // longer equals the result and is refused below.
        const qlonglong iRecNo = q.value(0).toLongLong(&lGeheel);
        r.NAAM = q.value(1).toString().toStdString();
        // A NULL factor reads as 0, which is finite, so such a row is accepted.
        r.KG = q.value(2).toDouble();
        r.SG = q.value(3).toDouble();
        r.IKG = q.value(4).toDouble();
        r.VAST = q.value(5).toInt();
        // A row the calculation cannot use stops the load, rather than being skipped or sized for.
        const bool lMogelijk = lGeheel && q.value(0).toDouble() == double(iRecNo) && iRecNo >= 1 &&
                               iRecNo <= iHoogsteSgRecNo && std::isfinite(r.KG) && std::isfinite(r.SG) &&
                               std::isfinite(r.IKG) && gezien.insert(int(iRecNo)).second;
        if (!lMogelijk) {
            // Both values are cut short so that a corrupt cell cannot flood the message.
            db.zetFout(QStringLiteral("De tabel Sg bevat een onmogelijke rij (RECNO %1, \"%2\"). Herstel de "
                                      "tabel of zet een reservekopie terug.")
                           .arg(q.value(0).toString().left(20), q.value(1).toString().left(70)));
            tabel.wis();
            return false;
        }
        r.RecNo = int(iRecNo);
        tabel.zet(r);
    }
    // next() returns false at the end of the rows and also on a read error; only lastError tells
    // them apart. Without this test a half-read table would pass for a whole one.
    if (q.lastError().type() != QSqlError::NoError) {
        db.zetFout(QStringLiteral("Kan de tabel Sg niet helemaal lezen."), q.lastError());
        tabel.wis();
        return false;
    }
    q.finish();
    // The products as the catalogue knew them on that date: an older scheme keeps its grades.
    if (!LegCatalogusOver(db, tabel, datum.isValid() ? datum : QDate::currentDate())) {
        // The rows from Sg are dropped as well, so the calculation never works with products that
        // lack the grades of the date.
        tabel.wis();
        return false;
    }
    return true;
}

// Rows are taken in stored order and without the row checks of Sg: a NULL number becomes 0 and a
// NULL text becomes empty.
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
        // Rows read before the error are dropped, so a caller gets the whole table or an empty
        // one.
        tabel.wis();
        return false;
    }
    return true;
}
