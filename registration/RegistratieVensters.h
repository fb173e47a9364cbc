#pragma once
// What the register's windows share: the database, the message service, the program folder and
// the main window's state they read. Modal windows are shown through toonModaal, so tests can
// look at a window instead of waiting for a user.
#include <QDate>
#include <QString>
#include <functional>

class Database;
class Meldingen;
class QDialog;

struct RegistratieContext {
    RegistratieContext(Database& d, Meldingen& m, QString map, QString gewas, const bool& lControle,
                       bool lVloeibaarProgramma = false)
        : db(d), meldingen(m), sProgrammaMap(std::move(map)), sActiefGewas(std::move(gewas)),
          lRegControle(lControle), lVloeibaar(lVloeibaarProgramma) {}
    Database& db;
    Meldingen& meldingen;
    QString sProgrammaMap;
    QString sActiefGewas;
    const bool& lRegControle;
    bool lVloeibaar = false; // the program works with liquid products
    std::function<QDate()> vandaag = [] { return QDate::currentDate(); };
    std::function<int(QDialog&)> toonModaal; // empty: QDialog::exec
    int Toon(QDialog& d) const;
};

// Spin fields with a decimal comma: a typed full stop becomes a comma.
class QDoubleSpinBox;
void ZetECSpin(QDoubleSpinBox& spin);
