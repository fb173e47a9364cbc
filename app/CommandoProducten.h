#pragma once
// `meststof producten [--datum D] [--json]`: the product catalogue as the calculation sees it on a
// date (name, form, density, KG and SG, price); `producten exporteer --csv BESTAND [--datum D]`
// writes it as CSV; `producten importeer --csv BESTAND [--voorbeeld]` shows what a CSV file changes
// and stores it in one transaction (with --voorbeeld it only shows). Importing is the one command
// that writes to the database.
#include <QString>
#include <QStringList>

int CommandoProducten(const QStringList& args, const QString& programmaMap);
