/*
 * Prepares a fixture in a fixed order: copy the database file, open it, apply the caller's SQL,
 * then build the working set and load its history. A failed copy, open or statement ends the
 * process through qFatal.
 */
#include "helper_demo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

DemoOmgeving::DemoOmgeving(const QStringList& sql) {
    static int teller = 0;
    QDir(map.path()).mkpath(QStringLiteral("ADSData"));
    pad = map.filePath(QStringLiteral("ADSData/Meststoffen.sqlite"));
    if (!QFile::copy(QStringLiteral(MESTSTOF_INSTALL_DIR "/Meststoffen.sqlite"), pad))
        qFatal("kan de installatiedatabase niet kopiëren");
    // QFile::copy carries the source's permissions along, so a read-only installation file would
    // otherwise give a copy the SQL cannot change.
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    // The counter gives each fixture in the process its own name: demo_1, demo_2.
    db = std::make_unique<Database>(QStringLiteral("demo_%1").arg(++teller));
    if (!db->open(map.path()))
        qFatal("%s", qPrintable(db->foutmelding()));
    for (const QString& s : sql)
        if (!db->voerUit(s))
            qFatal("%s", qPrintable(db->foutmelding()));
    ws = std::make_unique<Werkset>(*db, rec, meldingen, WerksetSchermen{f1, f2, f3, f4, f5, f6}, map.path());
    ws->klok = [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); };
    ws->sActiefGewas = QStringLiteral("TOMAAT");
    ws->lConfigLoaded = true;
    ws->loadHistory(true);
}

QByteArray DemoOmgeving::hash() const {
    QFile f(pad);
    // An unreadable file gives an empty array, so two failed reads compare as equal.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TReceptRij Rij(const char* naam, double mol, double waarde, TMengBak bak, TElementType type, TFase fase,
               TPH ph) {
    TReceptRij r;
    r.Product = naam;
    r.Mol = mol;
    r.Waarde = waarde;
    r.Bak = int(bak);
    r.ElementType = int(type);
    r.Fase = int(fase);
    r.PHtype = int(ph);
    return r;
}
