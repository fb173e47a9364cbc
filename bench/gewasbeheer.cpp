// Crop management on a large database: 1,000 crops with 50 dated sets each (300,000 History rows)
// and 100,000 drain analyses (bench/GroteDatabase.h), made once in a temporary program folder.
// Measures the crop chooser opening with the active crop selected, one search keystroke, the
// history page, choosing a crop until it is loaded, the new-crop window opening, and F6 opening on
// the active crop, and the start page's refresh. Figures are printed; nothing asserts a time.
#include "VensterBench.h"
#include "Gewasbeheer.h"
#include "Database.h"
#include "GroteDatabase.h"
#include "TfF6.h"
#include "Meldingen.h"
#include "ProgrammaMap.h"
#include "TfKiesGewas.h"
#include "TfMAIN.h"
#include "TfNieuwGewas.h"
#include "Werkset.h"
#include "ZoekVeld.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int iGewassen = 1000;
constexpr int iDatums = 50;

QString GewasNaam(int i) {
    return GroteGewasNaam(i);
}

// The program folder with the large database (bench/GroteDatabase.h), made on first use.
struct GroteMap {
    QTemporaryDir tmp;
    bool ok = false;
    QString fout;

    GroteMap() {
        GroteDatabaseOpzet o;
        o.iGewassen = iGewassen;
        o.iDatums = iDatums;
        o.iAnalyses = 100000;
        ok = MaakGroteDatabase(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp.path(), o, fout);
    }
    QString pad() const { return tmp.path(); }
};

GroteMap& Map() {
    static GroteMap map;
    return map;
}

// The main window on the large folder, created and loaded (not shown, no disclaimer).
struct Venster {
    StilleMeldingen m;
    std::unique_ptr<TfMAIN> w;
    bool ok = false;
    Venster() {
        w = std::make_unique<TfMAIN>(Map().pad(), m);
        ok = w->FormCreate();
        if (!ok)
            return;
        w->sActiefGewas = GewasNaam(750);
        w->dActiveHistoryDate = QDate();
        w->lConfigLoaded = true;
        w->werkset().loadHistory(false);
        w->IsGewasInGebruik(w->sActiefGewas);
        w->werkset().LaadGewas(1);
    }
};

Venster& Hoofd() {
    static Venster v;
    return v;
}

bool Klaar(benchmark::State& state) {
    if (!Map().ok) {
        state.SkipWithError(Map().fout.toUtf8().constData());
        return false;
    }
    if (!Hoofd().ok) {
        state.SkipWithError("het hoofdvenster kan niet worden gemaakt");
        return false;
    }
    return true;
}

void BM_KiesGewasOpenen(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfKiesGewas& k = Hoofd().w->kiesGewas();
    for (auto _ : state) {
        k.show(); // lists the crops and selects the active one
        benchmark::DoNotOptimize(k.GeselecteerdGewas());
        state.PauseTiming();
        k.hide();
        if (k.GeselecteerdGewas() != GewasNaam(750)) {
            state.SkipWithError(
                ("het actieve gewas is niet geselecteerd: " + k.GeselecteerdGewas()).toUtf8().constData());
            break;
        }
        state.ResumeTiming();
    }
}

void BM_ZoekToets(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfKiesGewas& k = Hoofd().w->kiesGewas();
    k.show();
    k.dtZoekArtikel->setFocus();
    k.dtZoekArtikel->clear();
    const QStringList teksten{QStringLiteral("GEWAS 07"), QStringLiteral("GEWAS 075"), QStringLiteral("S 0")};
    int i = 0;
    for (auto _ : state) {
        k.dtZoekArtikel->setText(teksten[i++ % teksten.size()]); // one keystroke: a new text, re-queried
        benchmark::DoNotOptimize(k.qrygewassen->rowCount());
    }
    k.hide();
}

void BM_HistoriePagina(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfKiesGewas& k = Hoofd().w->kiesGewas();
    k.show();
    for (auto _ : state) {
        k.btnToonHistorie->click();
        state.PauseTiming();
        k.btnTerug->click();
        if (k.dbGewasHistorie->count() != iDatums) {
            state.SkipWithError(QStringLiteral("de historie is niet volledig: %1 %2")
                                    .arg(k.dbGewasHistorie->count())
                                    .arg(k.lblHistorie->text())
                                    .toUtf8()
                                    .constData());
            break;
        }
        state.ResumeTiming();
    }
    k.hide();
}

void BM_GewasKiezenTotGeladen(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfMAIN& w = *Hoofd().w;
    int i = 0;
    for (auto _ : state) {
        // What "&Kies gewas" does: the in-use check (the lock moves), then the crop made active
        // and its newest set loaded into the screens and the calculation record.
        const QString gewas = GewasNaam(++i % 2 ? 251 : 750);
        if (w.IsGewasInGebruik(gewas)) {
            state.SkipWithError("gewas in gebruik");
            break;
        }
        w.sActiefGewas = gewas;
        w.dActiveHistoryDate = QDate();
        w.werkset().loadHistory(true);
    }
}

void BM_NieuwGewasOpenen(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfNieuwGewas& n = Hoofd().w->nieuwGewas();
    for (auto _ : state) {
        n.show(); // queries the (crop, date) list
        benchmark::DoNotOptimize(n.qryGewasDatum->rowCount());
        state.PauseTiming();
        n.hide();
        state.ResumeTiming();
    }
}

void BM_F6Openen(benchmark::State& state) {
    if (!Klaar(state))
        return;
    TfMAIN& w = *Hoofd().w;
    TfF6 scherm(w.werkset(), Hoofd().m, Map().pad());
    for (auto _ : state)
        scherm.Voorbereiden();
}

// The start page of the active crop (crop 750, with its analyses in the register), as the window
// refreshes it at the first activation and after every command: one overview run, one indexed
// read of the crop's last analysis and the targets, and the page's labels. Goal: at most 10 ms.
void BM_StartpaginaVernieuwen(benchmark::State& state) {
    if (!Klaar(state))
        return;
    state.SetLabel("doel 10 ms");
    TfMAIN& w = *Hoofd().w;
    for (auto _ : state)
        w.VernieuwStartpagina();
}

// The same, the first time on the window just loaded, as at the first activation after start
// (registered first, so nothing has run on the window before it).
void BM_StartpaginaBijStart(benchmark::State& state) {
    if (!Klaar(state))
        return;
    state.SetLabel("doel 10 ms");
    for (auto _ : state)
        Hoofd().w->VernieuwStartpagina();
}

} // namespace

BENCHMARK(BM_StartpaginaBijStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KiesGewasOpenen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoekToets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoriePagina)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GewasKiezenTotGeladen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NieuwGewasOpenen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F6Openen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartpaginaVernieuwen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv, [] { Hoofd().w.reset(); });
}
