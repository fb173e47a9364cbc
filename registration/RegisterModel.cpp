/*
 * Backs an editable grid on the table Reg, read in blocks ordered by DATUM and NUMMER, with at
 * most one row under edit. ZetFilter starts a selection through LeesBlok and fetchMore adds the
 * next blocks. setData changes a cell in memory only; Post writes the row through Schrijf, which
 * inserts a new row or leaves a stored one to SchrijfWijziging. iBewerkRij is the row under edit,
 * -1 for none, and bewaard its copy from before the edit, used both to undo it and to find the
 * changed cells. A row with nummer 0 is not yet in the table.
 */
#include "RegisterModel.h"

#include "InvoerBereiken.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Database.h"
#include "Hoofdletters.h"
#include "Meldingen.h"
#include "ReferentieEC.h"
#include "RijSchrijven.h"

namespace {
// Positions in RegisterKolommen; they must follow when its order changes.
constexpr int cDatum = 0;
constexpr int cGewas = 1;

QString GetalTekst(const QVariant& v) {
    if (v.isNull())
        return {};
    return QString::number(v.toDouble(), 'g', 12).replace(u'.', u',');
}

QString Kolomlijst() {
    return RegisterKolommen().join(QStringLiteral(", "));
}

bool IsBezet(const QSqlError& e) {
    const QString t = e.nativeErrorCode();
    return t == QLatin1String("5") || t == QLatin1String("6") || e.text().contains(QLatin1String("locked"));
}
} // namespace

