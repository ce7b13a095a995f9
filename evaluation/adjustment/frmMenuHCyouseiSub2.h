#pragma once
// The confirmation menu: the confirmation per adjustment category, the
// correction, and 【確定】, which copies the final ratings of the reference date
// into the record of results.

#include "formkit/MenuForm.h"

class frmMenuHCyouseiSub2 : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHCyouseiSub2(QWidget* parent = nullptr);

private:
    void confirmEvaluationData();
};
