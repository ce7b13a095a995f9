#pragma once
// The input/adjustment menu "評価入力・調整メニュー": the first menu of the
// adjustment stage, opened once the evaluation data of the current reference
// date exists. It leads to the adjustment menu and, from its left part, to
// the check lists of the sheets, evaluators, element groups, elements and
// combining methods; leaving it, by its back button or its close box,
// empties the reference date from the status bar.

#include "formkit/MenuForm.h"

class frmMenuHSyuukei : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHSyuukei(QWidget* parent = nullptr);

    void done(int result) override;
};
