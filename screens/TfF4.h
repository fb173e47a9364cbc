#pragma once
// Screen F4: the drain-water analysis, what each element brings at the current drain EC, and the
// switch that shows the drain analysis on F2.
#include <functional>

#include "TfInvoerScherm.h"

class TcxCheckBox;

class TfF4 : public TfInvoerScherm {
    Q_OBJECT
public:
    explicit TfF4(SchermContext& context, QWidget* parent = nullptr);

    // The 20 value fields, in Enter order.
    static const QStringList& Velden();
    static const QStringList& HelpRegels();

    // Fills the "op basis van EC drain nu:" labels from the record.
    void ToonCtrlS4();
    void cxchkbxF4inF2Click();
    void btnHelpClick();

    TcxCheckBox* cxchkbxF4inF2 = nullptr;
    QPushButton* btnHelp = nullptr;
    // For tests: runs instead of the modal help window when set.
    std::function<void(class TfHelp&)> FToonHelp;

protected:
    bool FormCloseQuery() override;
    void FormShow() override;
};
