#pragma once
// The evaluation history menu "評価履歴活用メニュー": leads to the time-series
// results of the employees over several reference dates.

#include "formkit/MenuForm.h"

class frmMenuHKatsuyou : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHKatsuyou(QWidget* parent = nullptr);
};
