// The same work on the embedded SQLite file and on PostgreSQL over its local socket, in one run:
// LaadGewas(2), the overview's calculation (opening F6), saving a screen, and the register filter
// over 20,000 analyses. At the end each PostgreSQL figure is printed as a multiple of the SQLite
// one beside the goal (at most 3x). Needs the server of scripts/pg-cluster (MESTSTOF_PG_HOST).
// Figures are printed; nothing asserts a time.
#include "Database.h"
#include "DatabaseKeuze.h"
#include "GewasLock.h"
#include "Meldingen.h"
#include "PostgresOvername.h"
#include "ProgrammaMap.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"
#include "SchermWaarden.h"
#include "TfBereken.h"
#include "Werkset.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Spread over the 3652 days used below, this gives 5 or 6 analyses a day.
constexpr int iAnalyses = 20000;

// Connection text in the keyword form of libpq. The three values are filled in by one call, so a
// percent sign inside a value is not taken for a placeholder.
QString PgAanduiding(const QString& naam) {
    return QStringLiteral("host=%1 dbname=%2 user=%3")
        .arg(qEnvironmentVariable("MESTSTOF_PG_HOST"), naam,
             qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")));
}

// A program folder with the install data plus the analyses, on one engine.
struct Omgeving {
    // The order of the members matters: ws is built on db, rec, the messages and the screen maps,
    // so it is declared after them and destroyed before them. The folder comes first and therefore
    // goes last, after the database in it is closed.
    QTemporaryDir map;
    std::unique_ptr<Database> db;
    TfBereken rec;
    StilleMeldingen meldingen;
    SchermWaardenMap f1, f2, f3, f4, f5, f6;
    std::unique_ptr<Werkset> ws;
    QString fout;

    explicit Omgeving(bool lPostgres) { fout = maak(lPostgres); }

    // Empty when the folder, its database and the loaded working set are ready.
    QString maak(bool lPostgres) {
        // Both engines start from this SQLite file, filled in the same way. PostgreSQL then
        // receives a copy of it, so the two are compared on the same rows.
        const QString pad = map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
        if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), map.filePath(QStringLiteral("ADSData"))))
            return QStringLiteral("kopie mislukt");
        {
            // This block ends the filling connection before the file is copied or opened again.
            Database lite(QStringLiteral("bench_vullen"));
            if (!lite.openBestand(pad))
                return lite.foutmelding();
            // One transaction for all inserts; committing each row separately would make the
            // filling far slower.
            Transactie t(lite);
            QSqlQuery q = lite.createQuery();
            q.prepare(QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, K_ANL, GEMETEN_EC) VALUES (?, ?, ?, ?, ?)"));
            const QDate begin(2017, 1, 1);
            for (int i = 0; i < iAnalyses; ++i) {
                // 7919 and 3652 share no factor, so the dates jump about yet each run of 3652 rows
                // covers every day from 2017-01-01 to 2026-12-31 once. Row 1 lands on day 615,
                // which is 2018-09-08.
                q.bindValue(0, begin.addDays((i * 7919) % 3652).toString(Qt::ISODate));
                // Two rows in three are TOMAAT. The rest fall on ten other names, GEWAS 0, GEWAS 3
                // up to GEWAS 27, so the filter has something to leave out.
                q.bindValue(1, i % 3 ? QStringLiteral("TOMAAT") : QStringLiteral("GEWAS %1").arg(i % 30));
                q.bindValue(2, 15 + i % 10);
                q.bindValue(3, 6 + i % 4);
                q.bindValue(4, 2.5 + (i % 5) * 0.1);
                if (!q.exec())
                    return QStringLiteral("vullen mislukt");
            }
            if (!t.commit() || !ZorgVoorRegisterIndex(lite))
                return lite.foutmelding();
        }
        if (lPostgres) {
            // The process number in the name keeps simultaneous runs out of each other's database.
            const QString naam = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
            QString f;
            Database beheer(QStringLiteral("bench_beheer"));
            // Creating a database needs a connection to an existing one, hence the detour through
            // "postgres". The old one is dropped first, in case an earlier run had the same
            // process number.
            const auto k = LeesPostgresUrl(PgAanduiding(QStringLiteral("postgres")), f);
            if (!k || !beheer.openPostgres(*k))
                return beheer.foutmelding() + f;
            beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(naam));
            if (!beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(naam)))
                return beheer.foutmelding();
            Database doel(QStringLiteral("bench_doel"));
            if (!doel.openPostgres(*LeesPostgresUrl(PgAanduiding(naam), f)))
                return doel.foutmelding();
            const Overname o = KopieerNaarPostgres(pad, doel, QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"));
            if (!o.lGelukt)
                return o.sFout;
            // Freshly filled tables have no planner statistics yet; gathering them now keeps the
            // first queries from being planned on guesses.
            doel.voerUit(QStringLiteral("ANALYZE"));
            QFile ini(map.filePath(QStringLiteral("MEST.INI")));
            if (!ini.open(QIODevice::WriteOnly))
                return QStringLiteral("MEST.INI");
            // The engine is chosen as in a real program folder: db->open gets only the folder,
            // MEST.INI names the service, and the service file holds host, database and user.
            ini.write(QStringLiteral("[DATABASE]\nEngine=postgresql\nService=%1\n").arg(naam).toUtf8());
            ini.close();
            QFile dienst(map.filePath(QStringLiteral("pg_service.conf")));
            if (!dienst.open(QIODevice::WriteOnly))
                return QStringLiteral("pg_service.conf");
            dienst.write(QStringLiteral("[%1]\nhost=%2\ndbname=%1\nuser=%3\n")
                             .arg(naam, qEnvironmentVariable("MESTSTOF_PG_HOST"),
                                  qEnvironmentVariable("MESTSTOF_PG_USER", QStringLiteral("meststof")))
                             .toUtf8());
            dienst.close();
            // libpq finds the service file through this variable, so it must be set before
            // db->open below. Both files are closed by then, so their contents are on disk.
            qputenv("PGSERVICEFILE", QFile::encodeName(dienst.fileName()));
        }
        db = std::make_unique<Database>(lPostgres ? QStringLiteral("bench_pg") : QStringLiteral("bench_lite"));
        if (!db->open(map.path()))
            return db->foutmelding();
        // ws is made only after the last step that can fail with a message, so a null ws means
        // that preparation failed and fout says why.
        ws = std::make_unique<Werkset>(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.path());
        ws->sActiefGewas = QStringLiteral("TOMAAT");
        ws->lConfigLoaded = true;
        ws->loadHistory(true);
        return {};
    }
};

