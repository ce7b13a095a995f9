#pragma once
// The adjustment decision menu "調整決定メニュー": the result graphs and tables
// of an evaluatee, and the confirmation menu.

#include "formkit/MenuForm.h"

class frmMenuHCyouseiSub : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHCyouseiSub(QWidget* parent = nullptr);
};
