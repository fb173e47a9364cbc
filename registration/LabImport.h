#pragma once
// Laboratory analyses from a table into the drain register: the preview (every sample with its
// converted values beside the file's, the ion balance, the plausible ranges of the input screens,
// duplicates), the import as one transaction, and its undo on the same day. Also the take-over of
// one sample into F3 or F4 of the active set through the screens' own save path.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LabBestand.h"
#include "LabEenheden.h"
#include "LabProfiel.h"
#include "Werkset.h"

class Database;

enum class LabSoort { Drain, Bron, Oppervlakte };
QString LabSoortNaam(LabSoort s);

struct LabWaarde {
    QString sleutel;    // element key
    QString kop;        // the file's column
    QString tekst;      // the cell as the file writes it
    QString eenheid;    // the file's unit and form, as shown ("mg/l N")
    double dWaarde = 0; // in the program unit
};

struct LabMonster {
    int iRegel = 0;   // line or row in the file
    QString sMonster; // sample number, may be empty
    QDate datum;
    LabSoort soort = LabSoort::Drain;
    QString sLaboratorium;
    std::vector<LabWaarde> waarden; // the values the file gives, in the register's element order
    LabIonenBalans balans;
    QStringList waarschuwingen; // shown, the sample is stored all the same
    QStringList fouten;         // the sample is not stored
    bool lDubbel = false;       // the register has an analysis of this crop, date and sample number
    qint64 iDubbelNummer = 0;   // its NUMMER
    bool geweigerd() const { return !fouten.isEmpty(); }
    std::optional<double> waarde(const QString& sleutel) const;
};

struct LabVoorbeeld {
    QString sGewas;                        // upper case
    std::vector<LabKoppeling> koppelingen; // one per column of the file
    QStringList kolomMeldingen;            // columns not imported, and why
    std::vector<LabMonster> monsters;
    QString fout; // a refusal of the whole file (an unknown crop, a column mapped twice, no date column)
    int aantalDubbel() const;
    int aantalGeweigerd() const;
};

// Builds the preview. gewas: the crop the drain samples go to (checked against table Gewas;
// empty: no register check, e.g. for a take-over into F3/F4 only). sLaboratorium: the profile's
// laboratory, for samples without a laboratory column.
// voortgang hears the part done and may stop (then fout says so and there are no samples).
LabVoorbeeld MaakLabVoorbeeld(Database& db, const LabTabel& t, const std::vector<LabKoppeling>& koppelingen,
                              const QString& gewas, const QString& sLaboratorium,
                              const LabVoortgang& voortgang = {});

// The preview as text (for `importeer --proef`), and as JSON with every converted value under its
// element name.
QString LabVoorbeeldTekst(const LabVoorbeeld& v);
QByteArray LabVoorbeeldJson(const LabVoorbeeld& v);

struct LabOpslag {
    qint64 iImport = 0; // the Labimport row, for the undo
    int iOpgeslagen = 0, iVervangen = 0, iOvergeslagen = 0, iGeweigerd = 0;
    QStringList redenen; // per sample not stored: why
    QString Samenvatting() const;
};
// Stores the drain samples of the preview in the register, one transaction: a refused sample is
// counted, a sample of other water is skipped, a duplicate (checked again here) is skipped, or with
// lVervang replaced (the old row kept for the undo). False with fout when nothing could be stored
// (a failed write, the crop gone, a stop by the caller): then nothing of it is kept.
bool SlaLabImportOp(Database& db, const LabVoorbeeld& v, bool lVervang, const QString& sBestand,
                    const QString& sProfiel, const QDateTime& nu, LabOpslag& uit, QString& fout,
                    const LabVoortgang& voortgang = {});

struct LabImportInfo {
    qint64 iNummer = 0;
    QDate datum;
    QString sTijdstip, sGewas, sBestand;
    int iOpgeslagen = 0, iVervangen = 0;
};
// The newest import not undone; nullopt when there is none or (with fout) the read failed.
std::optional<LabImportInfo> LaatsteLabImport(Database& db, QString* fout = nullptr);
// Undoes an import of today as a whole: its rows leave the register, the rows it replaced come back.
// False with fout: an import of another day, one already undone, a failed write (nothing changed).
bool MaakLabImportOngedaan(Database& db, qint64 iImport, const QDate& vandaag, QString& fout);

// The take-over of one sample into an input screen of the active set.
enum class LabDoel { F3Bron, F3Oppervlakte, F4 };
// The screen controls the sample fills (control -> value); elements the sample lacks are left out.
std::map<QString, double> LabSchermWaarden(const LabMonster& m, LabDoel doel);
// Puts the sample's values on the screen and saves that screen through the save path (an older set
// is copied to today first, with the history question). Not stored (Ongedaan, Mislukt): the screen
// gets its values back. The drain-change flag stays as it was: the analysis did not come from F4.
// ongewijzigd: the screen's fields the sample has no value for.
Bewaard NeemLabMonsterOver(Werkset& ws, const LabMonster& m, LabDoel doel,
                           QStringList* ongewijzigd = nullptr);