// Closed by main before the application object goes.
std::map<bool, std::unique_ptr<Omgeving>>& Omgevingen() {
    static std::map<bool, std::unique_ptr<Omgeving>> omgevingen;
    return omgevingen;
}

// Prepares an engine on first use and keeps it, because the library may call a benchmark function
// several times while it settles the iteration count. The work falls outside the timed loops. A
// failed preparation is kept too: later benchmarks report the same message without trying again.
Omgeving* Van(bool lPostgres, benchmark::State& state) {
    auto& o = Omgevingen()[lPostgres];
    if (!o) {
        // Without a server the PostgreSQL cases are skipped and the SQLite ones still run.
        if (lPostgres && qEnvironmentVariableIsEmpty("MESTSTOF_PG_HOST")) {
            state.SkipWithError("MESTSTOF_PG_HOST is niet gezet (scripts/pg-cluster start MAP)");
            return nullptr;
        }
        o = std::make_unique<Omgeving>(lPostgres);
    }
    if (!o->ws) {
        state.SkipWithError(o->fout.toUtf8().constData());
        return nullptr;
    }
    return o.get();
}

void BM_LaadGewas2(benchmark::State& state) {
    Omgeving* o = Van(state.range(0) != 0, state);
    if (!o)
        return;
    for (auto _ : state)
        o->ws->LaadGewas(2);
}

void BM_F6Openen(benchmark::State& state) {
    Omgeving* o = Van(state.range(0) != 0, state);
    if (!o)
        return;
    for (auto _ : state) {
        // The load is part of the figure; BM_LaadGewas2 shows how much of it that is.
        o->ws->LaadGewas(2);
        benchmark::DoNotOptimize(o->ws->Bereken());
    }
}

void BM_SchermOpslaan(benchmark::State& state) {
    Omgeving* o = Van(state.range(0) != 0, state);
    if (!o)
        return;
    double d = 16;
    for (auto _ : state) {
        // Alternates 16.5, 16, 16.5 and so on, so each save in the loop has a value that differs
        // from the one before.
        d = d == 16 ? 16.5 : 16;
        o->f1.zetGetal(QStringLiteral("NO3_S1"), d);
        if (o->ws->BewaarScherm(QStringLiteral("S1"), true) != Bewaard::Ja) {
            state.SkipWithError("opslaan mislukt");
            return;
        }
    }
}

void BM_RegisterFilter(benchmark::State& state) {
    Omgeving* o = Van(state.range(0) != 0, state);
    if (!o)
        return;
    StilleMeldingen meldingen;
    const bool lControle = true;
    RegisterModel model(*o->db, meldingen, lControle);
    for (auto _ : state) {
        model.ZetFilter({QStringLiteral("tomaat"), QDate(2022, 1, 1), QDate(2022, 12, 31)});
        // Reading a cell of the first row makes the filter deliver data, even if rows are fetched
        // on demand.
        benchmark::DoNotOptimize(model.data(model.index(0, 2)));
    }
    // Lets the reader check that both engines found the same number of rows.
    state.counters["rijen"] = model.rowCount();
}

