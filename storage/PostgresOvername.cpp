#include "PostgresOvername.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "Werkbij.h"

namespace {

QString Citeer(const QString& sNaam) {
    QString s = sNaam;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The PostgreSQL type of an SQLite declared type; text compares bytewise, as in SQLite.
QString PostgresType(const QString& sType) {
    const QString t = sType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("integer");
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return QStringLiteral("double precision");
    if (t.contains(QLatin1String("DATE")))
        return QStringLiteral("date");
    if (t.contains(QLatin1String("BOOL")))
        return QStringLiteral("smallint"); // 0 and 1, as stored in SQLite
    return QStringLiteral("text COLLATE \"C\"");
}

// The CHECK clauses of a CREATE TABLE text, each with its balanced parentheses.
QStringList Controles(const QString& sSql) {
    QStringList res;
    static const QRegularExpression re(QStringLiteral("\\bCHECK\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    auto it = re.globalMatch(sSql);
    while (it.hasNext()) {
        const auto m = it.next();
        qsizetype i = m.capturedEnd() - 1; // at '('
        int diepte = 0;
        const qsizetype begin = i;
        for (; i < sSql.size(); ++i) {
            if (sSql[i] == u'(')
                ++diepte;
            else if (sSql[i] == u')' && --diepte == 0)
                break;
        }
        if (i < sSql.size())
            res << QStringLiteral("CHECK ") + sSql.mid(begin, i - begin + 1);
    }
    return res;
}

// One value as the checksum reads it, the same from either engine.
QByteArray Canoniek(const QVariant& v) {
    if (v.isNull())
        return QByteArrayLiteral("\\N");
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toUtf8();
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

struct Bronkolom {
    QString naam;
    QString type;
    bool lSleutel = false;
    QString standaard;
};

QString Technisch(const QSqlQuery& q) { return q.lastError().text().trimmed(); }

} // namespace

bool TelTabel(Database& db, const QString& sTabel, TabelControle& uit) {
    const QString naam = db.tabelNaam(sTabel);
    if (naam.isEmpty())
        return false;
    QStringList kolommen;
    for (const auto& k : db.kolommen(naam))
        kolommen << Citeer(k.naam);
    if (kolommen.isEmpty())
        return false;
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kolommen.join(u','), Citeer(naam))))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 n = 0;
    while (q.next()) {
        for (int i = 0; i < kolommen.size(); ++i) {
            hash.addData(Canoniek(q.value(i)));
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
        ++n;
    }
    if (q.lastError().type() != QSqlError::NoError)
        return false;
    uit.sTabel = sTabel;
    uit.iRijen = n;
    uit.sControlegetal = QString::fromLatin1(hash.result().toHex().left(16));
    return true;
}

Overname KopieerNaarPostgres(const QString& sBron, Database& doel) {
    Overname res;
    const auto mislukt = [&](const QString& s) {
        res.sFout = s;
        res.tabellen.clear();
        return res;
    };
    if (!doel.isPostgres())
        return mislukt(QStringLiteral("Het doel is geen PostgreSQL-database."));
    Database bron(QStringLiteral("ms_overname_bron"));
    if (!bron.openBestand(sBron) || !bron.alleenLezen())
        return mislukt(bron.foutmelding());
    if (!bron.heeftTabel(QStringLiteral("Adres")) || !bron.heeftTabel(QStringLiteral("History")))
        return mislukt(QStringLiteral("Het bestand %1 is geen database van dit programma.").arg(sBron));
    const auto iGebruikersversie = bron.gebruikersversie();
    const auto versie = bron.eersteWaarde(QStringLiteral("SELECT VersieInteger FROM Adres ORDER BY rowid LIMIT 1"));
    if (!iGebruikersversie || !versie)
        return mislukt(Database::MetTechniek(QStringLiteral("De versie van %1 is niet te lezen.").arg(sBron),
                                             bron.foutmelding()));
    res.iVersie = versie->toInt();

    // An empty database only: what is there could be another program's, or a company's data.
    {
        QSqlQuery q = doel.createQuery();
        if (!q.exec(doel.dialect().alleTabellenQuery()))
            return mislukt(Database::MetTechniek(
                QStringLiteral("De tabellen van de database %1 zijn niet te lezen.").arg(doel.bestand()), Technisch(q)));
        QStringList aanwezig;
        while (q.next())
            aanwezig << q.value(0).toString();
        if (!aanwezig.isEmpty())
            return mislukt(QStringLiteral("De database %1 bevat al tabellen (%2); er is niets gewijzigd. Gebruik een "
                                          "lege database.")
                               .arg(doel.bestand(), aanwezig.mid(0, 5).join(QStringLiteral(", "))));
    }

    QStringList tabellen;
    {
        QSqlQuery q = bron.createQuery();
        if (!q.exec(bron.dialect().alleTabellenQuery()))
            return mislukt(QStringLiteral("De tabellen van %1 zijn niet te lezen.").arg(sBron));
        while (q.next())
            tabellen << q.value(0).toString();
    }

    Transactie t(doel);
    if (!t.actief())
        return mislukt(doel.foutmelding());
    for (const QString& tabel : tabellen) {
        const auto sTabelSql = bron.eersteWaarde(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabel});
        std::vector<Bronkolom> kolommen;
        {
            QSqlQuery q = bron.createQuery();
            q.prepare(QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?) ORDER BY cid"));
            q.addBindValue(tabel);
            if (!q.exec())
                return mislukt(QStringLiteral("De kolommen van %1 zijn niet te lezen.").arg(tabel));
            while (q.next())
                kolommen.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() == 1,
                                    q.value(3).toString()});
        }
        const QString sql = sTabelSql ? sTabelSql->toString() : QString();
        const bool lAutoNummer = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        QString sSleutel;
        QStringList delen;
        for (const Bronkolom& k : kolommen) {
            const QString type = PostgresType(k.type);
            QString deel = k.naam + u' ' + type;
            if (k.lSleutel && type == QLatin1String("integer")) {
                sSleutel = k.naam;
                deel += lAutoNummer ? QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                    : QStringLiteral(" PRIMARY KEY");
            } else if (!k.standaard.isEmpty()) {
                bool ok = false;
                k.standaard.toDouble(&ok);
                if (ok) // only plain numbers occur as defaults in this schema
                    deel += QStringLiteral(" DEFAULT ") + k.standaard;
            }
            delen << deel;
        }
        // The hidden row id: the table's own key, or an identity column of its own.
        delen << (sSleutel.isEmpty() ? QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                     : QStringLiteral("rowid bigint GENERATED ALWAYS AS (%1) STORED").arg(sSleutel));
        delen << Controles(sql);
        if (!doel.voerUit(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabel, delen.join(QStringLiteral(", ")))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 kan niet worden aangemaakt.").arg(tabel),
                                                 doel.foutmelding()));
        if (!sSleutel.isEmpty() &&
            !doel.voerUit(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (rowid)")
                              .arg(Citeer(QStringLiteral("ms_rowid_") + tabel.toLower()), tabel)))
            return mislukt(doel.foutmelding());

        // Every row, in row-id order, with its row id.
        QStringList namen, vragen;
        if (sSleutel.isEmpty()) {
            namen << QStringLiteral("rowid");
            vragen << QStringLiteral("?");
        }
        QStringList bronNamen;
        for (const Bronkolom& k : kolommen) {
            namen << Citeer(k.naam.toLower());
            bronNamen << Citeer(k.naam);
            vragen << QStringLiteral("?");
        }
        QSqlQuery lees = bron.createQuery();
        lees.setForwardOnly(true);
        if (!lees.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(bronNamen.join(u','), Citeer(tabel))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 is niet te lezen.").arg(tabel), Technisch(lees)));
        QSqlQuery schrijf = doel.createQuery();
        if (!schrijf.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(tabel, namen.join(u','), vragen.join(u','))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 kan niet worden gevuld.").arg(tabel),
                                                 Technisch(schrijf)));
        while (lees.next()) {
            int p = 0;
            if (sSleutel.isEmpty())
                schrijf.bindValue(p++, lees.value(0));
            for (int i = 0; i < int(kolommen.size()); ++i) {
                QVariant v = lees.value(i + 1);
                // An empty text in a number or date column has no value in PostgreSQL.
                if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty() &&
                    PostgresType(kolommen[size_t(i)].type) != QLatin1String("text COLLATE \"C\""))
                    v = QVariant(QMetaType::fromType<QString>());
                schrijf.bindValue(p++, v);
            }
            if (!schrijf.exec())
                return mislukt(Database::MetTechniek(
                    QStringLiteral("Rij %1 van tabel %2 kan niet worden overgenomen; er is niets gewijzigd.")
                        .arg(lees.value(0).toLongLong())
                        .arg(tabel),
                    Technisch(schrijf)));
        }
        if (lees.lastError().type() != QSqlError::NoError)
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 is niet te lezen.").arg(tabel), Technisch(lees)));
        // New rows continue after the copied keys.
        const QString sIdentiteit = sSleutel.isEmpty() ? QStringLiteral("rowid") : (lAutoNummer ? sSleutel : QString());
        if (!sIdentiteit.isEmpty() &&
            !doel.voerUit(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, false) "
                                         "FROM %2")
                              .arg(sIdentiteit, tabel),
                          QVariantList{tabel.toLower(), sIdentiteit.toLower()}))
            return mislukt(doel.foutmelding());
    }
    // The indexes, as SQLite has them (their SQL is plain standard SQL).
    {
        QSqlQuery q = bron.createQuery();
        if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")))
            return mislukt(QStringLiteral("De indexen van %1 zijn niet te lezen.").arg(sBron));
        while (q.next())
            if (!doel.voerUit(q.value(0).toString()))
                return mislukt(Database::MetTechniek(QStringLiteral("Een index kan niet worden aangemaakt."),
                                                     doel.foutmelding()));
    }
    // The index the program makes at its start, made here by the owner: a workstation role may not.
    if (!ZorgVoorGewasIndex(doel))
        return mislukt(doel.foutmelding());
    // Two workstations must never store one crop twice, nor one screen of a set twice.
    if (!doel.voerUit(QStringLiteral("CREATE UNIQUE INDEX ms_uniek_gewas ON Gewas (upper(Gewasnaam))")) ||
        !doel.voerUit(QStringLiteral("CREATE UNIQUE INDEX ms_uniek_scherm ON History (Gewas, Datum, SchermNummer)")))
        return mislukt(Database::MetTechniek(
            QStringLiteral("De gegevens bevatten een gewas of een scherm van een set dubbel; er is niets gewijzigd. "
                           "Ruim de dubbele rijen eerst op in de SQLite-database."),
            doel.foutmelding()));
    if (!doel.voerUit(QStringLiteral("CREATE TABLE %1 (versie integer NOT NULL)").arg(QLatin1String(cVersieTabel))) ||
        !doel.voerUit(QStringLiteral("INSERT INTO %1 (versie) VALUES (?)").arg(QLatin1String(cVersieTabel)),
                      QVariantList{*iGebruikersversie}))
        return mislukt(doel.foutmelding());

    // Checked before anything is kept: the same rows, the same values, table by table.
    for (const QString& tabel : tabellen) {
        TabelControle van, naar;
        if (!TelTabel(bron, tabel, van) || !TelTabel(doel, tabel, naar))
            return mislukt(QStringLiteral("De controle van tabel %1 kan niet worden gelezen; er is niets gewijzigd.").arg(tabel));
        if (van.iRijen != naar.iRijen || van.sControlegetal != naar.sControlegetal)
            return mislukt(QStringLiteral("De controle van tabel %1 klopt niet (%2 rijen, controlegetal %3; overgenomen "
                                          "%4 rijen, controlegetal %5); er is niets gewijzigd.")
                               .arg(tabel)
                               .arg(van.iRijen)
                               .arg(van.sControlegetal)
                               .arg(naar.iRijen)
                               .arg(naar.sControlegetal));
        res.tabellen.push_back(naar);
    }
    if (!t.commit())
        return mislukt(Database::MetTechniek(QStringLiteral("De overname kon niet worden vastgelegd; er is niets gewijzigd."),
                                             doel.foutmelding()));
    res.lGelukt = true;
    return res;
}
