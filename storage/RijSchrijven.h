#pragma once
// A write into a row that another workstation may edit at the same time (a register analysis,
// targets, a control-table range): only the cells the user changed are written, and only while
// the stored value of each of them is still the one that was read. A change of another cell by
// the other workstation survives; a change of the same cell is refused with both values, so the
// user decides. One transaction; nothing is written on refusal or failure.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class Database;

struct CelConflict {
    QString sKolom;
    QVariant gelezen;    // what this workstation read
    QVariant opgeslagen; // what is stored now
    QVariant nieuw;      // what this workstation wanted to write
};

struct RijSchrijven {
    enum class Uitkomst { Opgeslagen, Ongewijzigd, Weg, Conflict, Fout } uitkomst = Uitkomst::Fout;
    std::vector<CelConflict> conflicten;
    QVariantList opgeslagen; // the whole row as stored afterwards, in kolommen order (Opgeslagen, Conflict)
    QString sFout;           // db.foutmelding() when uitkomst is Fout
};

// kolommen, gelezen and nieuw run in parallel; sTabel, sSleutel and kolommen are the program's own
// names. Values compare as numbers where both are numbers, dates by their date, text by its text.
RijSchrijven SchrijfGewijzigdeCellen(Database& db, const QString& sTabel, const QString& sSleutel,
                                     const QVariant& sleutel, const QStringList& kolommen,
                                     const QVariantList& gelezen, const QVariantList& nieuw);
// Whether two values of a cell are the same, as SchrijfGewijzigdeCellen compares them.
bool ZelfdeCel(const QVariant& a, const QVariant& b);
// The conflicts as lines "KOLOM: daar X, hier Y" (decimal comma), for the user's message.
QString ConflictRegels(const std::vector<CelConflict>& conflicten, const std::function<QString(const QString&)>& titel = {});
