/*
 * Turns a crop and date filter into SQL on the table Reg, reads the matching rows, and holds the
 * column list with its display names. RegisterFilterSql supplies the WHERE text and values that
 * HeeftAnalyses, NieuwsteDatum and LeesAnalyseTabel bind in list order; LeesAnalyses and
 * LeesAnalysesOpDatum are layers over LeesAnalyseTabel. A read that breaks off is reported through
 * Leesfout and its partial result is dropped. The crop queries and both indexes share the
 * expression upper(SOORTGEWAS), so a change in one needs the same change in the other.
 */
#include "RegisterAnalyses.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "Database.h"
#include "Hoofdletters.h"

bool ZorgVoorRegisterIndex(Database& db) {
    // Asked first: a workstation role may not make an index, and a refused one fills the server log.
    if (db.heeftIndex(QLatin1String(cRegGewasDatumIndex)).value_or(false) &&
        db.heeftIndex(QLatin1String(cRegGewasIndex)).value_or(false))
        return true;
    // The indexes hold upper(SOORTGEWAS), not the column itself, so a query can use them only when
    // it filters or sorts on that same expression. The second statement is not tried when the
    // first fails.
    return db.voerUit(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Reg (upper(SOORTGEWAS), DATUM)")
                          .arg(QLatin1String(cRegGewasDatumIndex))) &&
           db.voerUit(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Reg (upper(SOORTGEWAS))")
                          .arg(QLatin1String(cRegGewasIndex)));
}

// The order is a contract: RegisterModel keeps a row's values by position in this list, with DATUM
// at 0 and SOORTGEWAS at 1, and builds its SELECT and INSERT from it.
const QStringList& RegisterKolommen() {
    static const QStringList k =
        QStringLiteral("DATUM SOORTGEWAS NO3_ANL H2PO4_ANL SO4_ANL NH4_ANL K_ANL CA_ANL MG_ANL CL_ANL "
                       "HCO3_ANL NA_ANL FE_ANL MN_ANL ZN_ANL B_ANL CU_ANL MO_ANL SI_ANL PH GEMETEN_EC "
                       "H30 NO3 H2PO4 SO4 NH4 K CA MG EC FE MN ZN B CU MO NA CL SI BLANKO")
            .split(u' ');
    return k;
}

namespace {
// Element names as the element boxes show them, with their units.
struct ElementKolom {
    const char* naam;
    const char* eenheid;
};
// Built once, on first use. A measured column and its reference counterpart get the same entry:
// "CA_ANL" and "CA" both give {CA, mmol/l}. The pointers refer to string literals, so they stay
// valid.
const QHash<QString, ElementKolom>& ElementKolommen() {
    static const QHash<QString, ElementKolom> k = [] {
        QHash<QString, ElementKolom> h;
        const char* mmol = "mmol/l";
        const char* umol = "µmol/l";
        for (const char* e : {"NO3", "H2PO4", "SO4", "NH4", "K", "CA", "MG", "CL", "HCO3", "NA", "SI"}) {
            const QString kolom = QLatin1String(e);
            h.insert(kolom + QStringLiteral("_ANL"), {e, mmol});
            h.insert(kolom, {e, mmol});
        }
        for (const char* e : {"FE", "MN", "ZN", "B", "CU", "MO"}) {
            h.insert(QLatin1String(e) + QStringLiteral("_ANL"), {e, umol});
            h.insert(QLatin1String(e), {e, umol});
        }
        h.insert(QStringLiteral("PH"), {"pH", ""});
        h.insert(QStringLiteral("GEMETEN_EC"), {"EC", "mS/cm"});
        h.insert(QStringLiteral("EC"), {"EC", "mS/cm"});
        h.insert(QStringLiteral("H30"), {"H3O", mmol});
        return h;
    }();
    return k;
}
// "CA" as the boxes write it: "Ca".
QString Schrijfwijze(const char* naam) {
    static const QHash<QString, QString> gemengd{{"CA", "Ca"}, {"MG", "Mg"}, {"CL", "Cl"}, {"NA", "Na"},
                                                 {"SI", "Si"}, {"FE", "Fe"}, {"MN", "Mn"}, {"ZN", "Zn"},
                                                 {"CU", "Cu"}, {"MO", "Mo"}};
    const QString n = QString::fromUtf8(naam);
    return gemengd.value(n, n);
}
} // namespace

QString RegisterElementNaam(const QString& sKolom) {
    const auto it = ElementKolommen().constFind(sKolom.toUpper());
    return it == ElementKolommen().constEnd() ? sKolom : Schrijfwijze(it->naam);
}

