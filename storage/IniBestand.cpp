/*
 * Reads and writes single settings in section-based text files, working on the raw lines so that
 * comments and foreign text pass through untouched. Files are split into lines once and kept in a
 * process-wide memory under one mutex; look-ups search those lines and fall back to the caller's
 * default. A write starts from the disk instead of that memory, changes or adds one line, and puts
 * the result in the memory only once the file holds it. The functions that take a program folder
 * merely fill in its file and the fixed section.
 */
#include "IniBestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "VeiligBestand.h"

namespace {
const QString cSectie = QStringLiteral("REKENPROG");

// A byte-order mark before the first line is no part of it.
QByteArray zonderBom(const QByteArray& t) { return t.startsWith("\xEF\xBB\xBF") ? t.mid(3) : t; }

// One line of the file without its line end, split as "key=value" where it is one.
struct Regel {
    // The raw bytes, spaces and any byte-order mark included, because a write joins these back
    // into the file; the parsing methods trim a copy.
    QByteArray tekst;
    // The name ends at the first "]", so "[ABC] rest" gives "ABC" and text behind the bracket is
    // ignored.
    bool isSectie(QString* naam = nullptr) const {
        const QByteArray t = zonderBom(tekst).trimmed();
        if (!t.startsWith('[') || !t.contains(']'))
            return false;
        if (naam)
            *naam = QString::fromUtf8(t.mid(1, t.indexOf(']') - 1)).trimmed();
        return true;
    }
    bool sleutelWaarde(QString& sleutel, QString& waarde) const {
        const QByteArray t = zonderBom(tekst).trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            return false;
        // Only the first "=" splits, so "a=b=c" is key "a" with value "b=c". A line without "="
        // (-1) or starting with it (0) is no setting.
        const int i = t.indexOf('=');
        if (i <= 0)
            return false;
        sleutel = QString::fromUtf8(t.left(i)).trimmed();
        waarde = QString::fromUtf8(t.mid(i + 1)).trimmed();
        return !sleutel.isEmpty();
    }
};

// Splits on "\n" and drops a "\r" before it: "a=1\r\nb=2\r\n" gives two lines. Blank lines in
// between are kept, since the write needs them to rebuild the file.
QList<Regel> leesRegels(const QByteArray& inhoud) {
    QList<Regel> res;
    if (inhoud.isEmpty())
        return res;
    const QList<QByteArray> delen = inhoud.split('\n');
    for (int i = 0; i < delen.size(); ++i) {
        QByteArray r = delen[i];
        if (i == delen.size() - 1 && r.isEmpty())
            break; // the file ended with a line end
        if (r.endsWith('\r'))
            r.chop(1);
        res.push_back({r});
    }
    return res;
}
} // namespace

QString IniPad(const TProgrammaMap& map) { return map.iniBestand(); }

