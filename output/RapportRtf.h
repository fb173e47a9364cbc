#pragma once
// The report as an RTF document that word processors open: A4 in the report's orientation, one
// page per report page. Texts keep font, size, bold and colour; the items of one report line share
// a paragraph of exact height whose tab stops put each text at its column (left, centred or right
// as in the report); lines, boxes and pictures are shapes placed relative to the page margins.
#include <QByteArray>
#include <QString>

#include "Rapport.h"

// The document as RTF text (7-bit; other characters as \uN? escapes).
QByteArray RapportAlsRtf(const RapportDocument& doc);

// Writes RapportAlsRtf to a temporary file beside `bestand` and renames it over it. On failure no
// file of that name is left half-written and `fout` gets a Dutch message.
bool SchrijfRapportRtf(const RapportDocument& doc, const QString& bestand, QString* fout = nullptr);
