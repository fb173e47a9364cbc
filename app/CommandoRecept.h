#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ReceptTabel.h"

class Werkset;

// The printed tank overview of the set on ws (computed) as a PDF file; false with waarom set.
// Printing belongs to the window program, which passes it in.
using ReceptPdfMaker = bool (*)(Werkset& ws, QByteArray& pdf, QString* waarom);

// `meststof recept --gewas NAME [--datum yyyy-mm-dd] [--pdf FILE]`: the recipe of a stored set.
// args holds what follows the command word; returns the process exit status. A PDF asked for
// needs maakPdf.
int CommandoRecept(const QStringList& args, const QString& programmaMap, ReceptPdfMaker maakPdf = nullptr);

// Whether args (as for CommandoRecept) ask for a PDF that can be written: the options read the
// same way, without error.
bool ReceptVraagtPdf(const QStringList& args);

// One recipe table as text, per tank with the overview's groups (lBakken false: the injection
// unit's two columns without tank headings).
QString ReceptAlsTekst(const TReceptTabel& tabel, bool lBakken = true);
