#include "RegisterAnalyses.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "Database.h"
#include "Hoofdletters.h"

bool ZorgVoorRegisterIndex(Database& db) {
    return db.voerUit(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Reg (upper(SOORTGEWAS), DATUM)")
                          .arg(QLatin1String(cRegGewasDatumIndex)));
}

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

QString RegisterFilterSql(const RegisterFilter& f, QVariantList& waarden) {
    // The date part always stands; an invalid date matches nothing.
    QString sql = QStringLiteral("DATUM >= ? AND DATUM <= ?");
    waarden << (f.van.isValid() ? f.van.toString(Qt::ISODate) : QStringLiteral("9999-12-31"))
            << (f.tot.isValid() ? f.tot.toString(Qt::ISODate) : QStringLiteral("0000-01-01"));
    if (f.lZonderGewas) {
        sql = QStringLiteral("(SOORTGEWAS IS NULL OR trim(SOORTGEWAS) = '') AND ") + sql;
    } else if (!f.sGewas.isEmpty()) {
        sql = QStringLiteral("upper(SOORTGEWAS) = ? AND ") + sql;
        waarden.prepend(Hoofdletters(f.sGewas));
    }
    return sql;
}

QStringList VulGewasLijst(Database& db) {
    QStringList lijst;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    // Per crop (ignoring case) the spelling of its first row in date order; the list keeps that order.
    if (!q.exec(QStringLiteral("SELECT SOORTGEWAS, min(DATUM || '#' || printf('%012d', NUMMER)) AS eerst "
                               "FROM Reg GROUP BY upper(SOORTGEWAS) ORDER BY eerst")))
        return lijst;
    QSet<QString> gezien;
    bool lZonder = false;
    while (q.next()) {
        if (lijst.isEmpty()) {
            lijst << QStringLiteral("Alle gewassen");
            gezien.insert(Hoofdletters(lijst.first()));
        }
        const QString s = q.value(0).toString();
        // A blank entry could not be told from nothing; those rows get an entry of their own.
        if (s.trimmed().isEmpty()) {
            lZonder = true;
            continue;
        }
        if (!gezien.contains(Hoofdletters(s))) {
            gezien.insert(Hoofdletters(s));
            lijst << s;
        }
    }
    if (lZonder)
        lijst << QString::fromUtf8(cZonderGewas);
    return lijst;
}

namespace {
std::vector<AnalyseRij> LeesRijen(QSqlQuery& q, QStringList* gewassen = nullptr) {
    std::vector<AnalyseRij> rijen;
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (gewassen)
            *gewassen << r.value(QStringLiteral("SOORTGEWAS")).toString();
        AnalyseRij rij;
        for (int i = 0; i < r.count(); ++i) {
            const QString naam = r.fieldName(i).toUpper();
            if (naam == QLatin1String("DATUM"))
                rij.insert(
                    naam,
                    double(QDate::fromString(r.value(i).toString().left(10), Qt::ISODate).toJulianDay()));
            else if (naam != QLatin1String("SOORTGEWAS"))
                rij.insert(naam, r.value(i).toDouble());
        }
        rijen.push_back(std::move(rij));
    }
    return rijen;
}
} // namespace

std::vector<AnalyseRij> LeesAnalyses(Database& db, const RegisterFilter& f, QStringList* gewassen) {
    QVariantList waarden;
    const QString where = RegisterFilterSql(f, waarden);
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM Reg WHERE %1 ORDER BY DATUM, NUMMER").arg(where));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    if (!q.exec())
        return {};
    return LeesRijen(q, gewassen);
}

std::vector<AnalyseRij> LeesAnalysesOpDatum(Database& db, const QString& sGewas, const QDate& datum) {
    return LeesAnalyses(db, RegisterFilter{sGewas, datum, datum});
}
