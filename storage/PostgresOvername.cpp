/*
 * Copies an SQLite database into an empty PostgreSQL one and proves the copy before committing it.
 * LeesModel reads the program's schema from the installation database, and Zoek matches the file's
 * tables and columns to it before the target is written. KopieerNaarPostgres then builds and fills
 * the tables, adds indexes and the version table through Ddl, and compares both sides with
 * TelTabel, all in one Transactie. The row id carries the whole design: it orders the reading, is
 * kept in the target, and orders the rows under the checksum.
 */
#include "PostgresOvername.h"

#include <QCryptographicHash>
#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

#include "Database.h"
#include "Werkbij.h"

namespace {

// Doubles an inner quote so that it cannot end the identifier early: a"b becomes "a""b".
QString Citeer(const QString& sNaam) {
    QString s = sNaam;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The PostgreSQL type of an SQLite declared type; text compares bytewise, as in SQLite.
QString PostgresType(const QString& sType) {
    // Matches on parts of the declared type, and the first match decides: VARCHAR(20) matches none
    // of the tests and becomes text, NUMERIC(10,2) becomes double precision. KopieerNaarPostgres
    // compares the returned strings literally with "integer" and with the text type, so a change
    // of spelling here must be made there too.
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
        // The pattern finds only the start of a clause; the end is found by counting parentheses.
        // In CHECK (a IN (1,2)) the depth runs 1, 2, 1, 0, and the clause ends where it reaches 0.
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
        // When the text ends before the depth is back at 0, the clause is left out.
        if (i < sSql.size())
            res << QStringLiteral("CHECK ") + sSql.mid(begin, i - begin + 1);
    }
    return res;
}

// One value as the checksum reads it, the same from either engine.
QByteArray Canoniek(const QVariant& v) {
    // A null gets a mark of its own, so that it does not count as the same value as an empty text.
    if (v.isNull())
        return QByteArrayLiteral("\\N");
    // PostgreSQL hands over a QDate where SQLite may give the text 2024-03-01; the ISO form makes
    // both the same bytes.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toUtf8();
    // Seventeen significant digits tell any two different doubles apart. A whole number prints
    // without decimals, so 2.0 gives 2, just as the integer 2 does in the last line.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

// One column as SQLite describes it: type is the declared type, still to be translated by
// PostgresType, and standaard is the text of the default, empty when there is none.
struct Bronkolom {
    QString naam;
    QString type;
    bool lSleutel = false;
    QString standaard;
};

QString Technisch(const QSqlQuery& q) { return q.lastError().text().trimmed(); }

} // namespace

// Hashes the values row by row in row-id order, with the columns in the order db.kolommen gives
// them. Two tables therefore match only if their column order is the same as well. uit is written
// only after a complete read, so a failed call leaves it as it was.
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
            // The separators keep the boundaries in the hash: without them the values "ab","c" and
            // "a","bc" would count the same. The second one, below, does this for rows.
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
        ++n;
    }
    // next() also returns false when reading fails halfway, so the end of the rows and an error
    // are told apart here.
    if (q.lastError().type() != QSqlError::NoError)
        return false;
    uit.sTabel = sTabel;
    uit.iRijen = n;
    // The first 16 hex digits are 64 bits of the hash, short enough to show in a message.
    uit.sControlegetal = QString::fromLatin1(hash.result().toHex().left(16));
    return true;
}