// Slashes and dots become dashes first, so three formats cover all the separators. "1/3/2024"
// becomes "1-3-2024" and is read as 1 March, day before month; "2024.03.01" falls through to the
// last format. Anything else gives an invalid date.
QDate LeesDatum(const QString& s) {
    QString t = s.trimmed();
    t.replace(u'/', u'-').replace(u'.', u'-');
    for (const char* f : {"dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

RegisterModel::RegisterModel(Database& db_, Meldingen& m, const bool& lControle, QObject* parent)
    : QAbstractTableModel(parent), db(db_), FMeldingen(m), lRegControle(lControle) {}

// Clearing laatsteDatum makes LeesBlok start at the beginning of the new selection. An edit still
// open is dropped without a question, so a caller that wants it kept calls Post first.
void RegisterModel::ZetFilter(const RegisterFilter& f) {
    beginResetModel();
    FFilter = f;
    rijen.clear();
    iBewerkRij = -1;
    lAllesGelezen = false;
    laatsteDatum = QDate();
    laatsteNummer = 0;
    LeesBlok();
    endResetModel();
}

// Appends at most cBlok rows to rijen and sends no model signals; ZetFilter and fetchMore each
// announce the change in their own way.
void RegisterModel::LeesBlok() {
    QVariantList waarden;
    QString where = RegisterFilterSql(FFilter, waarden);
    if (laatsteDatum.isValid()) {
        where += QStringLiteral(" AND (DATUM > ? OR (DATUM = ? AND NUMMER > ?))");
        // Continues after the last row read instead of counting rows, so rows added or deleted
        // earlier in the list do not shift the next block. After 2024-03-01 with NUMMER 17 come
        // later dates, or the same date from NUMMER 18 on.
        waarden << laatsteDatum.toString(Qt::ISODate) << laatsteDatum.toString(Qt::ISODate) << laatsteNummer;
    }
    QSqlQuery q = db.createQuery();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT NUMMER, %1 FROM Reg WHERE %2 ORDER BY DATUM, NUMMER LIMIT %3")
                  .arg(Kolomlijst(), where)
                  .arg(cBlok));
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    // A read that fails (a damaged page, a lock) is said, never taken for the end of the list.
    const auto leesfout = [this](const QSqlError& e) {
        // Also set on a failure: otherwise canFetchMore would stay true and LeesAlles would repeat
        // the failing read without end.
        lAllesGelezen = true;
        db.zetFout(QStringLiteral("Het register kan niet verder gelezen worden."), e);
        FMeldingen.fout(db.foutmelding().toStdString());
    };
    if (!q.exec()) {
        leesfout(q.lastError());
        return;
    }
    int n = 0;
    const int iKolommen = int(RegisterKolommen().size());
    while (q.next()) {
        Rij r;
        r.nummer = q.value(0).toLongLong();
        for (int i = 0; i < iKolommen; ++i)
            r.waarden << q.value(i + 1);
        // In memory the date is a QDate; sorting, display and writing in this class count on that.
        // Value 0 of the query is NUMMER, hence the shift by one above.
        r.waarden[cDatum] = QDate::fromString(r.waarden[cDatum].toString().left(10), Qt::ISODate);
        laatsteDatum = r.waarden[cDatum].toDate();
        laatsteNummer = r.nummer;
        rijen.push_back(std::move(r));
        ++n;
    }
    if (q.lastError().type() != QSqlError::NoError) {
        leesfout(q.lastError());
        return;
    }
    // A short block marks the end. When the number of rows is an exact multiple of cBlok, one more
    // read is needed, which finds nothing.
    lAllesGelezen = n < cBlok;
}

void RegisterModel::LeesAlles(const std::function<void()>& stap) {
    while (canFetchMore({})) {
        fetchMore({});
        if (stap)
            stap();
    }
}

// Moves a row just stored to its place by date and NUMMER. With rows of 1, 3 and 5 March and a new
// one of 2 March at index 3, the loop stops at 3 March with iDoel 1, and the row moves from 3 to
// 1.
void RegisterModel::ZetOpVolgorde(int iRij) {
    const Rij& r = rijen[size_t(iRij)];
    const QDate d = r.waarden[cDatum].toDate();
    const auto na = [&](const Rij& a) {
        const QDate da = a.waarden[cDatum].toDate();
        return da > d || (da == d && a.nummer > r.nummer);
    };
    // The place among the stored rows read; a row that belongs past the rows not yet read stays
    // at the end, where the next block would put it.
    int iDoel = 0;
    for (int i = 0; i < int(rijen.size()); ++i) {
        if (i == iRij || rijen[size_t(i)].nummer == 0)
            continue;
        if (na(rijen[size_t(i)]))
            break;
        iDoel = i + 1;
    }
    if (iDoel > iRij)
        --iDoel; // counted without the row itself
    if (iDoel == iRij || (!lAllesGelezen && iDoel >= int(rijen.size()) - 1))
        return;
    // Qt wants the destination counted with the row still in its old place, so a move downwards
    // needs one more: from 0 to final place 2 is announced as 3. Qt refuses a move to the same
    // place, which the return above prevents.
    beginMoveRows({}, iRij, iRij, {}, iDoel > iRij ? iDoel + 1 : iDoel);
    Rij verplaatst = std::move(rijen[size_t(iRij)]);
    rijen.erase(rijen.begin() + iRij);
    rijen.insert(rijen.begin() + iDoel, std::move(verplaatst));
    endMoveRows();
}

bool RegisterModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !lAllesGelezen;
}

// LeesBlok can only append, so the unsaved rows at the end are set aside, the block is read and
// cut off again, and the old list is restored. Only then is the insertion announced, because views
// must still find the old rows at that moment.
void RegisterModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || lAllesGelezen)
        return;
    // New rows of this session stand at the end; read rows go before them.
    int iVoor = int(rijen.size());
    while (iVoor > 0 && rijen[iVoor - 1].nummer == 0)
        --iVoor;
    std::vector<Rij> nieuw(rijen.begin() + iVoor, rijen.end());
    rijen.erase(rijen.begin() + iVoor, rijen.end());
    const size_t voor = rijen.size();
    LeesBlok();
    std::vector<Rij> gelezen(rijen.begin() + qsizetype(voor), rijen.end());
    rijen.resize(voor);
    rijen.insert(rijen.end(), nieuw.begin(), nieuw.end());
    if (gelezen.empty())
        return;
    // The row under edit moves along with the rows put before it: at index 200, a block of 100
    // makes it 300.
    if (iBewerkRij >= iVoor)
        iBewerkRij += int(gelezen.size());
    beginInsertRows({}, iVoor, iVoor + int(gelezen.size()) - 1);
    rijen.insert(rijen.begin() + iVoor, gelezen.begin(), gelezen.end());
    endInsertRows();
}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rijen.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(RegisterKolommen().size());
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rijen.size()))
        return {};
    const QVariant& v = rijen[size_t(index.row())].waarden[index.column()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == cDatum)
            return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        if (index.column() == cGewas)
            return v.toString();
        return GetalTekst(v);
    }
    if (role == Qt::TextAlignmentRole && index.column() > cGewas)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The whole crop name, where the column is narrower than the name.
    if (role == Qt::ToolTipRole && index.column() == cGewas && !v.toString().isEmpty())
        return v.toString();
    return {};
}

