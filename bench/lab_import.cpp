// Laboratory analyses in: a CSV file of 10,000 samples in mg/l read, converted and stored in the
// register in one transaction (each iteration on a fresh copy of the installation database), and
// the preview of a file of 200 samples (read, map proposed, converted, ranges, balance, duplicate
// look-up), and the reading and preview of 100,000 rows. Figures are printed; nothing asserts a time.
#include "Database.h"
#include "KernBench.h"
#include "LabImport.h"
#include "ProgrammaMap.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the CSV in memory, so no benchmark times reading a file. Values carry decimal commas,
// which is why the columns are split by semicolons. Each row must keep 21 fields in the order of
// the header. Row 0 is L0, dated 01-01-2020, with nitrate 238,0 and EC 2400; row 2000 gets that
// same date again, but its own number L2000.
QByteArray Bestand(int iMonsters) {
    QByteArray b =
        "Monsternummer;Datum;Soort;N-NO3 mg/l;NH4-N mg/l;P mg/l;S mg/l;K mg/l;Ca mg/l;Mg mg/l;Cl mg/l;"
        "Na mg/l;Alkaliteit als CaCO3 mg/l;Fe mg/l;Mn mg/l;Zn mg/l;B mg/l;Cu mg/l;Mo mg/l;EC uS/cm;pH\n";
    const QDate begin(2020, 1, 1);
    // The varying digits are pasted into the literal: i % 10 follows "238," and 400 + i % 200
    // follows "2", so nitrate runs from 238,0 to 238,9 and EC from 2400 to 2599.
    for (int i = 0; i < iMonsters; ++i)
        b += QStringLiteral(
                 "L%1;%2;drain;238,%3;14;31;64;312,8;200;48,6;35,45;23;50;1,117;0,2747;0,327;0,324;0,0636;"
                 "0,048;2%4;5,8\n")
                 .arg(i)
                 .arg(begin.addDays(i % 2000).toString(QStringLiteral("dd-MM-yyyy")))
                 .arg(i % 10)
                 .arg(400 + i % 200)
                 .toUtf8();
    return b;
}

// A throwaway copy of the installation folder with its database open. Members are destroyed in
// reverse order, so db closes before tmp removes the folder; keep tmp declared first. Callers must
// test ok, since a failed copy or open is reported only there.
struct Map {
    QTemporaryDir tmp;
    Database db;
    bool ok = false;
    explicit Map(const QString& naam) : db(naam) {
        ok = KopieerMap(QStringLiteral(MESTSTOF_INSTALL_DIR), tmp.filePath(QStringLiteral("ADSData"))) &&
             db.openBestand(tmp.filePath(QStringLiteral("ADSData/Meststoffen.sqlite")));
    }
};

void BM_Importeer10000(benchmark::State& s) {
    const QByteArray csv = Bestand(10000);
    int teller = 0;
    for (auto _ : s) {
        s.PauseTiming();
        // The counter gives each iteration its own database name. The copy is made while the clock
        // stands still, so only reading, preview and storing count.
        auto map = std::make_unique<Map>(QStringLiteral("bench_lab_%1").arg(++teller));
        if (!map->ok) {
            s.SkipWithError("kan de database niet kopiëren");
            return;
        }
        s.ResumeTiming();
        LabTabel t;
        QString fout;
        LabOpslag uit;
        if (!LeesLabInhoud(csv, QStringLiteral("lab.csv"), {}, t, fout)) {
            s.SkipWithError(qPrintable(fout));
            return;
        }
        const LabVoorbeeld v =
            MaakLabVoorbeeld(map->db, t, StelLabProfielVoor(t).kolommen, QStringLiteral("TOMAAT"), {});
        // A run counts only when all 10,000 samples were stored; a partial import would give a
        // flattering time. If fout is empty, the summary of the import explains the shortfall.
        if (!SlaLabImportOp(map->db, v, false, QStringLiteral("lab.csv"), {}, QDateTime::currentDateTime(),
                            uit, fout) ||
            uit.iOpgeslagen != 10000) {
            s.SkipWithError(qPrintable(fout.isEmpty() ? uit.Samenvatting() : fout));
            return;
        }
        s.PauseTiming();
        // Closing the database and deleting the folder happen here, with the clock paused; left to
        // the end of the scope they would be timed.
        map.reset();
        s.ResumeTiming();
    }
}

void BM_Voorbeeld200(benchmark::State& s) {
    // One copy serves all iterations, because this benchmark makes previews and never calls the
    // storing step.
    Map map(QStringLiteral("bench_lab_voorbeeld"));
    if (!map.ok) {
        s.SkipWithError("kan de database niet kopiëren");
        return;
    }
    const QByteArray csv = Bestand(200);
    for (auto _ : s) {
        LabTabel t;
        QString fout;
        if (!LeesLabInhoud(csv, QStringLiteral("lab.csv"), {}, t, fout)) {
            s.SkipWithError(qPrintable(fout));
            return;
        }
        benchmark::DoNotOptimize(
            MaakLabVoorbeeld(map.db, t, StelLabProfielVoor(t).kolommen, QStringLiteral("TOMAAT"), {})
                .monsters.size());
    }
}

// A file of 100,000 rows read and previewed, as the window does before anything is stored (it
// shows progress meanwhile).
void BM_LeesEnVoorbeeld100000(benchmark::State& s) {
    Map map(QStringLiteral("bench_lab_groot"));
    if (!map.ok) {
        s.SkipWithError("kan de database niet kopiëren");
        return;
    }
    const QByteArray csv = Bestand(100000);
    for (auto _ : s) {
        LabTabel t;
        QString fout;
        // The progress callback ignores its number and always returns true, so no window work
        // enters the figure.
        if (!LeesLabInhoud(csv, QStringLiteral("lab.csv"), {}, t, fout, [](int) { return true; })) {
            s.SkipWithError(qPrintable(fout));
            return;
        }
        benchmark::DoNotOptimize(
            MaakLabVoorbeeld(map.db, t, StelLabProfielVoor(t).kolommen, QStringLiteral("TOMAAT"), {})
                .monsters.size());
    }
}

// Reading alone, without a database; set beside BM_LeesEnVoorbeeld100000 it shows what the preview
// adds.
void BM_Lees100000(benchmark::State& s) {
    const QByteArray csv = Bestand(100000);
    for (auto _ : s) {
        LabTabel t;
        QString fout;
        benchmark::DoNotOptimize(
            LeesLabInhoud(csv, QStringLiteral("lab.csv"), {}, t, fout, [](int) { return true; }));
    }
}

} // namespace

// One pass over 100,000 rows is enough here; without a fixed count the library would choose the
// number of iterations itself.
BENCHMARK(BM_Lees100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LeesEnVoorbeeld100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Importeer10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Voorbeeld200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return DraaiKernBenchmarks(argc, argv);
}
