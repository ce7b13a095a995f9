#pragma once
// The maintenance form of the employee-category master 社員区分マスタ: code,
// name and the date from which the category applies.

#include "masters/MasterForm.h"

class frmMastaSyain : public masters::MasterForm {
    Q_OBJECT
public:
    explicit frmMastaSyain(QWidget* parent = nullptr);
};
