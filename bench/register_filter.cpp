// The drain-analysis register on a large database: 100,000 analyses of 30 crops over 10 years,
// made once in a temporary program folder. Measures ZetFilter until the grid model knows its first
// screen, for one crop and year, for every crop over all years, and for an empty range.
// Figures are printed; nothing asserts a time.
#include "Database.h"
#include "KernBench.h"
#include "Meldingen.h"
#include "ProgrammaMap.h"
#include "RegisterAnalyses.h"
#include "RegisterModel.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// At 30 crops this gives each crop 3,333 or 3,334 rows.
constexpr int iAnalyses = 100000;
constexpr int iGewassen = 30;

// The folder is declared before the connection, so the connection is destroyed first. Each early
// return leaves ok false, which the benchmarks test before they use db.
struct GroteMap {
    QTemporaryDir tmp;
    Database db{QStringLiteral("bench_register")};
    bool ok = false;

    GroteMap() {
        if (!KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp.filePath(QStringLiteral("ADSData"))) ||
            !db.openBestand(tmp.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"))))
            return;
        {
            // One transaction holds the whole insert; outside one, SQLite would commit each row
            // separately.
            Transactie t(db);
            QSqlQuery q = db.createQuery();
            q.prepare(
                QStringLiteral("INSERT INTO Reg (DATUM, SOORTGEWAS, NO3_ANL, K_ANL, GEMETEN_EC, NA_ANL) "
                               "VALUES (?, ?, ?, ?, ?, ?)"));
            const QDate begin(2017, 1, 1);
            for (int i = 0; i < iAnalyses; ++i) {
                // 7919 and 3652 share no factor, so the offsets visit each day from 2017-01-01 to
                // 2026-12-31 before one repeats: i = 1 gives 7919 - 2 x 3652 = 615. ISO text sorts
                // in date order.
                q.bindValue(0, begin.addDays((i * 7919) % 3652).toString(Qt::ISODate));
                q.bindValue(1, QStringLiteral("GEWAS %1").arg(i % iGewassen));
                // The cycles of 10, 5 and 3 divide the 30 crops, so a crop keeps one NO3, EC and
                // Na value: GEWAS 7 has 22, 2.7 and 2.
                q.bindValue(2, 15 + i % 10);
                q.bindValue(3, 6 + i % 4);
                q.bindValue(4, 2.5 + (i % 5) * 0.1);
                q.bindValue(5, 1 + i % 3);
                if (!q.exec())
                    return;
            }
            if (!t.commit())
                return;
        }
        // ANALYZE comes last, so that SQLite's planner statistics describe the filled table.
        ok = ZorgVoorRegisterIndex(db) && db.voerUit(QStringLiteral("ANALYZE"));
    }
};

// Built on the first call and shared by the later benchmarks; a failed build is not retried.
GroteMap& Map() {
    static GroteMap m;
    return m;
}

// Database and model are set up before the timed loop, so their cost stays out of the figure.
void Filter(benchmark::State& state, const RegisterFilter& f) {
    GroteMap& m = Map();
    if (!m.ok) {
        state.SkipWithError("kan de grote database niet maken");
        return;
    }
    StilleMeldingen meldingen;
    const bool lControle = true;
    RegisterModel model(m.db, meldingen, lControle);
    int rijen = 0;
    for (auto _ : state) {
        model.ZetFilter(f);
        rijen = model.rowCount();
        benchmark::DoNotOptimize(model.data(model.index(0, 2)));
    }
    state.counters["rijen"] = rijen;
}

void BM_EenGewasEenJaar(benchmark::State& s) {
    // The inserted names are in capitals, so the counter rijen also shows whether the lower-case
    // name finds its rows.
    Filter(s, {QStringLiteral("gewas 7"), QDate(2022, 1, 1), QDate(2022, 12, 31)});
}
void BM_AlleGewassenAlleJaren(benchmark::State& s) {
    Filter(s, {QString(), QDate(2000, 1, 1), QDate(2030, 12, 31)});
}
void BM_LeegBereik(benchmark::State& s) {
    // The begin lies after the end, so no date fits the range.
    Filter(s, {QStringLiteral("GEWAS 7"), QDate(2030, 1, 1), QDate(2020, 1, 1)});
}
void BM_GewasLijst(benchmark::State& s) {
    if (!Map().ok) {
        s.SkipWithError("kan de grote database niet maken");
        return;
    }
    for (auto _ : s)
        benchmark::DoNotOptimize(VulGewasLijst(Map().db));
}

} // namespace

BENCHMARK(BM_EenGewasEenJaar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlleGewassenAlleJaren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeegBereik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GewasLijst)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return DraaiKernBenchmarks(argc, argv);
}
