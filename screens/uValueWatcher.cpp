/*
 * Keeps a snapshot of a form's input controls, to compare with or to put back later. The order of
 * calls is addWatch for the wanted kinds, takeSnapshot, and then differentCurrentValues or
 * restoreSnapshotValues. Snapshot elements point at the TValueWatch objects in FWatches; these are
 * allocated one by one, so they stay in place when the list grows. The controls are held through
 * QPointer, so one deleted after the snapshot is skipped.
 */
#include "uValueWatcher.h"

#include <cstring>

#include "TcxControls.h"

const char* WatchKlasseNaam(TWatchType t) {
    switch (t) {
    case wtEdit:
        return "TcxTextEdit";
    case wtCurrencyEdit:
        return "TcxCurrencyEdit";
    case wtRadioGroup:
        return "TcxRadioGroup";
    case wtCheckBox:
        return "TcxCheckBox";
    }
    return "";
}

// A kind added after takeSnapshot counts from the next snapshot on. Adding a kind twice records
// its controls twice.
void TValueWatcher::addWatch(TWatchType AType) {
    FWatches.push_back(std::make_unique<TValueWatch>(AType));
}

// Replaces the earlier snapshot as a whole. If the form is already gone the new one is empty but
// present, so a comparison reports no difference instead of throwing.
void TValueWatcher::takeSnapshot() {
    FWatchElements = std::make_unique<std::vector<std::unique_ptr<TValueWatchElement>>>();
    collectWatchElements();
}

void TValueWatcher::collectWatchElements() {
    if (!FWatchForm)
        return;
    // findChildren walks the form's tree in creation order, parents before their children.
    const QList<QObject*> alle = FWatchForm->findChildren<QObject*>();
    for (const auto& w : FWatches) {
        const char* naam = WatchKlasseNaam(w->FType);
        // This exact name match is what makes the unchecked casts in LeesWaarde and SchrijfWaarde
        // valid.
        for (QObject* o : alle)
            if (std::strcmp(o->metaObject()->className(), naam) == 0)
                FWatchElements->push_back(
                    std::make_unique<TValueWatchElement>(w.get(), LeesWaarde(w->FType, o), o));
    }
}

// o must really be of the class belonging to t, since static_cast does not check it. The type
// stored here is the one SchrijfWaarde converts back from.
QVariant TValueWatcher::LeesWaarde(TWatchType t, QObject* o) {
    switch (t) {
    case wtEdit:
        return static_cast<TcxTextEdit*>(o)->text();
    case wtCurrencyEdit:
        return static_cast<TcxCurrencyEdit*>(o)->editTekst();
    case wtRadioGroup:
        return static_cast<TcxRadioGroup*>(o)->itemIndex();
    case wtCheckBox:
        return static_cast<TcxCheckBox*>(o)->isChecked();
    }
    return {};
}

void TValueWatcher::SchrijfWaarde(TWatchType t, QObject* o, const QVariant& v) {
    switch (t) {
    case wtEdit:
        static_cast<TcxTextEdit*>(o)->setText(v.toString());
        break;
    case wtCurrencyEdit:
        static_cast<TcxCurrencyEdit*>(o)->setEditTekst(v.toString());
        break;
    case wtRadioGroup:
        static_cast<TcxRadioGroup*>(o)->setItemIndex(v.toInt());
        break;
    case wtCheckBox:
        static_cast<TcxCheckBox*>(o)->setChecked(v.toBool());
        break;
    }
}

bool TValueWatcher::differentCurrentValues() const {
    if (!FWatchElements)
        throw EValueWatcher(kGeenSnapshotVergelijk);
    for (const auto& e : *FWatchElements) {
        if (!e->FObject) // a control that is gone cannot differ
            continue;
        // A figure the screen derives (read-only or disabled for input) is no edit of the user.
        if (auto* w = qobject_cast<QLineEdit*>(e->FObject.data()); w && (w->isReadOnly() || !w->isEnabled()))
            continue;
        // Reads through the same function as the snapshot, so both sides hold the same kind of
        // value. The first difference ends the search.
        if (LeesWaarde(e->FValueWatch->FType, e->FObject) != e->FValue)
            return true;
    }
    return false;
}

// Writes back read-only and disabled fields as well, although differentCurrentValues passes over
// them. The order is that of the snapshot: by watch kind, then by place in the form's tree.
void TValueWatcher::restoreSnapshotValues() {
    if (!FWatchElements)
        throw EValueWatcher(kGeenSnapshotHerstel);
    for (const auto& e : *FWatchElements)
        if (e->FObject)
            SchrijfWaarde(e->FValueWatch->FType, e->FObject, e->FValue);
}
