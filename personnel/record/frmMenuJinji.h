#pragma once
// The personnel menu "人事情報メニュー": leads to the input-item settings, the
// registration menu and the retirement menu.

#include "formkit/MenuForm.h"

class frmMenuJinji : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuJinji(QWidget* parent = nullptr);
};
