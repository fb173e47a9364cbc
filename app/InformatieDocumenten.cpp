#include "InformatieDocumenten.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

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

QStringList ZoekInformatieMappen(const QString& programmaMap, const QString& exeMap) {
    const QString naam = QStringLiteral("Informatie");
    // A package update brings new sheets to the installed folder; the user's own folder only adds
    // or replaces, so the installed ones are never hidden behind an old copy of the whole folder.
    QStringList mappen;
    auto neem = [&](const QString& waar) {
        const QString map = ZoekOngeachtHoofdletters(waar, naam);
        if (map.isEmpty() || !QFileInfo(map).isDir())
            return false;
        const QString echt = QFileInfo(map).canonicalFilePath();
        for (const QString& m : mappen)
            if (QFileInfo(m).canonicalFilePath() == echt)
                return true;
        mappen << QDir::cleanPath(map);
        return true;
    };
    if (!exeMap.isEmpty() && !neem(exeMap))
        neem(QDir(exeMap).absoluteFilePath(QStringLiteral("../share/meststof")));
    neem(programmaMap);
    return mappen;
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

QList<InfoDocument> LeesDocumenten(const QStringList& mappen) {
    QList<InfoDocument> lijst;
    for (const QString& map : mappen) {
        for (const InfoDocument& doc : LeesDocumenten(map)) {
            const QString naam = QFileInfo(doc.bestand).fileName();
            auto zelfde = [&naam](const InfoDocument& d) {
                return QFileInfo(d.bestand).fileName().compare(naam, Qt::CaseInsensitive) == 0;
            };
            if (auto it = std::find_if(lijst.begin(), lijst.end(), zelfde); it != lijst.end())
                *it = doc;
            else
                lijst << doc;
        }
    }
    std::stable_sort(lijst.begin(), lijst.end(), [](const InfoDocument& a, const InfoDocument& b) {
        return QFileInfo(a.bestand).fileName().compare(QFileInfo(b.bestand).fileName(), Qt::CaseInsensitive) < 0;
    });
    return lijst;
}

QAction* MaakDocumentActie(const InfoDocument& doc, QObject* ouder) {
    auto* a = new QAction(QString(doc.caption).replace(QLatin1Char('&'), QLatin1String("&&")), ouder);
    a->setData(doc.bestand);
    a->setProperty("caption", doc.caption);
    return a;
}

void BouwDocumentMenus(const QStringList& informatieMappen, QMenu& veiligheidsbladen, QMenu& help,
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

    // The same subfolder in every documents folder.
    const auto onder = [](const QStringList& mappen, const QString& naam) {
        QStringList uit;
        for (const QString& m : mappen)
            if (const QString sub = ZoekOngeachtHoofdletters(m, naam); !sub.isEmpty())
                uit << sub;
        return uit;
    };
    const QStringList bladen = onder(informatieMappen, QStringLiteral("Veiligheidsbladen"));
    for (const InfoDocument& doc : LeesDocumenten(bladen))
        veiligheidsbladen.addAction(actie(doc, &veiligheidsbladen));

    const QStringList handleidingen = onder(informatieMappen, QStringLiteral("MeststoffenHandleiding"));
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
             LeesDocumenten(onder(bladen, QString::fromUtf8(s.map))))
            sub->addAction(actie(doc, sub));
    }
    veiligheidsbladen.setEnabled(true);
}
