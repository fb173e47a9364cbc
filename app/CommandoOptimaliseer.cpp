// `meststof optimaliseer`: the free recipe of a stored set, read-only, through the overview's own
// calculation path, so that the window and the command line give the same figures.
#include "CommandoOptimaliseer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "CommandoHulp.h"
#include "CommandoInvoer.h"
#include "CommandoVrijRecept.h"
#include "Overzicht.h"
#include "VrijReceptOpslag.h"
#include "Werkset.h"

// Checks every option before a database is opened, then finds and loads the set. BerekenOverzicht
// runs first because its crop, date and regels feed the steps after it: the lookup of the stored
// choice and BerekenVrijRecept.
int CommandoOptimaliseer(const QStringList& args, const QString& programmaMap) {
    QStringList rest = args;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    QMap<QString, QString> w;
    QString fout;
    if (!LeesOptieWaarden(rest, {"--gewas", "--datum", "--producten"}, w, fout)) {
        SchrijfFout(fout);
        return kFoutStatus;
    }
    const QString gewas = w.value(QStringLiteral("--gewas"));
    if (gewas.trimmed().isEmpty()) {
        SchrijfFout(QStringLiteral("Geef het gewas op met --gewas NAAM."));
        return kFoutStatus;
    }
    QDate datum;
    if (w.contains(QStringLiteral("--datum"))) {
        datum = LeesDatumOptie(w.value(QStringLiteral("--datum")));
        // Without --datum the date stays null, which ZoekOpgeslagenSet takes as the newest set.
        if (!datum.isValid()) {
            SchrijfFout(QStringLiteral(
                            "Ongeldige datum \"%1\": geef de datum als dd-mm-jjjj, bijvoorbeeld 15-12-2026.")
                            .arg(ToonSleutel(w.value(QStringLiteral("--datum")))));
            return kFoutStatus;
        }
    }
    VrijeKeuze keuze;
    if (w.contains(QStringLiteral("--producten"))) {
        // Empty parts are skipped: "3,,7" gives 3 and 7. A part of only spaces is not empty before
        // trimming, fails toInt and is refused, as are 0 and negative numbers.
        for (const QString& deel : w.value(QStringLiteral("--producten")).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = deel.trimmed().toInt(&ok);
            if (!ok || n < 1) {
                SchrijfFout(QStringLiteral("\"%1\" is geen productnummer; geef --producten als N,N,... .")
                                .arg(ToonSleutel(deel.trimmed())));
                return kFoutStatus;
            }
            keuze.producten.push_back(n);
        }
        // A list such as "," leaves nothing over. It is refused here, since further on an empty
        // list means that --producten was not given.
        if (keuze.producten.empty()) {
            SchrijfFout(QStringLiteral("Kies ten minste één product voor het vrije recept."));
            return kFoutStatus;
        }
    }

    OpgeslagenSet s(QStringLiteral("optimaliseer"));
    if (!OpenVoorRecepten(s, programmaMap) || !ZoekOpgeslagenSet(s, gewas, datum, programmaMap))
        return kFoutStatus;
    Werkset& ws = *s.ws;
    ws.loadHistory(false);
    const OverzichtGegevens o = BerekenOverzicht(ws);
    // The choice kept with the set, as the window keeps it; --producten replaces its products.
    const OpgeslagenVrijeKeuze opgeslagen = LeesOpgeslagenVrijeKeuze(s.db, o.gewas, o.datum);
    // A failed read is kept apart from a set without a stored choice: the latter goes on with
    // keuze as the options filled it.
    if (!opgeslagen.gelezen) {
        SchrijfFout(opgeslagen.fout);
        return kFoutStatus;
    }
    if (opgeslagen.keuze) {
        // The products from the command line are set aside first, because the next line overwrites
        // the whole of keuze.
        std::vector<int> producten = std::move(keuze.producten);
        keuze = *opgeslagen.keuze;
        if (!producten.empty()) {
            keuze.producten = std::move(producten);
            // Limits of products that are no longer chosen go too. With stored limits on 3 and 7
            // and --producten 7,9 only the limit on 7 stays; the other parts of the stored choice
            // are untouched.
            std::erase_if(keuze.grenzen, [&](const VrijeGrens& g) {
                return std::find(keuze.producten.begin(), keuze.producten.end(), g.nummer) ==
                       keuze.producten.end();
            });
        }
    }
    const VrijeUitkomst u =
        BerekenVrijRecept(ws.record(), ws.inst, BeschikbareProducten(ws.sg()), keuze, o.regels);
    // A calculation without a valid answer gives only its error, so standard output stays empty
    // for a caller that reads the JSON.
    if (!u.antwoord.Geldig()) {
        SchrijfFout(QString::fromStdString(u.antwoord.fout));
        return kFoutStatus;
    }
    if (json) {
        QJsonObject uit = VrijReceptJson(u);
        uit.insert(QStringLiteral("gewas"), o.gewas);
        uit.insert(QStringLiteral("datum"), o.datum.toString(QStringLiteral("yyyy-MM-dd")));
        return SchrijfUitvoer(QJsonDocument(uit).toJson(QJsonDocument::Indented)) ? 0 : kUitvoerFoutStatus;
    }
    const QString kop =
        QStringLiteral("Gewas: %1 (%2)\n\n").arg(o.gewas, o.datum.toString(QStringLiteral("dd-MM-yyyy")));
    return SchrijfUitvoer((kop + VrijReceptTekst(u)).toUtf8()) ? 0 : kUitvoerFoutStatus;
}
