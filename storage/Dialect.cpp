#include "Dialect.h"

QString Dialect::datumJJJJMMDD(const QString& sKolom) const {
    return isPostgres() ? QStringLiteral("to_char(%1, 'YYYYMMDD')").arg(sKolom)
                        : QStringLiteral("strftime('%Y%m%d', %1)").arg(sKolom);
}

QString Dialect::nulGevuld(const QString& sKolom, int iBreedte) const {
    return isPostgres() ? QStringLiteral("lpad(CAST(%1 AS text), %2, '0')").arg(sKolom).arg(iBreedte)
                        : QStringLiteral("printf('%0") + QString::number(iBreedte) + QStringLiteral("d', ") + sKolom + u')';
}

QString Dialect::teruggeven(const QString& sKolom) const {
    return isPostgres() ? QStringLiteral(" RETURNING ") + sKolom : QString();
}

QString Dialect::tabelNaamQuery() const {
    return isPostgres()
               // The catalog, not information_schema: a table this role may not read is still there
               // (a missing right is told as such, never as a missing table).
               ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() AND "
                                "upper(tablename) = upper(?)")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)");
}

QString Dialect::kolommenQuery() const {
    return isPostgres()
               ? QStringLiteral("SELECT column_name, upper(data_type) FROM information_schema.columns WHERE "
                                "table_schema = current_schema() AND table_name = ? AND column_name <> 'rowid' "
                                "ORDER BY ordinal_position")
               : QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
}

QString Dialect::indexNaamQuery() const {
    return isPostgres()
               ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND "
                                "upper(indexname) = upper(?)")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND upper(name) = upper(?)");
}

QString Dialect::indexKolommenQuery() const {
    // An expression (upper(SOORTGEWAS)) has no column: NULL, as SQLite gives it.
    return isPostgres()
               ? QStringLiteral("SELECT a.attname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                "JOIN pg_index i ON i.indexrelid = c.oid "
                                "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, nr) "
                                "LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                                "WHERE n.nspname = current_schema() AND c.relname = ? ORDER BY k.nr")
               : QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
}

QString Dialect::alleTabellenQuery() const {
    return isPostgres()
               ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() "
                                "ORDER BY tablename")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                "'sqlite_%' ORDER BY name");
}

QString Dialect::naam(const QString& sNaam) const {
    QString s = isPostgres() ? sNaam.toLower() : sNaam;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString Dialect::kolomType(const QString& sType) const {
    if (!isPostgres())
        return sType;
    const QString t = sType.trimmed().toLower();
    if (t == QLatin1String("double"))
        return QStringLiteral("double precision");
    if (t == QLatin1String("text"))
        return QStringLiteral("text COLLATE \"C\"");
    return sType;
}
