#pragma once
// Crop management: the crop lists with their search, creating a crop (empty or with the values of
// another crop's dated set) and deleting a crop with all its history. Every write is one
// transaction; messages go through Meldingen, so the windows only collect input and show lists.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "Dialect.h"

class Database;
class Meldingen;

// The text a search field shows until it is clicked.
inline constexpr const char* cZoekPlaatshouder = " TYPE HIER OM EEN GEWAS TE ZOEKEN!";
// At most this many characters in a search field and in a new crop's name.
inline constexpr int iMaxZoekLengte = 20;
inline constexpr int iMaxGewasNaamLengte = 64;

// True when the search text narrows the list: not empty once trimmed and not the placeholder.
bool IsZoekTekst(const QString& tekst);
// LIKE pattern (escape character '\') finding the text anywhere in a name; "%" and "_" in the text
// stand for themselves.
QString ZoekPatroon(const QString& tekst);

// The chooser's list: one column Gewasnaam, ordered by Upper(Gewasnaam), narrowed by the search
// text when it is one. sSql gets the statement, waarden its bound values.
void GewassenQuery(const QString& zoektekst, QString& sSql, QVariantList& waarden);
// The new-crop window's list of sets: Gewas, Datum and the key gewasdatum (name + yyyymmdd), one
// row per (crop, date), ordered by crop and date, narrowed by the search text.
void GewasSetsQuery(const QString& zoektekst, QString& sSql, QVariantList& waarden,
                    const Dialect& dialect = Dialect(DatabaseMotor::SQLite));
// Distinct dates of a crop's sets, newest first.
QList<QDate> GewasDatums(const Database& db, const QString& gewas);

// What the user is told a crop name may hold.
inline constexpr const char* cGewasNaamTekens =
    "De naam van een gewas mag alleen letters, cijfers, spaties, \"-\" en \"_\" bevatten.";
// A character a crop name may hold: 0-9, a-z, A-Z, space, "-" and "_".
bool IsGewasNaamTeken(QChar c);
// The name with every other character left out.
QString ZuiverGewasNaam(const QString& naam);
// A crop whose trimmed, upper-cased name equals the trimmed, upper-cased naam exists.
bool GewasBestaat(const Database& db, const QString& naam);

// The set whose values a new crop gets; an empty gewas means none was chosen.
struct GewasBron {
    QString gewas;
    QDate datum;
};

// Makes crop naam (trimmed, upper case) with six History rows (SchermNummer 0 to 5, Bakgrootte
// 1000) dated vandaag; with lKopie it copies every value column of the source set into them. The
// crop stores the trace group it starts with: the source's, or iSporengroep (the workstation's
// default) when that names none, so its recipe never follows a later change of the default. A
// refusal or failure is told to the user, followed by "De gegevens zijn niet weggeschreven!", and
// nothing is written. Returns the stored name, or an empty string when nothing was made.
QString MaakGewas(Database& db, Meldingen& meldingen, const QString& naam, bool lKopie, const GewasBron& bron,
                  const QDate& vandaag, int iSporengroep);

// How a delete ended.
enum class VerwijderUitkomst { Verwijderd, Standaard, Actief, InGebruik, NietBevestigd, Fout };

// Deletes crop naam with every History row of every date, after the question "Waarschuwing".
// Refused for "NIEUW", for the crop this copy works on (sActiefGewas) and for a crop another
// running copy holds; the crop's lock is held while its rows go.
VerwijderUitkomst VerwijderGewas(Database& db, Meldingen& meldingen, const QString& sProgrammaMap,
                                 const QString& naam, const QString& sActiefGewas);
