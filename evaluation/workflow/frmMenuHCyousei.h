#pragma once
// The adjustment menu "評価調整メニュー": the rank ratios, the check lists, the
// standard settings, the evaluator error check and the adjustment decision
// menu.

#include "formkit/MenuForm.h"

class frmMenuHCyousei : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHCyousei(QWidget* parent = nullptr);

    // Makes check list 05 (adjustment category and group per evaluatee) the
    // list the check list form builds.
    static void selectCheckList05();

    // "チェック一覧" of the adjustment groups: fills the list of the current
    // reference date and shows it.
    void showAdjustmentGroupList();
};