QString RegisterEenheid(const QString& sKolom) {
    const auto it = ElementKolommen().constFind(sKolom.toUpper());
    return it == ElementKolommen().constEnd() ? QString() : QString::fromUtf8(it->eenheid);
}

// Compares the name as given, so it expects the upper-case spelling of RegisterKolommen. "CA_ANL"
// becomes "Ca" over "mmol/l", "CA" becomes "Ref. Ca" over "mmol/l", and "PH" stays the single line
// "pH" because its unit is empty.
QString RegisterKolomTitel(const QString& sKolom) {
    if (sKolom == QLatin1String("DATUM"))
        return QStringLiteral("Datum");
    if (sKolom == QLatin1String("SOORTGEWAS"))
        return QStringLiteral("Gewas");
    if (sKolom == QLatin1String("BLANKO"))
        return QStringLiteral("Blanko");
    if (!ElementKolommen().contains(sKolom))
        return sKolom;
    // The reference solution's columns bear the bare element names.
    const bool lReferentie = !sKolom.endsWith(QLatin1String("_ANL")) && sKolom != QLatin1String("PH") &&
                             sKolom != QLatin1String("GEMETEN_EC");
    const QString naam = (lReferentie ? QStringLiteral("Ref. ") : QString()) + RegisterElementNaam(sKolom);
    const QString eenheid = RegisterEenheid(sKolom);
    return eenheid.isEmpty() ? naam : naam + u'\n' + eenheid;
}

// Adds one value to waarden per question mark, in the order of the marks. The caller passes an
// empty list; RegisterModel puts its own condition and values behind these.
QString RegisterFilterSql(const RegisterFilter& f, QVariantList& waarden) {
    // The date part always stands; an invalid date matches nothing.
    QString sql = QStringLiteral("DATUM >= ? AND DATUM <= ?");
    // ISO dates sort as text in date order, so the bounds are bound as text. Rows whose DATUM is
    // NULL fail both comparisons and never pass the filter.
    waarden << (f.van.isValid() ? f.van.toString(Qt::ISODate) : QStringLiteral("9999-12-31"))
            << (f.tot.isValid() ? f.tot.toString(Qt::ISODate) : QStringLiteral("0000-01-01"));
    // lZonderGewas goes before sGewas, which is then ignored.
    if (f.lZonderGewas) {
        sql = QStringLiteral("(SOORTGEWAS IS NULL OR trim(SOORTGEWAS) = '') AND ") + sql;
    } else if (!f.sGewas.isEmpty()) {
        sql = QStringLiteral("upper(SOORTGEWAS) = ? AND ") + sql;
        // The crop's question mark stands before the two of the dates, so its value has to go to
        // the front of the list.
        waarden.prepend(Hoofdletters(f.sGewas));
    }
    return sql;
}

namespace {
bool Leesfout(Database& db, const QSqlError& e, QString* fout) {
    db.zetFout(QStringLiteral("Het register kan niet gelezen worden."), e);
    if (fout)
        *fout = db.foutmelding();
    return false;
}
} // namespace

// Only the WITH part; a SELECT from g has to follow it. Each step asks for the smallest key above
// the previous one, and when there is none the subselect gives NULL, which ends the recursion but
// stays in g as its last row. ROOS and TOMAAT give ROOS, TOMAAT, NULL; an empty table gives one
// NULL.
QString GewassenViaIndexSql() {
    return QStringLiteral(
        "WITH RECURSIVE g(k) AS ("
        " SELECT (SELECT upper(SOORTGEWAS) FROM Reg WHERE upper(SOORTGEWAS) IS NOT NULL"
        "         ORDER BY upper(SOORTGEWAS) LIMIT 1)"
        " UNION ALL"
        " SELECT (SELECT upper(SOORTGEWAS) FROM Reg WHERE upper(SOORTGEWAS) > g.k"
        "         ORDER BY upper(SOORTGEWAS) LIMIT 1) FROM g WHERE g.k IS NOT NULL)");
}

