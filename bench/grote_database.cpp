// Large databases stay fast: on a generated database of 1,002 crops x 50 sets and 100,002 drain
// analyses over 10 years (bench/GroteDatabase.h; set MESTSTOF_GROTE_MAP to a program folder made by
// maak_grote_database to reuse one), every figure with its goal in the label:
//  - "Aanpassingen uitrekenen" shown for the active crop (goal 200 ms);
//  - the graph's element window (150 ms), the five-line 2D graph over 25,000 analyses (300 ms) and
//    one 3D step of the scroll bar (50 ms);
//  - the register's crop list (5 ms), again and on a connection just opened;
//  - start to main window, ordinary start (150 ms; 80 ms on the install database), the first start
//    of the day with the full check and the backup (no goal: it shows a progress window), and
//    `recept` (100 ms). Processes: wall time, with the child's CPU time as counter cpu_ms.
// Figures are printed; nothing asserts a time.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

#include "VensterBench.h"
#include "Database.h"
#include "GroteDatabase.h"
#include "Meldingen.h"
#include "ProgrammaMap.h"
#include "RegisterAnalyses.h"
#include "RegistratieVensters.h"
#include "TFAanpas.h"
#include "TFGrfkAnalyse.h"
#include "TFSelElement.h"

namespace {

const QString kActief = GroteGewasNaam(750);

// The large program folder: a copy of MESTSTOF_GROTE_MAP, or generated here.
struct GroteMap {
    QTemporaryDir tmp;
    bool ok = false;
    QString fout;
    GroteMap() {
        const QString bron = qEnvironmentVariable("MESTSTOF_GROTE_MAP");
        if (!bron.isEmpty()) {
            ok = KopieerMap(QDir(bron).filePath(QStringLiteral("ADSData")), tmp.filePath(QStringLiteral("ADSData")));
            if (!ok)
                fout = QStringLiteral("kan %1 niet kopiëren").arg(bron);
        } else {
            ok = MaakGroteDatabase(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp.path(), GroteDatabaseOpzet{}, fout);
        }
        // The backups of earlier starts are not part of the data.
        QDir(tmp.filePath(QStringLiteral("ADSData/backup"))).removeRecursively();
    }
    QString pad() const { return tmp.path(); }
};

GroteMap& Map() {
    static GroteMap m;
    return m;
}

struct Open {
    Database db{QStringLiteral("bench_groot")};
    StilleMeldingen m;
    bool lControle = false;
    bool ok = false;
    Open() { ok = Map().ok && db.open(Map().pad()); }
    RegistratieContext ctx() {
        RegistratieContext c(db, m, Map().pad(), kActief, lControle);
        c.toonModaal = [](QDialog&) { return 0; };
        return c;
    }
};

Open& Db() {
    static Open o;
    return o;
}

bool Klaar(benchmark::State& s, const char* doel) {
    s.SetLabel(doel);
    if (!Map().ok || !Db().ok) {
        s.SkipWithError(qPrintable(QStringLiteral("geen grote database: ") + Map().fout + Db().db.foutmelding()));
        return false;
    }
    return true;
}

// 25,000 analyses of every crop: two and a half of the ten years.
const RegisterFilter kGrafiekFilter{QString(), QDate(2017, 1, 2), QDate(2019, 7, 2)};
const QStringList kVijf{"NO3_ANL", "K_ANL", "CA_ANL", "MG_ANL", "PH"};

void BM_AanpassingenOpenen(benchmark::State& s) {
    if (!Klaar(s, "doel <= 200 ms"))
        return;
    RegistratieContext ctx = Db().ctx();
    int rijen = 0;
    for (auto _ : s) {
        TFAanpas w(ctx, QStringLiteral("G"));
        w.show();
        QCoreApplication::processEvents();
        rijen = w.model->rowCount();
    }
    s.counters["rijen"] = rijen;
}

void BM_GrafiekElementVenster(benchmark::State& s) {
    if (!Klaar(s, "doel <= 150 ms"))
        return;
    RegistratieContext ctx = Db().ctx();
    for (auto _ : s) {
        // What "&Grafiek" does before the element window shows.
        const auto heeft = HeeftAnalyses(Db().db, kGrafiekFilter);
        benchmark::DoNotOptimize(heeft);
        TFSelElement sel(ctx, std::vector<AnalyseRij>{});
        sel.FLezer = [](const QStringList& k) {
            return std::optional(LeesAnalyseTabel(Db().db, kGrafiekFilter, k));
        };
        sel.show();
        QCoreApplication::processEvents();
    }
}

void BM_GrafiekVijfLijnen2D(benchmark::State& s) {
    if (!Klaar(s, "doel <= 300 ms"))
        return;
    size_t n = 0;
    for (auto _ : s) {
        // "&Selecteer" with five elements: read, convert, build and draw the chart.
        QStringList k = kVijf;
        k << QStringLiteral("GEMETEN_EC") << QStringLiteral("NA_ANL") << QStringLiteral("CL_ANL");
        AnalyseTabel tabel = LeesAnalyseTabel(Db().db, kGrafiekFilter, k);
        n = tabel.rijen();
        RekenGrafiekTabelOm(tabel, 2.4, ECCorrectie::Na);
        TFGrfkAnalyse g(tabel, kVijf);
        const QImage beeld = g.Afbeelding(QSize(1016, 527));
        benchmark::DoNotOptimize(beeld.constBits());
    }
    s.counters["punten"] = double(n);
}

void BM_Grafiek3DStap(benchmark::State& s) {
    if (!Klaar(s, "doel <= 50 ms"))
        return;
    QStringList k = kVijf;
    k << QStringLiteral("GEMETEN_EC");
    TFGrfkAnalyse g(LeesAnalyseTabel(Db().db, kGrafiekFilter, k), kVijf);
    g.Afbeelding(QSize(1016, 527));
    int diepte = 10;
    for (auto _ : s) {
        g.scbDiepte->setValue(diepte);
        diepte = diepte >= 60 ? 10 : diepte + 1;
        const QImage beeld = g.Afbeelding(QSize(1016, 527));
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

void BM_RegisterGewasLijst(benchmark::State& s) {
    if (!Klaar(s, "doel <= 5 ms"))
        return;
    int n = 0;
    for (auto _ : s)
        n = int(VulGewasLijst(Db().db).size());
    s.counters["gewassen"] = n;
}

// The first look of a session: a connection just opened, nothing of the register in memory yet.
void BM_RegisterGewasLijstEersteKeer(benchmark::State& s) {
    if (!Klaar(s, "doel <= 5 ms"))
        return;
    int n = 0;
    for (auto _ : s) {
        s.PauseTiming();
        Database db(QStringLiteral("bench_groot_eerste"));
        const bool ok = db.open(Map().pad());
        s.ResumeTiming();
        if (!ok) {
            s.SkipWithError(qPrintable(db.foutmelding()));
            return;
        }
        n = int(VulGewasLijst(db).size());
        s.PauseTiming();
        db.sluit();
        s.ResumeTiming();
    }
    s.counters["gewassen"] = n;
}

// ------------------------------------------------------------------ processes

double KindCpuMs() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// Starts the program on a folder until its main window is ready; the wall time in ms, -1 on failure.
double Start(const QString& map) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MESTSTOF_METEN"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer klok;
    klok.start();
    p.start(QStringLiteral(MESTSTOF_BIN), {QStringLiteral("--map"), map});
    QByteArray uit;
    while (!uit.contains("hoofdvenster getoond") && p.waitForReadyRead(120000))
        uit += p.readAllStandardOutput();
    const double ms = klok.nsecsElapsed() / 1e6;
    if (!uit.contains("hoofdvenster getoond")) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    p.waitForFinished(60000);
    return ms;
}

void Starten(benchmark::State& s, const QString& map, bool lEersteVanDeDag) {
    double cpu = 0;
    for (auto _ : s) {
        if (lEersteVanDeDag)
            QDir(QDir(map).filePath(QStringLiteral("ADSData/backup"))).removeRecursively();
        const double c0 = KindCpuMs();
        const double ms = Start(map);
        cpu += KindCpuMs() - c0;
        if (ms < 0) {
            s.SkipWithError("het hoofdvenster verscheen niet");
            return;
        }
        s.SetIterationTime(ms / 1000.0);
    }
    s.counters["cpu_ms"] = cpu / double(s.iterations());
}

void BM_StartGroot(benchmark::State& s) {
    if (!Klaar(s, "doel <= 150 ms (gewone start)"))
        return;
    Start(Map().pad()); // the first start of the day: check and backup, not measured here
    Starten(s, Map().pad(), false);
}

void BM_EersteStartVanDeDagGroot(benchmark::State& s) {
    if (!Klaar(s, "geen doel; voortgangsvenster na 0,5 s"))
        return;
    Starten(s, Map().pad(), true);
}

void BM_StartInstallatie(benchmark::State& s) {
    s.SetLabel("doel <= 80 ms (gewone start)");
    static QTemporaryDir tmp;
    if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp.filePath(QStringLiteral("ADSData")))) {
        s.SkipWithError("kan de installatiedatabase niet kopiëren");
        return;
    }
    {
        Database db(QStringLiteral("bench_installatie"));
        if (!db.open(tmp.path()) ||
            !db.voerUit(QStringLiteral("UPDATE Adres SET IsAccoord = 1, RegistratieDatum = '2026-01-01'"))) {
            s.SkipWithError("kan de installatiedatabase niet openen");
            return;
        }
    }
    Start(tmp.path());
    Starten(s, tmp.path(), false);
}

void BM_ReceptGroot(benchmark::State& s) {
    if (!Klaar(s, "doel <= 100 ms"))
        return;
    double cpu = 0;
    for (auto _ : s) {
        const double c0 = KindCpuMs();
        QElapsedTimer klok;
        klok.start();
        QProcess p;
        p.start(QStringLiteral(MESTSTOF_BIN), {QStringLiteral("--map"), Map().pad(), QStringLiteral("recept"),
                                                QStringLiteral("--gewas"), kActief});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            s.SkipWithError(qPrintable(QStringLiteral("recept mislukt: ") + p.readAllStandardError()));
            return;
        }
        s.SetIterationTime(klok.nsecsElapsed() / 1e9);
        cpu += KindCpuMs() - c0;
    }
    s.counters["cpu_ms"] = cpu / double(s.iterations());
}

} // namespace

BENCHMARK(BM_AanpassingenOpenen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrafiekElementVenster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrafiekVijfLijnen2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grafiek3DStap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterGewasLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterGewasLijstEersteKeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGroot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EersteStartVanDeDagGroot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StartInstallatie)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceptGroot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return DraaiVensterBenchmarks(argc, argv);
}
