/*
 * Reads and writes key=value settings in INI files. Reading scans the lines for the section and
 * returns the first matching key. Writing loads the whole file, changes or adds one line in memory
 * and hands all lines to SchrijfBestandVeilig, which writes them to a temporary file and renames
 * that over the old one; other settings and comment lines are carried along. Nothing is cached, so
 * a read opens the file again.
 */
#include "IniBestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString cSectie = QStringLiteral("REKENPROG");

// A byte-order mark before the first line is no part of it.
QByteArray zonderBom(const QByteArray& t) { return t.startsWith("\xEF\xBB\xBF") ? t.mid(3) : t; }

// One line of the file without its line end, split as "key=value" where it is one.
struct Regel {
    // Kept as raw bytes, so a line that is not changed is written back with the same text. A
    // byte-order mark may still stand in front of the first line.
    QByteArray tekst;
    bool isSectie(QString* naam = nullptr) const {
        const QByteArray t = zonderBom(tekst).trimmed();
        if (!t.startsWith('[') || !t.contains(']'))
            return false;
        if (naam)
            *naam = QString::fromUtf8(t.mid(1, t.indexOf(']') - 1)).trimmed();
        return true;
    }
    // The first '=' splits the line: a=b=c gives key a and value b=c. A line with nothing before
    // the '=' is no setting.
    bool sleutelWaarde(QString& sleutel, QString& waarde) const {
        const QByteArray t = zonderBom(tekst).trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            return false;
        const int i = t.indexOf('=');
        if (i <= 0)
            return false;
        sleutel = QString::fromUtf8(t.left(i)).trimmed();
        waarde = QString::fromUtf8(t.mid(i + 1)).trimmed();
        return !sleutel.isEmpty();
    }
};

QList<Regel> leesRegels(const QByteArray& inhoud) {
    QList<Regel> res;
    if (inhoud.isEmpty())
        return res;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece. The loop drops that last piece and
    // cuts the "\r", leaving a and b; if the piece were kept, each write would add a blank line.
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

QString IniPad(const QString& sProgrammaMap) { return QDir(sProgrammaMap).filePath(QStringLiteral("MEST.INI")); }

QString LeesIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sStandaard) {
    QFile f(sBestand);
    if (!f.open(QIODevice::ReadOnly))
        return sStandaard;
    bool lInSectie = false;
    for (const Regel& r : leesRegels(f.readAll())) {
        QString naam, sleutel, waarde;
        if (r.isSectie(&naam)) {
            // Decided anew at each header, so several sections with the same name are searched as
            // one.
            lInSectie = naam.compare(sSectie, Qt::CaseInsensitive) == 0;
            continue;
        }
        // A key with nothing after the '=' returns that empty value; sStandaard is for a key that
        // is not found or a file that cannot be opened.
        if (lInSectie && r.sleutelWaarde(sleutel, waarde) && sleutel.compare(sSleutel, Qt::CaseInsensitive) == 0)
            return waarde;
    }
    return sStandaard;
}

namespace {
// All three texts go into one arg() call, so a "%1" inside a path is not taken for a marker.
QString NietOpgeslagen(const QString& sBestand, const QString& technisch) {
    return QStringLiteral(
               "%1 kon niet worden opgeslagen; de vorige inhoud is bewaard gebleven. Controleer of "
               "er ruimte op de schijf is en of u in de map %2 mag schrijven.\n%3")
        .arg(QFileInfo(sBestand).fileName(), QDir::toNativeSeparators(QFileInfo(sBestand).absolutePath()),
             technisch);
}
} // namespace

