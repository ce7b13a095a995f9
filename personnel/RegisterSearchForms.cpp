#include "personnel/RegisterSearchForms.h"

#include "common/Forms.h"
#include "personnel/frmJinjiSiborikomi.h"
#include "personnel/frmJinjiSiborikomi2.h"

void registerPersonnelSearchForms()
{
    forms::registerForm(QStringLiteral("frmJinjiSiborikomi"),
                        [](QWidget* parent) { return new frmJinjiSiborikomi(parent); });
    forms::registerForm(QStringLiteral("frmJinjiSiborikomi2"),
                        [](QWidget* parent) { return new frmJinjiSiborikomi2(parent); });
}