// The server restarted (pg_ctl restart -m fast, as IT does it) under an open working set: the
// time from the server answering again until the next save is stored, with the window's wiring
// (the connection made again, the crop's lock taken again before the write). Goal: at most 2 s.
// Restarts the server of MESTSTOF_PG_HOST (scripts/pg-cluster); run it alone.
void BM_HerverbindenNaHerstart(benchmark::State& state) {
    Omgeving* o = Van(true, state);
    if (!o)
        return;
    GewasLock lock(TProgrammaMap(o->map.path()));
    if (lock.IsGewasInGebruik(QStringLiteral("TOMAAT"), o->meldingen)) {
        state.SkipWithError("TOMAAT is in gebruik");
        return;
    }
    Database& db = *o->db;
    db.naHerstel = [&] { lock.nogGeldig(o->meldingen); };
    // Evaluated left to right: a live connection skips the repair, a dead one must be repaired
    // first, and only then is the lock checked. If either fails, the write is refused.
    o->ws->magSchrijven = [&] { return (db.verbindingLeeft() || db.herstel()) && lock.nogGeldig(o->meldingen); };
    double d = 16;
    for (auto _ : state) {
        state.PauseTiming();
        QProcess p;
        // The restart itself is not timed; waiting is limited to 60 seconds.
        p.start(QStringLiteral("bash"), {QStringLiteral(MESTSTOF_PG_CLUSTER), QStringLiteral("restart"),
                                         qEnvironmentVariable("MESTSTOF_PG_HOST")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("herstart van de server mislukt");
            break;
        }
        d = d == 16 ? 16.5 : 16;
        o->f1.zetGetal(QStringLiteral("NO3_S1"), d);
        state.ResumeTiming();
        // A stored value is not enough: the crop's lock must also be held after the reconnection.
        if (o->ws->BewaarScherm(QStringLiteral("S1"), true) != Bewaard::Ja || !lock.houdtLock()) {
            state.SkipWithError("opslaan na de herstart mislukt");
            break;
        }
    }
    // Both hooks refer to the local lock, while the working set and database live on for other
    // benchmarks. They must be emptied before this function ends, which is why failures in the
    // loop use break and not return.
    o->ws->magSchrijven = {};
    db.naHerstel = {};
}
// The fixed count limits this to three server restarts.
BENCHMARK(BM_HerverbindenNaHerstart)->Iterations(3)->Unit(benchmark::kMillisecond)->Name("BM_HerverbindenNaHerstart (doel <= 2000 ms)");

// range 0: SQLite, 1: PostgreSQL.
BENCHMARK(BM_LaadGewas2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F6Openen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchermOpslaan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps each figure, to print PostgreSQL against SQLite at the end.
class Verhouding : public benchmark::ConsoleReporter {
public:
    // Benchmark name without its suffix, then the engine number (0 or 1), then the time.
    std::map<std::string, std::map<int, double>> tijden;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string naam = r.benchmark_name();
            // "BM_LaadGewas2/1" is split into "BM_LaadGewas2" and 1. A name ending in
            // "/iterations:3" has a suffix that is not a number and is left out.
            const auto streep = naam.rfind('/');
            // Only the figures of one engine each (".../0", ".../1").
            if (streep == std::string::npos || streep + 1 >= naam.size() ||
                naam.find_first_not_of("0123456789", streep + 1) != std::string::npos)
                continue;
            // The time is in the unit of the benchmark's registration. The table in main prints
            // "ms", so every benchmark with an engine argument must be registered in milliseconds.
            tijden[naam.substr(0, streep)][std::stoi(naam.substr(streep + 1))] = r.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Verhouding rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::printf("\nPostgreSQL (socket) tegen SQLite, doel: hoogstens 3x\n");
    for (const auto& [naam, t] : rapport.tijden) {
        // A ratio needs both engines; a skipped or filtered case gives no line, and a zero time is
        // never divided by.
        if (!t.count(0) || !t.count(1) || t.at(0) <= 0)
            continue;
        // For example, 2 ms on SQLite and 5 ms on PostgreSQL gives 2.50x, within the goal. Exactly
        // 3 still passes.
        const double x = t.at(1) / t.at(0);
        std::printf("%-20s SQLite %9.3f ms  PostgreSQL %9.3f ms  %5.2fx  %s\n", naam.c_str(), t.at(0), t.at(1), x,
                    x <= 3.0 ? "binnen doel" : "BOVEN DOEL (3x)");
    }
    std::fflush(stdout);
    // The map is static and would otherwise outlive app, leaving database connections to close
    // after the application object is gone.
    Omgevingen().clear();
    benchmark::Shutdown();
    return 0;
}
