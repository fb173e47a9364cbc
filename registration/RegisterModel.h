#pragma once
// The grid model of the drain-analysis register. It reads the filtered rows 100 at a time as the
// grid scrolls (keyset on DATUM, NUMMER), so a filter over a large register answers at once.
// Edits of one row are kept until the row is posted (another row chosen, the window closed); the
// post follows the rule for Reg rows: "Wijziging opslaan?", the crop in upper case.
#include <QAbstractTableModel>
#include <QDate>
#include <QVariantList>
#include <functional>
#include <vector>

#include "RegisterAnalyses.h"

class Database;
class Meldingen;

class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RegisterModel(Database& db, Meldingen& meldingen, const bool& lRegControle, QObject* parent = nullptr);

    static constexpr int cBlok = 100;

    // ZetFilter: drops what was read and reads the first block of the new selection.
    void ZetFilter(const RegisterFilter& f);
    const RegisterFilter& filter() const { return FFilter; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads the rest of the selection (Ctrl+End, a new row); stap hears now and then that it goes on.
    void LeesAlles(const std::function<void()>& stap = {});

    // Appends a new row dated today, kept unposted; returns its row.
    int NieuweRegel(const QDate& vandaag);
    // Posts the pending row, if any. False when the edit is kept (a failed write, or a new row
    // without a crop: "Vul het gewas in.").
    bool Post();
    // The pending row is a new one without a crop.
    bool NieuweRegelZonderGewas() const;
    bool HeeftWijziging() const { return iBewerkRij >= 0; }
    int bewerkRij() const { return iBewerkRij; }
    // Deletes a row by its NUMMER (an unposted new row is dropped); false on failure.
    bool VerwijderRij(int iRij);

    // The stored row as column -> value (numbers only), for the conversion window.
    AnalyseRij Analyse(int iRij) const;
    QDate Datum(int iRij) const;
    qint64 Nummer(int iRij) const;

private:
    struct Rij {
        qint64 nummer = 0;    // 0: not stored yet
        QVariantList waarden; // in RegisterKolommen() order
    };
    void LeesBlok();
    // Herladen: another workstation changed the same cells; the user took the stored row.
    enum class Uitkomst { Fout, Opgeslagen, Vervallen, Herladen };
    Uitkomst Schrijf(Rij& rij, bool lNieuw);
    Uitkomst SchrijfWijziging(Rij& rij, const QVariantList& waarden);
    void VerwerpWijziging();
    // A row just stored moves to its place in date order among the rows read.
    void ZetOpVolgorde(int iRij);

    Database& db;
    Meldingen& FMeldingen;
    const bool& lRegControle;
    RegisterFilter FFilter;
    std::vector<Rij> rijen;
    bool lAllesGelezen = true;
    QDate laatsteDatum;
    qint64 laatsteNummer = 0;
    int iBewerkRij = -1;
    Rij bewaard; // the pending row as stored, to go back to
};

// A typed date ("dd-mm-jjjj", also with "/" or "."); invalid when it is none.
QDate LeesDatum(const QString& s);
