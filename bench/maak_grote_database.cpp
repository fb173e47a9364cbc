// Writes a large database into a program folder, for trying the program and the benchmarks on
// years of data:
//   maak_grote_database --map DIR [--gewassen N] [--datums M] [--analyses K] [--jaren J]
// Defaults: 1002 crops with 50 dated sets each (300,600 History rows) and 100,002 drain analyses
// over 10 years. Then start the program with `meststof --map DIR`.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "GroteDatabase.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    GroteDatabaseOpzet o;
    QString map;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        bool ok = true;
        const QString& naam = args[i];
        const QString& waarde = args[i + 1];
        if (naam == QLatin1String("--map"))
            map = waarde;
        else if (naam == QLatin1String("--gewassen"))
            o.iGewassen = waarde.toInt(&ok);
        else if (naam == QLatin1String("--datums"))
            o.iDatums = waarde.toInt(&ok);
        else if (naam == QLatin1String("--analyses"))
            o.iAnalyses = waarde.toInt(&ok);
        else if (naam == QLatin1String("--jaren"))
            o.iJaren = waarde.toInt(&ok);
        else
            ok = false;
        if (!ok || o.iGewassen < 0 || o.iDatums < 0 || o.iAnalyses < 0 || o.iJaren < 1) {
            std::fprintf(stderr, "Onbekende of ongeldige optie: %s\n", qPrintable(naam));
            return 2;
        }
    }
    if (map.isEmpty() || args.size() % 2 != 0) {
        std::fputs("Gebruik: maak_grote_database --map MAP [--gewassen N] [--datums M] [--analyses K] "
                   "[--jaren J]\n",
                   stderr);
        return 2;
    }
    QElapsedTimer klok;
    klok.start();
    QString fout;
    if (!MaakGroteDatabase(QStringLiteral(MESTSTOF_INSTALL_DIR), map, o, fout)) {
        std::fprintf(stderr, "De grote database kon niet worden gemaakt: %s\n", qPrintable(fout));
        return 1;
    }
    std::printf("%s/ADSData/Meststoffen.sqlite: %d gewassen x %d datums, %d analyses over %d jaar (%.1f s)\n",
                qPrintable(map), o.iGewassen, o.iDatums, o.iAnalyses, o.iJaren, klok.elapsed() / 1000.0);
    return 0;
}
