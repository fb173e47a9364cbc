#include "InformatieDocumenten.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// Takes off characters up to and including the space at both ends, control characters too.
QString Trim(const QString& s) {
    qsizetype begin = 0, eind = s.size();
    while (begin < eind && s.at(begin).unicode() <= u' ')
        ++begin;
    while (eind > begin && s.at(eind - 1).unicode() <= u' ')
        --eind;
    return s.mid(begin, eind - begin);
}

// What precedes the first occurrence of zoek, trimmed; the text itself when zoek does not occur.
QString VoorEerste(const QString& s, const QString& zoek) {
    const qsizetype p = s.indexOf(zoek, 0, Qt::CaseSensitive);
    return p < 0 ? s : Trim(s.left(p));
}

// The four submenus of "&Veiligheidsbladen", in menu order, with their folders.
struct Submap {
    const char* menu;
    const char* objectNaam;
    const char* map;
};
constexpr Submap kSubmappen[] = {
    {"Vloeibare meststoffen", "mnuVloeibareMeststoffen", "Meststoffen vloeibaar"},
    {"Vaste meststoffen", "mnuVasteMeststoffen", "Meststoffen vast"},
    {"Vloeibare sporen", "mnuVloeibareSporen", "Sporen vloeibaar"},
    {"Vaste sporen", "mnuVasteSporen", "Sporen vast"},
};

} // namespace

QString BladCaption(const QString& bestandsNaam) {
    QString s = bestandsNaam;
    const QString backslash = QStringLiteral("\\");
    for (qsizetype p; (p = s.indexOf(backslash, 0, Qt::CaseSensitive)) >= 0;)
        s = Trim(s.mid(p + 1, 100));
    if (const qsizetype p = s.indexOf(QStringLiteral("MSDS"), 0, Qt::CaseSensitive); p >= 0)
        s = Trim(s.mid(p + 4, 100));
    s = VoorEerste(s, QStringLiteral(".PDF"));
    s = VoorEerste(s, QStringLiteral(".pdf"));
    s = VoorEerste(s, QStringLiteral("Van Osdana"));
    s = VoorEerste(s, QStringLiteral("["));
    return Trim(s);
}

QString ZoekOngeachtHoofdletters(const QString& map, const QString& naam) {
    QDir dir(map);
    if (map.isEmpty() || !dir.exists())
        return QString();
    if (dir.exists(naam))
        return dir.absoluteFilePath(naam);
    const QStringList namen =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : namen)
        if (n.compare(naam, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(n);
    return QString();
}

QString ZoekInformatieMap(const QString& programmaMap, const QString& exeMap) {
    const QString naam = QStringLiteral("Informatie");
    QStringList kandidaten{programmaMap};
    if (!exeMap.isEmpty())
        kandidaten << exeMap << QDir(exeMap).absoluteFilePath(QStringLiteral("../share/meststof"));
    for (const QString& waar : kandidaten) {
        const QString map = ZoekOngeachtHoofdletters(waar, naam);
        if (!map.isEmpty() && QFileInfo(map).isDir())
            return QDir::cleanPath(map);
    }
    return QString();
}

QList<InfoDocument> LeesDocumenten(const QString& map) {
    QList<InfoDocument> lijst;
    if (map.isEmpty())
        return lijst;
    // The listing order of a folder is no order at all here; name order without regard to case
    // is what a grower sees in a file manager.
    const QFileInfoList bestanden = QDir(map).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : bestanden)
        lijst << InfoDocument{BladCaption(fi.fileName()), fi.absoluteFilePath()};
    return lijst;
}

QAction* MaakDocumentActie(const InfoDocument& doc, QObject* ouder) {
    auto* a = new QAction(QString(doc.caption).replace(QLatin1Char('&'), QLatin1String("&&")), ouder);
    a->setData(doc.bestand);
    a->setProperty("caption", doc.caption);
    return a;
}

void BouwDocumentMenus(const QString& informatieMap, QMenu& veiligheidsbladen, QMenu& help,
                       QAction* naDisclaimer,
                       const std::function<void(const QString&, const QString&)>& toon) {
    // Each item keeps the path of the file it was made from: rebuilding the name from the
    // caption loses whatever the caption rule cut off ("[2014]", ".Pdf", an ampersand).
    const auto actie = [&toon](const InfoDocument& doc, QObject* ouder) {
        QAction* a = MaakDocumentActie(doc, ouder);
        const QString bestand = doc.bestand, caption = doc.caption;
        QObject::connect(a, &QAction::triggered, a, [toon, bestand, caption] {
            if (toon)
                toon(bestand, caption);
        });
        return a;
    };

    const QString bladen = ZoekOngeachtHoofdletters(informatieMap, QStringLiteral("Veiligheidsbladen"));
    for (const InfoDocument& doc : LeesDocumenten(bladen))
        veiligheidsbladen.addAction(actie(doc, &veiligheidsbladen));

    const QString handleidingen =
        ZoekOngeachtHoofdletters(informatieMap, QStringLiteral("MeststoffenHandleiding"));
    for (const InfoDocument& doc : LeesDocumenten(handleidingen)) {
        const QList<QAction*> items = help.actions();
        const qsizetype na = items.indexOf(naDisclaimer);
        QAction* voor = na >= 0 ? items.value(na + 1) : items.value(2);
        help.insertAction(voor, actie(doc, &help));
    }

    for (const Submap& s : kSubmappen) {
        QMenu* sub = veiligheidsbladen.addMenu(QString::fromUtf8(s.menu));
        sub->setObjectName(QLatin1String(s.objectNaam));
        // A missing folder leaves the submenu empty, without a word.
        for (const InfoDocument& doc :
             LeesDocumenten(ZoekOngeachtHoofdletters(bladen, QString::fromUtf8(s.map))))
            sub->addAction(actie(doc, sub));
    }
    veiligheidsbladen.setEnabled(true);
}
