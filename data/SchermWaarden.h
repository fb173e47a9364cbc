#pragma once
// What the working set needs of a screen: the values of its controls, addressed by the control's
// objectName. Each input screen implements this over its own widgets; tests and the command-line
// mode use SchermWaardenMap. Keeping widgets behind this interface lets the load and save of the
// History rows run without any window.
#include <QMap>
#include <QString>

class SchermWaarden {
public:
    virtual ~SchermWaarden() = default;

    // Number controls (the number-edit widget): the value as a double. An unknown name reads 0
    // and a write to it is ignored.
    virtual double getal(const QString& naam) const = 0;
    virtual void zetGetal(const QString& naam, double waarde) = 0;

    // Text controls (line edits, memos, and the tank size field, which holds a whole number as
    // text). An unknown name reads as an empty text.
    virtual QString tekst(const QString& naam) const = 0;
    virtual void zetTekst(const QString& naam, const QString& waarde) = 0;

    // Radio groups (the index of the checked item, -1 for none) and the integer fields of a
    // screen such as F5's VOORREGELING_KEUZE. An unknown name reads 0.
    virtual int keuze(const QString& naam) const = 0;
    virtual void zetKeuze(const QString& naam, int waarde) = 0;

    // Check boxes and checkable menu items. An unknown name reads false.
    virtual bool aangevinkt(const QString& naam) const = 0;
    virtual void zetAangevinkt(const QString& naam, bool waarde) = 0;
};

// A screen made of plain maps: for tests and for the command-line mode. Every name exists as soon
// as it is written; the maps are public so a test can look at or fill them directly.
class SchermWaardenMap : public SchermWaarden {
public:
    double getal(const QString& naam) const override { return getallen.value(naam, 0.0); }
    void zetGetal(const QString& naam, double waarde) override { getallen.insert(naam, waarde); }
    QString tekst(const QString& naam) const override { return teksten.value(naam); }
    void zetTekst(const QString& naam, const QString& waarde) override { teksten.insert(naam, waarde); }
    int keuze(const QString& naam) const override { return keuzes.value(naam, 0); }
    void zetKeuze(const QString& naam, int waarde) override { keuzes.insert(naam, waarde); }
    bool aangevinkt(const QString& naam) const override { return vinkjes.value(naam, false); }
    void zetAangevinkt(const QString& naam, bool waarde) override { vinkjes.insert(naam, waarde); }

    QMap<QString, double> getallen;
    QMap<QString, QString> teksten;
    QMap<QString, int> keuzes;
    QMap<QString, bool> vinkjes;
};
