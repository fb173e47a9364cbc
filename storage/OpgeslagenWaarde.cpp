/*
 * Compares and converts column values by the type they arrive in, so differing storage forms of
 * one value count as equal.
 */
#include "OpgeslagenWaarde.h"

#include <QDateTime>

bool ZelfdeOpgeslagenWaarde(const QVariant& opgeslagen, const QVariant& nieuw, Qt::CaseSensitivity hoofdletters) {
    if (opgeslagen.isNull() || nieuw.isNull())
        return opgeslagen.isNull() && nieuw.isNull();
    if (nieuw.metaType().id() == QMetaType::QString)
        return opgeslagen.toString().compare(nieuw.toString(), hoofdletters) == 0;
    // Stored text "2.0" equals 2; text that is no number counts as different.
    bool ok = false;
    const double d = opgeslagen.toDouble(&ok);
    return ok && d == nieuw.toDouble();
}

QDate AlsDatum(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // "2024-05-01 13:00" is cut to "2024-05-01".
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
