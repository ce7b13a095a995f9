#pragma once
// The registration menu "人事情報登録メニュー": the record form on every
// employee or through the search, and the employee, family and qualification
// lists and sheets through the search.

#include "formkit/MenuForm.h"

class frmMenuJinjiSub : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuJinjiSub(QWidget* parent = nullptr);
};
