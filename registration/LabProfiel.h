#pragma once
// A laboratory's column map ("profiel"): for each column head of its files, what the column holds
// (an element with the form and unit it is reported in, the sample number, the date, what was
// sampled, the laboratory) or nothing. The first time the program proposes one from the heads;
// the user corrects it and stores it under a name, to choose it next time. Stored in table
// Labprofiel, the map as JSON; names compare without regard to case.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "LabBestand.h"

class Database;

struct LabKoppeling {
    QString kop; // the column head as the file writes it (spaces simplified)
    QString
        doel; // an element key (LabEenheden.h), cLabMonster, cLabDatum, cLabSoort, cLabLaboratorium, or empty
    QString vorm;    // the form of an element ("" the ion itself, "N", "P", "PO4", "S", "CaCO3", "SiO2")
    QString eenheid; // canonical unit (LabOmrekening); empty for pH, or when the file names none
};

struct LabProfiel {
    QString naam;
    QString laboratorium; // stored with every register row; a column of the file goes first
    std::vector<LabKoppeling> kolommen;
};

// The proposal for a file's columns, in column order: from each head, and a unit from the row of
// units under it when the head names none.
LabProfiel StelLabProfielVoor(const LabTabel& t);
// The map for a file's columns from a stored profile: a head the profile knows takes its
// koppeling (heads compared without regard to case and spaces), another one is not imported.
std::vector<LabKoppeling> PasLabProfielToe(const LabProfiel& p, const LabTabel& t);

// What a koppeling's target is called in messages and lists ("NO3", "Monsternummer", ...).
QString LabDoelNaam(const QString& doel);
// Every target the user can choose, in order (elements first), without the empty one.
QStringList LabDoelen();

QString LabProfielJson(const LabProfiel& p);
std::optional<LabProfiel> LabProfielUitJson(const QString& naam, const QString& lab, const QString& json);

// The stored profiles' names in name order; nullopt (with fout) when they cannot be read.
std::optional<QStringList> LabProfielNamen(Database& db, QString* fout = nullptr);
// A stored profile; nullopt with fout when it does not exist or cannot be read.
std::optional<LabProfiel> LeesLabProfiel(Database& db, const QString& naam, QString& fout);
// The one stored profile that knows every column head of the file (without regard to case and
// spaces); empty when none or more than one does, or the profiles cannot be read.
QString PassendLabProfiel(Database& db, const LabTabel& t);
// Stores the profile under its name, replacing one of the same name; one transaction. False
// with fout: no name, a name longer than 60 characters, a failed write.
bool BewaarLabProfiel(Database& db, const LabProfiel& p, const QDate& vandaag, QString& fout);
