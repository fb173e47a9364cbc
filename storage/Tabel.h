#pragma once
// A table opened by name, the way the screens and rules work with it: a set of rows (optionally
// filtered on bound values and ordered by a named index), a current row, locate, edit, append,
// post, cancel and delete. Rows are read into memory on open/refresh; tables are small.
// Posting writes only the changed columns of the current row by its rowid.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class Database;

class Tabel {
public:
    enum class Toestand { Dicht, Bladeren, Wijzigen, Invoegen };
    enum class Vergelijking {
        Gelijk,           // kolom = waarde
        GelijkHoofdletter, // Upper(kolom) = waarde in upper case (crop names)
        VanafGelijk,      // kolom >= waarde
        TotEnMet          // kolom <= waarde
    };
    struct Voorwaarde {
        QString kolom;
        QVariant waarde;
        Vergelijking vergelijking = Vergelijking::Gelijk;
    };
    struct Zoekwaarde {
        QString kolom;
        QVariant waarde;
    };

    // sTabel is a name from the program (never user text); it is checked against the schema.
    Tabel(Database& db, const QString& sTabel);

    const QString& naam() const { return sTabel; }
    Database& database() { return db; }

    // Order of the rows: a named index of the table, or empty for stored order.
    bool setIndex(const QString& sIndex);
    QString index() const { return sIndex; }
    // Rows shown: all conditions must hold; values are bound, never spliced into SQL.
    bool setFilter(const std::vector<Voorwaarde>& voorwaarden);
    void wisFilter() { filter.clear(); }

    bool open();  // reads the rows and goes to the first
    void sluit(); // cancels a pending edit
    bool isOpen() const { return toestand != Toestand::Dicht; }
    // Reads the rows again and stays on the same row when it is still there.
    bool refresh();

    Toestand staat() const { return toestand; }
    int aantal() const { return static_cast<int>(rijen.size()); }
    bool leeg() const { return rijen.empty(); }
    // 1-based position of the current row in the current order; 0 when empty.
    int positie() const { return rijen.empty() ? 0 : iHuidig + 1; }
    bool gaNaar(int iPositie);
    bool first();
    bool last();
    bool next(); // false at the end (eof() then holds)
    bool prior();
    bool eof() const { return lEof; }
    // rowid of the current row (equals the key of Sg, History, Reg); 0 when none.
    qint64 rowid() const;

    // Goes to the first row (in current order) whose columns equal the values; text compared
    // without regard to case when lHoofdletterOngevoelig. False (position unchanged) if none.
    bool locate(const std::vector<Zoekwaarde>& waarden, bool lHoofdletterOngevoelig = false);

    // The pending value while editing, else the stored one; DATE columns come back as
    // "yyyy-mm-dd" text, which QVariant::toDate() reads.
    QVariant value(const QString& sKolom) const;
    // Only in edit or insert state. A date-time written into a DATE column keeps only the date;
    // a fraction written into an INTEGER column is rounded, halves to the even neighbour.
    bool setValue(const QString& sKolom, const QVariant& waarde);
    bool heeftKolom(const QString& sKolom) const;
    QStringList kolomNamen() const;

    bool edit();
    bool append(); // a new empty row; it gets its rowid when posted
    // Stores the pending edit. False when a rule declined it (foutmelding() empty, the edit is
    // cancelled) or on a database error (foutmelding() set, still in edit state).
    bool post();
    void cancel();
    bool verwijder(); // deletes the current row
    QString foutmelding() const { return sFout; }

    // Rule before a post; returns false to decline (the edit is then cancelled).
    void setVoorPost(std::function<bool(Tabel&)> f) { voorPost = std::move(f); }
    // Rule after a post, inside the same transaction; false undoes the post as well.
    void setNaPost(std::function<bool(Tabel&)> f) { naPost = std::move(f); }

private:
    int kolomIndex(const QString& sKolom) const;
    bool leesRij(qint64 id, std::vector<QVariant>& rij);

    Database& db;
    QString sTabel;
    QString sIndex;
    QStringList kolommen;       // stored spelling
    QStringList kolomTypes;     // declared types, upper case
    std::vector<QString> indexVolgorde;
    std::vector<Voorwaarde> filter;
    std::vector<qint64> ids;
    std::vector<std::vector<QVariant>> rijen;
    int iHuidig = 0;
    bool lEof = false;
    Toestand toestand = Toestand::Dicht;
    std::vector<QVariant> buffer;
    std::vector<bool> gewijzigd;
    int iVoorEdit = 0; // position to return to after cancelling an append
    QString sFout;
    std::function<bool(Tabel&)> voorPost;
    std::function<bool(Tabel&)> naPost;
};
