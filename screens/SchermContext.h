#pragma once
// What an input screen needs from the main window: messages, the calculation record and its run,
// the transfer and save protocol of the working set, the crop's settings and MEST.INI. Screens hold
// one of these instead of reaching for the main window, so they can be tested on their own.
#include <QString>

#include "Werkset.h"

class Meldingen;
class TfBereken;
struct Instellingen;

class SchermContext {
public:
    virtual ~SchermContext() = default;

    virtual Meldingen& meldingen() = 0;
    // The calculation record (results of the last run, inputs of the last transfer).
    virtual TfBereken& rec() = 0;
    // The fertiliser settings of the active crop (iGet... fields).
    virtual const Instellingen& instellingen() const = 0;
    virtual QString actiefGewas() const = 0;

    // Transfers one screen's values into the record and, with DoPost, into its History row.
    virtual bool RegelVar(const QString& Regel, bool DoPost) = 0;
    // One calculation run on the record.
    virtual void Bereken() = 0;
    // The save of a closing screen (see Werkset::BewaarScherm): lGewijzigd says whether the user
    // edited it; nothing is stored when not.
    virtual Bewaard BewaarScherm(const QString& Regel, bool lGewijzigd) = 0;
    virtual QString ToonHistoryMelding() const = 0;
    // True while a set not dated today is active (its rows must not change).
    virtual bool historieActief() const { return !ToonHistoryMelding().isEmpty(); }
    virtual void ZetGewijzigd() = 0;

    // MEST.INI, section "REKENPROG", in the program folder.
    virtual QString LeesIniWaarde(const QString& sleutel, const QString& standaard) const = 0;
    virtual bool SchrijfIniWaarde(const QString& sleutel, const QString& waarde) = 0;
};

// The context of the program: the working set of the main window. The screens must exist before
// the working set (it holds references to them), so the working set is attached afterwards.
class WerksetContext : public SchermContext {
public:
    WerksetContext(Meldingen& meldingen, TfBereken& rec, QString programmaMap)
        : FMeldingen(meldingen), FRec(rec), FProgrammaMap(std::move(programmaMap)) {}
    void setWerkset(Werkset* w) { FWerkset = w; }
    Werkset* werkset() const { return FWerkset; }

    Meldingen& meldingen() override { return FMeldingen; }
    TfBereken& rec() override { return FRec; }
    const Instellingen& instellingen() const override;
    QString actiefGewas() const override;
    bool RegelVar(const QString& Regel, bool DoPost) override;
    void Bereken() override;
    Bewaard BewaarScherm(const QString& Regel, bool lGewijzigd) override;
    QString ToonHistoryMelding() const override;
    void ZetGewijzigd() override;
    QString LeesIniWaarde(const QString& sleutel, const QString& standaard) const override;
    bool SchrijfIniWaarde(const QString& sleutel, const QString& waarde) override;

private:
    Meldingen& FMeldingen;
    TfBereken& FRec;
    QString FProgrammaMap;
    Werkset* FWerkset = nullptr;
};
