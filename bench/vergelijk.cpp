// Two schemes side by side on the demonstration crop, on a copy of the installation database on
// disk: both loads, the runs per changed input group and the text, as `meststof vergelijk` does.
// Goal: at most 5 ms (the counter doel_ms prints it beside the figure). Two cases: the scheme with
// a new drip EC and drain analysis (two groups), and one where every group changed (six runs).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "Database.h"
#include "DemoWerkset.h"
#include "KernBench.h"
#include "SchemaVergelijking.h"
#include "VergelijkingWeergave.h"

namespace {

const QDate kDemo(2026, 11, 24), kTwee(2026, 12, 1), kAlles(2026, 12, 2);

struct Omgeving {
    QTemporaryDir map;
    Database db{QStringLiteral("bench_vergelijk")};
    bool ok = false;

    bool sql(const QString& s, const QVariantList& w = {}) { return db.voerUit(s, w); }
    bool kopie(const QDate& d) {
        return sql(QStringLiteral("DROP TABLE IF EXISTS temp.k")) &&
               sql(QStringLiteral("CREATE TEMP TABLE k AS SELECT * FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"),
                   {kDemo}) &&
               sql(QStringLiteral("UPDATE temp.k SET Db_id = NULL, Datum = ?"), {d}) &&
               sql(QStringLiteral("INSERT INTO History SELECT * FROM temp.k"));
    }
    bool zet(const QDate& d, int rij, const char* kolom, const QVariant& w) {
        return sql(QStringLiteral("UPDATE History SET \"%1\" = ? WHERE Datum = ? AND SchermNummer = ?")
                       .arg(QLatin1String(kolom)),
                   {w, d, rij});
    }

    Omgeving() {
        if (!KopieerInstallatieDatabase(map, db))
            return;
        ok = kopie(kTwee) && zet(kTwee, 1, "EC", 3.1) && zet(kTwee, 4, "DRAIN", 4.2) && zet(kTwee, 4, "K", 8.1) &&
             kopie(kAlles) && zet(kAlles, 0, "K", 8.0) && zet(kAlles, 1, "EC", 3.1) && zet(kAlles, 2, "HCO3", 4.0) &&
             zet(kAlles, 4, "DRAIN", 4.2) && zet(kAlles, 5, "MAXDRAIN", 20.0) && zet(kAlles, 0, "Salpeter_Keuze", 37);
    }
};

void Vergelijk(benchmark::State& state, const QDate& b) {
    Omgeving o;
    if (!o.ok) {
        state.SkipWithError("kan de installatiedatabase niet voorbereiden");
        return;
    }
    std::size_t groepen = 0;
    for (auto _ : state) {
        SchemaVergelijking v;
        QString fout;
        if (!VergelijkSchemas(o.db, o.map.path(), {QStringLiteral("TOMAAT"), kDemo}, {QStringLiteral("TOMAAT"), b},
                              v, fout)) {
            state.SkipWithError(fout.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(VergelijkingAlsTekst(MaakVergelijkingWeergave(v)));
        groepen = v.groepen.size();
    }
    state.counters["groepen"] = double(groepen);
    state.counters["doel_ms"] = 5;
}

void BM_TweeGroepen(benchmark::State& state) {
    Vergelijk(state, kTwee);
}
BENCHMARK(BM_TweeGroepen)->Unit(benchmark::kMillisecond);

void BM_AlleGroepen(benchmark::State& state) {
    Vergelijk(state, kAlles);
}
BENCHMARK(BM_AlleGroepen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return DraaiKernBenchmarks(argc, argv);
}
