#pragma once
// The registration menu "人事情報登録メニュー": the record form on every
// employee or through the search, and the employee, family and qualification
// lists and sheets through the search.

#include "personnel/record/PersonnelMenu.h"

namespace personnel {

class frmMenuJinjiSub : public PersonnelMenu {
    Q_OBJECT
public:
    explicit frmMenuJinjiSub(QWidget* parent = nullptr);
};

} // namespace personnel