QStringList VulGewasLijst(Database& db, QString* fout) {
    QStringList lijst;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // The distinct crops (ignoring case), skipping through the crop-and-date index from one crop to
    // the next: each step lands on the crop's first row (rows without a date come first there), so one
    // look-up finds key, row and spelling. Per crop the spelling of its first row in date order (a crop
    // without dates: its first row, before the others), the list in that order; only a crop whose
    // first row has no date needs a look-up more, for its first dated row.
    const QString sEersteGedateerd = QStringLiteral("(SELECT %1 FROM Reg WHERE upper(SOORTGEWAS) = g.k AND "
                                                    "DATUM IS NOT NULL ORDER BY DATUM, NUMMER LIMIT 1)");
    // Here the recursion leaves no NULL row: when no larger crop remains, the comparison with
    // NUMMER matches nothing. The sort key is text made of date, '#' and row number, so the number
    // needs a fixed width of 12; as plain text 10 would sort before 9. The coalesce falls back on
    // the crop's first row when none of its rows has a date.
    if (!q.exec(QStringLiteral("WITH RECURSIVE g(n, k, d, s) AS ("
                               " SELECT NUMMER, upper(SOORTGEWAS), DATUM, SOORTGEWAS FROM Reg WHERE NUMMER ="
                               "  (SELECT NUMMER FROM Reg WHERE upper(SOORTGEWAS) IS NOT NULL"
                               "   ORDER BY upper(SOORTGEWAS), DATUM, NUMMER LIMIT 1)"
                               " UNION ALL"
                               " SELECT r.NUMMER, upper(r.SOORTGEWAS), r.DATUM, r.SOORTGEWAS FROM g, Reg r"
                               " WHERE r.NUMMER = (SELECT NUMMER FROM Reg WHERE upper(SOORTGEWAS) > g.k"
                               "                   ORDER BY upper(SOORTGEWAS), DATUM, NUMMER LIMIT 1))"
                               " SELECT CASE WHEN d IS NOT NULL THEN s ELSE coalesce(%1, s) END FROM g"
                               " ORDER BY CASE WHEN d IS NOT NULL THEN d || '#' || %3"
                               "          ELSE coalesce(%2, '#' || %3) END")
                    .arg(sEersteGedateerd.arg(QStringLiteral("SOORTGEWAS")),
                         sEersteGedateerd.arg(QStringLiteral("DATUM || '#' || ") +
                                              db.dialect().nulGevuld(QStringLiteral("NUMMER"), 12)),
                         db.dialect().nulGevuld(QStringLiteral("n"), 12)))) {
        Leesfout(db, q.lastError(), fout);
        return {};
    }
    const QString sAlle = QStringLiteral("Alle gewassen");
    bool lZonder = false;
    while (q.next()) {
        if (lijst.isEmpty())
            lijst << sAlle;
        const QString s = q.value(0).toString();
        // A blank entry could not be told from nothing; those rows get an entry of their own.
        if (s.trimmed().isEmpty()) {
            // The empty string and a text of spaces are different keys, so this can be met more
            // than once; the flag makes one entry of them.
            lZonder = true;
            continue;
        }
        // The crops are distinct ignoring case; only "Alle gewassen" itself may stand among them.
        if (s.size() != sAlle.size() || Hoofdletters(s) != Hoofdletters(sAlle))
            lijst << s;
    }
    // next() returns false at the end of the rows as well as on a failure; lastError tells a
    // complete list from a broken one.
    if (q.lastError().type() != QSqlError::NoError) {
        Leesfout(db, q.lastError(), fout);
        return {};
    }
    // Rows without a crop (NULL is not among the keys skipped through) are one look-up away.
    if (!lZonder && db.eersteWaarde(QStringLiteral("SELECT 1 FROM Reg WHERE upper(SOORTGEWAS) IS NULL LIMIT 1"))) {
        // A register in which each crop is NULL arrives here with an empty list and ends as "Alle
        // gewassen", "(zonder gewas)".
        if (lijst.isEmpty())
            lijst << QStringLiteral("Alle gewassen");
        lZonder = true;
    }
    if (lZonder)
        lijst << QString::fromUtf8(cZonderGewas);
    return lijst;
}

std::optional<bool> HeeftAnalyses(Database& db, const RegisterFilter& f, QString* fout) {
    QVariantList waarden;
    const QString where = RegisterFilterSql(f, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT 1 FROM Reg WHERE %1 LIMIT 1").arg(where));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    if (!q.exec()) {
        Leesfout(db, q.lastError(), fout);
        return std::nullopt;
    }
    const bool lEen = q.next();
    if (q.lastError().type() != QSqlError::NoError) {
        Leesfout(db, q.lastError(), fout);
        return std::nullopt;
    }
    return lEen;
}

// A selection without rows gives a filled optional holding an invalid QDate: has_value() tells
// whether the read worked, isValid() whether there is a date.
std::optional<QDate> NieuwsteDatum(Database& db, const RegisterFilter& f, QString* fout) {
    QVariantList waarden;
    const QString where = RegisterFilterSql(f, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DATUM FROM Reg WHERE %1 ORDER BY DATUM DESC LIMIT 1").arg(where));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    if (!q.exec()) {
        Leesfout(db, q.lastError(), fout);
        return std::nullopt;
    }
    const QDate d = q.next() ? q.value(0).toDate() : QDate();
    if (q.lastError().type() != QSqlError::NoError) {
        Leesfout(db, q.lastError(), fout);
        return std::nullopt;
    }
    return d;
}

