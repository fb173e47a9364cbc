/*
 * Reads the register rows that pass a filter into a table of heads and typed cells. One list of
 * columns drives the heads, the SELECT and the cell loop, so a cell's position decides its type: a
 * date first, three texts, then numbers.
 */
#include "LabExport.h"

#include <QDate>
#include <QSqlRecord>

#include "Database.h"

namespace {
QString Kop(const QString& kolom) {
    if (kolom == QLatin1String("MONSTERNUMMER"))
        return QStringLiteral("Monsternummer");
    if (kolom == QLatin1String("LABORATORIUM"))
        return QStringLiteral("Laboratorium");
    const QString titel = RegisterKolomTitel(kolom);
    // A two-line title such as "NO3\nmmol/l" becomes "NO3 (mmol/l)"; a title without a line break
    // is returned as it is.
    const qsizetype n = titel.indexOf(u'\n');
    return n < 0 ? titel : titel.left(n) + QStringLiteral(" (") + titel.mid(n + 1) + u')';
}

} // namespace

std::optional<ExportTabel> RegisterExportTabel(Database& db, const RegisterFilter& f, QString& fout) {
    ExportTabel t;
    t.sNaam = QStringLiteral("Drainanalyses");
    // These four must stay first and in this order, because the loop over the rows types cells by
    // position (k == 0, k < 4).
    QStringList kolommen{QStringLiteral("DATUM"), QStringLiteral("SOORTGEWAS"),
                         QStringLiteral("MONSTERNUMMER"), QStringLiteral("LABORATORIUM")};
    for (const QString& k : RegisterKolommen())
        if (!kolommen.contains(k))
            kolommen << k;
    for (const QString& k : kolommen)
        t.koppen << Kop(k);
    QVariantList waarden;
    const QString where = RegisterFilterSql(f, waarden);
    const auto rijen = db.leesRijen(QStringLiteral("SELECT %1 FROM Reg WHERE %2 ORDER BY DATUM, NUMMER")
                                        .arg(kolommen.join(QStringLiteral(", ")), where),
                                    waarden);
    if (!rijen) {
        fout =
            Database::MetTechniek(QStringLiteral("Het register kan niet gelezen worden."), db.foutmelding());
        return std::nullopt;
    }
    for (const QSqlRecord& r : *rijen) {
        QVariantList rij;
        for (int k = 0; k < kolommen.size(); ++k) {
            const QVariant v = r.value(k);
            if (k == 0) {
                // Text that does not convert whole is cut to its first ten characters, the ISO
                // date.
                const QDate d =
                    v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
                rij << (d.isValid() ? QVariant(d) : QVariant());
            } else if (k < 4) {
                rij << (v.isNull() ? QVariant() : QVariant(v.toString().trimmed()));
            } else {
                // NULL gives an empty cell, so that "not analysed" never reads as 0.
                bool ok = false;
                const double x = v.toDouble(&ok);
                rij << (v.isNull() || !ok ? QVariant() : QVariant(x));
            }
        }
        t.rijen.push_back(rij);
    }
    return t;
}