namespace {
// Whether sSql is one statement: no ';' outside quotes. Every DDL text here is built from the
// program's own names, quoted; this keeps it so.
bool EenStatement(const QString& sSql) {
    // Null while outside quotes, otherwise the character that must close the quoted part.
    QChar quote;
    for (const QChar c : sSql) {
        if (!quote.isNull()) {
            // A doubled quote needs no special case: in 'a''b;c' the second quote closes and the
            // third opens again, so the semicolon still counts as quoted.
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            return false;
        }
    }
    // A text that ends inside an open quote is refused too, as its end cannot be judged.
    return quote.isNull();
}

// The gate for the statements this copy uses to change the target, except the row inserts and
// ZorgVoorGewasIndex. A refusal is recorded in doel, because callers report doel.foutmelding()
// whichever way it fails. Values go in through waarden, not into the text.
bool Ddl(Database& doel, const QString& sSql, const QVariantList& waarden = {}) {
    if (!EenStatement(sSql)) {
        doel.zetFout(QStringLiteral("Een opdracht voor de database bevat meer dan één statement; er is niets gewijzigd."));
        return false;
    }
    return doel.voerUit(sSql, waarden);
}

// A name from a foreign file, fit to be shown: printable and short.
QString Toonbaar(const QString& s) {
    // Keeps at most 60 characters and turns unprintable ones into a question mark, so a strange
    // name cannot distort the message. The ellipsis appears from 61 characters on.
    QString t;
    for (const QChar c : s.left(60))
        t += c.isPrint() ? c : u'?';
    return u'"' + t + (s.size() > 60 ? QStringLiteral("…\"") : QStringLiteral("\""));
}

// The program's own description of a table (from its installation database).
struct ModelTabel {
    QString naam;
    std::vector<Bronkolom> kolommen;
    QString sql; // its CREATE TABLE text, for AUTOINCREMENT and the CHECK clauses
};

// Gives the tables of the installation database with their columns in declared order. On a failed
// read it returns nullopt and puts the reason in fout; a partly read model is not handed out.
std::optional<std::vector<ModelTabel>> LeesModel(Database& model, QString& fout) {
    std::vector<ModelTabel> res;
    const auto tabellen = model.leesRijen(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    if (!tabellen) {
        fout = model.foutmelding();
        return std::nullopt;
    }
    // Columns of older releases that the schema of today no longer declares; a grower's older
    // database may still hold them.
    static const std::vector<std::pair<QString, Bronkolom>> oudere{
        {QStringLiteral("grafiek"), {QStringLiteral("DATUM"), QStringLiteral("date"), false, {}}},
        {QStringLiteral("grafiek"), {QStringLiteral("WAARDE"), QStringLiteral("double"), false, {}}},
        {QStringLiteral("Dumgrafiek"), {QStringLiteral("DATUM"), QStringLiteral("date"), false, {}}},
        {QStringLiteral("Dumgrafiek"), {QStringLiteral("WAARDE"), QStringLiteral("double"), false, {}}},
    };
    for (const QSqlRecord& t : *tabellen) {
        ModelTabel m{t.value(0).toString(), {}, t.value(1).toString()};
        const auto kolommen = model.leesRijen(
            QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?) ORDER BY cid"), {m.naam});
        if (!kolommen) {
            fout = model.foutmelding();
            return std::nullopt;
        }
        for (const QSqlRecord& k : *kolommen)
            m.kolommen.push_back({k.value(0).toString(), k.value(1).toString(), k.value(2).toInt() == 1,
                                  k.value(3).toString()});
        // An older column is added only when the model lacks it under any capitalisation;
        // otherwise the table would hold it twice. Its place at the end does no harm, since the
        // target follows the column order of the file.
        for (const auto& [tabel, kolom] : oudere)
            if (tabel.compare(m.naam, Qt::CaseInsensitive) == 0 &&
                std::none_of(m.kolommen.begin(), m.kolommen.end(), [&](const Bronkolom& k) {
                    return k.naam.compare(kolom.naam, Qt::CaseInsensitive) == 0;
                }))
                m.kolommen.push_back(kolom);
        res.push_back(std::move(m));
    }
    return res;
}

// Finds an element by its naam, ignoring case, as SQLite does with identifiers. The pointer leads
// into lijst itself and holds only as long as that vector is not changed or destroyed; nullptr
// means not found.
template <typename T>
const T* Zoek(const std::vector<T>& lijst, const QString& sNaam) {
    for (const T& x : lijst)
        if (x.naam.compare(sNaam, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}
} // namespace

Overname KopieerNaarPostgres(const QString& sBron, Database& doel, const QString& sModel,
                             const std::function<void(const QString&, qint64)>& voortgang) {
    Overname res;
    // The single way out on failure: it also clears tabellen, so a failed result does not carry
    // counts of tables that were checked but not kept. Once the transaction has begun, leaving
    // this way skips commit and relies on Transactie to undo the work.
    const auto mislukt = [&](const QString& s) {
        res.sFout = s;
        res.tabellen.clear();
        return res;
    };
    if (!doel.isPostgres())
        return mislukt(QStringLiteral("Het doel is geen PostgreSQL-database."));
    // The source and the model are opened as two separate databases under different names, because
    // for a new database sBron can be the installation database as well.
    Database bron(QStringLiteral("ms_overname_bron"));
    if (!bron.openBestand(sBron) || !bron.alleenLezen())
        return mislukt(bron.foutmelding());
    // The shape of every table comes from the program itself, never from the file copied.
    Database modelDb(QStringLiteral("ms_overname_model"));
    if (!modelDb.openBestand(sModel) || !modelDb.alleenLezen())
        return mislukt(Database::MetTechniek(QStringLiteral("De installatiedatabase %1 is niet te lezen.").arg(sModel),
                                             modelDb.foutmelding()));
    QString fout;
    const auto model = LeesModel(modelDb, fout);
    if (!model)
        return mislukt(Database::MetTechniek(QStringLiteral("De installatiedatabase %1 is niet te lezen.").arg(sModel), fout));
    if (!bron.heeftTabel(QStringLiteral("Adres")) || !bron.heeftTabel(QStringLiteral("History")))
        return mislukt(QStringLiteral("Het bestand %1 is geen database van dit programma.").arg(sBron));
    // Two different versions are read: this one is written to the version table at the end, while
    // VersieInteger only goes into the result. Testing the optional asks whether it could be read;
    // a version of 0 passes.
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

    // Every table and column of the file must be one the program knows; the names used below are
    // the program's spelling of them.
    struct Kopie {
        // Points into *model, which is const and lives until the function returns.
        const ModelTabel* model;
        QString bronNaam;
        std::vector<Bronkolom> kolommen; // the program's columns the file has, in the file's order
        QStringList bronKolommen;        // their names as the file spells them
    };
    std::vector<Kopie> kopieen;
    {
        // The whole file is checked before the transaction starts, so an unknown table or column
        // is refused without a single write to the target.
        const auto tabellen = bron.leesRijen(bron.dialect().alleTabellenQuery());
        if (!tabellen)
            return mislukt(QStringLiteral("De tabellen van %1 zijn niet te lezen.").arg(sBron));
        for (const QSqlRecord& t : *tabellen) {
            const QString naam = t.value(0).toString();
            // From here on the target uses the model's spelling, while bronNaam keeps the file's
            // own for reading. A file table "gewas" thus becomes "Gewas" if that is how the model
            // spells it.
            const ModelTabel* m = Zoek(*model, naam);
            if (!m)
                return mislukt(QStringLiteral("Het bestand %1 bevat de tabel %2, die niet van dit programma is; er is "
                                              "niets gewijzigd.")
                                   .arg(sBron, Toonbaar(naam)));
            Kopie k{m, naam, {}, {}};
            const auto kolommen =
                bron.leesRijen(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {naam});
            if (!kolommen)
                return mislukt(QStringLiteral("De kolommen van %1 zijn niet te lezen.").arg(Toonbaar(naam)));
            for (const QSqlRecord& r : *kolommen) {
                const Bronkolom* mk = Zoek(m->kolommen, r.value(0).toString());
                if (!mk)
                    return mislukt(QStringLiteral("Het bestand %1 bevat in tabel %2 de kolom %3, die niet van dit "
                                                  "programma is; er is niets gewijzigd.")
                                       .arg(sBron, m->naam, Toonbaar(r.value(0).toString())));
                // These two lists must grow together: the copy reads column i under
                // bronKolommen[i] and writes it under kolommen[i].naam.
                k.kolommen.push_back(*mk);
                k.bronKolommen << r.value(0).toString();
            }
            kopieen.push_back(std::move(k));
        }
    }

    const Dialect& d = doel.dialect();
    // PostgreSQL treats CREATE TABLE and CREATE INDEX as part of a transaction, so the tables
    // disappear along with the rows when no commit follows.
    Transactie t(doel);
    if (!t.actief())
        return mislukt(doel.foutmelding());
    for (const Kopie& kopie : kopieen) {
        const ModelTabel& m = *kopie.model;
        const QString tabel = d.naam(m.naam);
        // SQLite reports AUTOINCREMENT only in the CREATE TABLE text, so it is looked up there.
        const bool lAutoNummer = m.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        // Filled when the table has an integer key, which in the copy takes the role of the row
        // id. Whether it is empty decides how rowid is declared, whether rowid needs an index,
        // whether the INSERT supplies it, and which sequence is moved on. These places must stay
        // in step.
        QString sSleutel;
        QStringList delen;
        QStringList aanwezig;
        // Columns are created in the file's order, not the model's, because the checksum at the
        // end runs over the columns in table order on both sides.
        for (const Bronkolom& k : kopie.kolommen) {
            aanwezig << k.naam;
            const QString type = PostgresType(k.type);
            QString deel = d.naam(k.naam) + u' ' + type;
            // BY DEFAULT, not ALWAYS, lets the INSERT below supply the copied keys while new rows
            // still get a number by themselves. With AUTOINCREMENT the column reads integer
            // GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY.
            if (k.lSleutel && type == QLatin1String("integer")) {
                sSleutel = k.naam;
                deel += lAutoNummer ? QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                    : QStringLiteral(" PRIMARY KEY");
            } else if (!k.standaard.isEmpty()) {
                bool ok = false;
                // A default such as 0 is taken over as a number. Text that does not convert, such
                // as a quoted string, gives a column without a default.
                const double w = k.standaard.toDouble(&ok);
                if (ok) // only plain numbers occur as defaults in this schema
                    deel += QStringLiteral(" DEFAULT ") + QString::number(w, 'g', 17);
            }
            delen << deel;
        }
        // The hidden row id: the table's own key, or an identity column of its own.
        delen << (sSleutel.isEmpty() ? QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                     : QStringLiteral("rowid bigint GENERATED ALWAYS AS (%1) STORED").arg(d.naam(sSleutel)));
        // The program's own checks, where the file has the columns they are about.
        for (const QString& controle : Controles(m.sql)) {
            // A clause naming a column the file lacks would make CREATE TABLE fail, so it is
            // dropped. The match is on whole words: a column N is not found in a clause about NO3.
            // The exact comparison with aanwezig suffices, as both sides hold the model's
            // spelling.
            bool lVolledig = true;
            for (const Bronkolom& k : m.kolommen)
                if (controle.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(k.naam)),
                                                         QRegularExpression::CaseInsensitiveOption)) &&
                    !aanwezig.contains(k.naam))
                    lVolledig = false;
            if (lVolledig)
                delen << controle;
        }
        if (!Ddl(doel, QStringLiteral("CREATE TABLE %1 (%2)").arg(tabel, delen.join(QStringLiteral(", ")))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 kan niet worden aangemaakt.").arg(m.naam),
                                                 doel.foutmelding()));
        // A generated rowid is not the primary key and so has no index of its own; this one serves
        // lookups and ordering by rowid.
        if (!sSleutel.isEmpty() &&
            !Ddl(doel, QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (rowid)")
                           .arg(d.naam(QStringLiteral("ms_rowid_") + m.naam), tabel)))
            return mislukt(doel.foutmelding());

        // Every row, in row-id order, with its row id.
        QStringList namen, vragen;
        // PostgreSQL refuses a value for a column that is GENERATED ALWAYS, so rowid is supplied
        // only when it is an identity column. With a key it follows from that key.
        if (sSleutel.isEmpty()) {
            namen << QStringLiteral("rowid");
            vragen << QStringLiteral("?");
        }
        QStringList bronNamen;
        for (int i = 0; i < int(kopie.kolommen.size()); ++i) {
            namen << d.naam(kopie.kolommen[size_t(i)].naam);
            bronNamen << Citeer(kopie.bronKolommen[i]);
            vragen << QStringLiteral("?");
        }
        // Forward-only reading avoids keeping the rows already passed in memory, which matters for
        // a large table.
        QSqlQuery lees = bron.createQuery();
        lees.setForwardOnly(true);
        // The row id comes first in the result, so column i of the copy is value i + 1 below. It
        // also names the row in the error message.
        if (!lees.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(bronNamen.join(u','), Citeer(kopie.bronNaam))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 is niet te lezen.").arg(m.naam), Technisch(lees)));
        // Prepared once for each table and executed again for each row with fresh values.
        QSqlQuery schrijf = doel.createQuery();
        if (!schrijf.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(tabel, namen.join(u','), vragen.join(u','))))
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 kan niet worden gevuld.").arg(m.naam),
                                                 Technisch(schrijf)));
        qint64 iRij = 0;
        while (lees.next()) {
            // Counts placeholders, not columns: without a key the row id takes place 0 and the
            // first column place 1; with a key the first column takes place 0.
            int p = 0;
            if (sSleutel.isEmpty())
                schrijf.bindValue(p++, lees.value(0));
            for (int i = 0; i < int(kopie.kolommen.size()); ++i) {
                QVariant v = lees.value(i + 1);
                // An empty text in a number or date column has no value in PostgreSQL.
                if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty() &&
                    PostgresType(kopie.kolommen[size_t(i)].type) != QLatin1String("text COLLATE \"C\""))
                    v = QVariant(QMetaType::fromType<QString>());
                schrijf.bindValue(p++, v);
            }
            // One refused row ends the whole copy. PostgreSQL accepts no further statements in a
            // transaction after an error, so skipping the row and going on would not work here.
            if (!schrijf.exec())
                return mislukt(Database::MetTechniek(
                    QStringLiteral("Rij %1 van tabel %2 kan niet worden overgenomen; er is niets gewijzigd.")
                        .arg(lees.value(0).toLongLong())
                        .arg(m.naam),
                    Technisch(schrijf)));
            // Reports at 5000, 10000 and so on. The short-circuit means iRij counts only when
            // voortgang is set; do not use it for anything else.
            if (voortgang && ++iRij % 5000 == 0)
                voortgang(m.naam, iRij);
        }
        if (lees.lastError().type() != QSqlError::NoError)
            return mislukt(Database::MetTechniek(QStringLiteral("De tabel %1 is niet te lezen.").arg(m.naam), Technisch(lees)));
        // The negative form marks the end of a table: 12000 rows give -12001. The extra one keeps
        // an empty table recognisable, as it gives -1 and not 0.
        if (voortgang)
            voortgang(m.naam, -iRij - 1); // done: the final count
        // New rows continue after the copied keys.
        const QString sIdentiteit = sSleutel.isEmpty() ? QStringLiteral("rowid") : (lAutoNummer ? sSleutel : QString());
        // Inserting explicit keys does not move the sequence, so without this the first new row
        // could collide with a copied one. With false as third argument the value set is itself
        // the next one handed out: a highest key of 41 gives 42, an empty table gives 1. The
        // lowercase names must match those the table and column got through d.naam.
        if (!sIdentiteit.isEmpty() &&
            !Ddl(doel, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, false) "
                                      "FROM %2")
                           .arg(d.naam(sIdentiteit), tabel),
                 QVariantList{m.naam.toLower(), sIdentiteit.toLower()}))
            return mislukt(doel.foutmelding());
    }
    // The program's own indexes (plain standard SQL, from its installation database), for the
    // tables the file has and the columns they are on.
    {
        // The indexes SQLite makes by itself for a key or UNIQUE have no sql text and are passed
        // over. Creating indexes after the rows builds each in one go instead of updating it per
        // insert.
        const auto indexen = modelDb.leesRijen(QStringLiteral(
            "SELECT m.name, m.tbl_name, m.sql FROM sqlite_master m WHERE m.type = 'index' AND m.sql IS NOT NULL "
            "ORDER BY m.name"));
        if (!indexen)
            return mislukt(QStringLiteral("De indexen van %1 zijn niet te lezen.").arg(sModel));
        for (const QSqlRecord& ix : *indexen) {
            const auto kopie = std::find_if(kopieen.begin(), kopieen.end(), [&](const Kopie& k) {
                return k.model->naam.compare(ix.value(1).toString(), Qt::CaseInsensitive) == 0;
            });
            // A table the file does not have was not created either, so its indexes are skipped.
            if (kopie == kopieen.end())
                continue;
            // An indexed expression has no column name here and is left out by the query; just the
            // real columns are held against those of the copy.
            const auto kolommen = modelDb.leesRijen(
                QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE name IS NOT NULL"), {ix.value(0)});
            bool lVolledig = kolommen.has_value();
            if (kolommen)
                for (const QSqlRecord& k : *kolommen)
                    if (!Zoek(kopie->kolommen, k.value(0).toString()))
                        lVolledig = false;
            // The text from the installation database runs unchanged, so an index added to that
            // schema must be written in SQL that PostgreSQL accepts too.
            if (lVolledig && !Ddl(doel, ix.value(2).toString()))
                return mislukt(Database::MetTechniek(QStringLiteral("Een index kan niet worden aangemaakt."),
                                                     doel.foutmelding()));
        }
    }
    // The index the program makes at its start, made here by the owner: a workstation role may not.
    if (!ZorgVoorGewasIndex(doel))
        return mislukt(doel.foutmelding());
    // Two workstations must never store one crop twice, nor one screen of a set twice.
    if (!Ddl(doel, QStringLiteral("CREATE UNIQUE INDEX ms_uniek_gewas ON Gewas (upper(Gewasnaam))")) ||
        !Ddl(doel, QStringLiteral("CREATE UNIQUE INDEX ms_uniek_scherm ON History (Gewas, Datum, SchermNummer)")))
        return mislukt(Database::MetTechniek(
            QStringLiteral("De gegevens bevatten een gewas of een scherm van een set dubbel; er is niets gewijzigd. "
                           "Ruim de dubbele rijen eerst op in de SQLite-database."),
            doel.foutmelding()));
    // Holds a single row with the user_version of the source, made in the same transaction as the
    // data, so the version and the tables appear together.
    if (!Ddl(doel, QStringLiteral("CREATE TABLE %1 (versie integer NOT NULL)").arg(QLatin1String(cVersieTabel))) ||
        !Ddl(doel, QStringLiteral("INSERT INTO %1 (versie) VALUES (?)").arg(QLatin1String(cVersieTabel)),
             QVariantList{*iGebruikersversie}))
        return mislukt(doel.foutmelding());

    // Checked before anything is kept: the same rows, the same values, table by table.
    for (const Kopie& kopie : kopieen) {
        const QString& tabel = kopie.model->naam;
        // Both sides are read while the transaction is still open; doel sees its own uncommitted
        // rows. The source is asked for under the file's spelling, the target under the program's.
        TabelControle van, naar;
        if (!TelTabel(bron, kopie.bronNaam, van) || !TelTabel(doel, tabel, naar))
            return mislukt(QStringLiteral("De controle van tabel %1 kan niet worden gelezen; er is niets gewijzigd.").arg(tabel));
        // The count alone would miss a changed value; the checksum covers that, and having both in
        // the message shows whether rows or values differ.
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
    // Set only after the commit has succeeded, so lGelukt means the data is really stored.
    res.lGelukt = true;
    return res;
}