QVariant RegisterModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < RegisterKolommen().size())
        return RegisterKolomTitel(RegisterKolommen()[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// The text is checked before any state changes, so a refused value leaves both the cell and the
// open edit as they were. True means that the value is accepted in memory, not that it is stored.
bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= int(rijen.size()))
        return false;
    const QString tekst = value.toString();
    // An editor closed on the text it was opened with is no edit, whatever the cell holds.
    if (tekst == data(index, Qt::EditRole).toString())
        return true;
    // Stays null for an emptied number cell, so that cell is stored as NULL and not as 0.
    QVariant nieuw;
    if (index.column() == cDatum) {
        const QDate d = LeesDatum(tekst);
        if (!d.isValid()) {
            FMeldingen.fout(QStringLiteral("\"%1\" is geen geldige datum. Geef de datum als dd-mm-jjjj.")
                                .arg(tekst)
                                .toStdString());
            return false;
        }
        nieuw = d;
    } else if (index.column() == cGewas) {
        if (tekst.size() > 70) {
            FMeldingen.fout("De gewasnaam mag hoogstens 70 tekens lang zijn.");
            return false;
        }
        nieuw = tekst;
    } else if (!tekst.trimmed().isEmpty()) {
        const auto d = LeesGetal(tekst);
        if (!d) {
            FMeldingen.fout(QStringLiteral("\"%1\" is geen geldig getal.").arg(tekst).toStdString());
            return false;
        }
        nieuw = *d;
    }
    // One row is edited at a time: starting on another posts the open one first, and when that
    // fails the new value is refused. The copy has to be taken before the first cell changes.
    if (iBewerkRij != index.row()) {
        if (iBewerkRij >= 0 && !Post())
            return false;
        iBewerkRij = index.row();
        bewaard = rijen[size_t(iBewerkRij)];
    }
    rijen[size_t(index.row())].waarden[index.column()] = nieuw;
    // A stored row edited back to what is stored has nothing left to post.
    if (bewaard.nummer != 0 && rijen[size_t(iBewerkRij)].waarden == bewaard.waarden)
        iBewerkRij = -1;
    emit dataChanged(index, index);
    // The value is kept; one that no analysis can have is named, as on F1 to F4.
    if (nieuw.typeId() == QMetaType::Double)
        if (const auto m = OnwaarschijnlijkeRegisterWaarde(RegisterKolommen().at(index.column()).toStdString(),
                                                           nieuw.toDouble()))
            FMeldingen.waarschuwing(*m, "Onwaarschijnlijke waarde");
    return true;
}

// Gives the index of the added row, or -1 when the open edit cannot be posted. The row is under
// edit from the start, so Post stores it even when no cell was changed, provided it has a crop.
int RegisterModel::NieuweRegel(const QDate& vandaag) {
    if (iBewerkRij >= 0 && !Post())
        return -1;
    // The whole selection first, so the stored row takes its place among all of it.
    LeesAlles();
    Rij r;
    for (qsizetype i = 0; i < RegisterKolommen().size(); ++i)
        r.waarden << QVariant();
    r.waarden[cDatum] = vandaag;
    if (!FFilter.sGewas.isEmpty())
        r.waarden[cGewas] = FFilter.sGewas;
    const int iRij = int(rijen.size());
    beginInsertRows({}, iRij, iRij);
    rijen.push_back(r);
    endInsertRows();
    iBewerkRij = iRij;
    bewaard = r;
    return iRij;
}

// Needs an open edit, since iBewerkRij is used as an index unchecked. It is cleared before the
// signals go out, so whatever reacts to them finds no edit open.
void RegisterModel::VerwerpWijziging() {
    const int iRij = iBewerkRij;
    iBewerkRij = -1;
    if (bewaard.nummer == 0) { // a new row declined: nothing to keep
        beginRemoveRows({}, iRij, iRij);
        rijen.erase(rijen.begin() + iRij);
        endRemoveRows();
        return;
    }
    rijen[size_t(iRij)] = bewaard;
    emit dataChanged(index(iRij, 0), index(iRij, columnCount() - 1));
}