namespace {

// The settings files read so far (by absolute path), each as its lines.
struct IniGeheugen {
    QMutex slot;
    QHash<QString, QList<Regel>> bestanden;
};
// A function-local static is built at the first call, also when several threads arrive together.
// The caller must hold slot while it uses bestanden.
IniGeheugen& Geheugen() {
    static IniGeheugen g;
    return g;
}
// The absolute path makes a relative and a full spelling of the same file share one entry.
QString Sleutel(const QString& sBestand) {
    return QFileInfo(sBestand).absoluteFilePath();
}

// Reads the file for the memory; the lines (empty when it cannot be used) and the reason.
QList<Regel> LeesVoorGeheugen(const QString& sBestand, QString& melding) {
    QByteArray inhoud;
    QString waarom;
    switch (LeesBestandBegrensd(sBestand, iMaxIniGrootte, inhoud, &waarom)) {
    case LeesUitkomst::Gelezen:
        return leesRegels(inhoud);
    // A missing file is normal and gives no message, unlike the other outcomes below; in both
    // cases the empty list leads to the defaults.
    case LeesUitkomst::Ontbreekt:
        return {};
    default:
        melding =
            QStringLiteral("Het instellingenbestand %1 wordt niet gebruikt: %2\nHet programma werkt met "
                           "de standaardinstellingen; herstel of verwijder het bestand.")
                .arg(QDir::toNativeSeparators(sBestand), waarom);
        return {};
    }
}

// The value of a key in a section of the lines, or the default.
QString SectieWaarde(const QList<Regel>& regels, const QString& sSectie, const QString& sSleutel,
                     const QString& sStandaard) {
    bool lInSectie = false;
    for (const Regel& r : regels) {
        QString naam, sleutel, waarde;
        if (r.isSectie(&naam)) {
            // Set again at every header, so a section that occurs twice is searched in both places
            // and the first matching key wins.
            lInSectie = naam.compare(sSectie, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (lInSectie && r.sleutelWaarde(sleutel, waarde) &&
            sleutel.compare(sSleutel, Qt::CaseInsensitive) == 0)
            return waarde;
    }
    return sStandaard;
}

} // namespace

QString LaadIniBestand(const QString& sBestand) {
    QString melding;
    // The disk is read before the lock is taken, so look-ups on other threads need not wait for
    // it.
    QList<Regel> regels = LeesVoorGeheugen(sBestand, melding);
    IniGeheugen& g = Geheugen();
    QMutexLocker slot(&g.slot);
    g.bestanden.insert(Sleutel(sBestand), std::move(regels));
    return melding;
}

QString LeesIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sStandaard) {
    IniGeheugen& g = Geheugen();
    // Held during a first read too, so two threads cannot both load the file. A missing or refused
    // file is remembered as an empty list and is not tried again at each look-up.
    QMutexLocker slot(&g.slot);
    const QString k = Sleutel(sBestand);
    auto it = g.bestanden.find(k);
    if (it == g.bestanden.end()) {
        QString melding; // told by the start of the program; a look-up just takes the default
        it = g.bestanden.insert(k, LeesVoorGeheugen(sBestand, melding));
    }
    return SectieWaarde(*it, sSectie, sSleutel, sStandaard);
}

QString LeesIniSectieWaardeVers(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                                const QString& sStandaard) {
    QString melding;
    const auto regels = LeesVoorGeheugen(sBestand, melding);
    return SectieWaarde(regels, sSectie, sSleutel, sStandaard);
}

namespace {
QString NietOpgeslagen(const QString& sBestand, const QString& technisch) {
    return QStringLiteral(
               "%1 kon niet worden opgeslagen; de vorige inhoud is bewaard gebleven. Controleer of "
               "er ruimte op de schijf is en of u in de map %2 mag schrijven.\n%3")
        .arg(QFileInfo(sBestand).fileName(), QDir::toNativeSeparators(QFileInfo(sBestand).absolutePath()),
             technisch);
}
} // namespace

bool SchrijfIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sWaarde, QString* fout) {
    const QString s = sSleutel.trimmed();
    // Each of these would read back as something else: key "a=b" with value "c" would become key
    // "a" with value "b=c", and a line break would start a new line. An "=" in the value is
    // harmless.
    if (s.isEmpty() || s.contains(u'=') || s.startsWith(u'[') || s.startsWith(u';') || s.contains(u'\n') ||
        s.contains(u'\r') || sWaarde.contains(u'\n') || sWaarde.contains(u'\r') || sSectie.contains(u']') ||
        sSectie.contains(u'\n') || sSectie.contains(u'\r')) {
        if (fout)
            *fout =
                QStringLiteral("De instelling \"%1\" kan niet in %2 worden opgeslagen: naam of waarde bevat "
                               "tekens die daar niet passen.")
                    .arg(s.left(60), QFileInfo(sBestand).fileName());
        return false;
    }

    // The file as it is on the disk now, so that what another copy wrote meanwhile survives.
    QByteArray inhoud;
    {
        QString waarom;
        const LeesUitkomst u = LeesBestandBegrensd(sBestand, iMaxIniGrootte, inhoud, &waarom);
        // A missing file passes with empty contents, and the write then creates it.
        if (u != LeesUitkomst::Gelezen && u != LeesUitkomst::Ontbreekt) {
            // A file that is too large or no plain file is no matter of disk space or rights.
            if (fout && u == LeesUitkomst::TeGroot)
                *fout =
                    QStringLiteral("%1 is groter dan %2 kB en is daarom niet gelezen en niet gewijzigd; de "
                                   "instelling \"%3\" is niet opgeslagen. Verwijder of verklein het bestand.")
                        .arg(QDir::toNativeSeparators(sBestand))
                        .arg(iMaxIniGrootte / 1024)
                        .arg(s.left(60));
            else if (fout && u == LeesUitkomst::GeenGewoonBestand)
                *fout =
                    QStringLiteral("%1 is geen gewoon bestand en is niet gewijzigd; de instelling \"%2\" is "
                                   "niet opgeslagen.\n%3")
                        .arg(QDir::toNativeSeparators(sBestand), s.left(60), waarom);
            else if (fout)
                *fout = NietOpgeslagen(sBestand, waarom);
            return false; // never replace a file we could not read
        }
    }
    // CRLF when the file already has one, or is new or empty; otherwise a plain "\n" file stays
    // that way.
    const QByteArray eol = inhoud.contains("\r\n") || inhoud.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");
    QList<Regel> regels = leesRegels(inhoud);
    const QByteArray nieuw = s.toUtf8() + '=' + sWaarde.toUtf8();

    // iLaatste is the last non-blank line of the section, where a new key goes. With
    // "[REKENPROG]", "a=1", "", "[X]" it is 1, so the key is inserted at 2, before the blank line
    // that separates the sections.
    int iSectie = -1, iSleutel = -1, iLaatste = -1;
    bool lInSectie = false;
    for (int i = 0; i < regels.size(); ++i) {
        QString naam, sleutel, waarde;
        if (regels[i].isSectie(&naam)) {
            lInSectie = naam.compare(sSectie, Qt::CaseInsensitive) == 0;
            if (lInSectie && iSectie < 0) {
                iSectie = i;
                iLaatste = i;
            }
            continue;
        }
        if (!lInSectie || iSectie < 0)
            continue;
        if (!regels[i].tekst.trimmed().isEmpty())
            iLaatste = i;
        // The first match is the one to change, because SectieWaarde returns the first as well.
        if (iSleutel < 0 && regels[i].sleutelWaarde(sleutel, waarde) &&
            sleutel.compare(s, Qt::CaseInsensitive) == 0)
            iSleutel = i;
    }
    if (iSleutel >= 0)
        regels[iSleutel].tekst = nieuw;
    else if (iSectie >= 0)
        regels.insert(iLaatste + 1, {nieuw});
    else {
        // A new section at the end gets a blank line before it, unless the file is empty or
        // already ends with one.
        if (!regels.isEmpty() && !regels.last().tekst.trimmed().isEmpty())
            regels.push_back({QByteArray()});
        regels.push_back({'[' + sSectie.toUtf8() + ']'});
        regels.push_back({nieuw});
    }

    QByteArray nieuweInhoud;
    for (const Regel& r : regels)
        nieuweInhoud += r.tekst + eol;
    // Unchanged content is not written: a start and an exit without changes touch no file.
    if (nieuweInhoud != inhoud) {
        QString waarom;
        if (!SchrijfBestandVeilig(sBestand, nieuweInhoud, &waarom)) {
            if (fout)
                *fout = NietOpgeslagen(sBestand, waarom);
            return false;
        }
    }
    // Done also when nothing was written, so that look-ups see what another copy had put in the
    // file. A failed write returns earlier and leaves the memory as it was.
    IniGeheugen& g = Geheugen();
    QMutexLocker slot(&g.slot);
    g.bestanden.insert(Sleutel(sBestand), leesRegels(nieuweInhoud));
    return true;
}

QString LeesIniWaarde(const TProgrammaMap& map, const QString& sSleutel, const QString& sStandaard) {
    return LeesIniSectieWaarde(map.iniBestand(), cSectie, sSleutel, sStandaard);
}

bool SchrijfIniWaarde(const TProgrammaMap& map, const QString& sSleutel, const QString& sWaarde, QString* fout) {
    return SchrijfIniSectieWaarde(map.iniBestand(), cSectie, sSleutel, sWaarde, fout);
}
