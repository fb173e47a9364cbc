#pragma once
#include <QString>
#include <QStringList>

// `meststof bereken --invoer FILE|-`: one calculation from a JSON input, JSON on standard output.
// args holds what follows the command word; returns the process exit status.
int CommandoBereken(const QStringList& args, const QString& programmaMap);
