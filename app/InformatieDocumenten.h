#pragma once
// The documents folder Informatie: safety data sheets and manuals turned into menu items at
// start-up, so that adding or removing a PDF needs no change to the program.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QObject;
class QMenu;

// The caption of a document item, made from its file name. Every search is case-sensitive.
QString BladCaption(const QString& bestandsNaam);

// The entry of map called naam, found without regard to case as the documents folder has always
// been matched; an exact match wins. Empty when there is none.
QString ZoekOngeachtHoofdletters(const QString& map, const QString& naam);

// The documents folders of this run, the installed one first: the one the build or the
// installation laid beside the executable (exeMap/Informatie, else
// exeMap/../share/meststof/Informatie), then Informatie in the program folder, the user's own.
// Missing folders are left out; one folder is named once.
QStringList ZoekInformatieMappen(const QString& programmaMap, const QString& exeMap);

struct InfoDocument {
    QString caption; // as the menu shows it, "&" included
    QString bestand; // absolute path of the file the item was made from
};

// The plain files of a folder (no folders, hidden or special files), in name order without
// regard to case, each with its caption. A missing folder gives an empty list.
QList<InfoDocument> LeesDocumenten(const QString& map);
// The same over several folders: a file of a later folder replaces one of the same name (without
// regard to case) of an earlier one; the rest are added.
QList<InfoDocument> LeesDocumenten(const QStringList& mappen);

// A menu item for a document; its text shows an "&" of the caption as it is.
QAction* MaakDocumentActie(const InfoDocument& doc, QObject* ouder);

// Fills "&Veiligheidsbladen" (files directly in Veiligheidsbladen first, then the four submenus)
// and puts the manuals into "&Help" right after naDisclaimer, each later one before the earlier,
// from all documents folders together (see LeesDocumenten). Choosing an item calls toon(file, caption).
void BouwDocumentMenus(const QStringList& informatieMappen, QMenu& veiligheidsbladen, QMenu& help,
                       QAction* naDisclaimer,
                       const std::function<void(const QString&, const QString&)>& toon);