// Writes a copy of the values with the date as ISO text, while rij keeps its QDate. For a new row
// the key of the insert is put in rij.nummer, which from then on marks it as stored.
RegisterModel::Uitkomst RegisterModel::Schrijf(Rij& rij, bool lNieuw) {
    const QStringList& kolommen = RegisterKolommen();
    QVariantList waarden = rij.waarden;
    waarden[cDatum] = rij.waarden[cDatum].toDate().toString(Qt::ISODate);
    if (!lNieuw)
        return SchrijfWijziging(rij, waarden);
    QSqlQuery q = db.createQuery();
    if (lNieuw) {
        QStringList vragen;
        for (qsizetype i = 0; i < kolommen.size(); ++i)
            vragen << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO Reg (%1) VALUES (%2)").arg(Kolomlijst(), vragen.join(u',')) +
                  db.dialect().teruggeven(QStringLiteral("NUMMER")));
    }
    for (const QVariant& w : waarden)
        q.addBindValue(w);
    if (!q.exec()) {
        db.zetFout(q.lastError());
        FMeldingen.fout(IsBezet(q.lastError())
                            ? "De database is bezet door een ander programma. Probeer het zo nog eens; "
                              "uw wijziging is bewaard."
                            : QStringLiteral("De analyse kan niet worden opgeslagen.\n%1")
                                  .arg(db.foutmelding())
                                  .toStdString());
        return Uitkomst::Fout;
    }
    rij.nummer = Database::nieuweSleutel(q, db.motor()).toLongLong();
    return Uitkomst::Opgeslagen;
}

// Compares the row with bewaard and turns the result into what Post must do: close the edit, keep
// it open (Fout), show the stored values (Herladen) or drop the row (Vervallen).
RegisterModel::Uitkomst RegisterModel::SchrijfWijziging(Rij& rij, const QVariantList& waarden) {
    // Another workstation may edit the same analysis: only the cells changed here are written,
    // and only while they still hold what was read.
    const RijSchrijven r = SchrijfGewijzigdeCellen(db, QStringLiteral("Reg"), QStringLiteral("NUMMER"), rij.nummer,
                                                   RegisterKolommen(), bewaard.waarden, waarden);
    const auto alsRij = [](const QVariantList& opgeslagen) {
        QVariantList w = opgeslagen;
        // The list may be empty, and then there is no date to convert; indexing it would go out of
        // range.
        if (!w.isEmpty())
            w[cDatum] = QDate::fromString(w[cDatum].toString().left(10), Qt::ISODate);
        return w;
    };
    switch (r.uitkomst) {
    case RijSchrijven::Uitkomst::Ongewijzigd:
        return Uitkomst::Opgeslagen;
    case RijSchrijven::Uitkomst::Opgeslagen:
        rij.waarden = alsRij(r.opgeslagen); // with what the other workstation stored meanwhile
        return Uitkomst::Opgeslagen;
    case RijSchrijven::Uitkomst::Conflict: {
        const QString tekst =
            QStringLiteral("Deze analyse is intussen op een andere werkplek gewijzigd; uw wijziging is niet "
                           "opgeslagen:\n%1\n\nWilt u de analyse opnieuw laden? Uw wijziging vervalt dan; kies "
                           "Nee om verder te bewerken.")
                .arg(ConflictRegels(r.conflicten, [](const QString& k) { return RegisterKolomTitel(k); }));
        if (FMeldingen.vraag(tekst.toStdString(), "Waarschuwing", MeldKnoppen::YesNo, MeldAntwoord::Yes) !=
            MeldAntwoord::Yes)
            return Uitkomst::Fout; // the edit stays, unsaved
        rij.waarden = alsRij(r.opgeslagen);
        return Uitkomst::Herladen;
    }
    case RijSchrijven::Uitkomst::Weg:
        break;
    case RijSchrijven::Uitkomst::Fout:
        FMeldingen.fout(QStringLiteral("De analyse kan niet worden opgeslagen.\n%1").arg(r.sFout).toStdString());
        return Uitkomst::Fout;
    }
    // Another running copy deleted this row meanwhile: never report it as stored.
    FMeldingen.waarschuwing("Deze analyse is intussen door een ander programma verwijderd.");
    if (FMeldingen.vraag("Als nieuwe regel opslaan?", "Waarschuwing", MeldKnoppen::YesNo, MeldAntwoord::Yes) !=
        MeldAntwoord::Yes)
        return Uitkomst::Vervallen;
    // With the old key gone the row counts as new and gets a fresh NUMMER. When the insert fails
    // the 0 remains, so the next Post tries an insert again.
    rij.nummer = 0;
    return Schrijf(rij, true);
}

