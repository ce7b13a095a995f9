#pragma once
// The confirmation of one adjustment category: with "行う" the provisional
// ratings are first forced to the rank ratios in score order; then the
// confirmation list opens.

#include "platform/ui/Form.h"

class QComboBox;
class QRadioButton;

class frmHKettei01 : public ui::Form {
    Q_OBJECT
public:
    explicit frmHKettei01(QWidget* parent = nullptr);

private:
    void next();

    QComboBox* m_categoryChoice = nullptr;
    QRadioButton* m_distribute = nullptr;
};
