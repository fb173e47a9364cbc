#pragma once
// Screen F3: the analyses of the source or tap water and of the surface water.
#include "TfInvoerScherm.h"

class TfF3 : public TfInvoerScherm {
    Q_OBJECT
public:
    explicit TfF3(SchermContext& context, QWidget* parent = nullptr);

protected:
    bool FormCloseQuery() override;
    void FormShow() override;
};