bool SchrijfBestandVeilig(const QString& sBestand, const QList<QByteArray>& blokken, QString* fout,
                          const BlokSchrijver& schrijf) {
    QSaveFile uit(sBestand);
    const auto mislukt = [&](const QString& technisch) {
        uit.cancelWriting();
        if (fout)
            *fout = NietOpgeslagen(sBestand, technisch);
        return false;
    };
    if (!uit.open(QIODevice::WriteOnly))
        return mislukt(uit.errorString());
    for (const QByteArray& blok : blokken) {
        // Without a writer from the caller, a block counts as written only when write() took all
        // its bytes. The device's error state is checked in both cases, so a writer that returns
        // true after an error is still caught.
        const bool ok = schrijf ? schrijf(uit, blok) : uit.write(blok) == blok.size();
        if (!ok || uit.error() != QFileDevice::NoError)
            return mislukt(uit.errorString());
    }
    // commit() flushes, syncs and renames; a failure there leaves the old file in place.
    if (!uit.commit()) {
        if (fout)
            *fout = NietOpgeslagen(sBestand, uit.errorString());
        return false;
    }
    return true;
}

bool SchrijfIniSectieWaarde(const QString& sBestand, const QString& sSectie, const QString& sSleutel,
                            const QString& sWaarde, QString* fout, const BlokSchrijver& schrijf) {
    const QString s = sSleutel.trimmed();
    // Refuses text that would not read back as the same entry. A line break would split it, a ']'
    // would cut the section name short, and key a=b with value c would be read as key a with value
    // b=c.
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

    QByteArray inhoud;
    {
        // A missing file is no failure: inhoud stays empty and a new file is made. The braces
        // close f before the file is replaced.
        QFile f(sBestand);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly)) {
                if (fout)
                    *fout = NietOpgeslagen(sBestand, f.errorString());
                return false; // never replace a file we could not read
            }
            inhoud = f.readAll();
            if (f.error() != QFileDevice::NoError) {
                if (fout)
                    *fout = NietOpgeslagen(sBestand, f.errorString());
                return false;
            }
        }
    }
    // One style for the whole file: a single CRLF anywhere makes every line end CRLF on writing,
    // and LF is used only when the content has no CRLF.
    const QByteArray eol = inhoud.contains("\r\n") || inhoud.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");
    QList<Regel> regels = leesRegels(inhoud);
    const QByteArray nieuw = s.toUtf8() + '=' + sWaarde.toUtf8();

    // -1 means not found. iLaatste is the last non-blank line of the section, so a new key joins
    // the others: with [A], x=1, a blank line and [B], it is 1 and the key is inserted at 2, above
    // the blank line.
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
        // The first match is kept because LeesIniSectieWaarde returns that one too; changing a
        // later duplicate would not show when reading.
        if (iSleutel < 0 && regels[i].sleutelWaarde(sleutel, waarde) &&
            sleutel.compare(s, Qt::CaseInsensitive) == 0)
            iSleutel = i;
    }
    if (iSleutel >= 0)
        regels[iSleutel].tekst = nieuw;
    else if (iSectie >= 0)
        regels.insert(iLaatste + 1, {nieuw});
    else {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!regels.isEmpty() && !regels.last().tekst.trimmed().isEmpty())
            regels.push_back({QByteArray()});
        regels.push_back({'[' + sSectie.toUtf8() + ']'});
        regels.push_back({nieuw});
    }

    QList<QByteArray> blokken;
    blokken.reserve(regels.size());
    for (const Regel& r : regels)
        blokken.push_back(r.tekst + eol);
    return SchrijfBestandVeilig(sBestand, blokken, fout, schrijf);
}

// Uses the same file and section as SchrijfIniWaarde; the two must stay alike for a stored value
// to be found again.
QString LeesIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sStandaard) {
    return LeesIniSectieWaarde(IniPad(sProgrammaMap), cSectie, sSleutel, sStandaard);
}

bool SchrijfIniWaarde(const QString& sProgrammaMap, const QString& sSleutel, const QString& sWaarde,
                      QString* fout) {
    return SchrijfIniSectieWaarde(IniPad(sProgrammaMap), cSectie, sSleutel, sWaarde, fout);
}