// Looks at new rows only; a stored row may keep an empty crop.
bool RegisterModel::NieuweRegelZonderGewas() const {
    return iBewerkRij >= 0 && rijen[size_t(iBewerkRij)].nummer == 0 &&
           rijen[size_t(iBewerkRij)].waarden[cGewas].toString().trimmed().isEmpty();
}

// True means that no edit is open any more, also when the user declined the change or the row was
// dropped; false means that the edit is still there. Callers that move on to another row depend on
// this difference.
bool RegisterModel::Post() {
    if (iBewerkRij < 0)
        return true;
    // A new analysis without a crop would be stored where no crop filter finds it.
    if (NieuweRegelZonderGewas()) {
        FMeldingen.fout("Vul het gewas in.");
        return false; // the edit stays, to be completed
    }
    if (lRegControle && FMeldingen.vraag("Wijziging opslaan?", "Informatie", MeldKnoppen::YesNo,
                                         MeldAntwoord::Yes) != MeldAntwoord::Yes) {
        VerwerpWijziging();
        return true;
    }
    Rij& rij = rijen[size_t(iBewerkRij)];
    if (!rij.waarden[cGewas].isNull())
        rij.waarden[cGewas] = Hoofdletters(rij.waarden[cGewas].toString());
    // Asked before Schrijf, which gives a new row its number.
    const bool lNieuw = rij.nummer == 0;
    const Uitkomst u = Schrijf(rij, lNieuw);
    if (u == Uitkomst::Fout)
        return false; // the edit stays, to be posted again
    const int iRij = iBewerkRij;
    iBewerkRij = -1;
    if (u == Uitkomst::Herladen) {
        emit dataChanged(index(iRij, 0), index(iRij, columnCount() - 1));
        return true;
    }
    if (u == Uitkomst::Vervallen) {
        // Deleted by another copy and not stored again: the row goes from the grid too.
        beginRemoveRows({}, iRij, iRij);
        rijen.erase(rijen.begin() + iRij);
        endRemoveRows();
        return true;
    }
    // Announced before the move, while iRij still points at this row. Only a new row is moved; a
    // stored row whose date was edited keeps its place until the selection is read again.
    emit dataChanged(index(iRij, 0), index(iRij, columnCount() - 1));
    if (lNieuw)
        ZetOpVolgorde(iRij);
    return true;
}

// The table goes first: when the DELETE fails, the row stays in the grid. An unsaved row has
// nothing in the table and only leaves the grid.
bool RegisterModel::VerwijderRij(int iRij) {
    if (iRij < 0 || iRij >= int(rijen.size()))
        return false;
    const qint64 nummer = rijen[size_t(iRij)].nummer;
    if (nummer != 0 &&
        !db.voerUit(QStringLiteral("DELETE FROM Reg WHERE NUMMER = ?"), QVariantList{nummer})) {
        FMeldingen.fout(
            QStringLiteral("De analyse kan niet worden verwijderd.\n%1").arg(db.foutmelding()).toStdString());
        return false;
    }
    // Deleting the row under edit ends that edit. Deleting one above it shifts the index: with row
    // 5 under edit, removing row 2 makes it 4.
    if (iBewerkRij == iRij)
        iBewerkRij = -1;
    else if (iBewerkRij > iRij)
        --iBewerkRij;
    beginRemoveRows({}, iRij, iRij);
    rijen.erase(rijen.begin() + iRij);
    endRemoveRows();
    return true;
}

// Takes the values as they stand in the grid, including an edit not yet posted. Date and crop are
// left out, an empty cell counts as 0, and an index outside the list gives an empty result.
AnalyseRij RegisterModel::Analyse(int iRij) const {
    AnalyseRij a;
    if (iRij < 0 || iRij >= int(rijen.size()))
        return a;
    const QStringList& k = RegisterKolommen();
    for (qsizetype i = cGewas + 1; i < k.size(); ++i)
        a.insert(k[i], rijen[size_t(iRij)].waarden[i].toDouble());
    return a;
}

QDate RegisterModel::Datum(int iRij) const {
    return iRij >= 0 && iRij < int(rijen.size()) ? rijen[size_t(iRij)].waarden[cDatum].toDate() : QDate();
}

// 0 stands for an unsaved row as well as for an index outside the list.
qint64 RegisterModel::Nummer(int iRij) const {
    return iRij >= 0 && iRij < int(rijen.size()) ? rijen[size_t(iRij)].nummer : 0;
}
