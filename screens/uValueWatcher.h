#pragma once
// The change watcher: remembers the values of a form's input controls (a snapshot), tells whether
// any of them changed since, and puts the remembered values back. Controls are picked by their
// exact class name, so a derived class is not watched.
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

enum TWatchType { wtEdit, wtCurrencyEdit, wtRadioGroup, wtCheckBox };

// The class name a kind matches ("TcxTextEdit", "TcxCurrencyEdit", "TcxRadioGroup", "TcxCheckBox").
const char* WatchKlasseNaam(TWatchType t);

// A wiring fault (compare or restore without a snapshot); what() is the Dutch text.
class EValueWatcher : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TValueWatch {
public:
    explicit TValueWatch(TWatchType AType) : FType(AType) {}
    TWatchType FType;
};

class TValueWatchElement {
public:
    TValueWatchElement(const TValueWatch* AValueWatch, const QVariant& AValue, QObject* AWatchObject)
        : FObject(AWatchObject), FValue(AValue), FValueWatch(AValueWatch) {}
    QPointer<QObject> FObject;
    QVariant FValue;
    const TValueWatch* FValueWatch;
};

class TValueWatcher {
public:
    static constexpr const char* kGeenSnapshotVergelijk =
        "TValueWatcher: Er is geen snapshot om mee te vergelijken.";
    static constexpr const char* kGeenSnapshotHerstel =
        "TValueWatcher: Er is geen snapshot om de oude data te verkrijgen.";

    explicit TValueWatcher(QWidget* AForm) : FWatchForm(AForm) {}

    void addWatch(TWatchType AType);
    void takeSnapshot();
    bool hasSnapshot() const { return FWatchElements != nullptr; }
    // Text and number fields that are read-only or disabled hold figures the form derives and do
    // not count. Throws EValueWatcher without a snapshot.
    bool differentCurrentValues() const;
    // Writes every remembered value back (the controls fire their change signals). Throws
    // EValueWatcher without a snapshot.
    void restoreSnapshotValues();

    // The value a watch kind keeps of a control: the text (for the number edit its exact value
    // text), the item index or the checked state.
    static QVariant LeesWaarde(TWatchType t, QObject* o);
    static void SchrijfWaarde(TWatchType t, QObject* o, const QVariant& v);

private:
    void collectWatchElements();

    QPointer<QWidget> FWatchForm;
    std::vector<std::unique_ptr<TValueWatch>> FWatches;
    std::unique_ptr<std::vector<std::unique_ptr<TValueWatchElement>>> FWatchElements;
};
