#pragma once
// How the program reads and compares what a column holds, the same for both engines.
#include <QDate>
#include <QVariant>

// Whether a value to be written equals the stored one. Numbers by value (an INTEGER column may
// come back as a whole number, a REAL as 2.0, SQLite may hand a number back as text), texts by
// text. NULL equals only NULL: a NULL column holds no value at all, which no number or text the
// program writes stands for, so writing one over it is a change; and an unchanged NULL is never
// written again, so an untouched row stays byte for byte as it was. A caller that shows a NULL as
// 0 (the fertiliser settings) says so by passing what it read, not the raw column.
bool ZelfdeOpgeslagenWaarde(const QVariant& opgeslagen, const QVariant& nieuw,
                            Qt::CaseSensitivity hoofdletters = Qt::CaseSensitive);

// DATE columns hold ISO text; a value written elsewhere with a time part still gives its date.
QDate AlsDatum(const QVariant& v);
