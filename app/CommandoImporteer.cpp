/*
 * Reads a laboratory's file into a table, couples its columns to register fields and stores the
 * rows for one crop, or only shows the preview with --proef. The options are checked first, then
 * the file is read, then the database is opened; a step that fails ends the run with a message and
 * a status. Trial and import build their LabVoorbeeld in the same way, and the import hands it to
 * SlaLabImportOp.
 */
#include "CommandoImporteer.h"

#include <QDateTime>
#include <QFileInfo>

#include "CommandoHulp.h"
#include "Database.h"
#include "LabImport.h"
#include "LabSchema.h"

namespace {

struct ImportOpties {
    QString bestand, profiel, gewas, blad, laboratorium;
    bool lProef = false, lJson = false, lVervang = false;
    QString fout;
};

ImportOpties LeesOpties(QStringList args) {
    ImportOpties o;
    // These switches take no value, so they are taken out before LeesOptieWaarden, which refuses
    // an option without one. A repeated switch is cleared as well and counts once.
    for (const char* vlag : {"--proef", "--json", "--vervang"}) {
        const qsizetype n = args.removeAll(QLatin1String(vlag));
        if (n == 0)
            continue;
        if (QLatin1String(vlag) == QLatin1String("--proef"))
            o.lProef = true;
        else if (QLatin1String(vlag) == QLatin1String("--json"))
            o.lJson = true;
        else
            o.lVervang = true;
    }
    QMap<QString, QString> w;
    if (!LeesOptieWaarden(args, {"--bestand", "--profiel", "--gewas", "--blad", "--laboratorium"}, w, o.fout))
        return o;
    o.bestand = w.value(QStringLiteral("--bestand"));
    o.profiel = w.value(QStringLiteral("--profiel")).trimmed();
    o.gewas = w.value(QStringLiteral("--gewas")).trimmed();
    o.blad = w.value(QStringLiteral("--blad"));
    o.laboratorium = w.value(QStringLiteral("--laboratorium")).trimmed();
    // The first check that fails decides the message. A crop is needed only to store, so --proef
    // may do without one.
    if (o.bestand.isEmpty())
        o.fout = QStringLiteral("Geef het bestand van het laboratorium op met --bestand BESTAND.");
    else if (o.gewas.isEmpty() && !o.lProef)
        o.fout =
            QStringLiteral("Geef het gewas op met --gewas NAAM (of bekijk eerst het voorbeeld met --proef).");
    else if (o.lJson && !o.lProef)
        o.fout = QStringLiteral("--json hoort bij --proef.");
    return o;
}

} // namespace

int CommandoImporteer(const QStringList& args, const QString& programmaMap) {
    const ImportOpties o = LeesOpties(args);
    if (!o.fout.isEmpty()) {
        SchrijfFout(o.fout);
        return kFoutStatus;
    }
    LabTabel tabel;
    QString fout;
    // The file comes before the database: one that cannot be read ends the run before any
    // connection is opened.
    if (!LeesLabBestand(o.bestand, o.blad, tabel, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    Database db(QStringLiteral("importeer"));
    // A trial reads only; an import writes the register, as the window does.
    if (o.lProef ? !OpenProgrammaDatabase(db, programmaMap, fout) : !db.open(programmaMap)) {
        // db.open is not given fout, so the reason for a failed import open comes from
        // db.foutmelding().
        SchrijfFout(fout.isEmpty() ? db.foutmelding() : fout);
        return kFoutStatus;
    }
    if (!HeeftLabSchema(db)) {
        SchrijfFout(
            QStringLiteral("De database is nog niet bijgewerkt voor het inlezen van analyses; start het "
                           "programma eerst één keer."));
        return kFoutStatus;
    }
    LabProfiel profiel;
    std::vector<LabKoppeling> koppelingen;
    if (!o.profiel.isEmpty()) {
        const auto p = LeesLabProfiel(db, o.profiel, fout);
        if (!p) {
            SchrijfFout(fout);
            return kFoutStatus;
        }
        profiel = *p;
        koppelingen = PasLabProfielToe(profiel, tabel);
    } else {
        profiel = StelLabProfielVoor(tabel);
        koppelingen = profiel.kolommen;
    }
    // A name given with --laboratorium goes before the one in the profile.
    const QString lab = o.laboratorium.isEmpty() ? profiel.laboratorium : o.laboratorium;
    const LabVoorbeeld v = MaakLabVoorbeeld(db, tabel, koppelingen, o.gewas, lab);
    if (o.lProef) {
        if (!v.fout.isEmpty() && !o.lJson) {
            SchrijfFout(LabVoorbeeldTekst(v).trimmed());
            return kFoutStatus;
        }
        const bool ok = SchrijfUitvoer(o.lJson ? LabVoorbeeldJson(v) : LabVoorbeeldTekst(v).toUtf8());
        // With --json a preview that holds an error is still written to standard output, but the
        // status stays kFoutStatus, so a script has to look at the status as well. A failed write
        // takes precedence over both.
        return !ok ? kUitvoerFoutStatus : v.fout.isEmpty() ? 0 : kFoutStatus;
    }
    if (!v.fout.isEmpty()) {
        SchrijfFout(v.fout);
        return kFoutStatus;
    }
    LabOpslag uit;
    if (!SlaLabImportOp(db, v, o.lVervang, QFileInfo(o.bestand).fileName(), profiel.naam,
                        QDateTime::currentDateTime(), uit, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    QString tekst;
    // With a named profile the user already knows the coupling; only a proposed one is listed,
    // with "-" for a column that has no doel.
    if (o.profiel.isEmpty()) {
        tekst +=
            QStringLiteral("Voorgestelde koppeling (bewaar een profiel in het venster om die te kiezen):\n");
        for (const LabKoppeling& k : koppelingen)
            tekst += QStringLiteral("  %1\t%2\t%3%4\n")
                         .arg(k.kop, k.doel.isEmpty() ? QStringLiteral("-") : LabDoelNaam(k.doel), k.eenheid,
                              k.vorm.isEmpty() ? QString() : QStringLiteral(" als ") + k.vorm);
    }
    for (const QString& m : v.kolomMeldingen)
        tekst += m + u'\n';
    tekst += uit.Samenvatting() + u'\n';
    // The import is already stored here, so kUitvoerFoutStatus means only that the report did not
    // get out.
    return SchrijfUitvoer(tekst.toUtf8()) ? 0 : kUitvoerFoutStatus;
}
