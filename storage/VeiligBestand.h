#pragma once
// Every file the program writes goes through here: the new content is written to a temporary file
// beside the target, every write checked, flushed to the disk (fsync) and closed, and only then
// renamed over the old file. A failure at any point (a full disk included) leaves the old file
// whole and no temporary file behind. Reading a settings-like file is bounded in size and refuses
// anything that is not a plain file (a device, a FIFO), so a strange file cannot hang the program.
#include <QByteArray>
#include <QString>

// Dutch text for a system error number (errno), one sentence, never the C library's English.
QString SysteemFoutTekst(int iFout);

struct SchrijfOpties {
    // A target that is a symbolic link: false refuses it, true writes to the file it points at
    // (the program's own settings files may be linked elsewhere on purpose).
    bool lKoppelingVolgen = true;
    // False: an existing target must be writable for this user (also for root: a read-only file is
    // not replaced).
    bool lAlleenLezenVervangen = true;
};

// Replaces sBestand by inhoud, whole or not at all. The target must be a plain file or not exist.
// An existing file keeps its permissions. False with a short Dutch reason in waarom on failure.
bool SchrijfBestandVeilig(const QString& sBestand, const QByteArray& inhoud, QString* waarom = nullptr,
                          const SchrijfOpties& opties = {});

// As above, but nothing is written when the file already holds exactly inhoud (true).
bool SchrijfBestandAlsGewijzigd(const QString& sBestand, const QByteArray& inhoud, QString* waarom = nullptr,
                                qint64 iMaxGrootte = 1 << 20);

// Why a target cannot be written before anything is tried: empty when sBestand is a plain
// writable file or does not exist; otherwise a Dutch reason (a link, a device, a FIFO, a folder,
// a read-only file).
QString DoelBezwaar(const QString& sBestand, bool lKoppelingVolgen);

enum class LeesUitkomst { Gelezen, Ontbreekt, TeGroot, GeenGewoonBestand, Fout };

// Reads a whole plain file of at most iMaxGrootte bytes into inhoud. A link is followed; a device,
// FIFO or folder is not opened (so nothing blocks or streams endlessly). waarom gets a Dutch reason
// for every outcome but Gelezen and Ontbreekt.
LeesUitkomst LeesBestandBegrensd(const QString& sBestand, qint64 iMaxGrootte, QByteArray& inhoud,
                                 QString* waarom = nullptr);

// Removes this program's temporary files in sMap (".<name>.<16 hex>.tmp", as the writes above make
// them) untouched for iOuderDanSeconden: left by a write that was cut off (a kill, a power cut); a
// write in progress is never that old. Links and other accounts' files that cannot be removed are
// left alone.
void RuimOudeTijdelijkeBestandenOp(const QString& sMap, int iOuderDanSeconden = 600);