// Composes the column list, maps the result columns to places in the table, then fills one flat
// array row by row. The crop is text and cannot stand among the doubles, so it goes to gewassen or
// is left out.
AnalyseTabel LeesAnalyseTabel(Database& db, const RegisterFilter& f, const QStringList& kolommen,
                              QString* fout, QStringList* gewassen) {
    QVariantList waarden;
    const QString where = RegisterFilterSql(f, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    QString lijst = QStringLiteral("*");
    if (!kolommen.isEmpty()) {
        // Only names of the register's own columns reach the SQL text; the crop only when asked.
        QStringList namen{QStringLiteral("DATUM")};
        if (gewassen)
            namen << QStringLiteral("SOORTGEWAS");
        // Unknown and repeated names are dropped: {"ca_anl", "X", "DATUM"} selects DATUM, CA_ANL.
        for (const QString& k : kolommen)
            if (RegisterKolommen().contains(k.toUpper()) && !namen.contains(k.toUpper()) &&
                k.toUpper() != QLatin1String("SOORTGEWAS"))
                namen << k.toUpper();
        lijst = namen.join(QStringLiteral(", "));
    }
    q.prepare(QStringLiteral("SELECT %1 FROM Reg WHERE %2 ORDER BY DATUM, NUMMER").arg(lijst, where));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    if (!q.exec()) {
        Leesfout(db, q.lastError(), fout);
        return {};
    }
    AnalyseTabel t;
    // Per column of the result: its place in the table, or -1 (the crop).
    std::vector<int> plaats;
    int iDatum = -1, iGewas = -1;
    {
        // The names are taken from the result, because with * the order is that of the table and
        // NUMMER, which RegisterKolommen does not list, comes along.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QString naam = r.fieldName(i).toUpper();
            if (naam == QLatin1String("SOORTGEWAS")) {
                iGewas = i;
                plaats.push_back(-1);
                continue;
            }
            if (naam == QLatin1String("DATUM"))
                iDatum = i;
            plaats.push_back(int(t.kolommen.size()));
            t.kolommen << naam;
        }
    }
    // The crop takes no place: DATUM, SOORTGEWAS, PH gives plaats 0, -1, 1 and a width of 2.
    const size_t iBreedte = size_t(t.kolommen.size());
    // Rows come by date: each date text is parsed once.
    QString sVorigeDatum;
    double dVorigeDag = 0;
    bool lEerste = true;
    while (q.next()) {
        // Appended without clearing first, so entry i belongs to row i only when the caller starts
        // with an empty list.
        if (gewassen)
            *gewassen << (iGewas >= 0 ? q.value(iGewas).toString() : QString());
        const size_t iBegin = t.waarden.size();
        t.waarden.resize(iBegin + iBreedte);
        // Taken anew for each row, since the resize may have moved the storage.
        double* rij = t.waarden.data() + iBegin;
        for (int i = 0; i < int(plaats.size()); ++i) {
            if (i == iDatum) {
                // Ten characters hold the date, also when a time follows it. The text 2000-01-01
                // is stored as 2451545.
                const QString tekst = q.value(i).toString().left(10);
                if (lEerste || tekst != sVorigeDatum) {
                    lEerste = false;
                    sVorigeDatum = tekst;
                    dVorigeDag = double(QDate::fromString(tekst, Qt::ISODate).toJulianDay());
                }
                rij[plaats[size_t(i)]] = dVorigeDag;
            } else if (plaats[size_t(i)] >= 0) {
                rij[plaats[size_t(i)]] = q.value(i).toDouble();
            }
        }
    }
    if (q.lastError().type() != QSqlError::NoError) {
        if (gewassen)
            gewassen->clear();
        Leesfout(db, q.lastError(), fout);
        return {};
    }
    return t;
}

std::vector<AnalyseRij> LeesAnalyses(Database& db, const RegisterFilter& f, QStringList* gewassen,
                                     const QStringList& kolommen, QString* fout) {
    const AnalyseTabel t = LeesAnalyseTabel(db, f, kolommen, fout, gewassen);
    std::vector<AnalyseRij> rijen;
    rijen.reserve(t.rijen());
    for (size_t i = 0; i < t.rijen(); ++i)
        rijen.push_back(t.rij(i));
    return rijen;
}

// The same day at both ends of the inclusive range selects just that day. An empty sGewas gives
// the rows of every crop.
std::vector<AnalyseRij> LeesAnalysesOpDatum(Database& db, const QString& sGewas, const QDate& datum) {
    return LeesAnalyses(db, RegisterFilter{sGewas, datum, datum});
}
