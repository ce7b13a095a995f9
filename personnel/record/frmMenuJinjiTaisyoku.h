#pragma once
// The retirement menu "退職処理メニュー": the retirement-plan list and the
// retirement through the personnel search, the retiree list and the
// reinstatement through the retiree search.

#include "formkit/MenuForm.h"

class frmMenuJinjiTaisyoku : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuJinjiTaisyoku(QWidget* parent = nullptr);
};
