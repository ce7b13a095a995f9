#pragma once
// The adjustment decision menu "調整決定メニュー": the result graphs and tables
// of an evaluatee, and the confirmation menu.

#include "platform/ui/Form.h"

class frmMenuHCyouseiSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmMenuHCyouseiSub(QWidget* parent = nullptr);
};
