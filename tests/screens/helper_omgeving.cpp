/*
 * Builds a throwaway program folder with its own database, wires context, screens and working set
 * around it, and offers the steps that screen tests are made of. A test changes rows with sql or
 * ZetInstelling, loads with laadDemo or laadDemoOp, shows a screen with open and enters values
 * with Typ. Settings have to be changed before the load to reach the screens. Results are read
 * back from the database or from the collected messages.
 */
#include "helper_omgeving.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

SchermOmgeving::SchermOmgeving() {
    // Gives each environment its own connection name, since data-driven tests build one per row.
    static int teller = 0;
    QDir(map.path()).mkpath(QStringLiteral("ADSData"));
    const QString doel = map.path() + QStringLiteral("/ADSData/Meststoffen.sqlite");
    // QFile::copy carries the source's permissions over, so a read-only installed file would leave
    // a copy that cannot be updated.
    if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), doel) ||
        !QFile::setPermissions(doel, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("kan de installatiedatabase niet kopiëren");
    db = std::make_unique<Database>(QStringLiteral("tst_schermen_%1").arg(++teller));
    if (!db->open(map.path()))
        qFatal("%s", qPrintable(db->foutmelding()));
    ctx = std::make_unique<WerksetContext>(meldingen, rec, map.path());
    s = std::make_unique<TfInvoerSchermen>(*ctx, &hoofd);
    ws = std::make_unique<Werkset>(*db, rec, meldingen,
                                   WerksetSchermen{*s->F1, *s->F2, *s->F3, *s->F4, *s->F5, f6}, map.path());
    // The fixed clock makes today equal kVandaag on whatever day the tests run.
    ws->klok = [] { return QDateTime(kVandaag, QTime(10, 30)); };
    // The screens need the context and the working set needs the screens, so this link back can
    // only be made last.
    ctx->setWerkset(ws.get());
}

SchermOmgeving::~SchermOmgeving() {
    for (int i = 1; i <= 5; ++i)
        s->scherm(i)->hide();
}

void SchermOmgeving::laadDemo(bool opVandaag) {
    if (opVandaag)
        sql(QStringLiteral("UPDATE History SET Datum = ? WHERE Gewas = 'TOMAAT'"), {kVandaag});
    ws->lConfigLoaded = true;
    ws->sActiefGewas = QStringLiteral("TOMAAT");
    ws->dActiveHistoryDate = QDate();
    ws->loadHistory(true);
}

void SchermOmgeving::laadDemoOp(const QDate& datum) {
    ws->lConfigLoaded = true;
    ws->sActiefGewas = QStringLiteral("TOMAAT");
    ws->dActiveHistoryDate = datum;
    ws->loadHistory(true);
}

void SchermOmgeving::kopieerDemo(const QDate& van, const QDate& naar) {
    QStringList k;
    for (const auto& c : db->kolommen(QStringLiteral("History")))
        if (c.naam != QLatin1String("Db_id") && c.naam != QLatin1String("Datum"))
            k << c.naam;
    // Db_id is left out of the copied columns and Datum comes from the first placeholder, which is
    // why naar is bound before van.
    sql(QStringLiteral("INSERT INTO History (%1, Datum) SELECT %1, ? FROM History WHERE Gewas = "
                       "'TOMAAT' AND Datum = ? ORDER BY Db_id")
            .arg(k.join(u',')),
        {naar, van});
}

void SchermOmgeving::open(TfInvoerScherm& scherm) {
    ws->LaadGewas(2);
    // Taken after loading and before any typing, so the snapshot holds the loaded values.
    scherm.neemSnapshot();
    scherm.show();
    scherm.activateWindow();
    if (!QTest::qWaitForWindowActive(&scherm))
        qWarning("scherm niet actief");
}

void SchermOmgeving::sql(const QString& s, const QVariantList& w) {
    if (!db->voerUit(s, w))
        qFatal("%s: %s", qPrintable(s), qPrintable(db->foutmelding()));
}

QVariant SchermOmgeving::kolom(const QDate& datum, int nr, const QString& k) {
    const auto v =
        db->eersteWaarde(QStringLiteral("SELECT \"%1\" FROM History WHERE Gewas = 'TOMAAT' AND Datum = ? AND "
                                        "SchermNummer = ?")
                             .arg(k),
                         {datum, nr});
    return v ? *v : QVariant();
}

int SchermOmgeving::rijen(const QDate& datum) {
    const auto v = db->eersteWaarde(
        QStringLiteral("SELECT count(*) FROM History WHERE Gewas = 'TOMAAT' AND Datum = ?"), {datum});
    // -1 tells a failed query from a date without rows, which counts 0.
    return v ? v->toInt() : -1;
}

QStringList SchermOmgeving::teksten() const {
    QStringList l;
    for (const Melding& m : meldingen.gezien)
        l << QString::fromStdString(m.tekst);
    return l;
}

QStringList SchermOmgeving::titels() const {
    QStringList l;
    for (const Melding& m : meldingen.gezien)
        l << QString::fromStdString(m.titel);
    return l;
}

void Typ(TfInvoerScherm& scherm, const QString& naam, const QString& tekst) {
    QWidget* w = scherm.findChild<QWidget*>(naam);
    if (!w)
        qFatal("geen besturing %s", qPrintable(naam));
    w->setFocus();
    // With the old value selected, the typed text replaces it instead of being added to it.
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->selectAll();
    QTest::keyClicks(w, tekst);
    scherm.btnOpslaan->setFocus(); // leaves the field without pressing anything
}

void ZetInstelling(SchermOmgeving& o, const QString& kolom, int waarde) {
    o.sql(QStringLiteral("UPDATE History SET \"%1\" = ? WHERE Gewas = 'TOMAAT' AND SchermNummer = 0")
              .arg(kolom),
          {waarde});
}
