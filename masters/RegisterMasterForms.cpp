#include "masters/RegisterMasterForms.h"

#include "common/Forms.h"
#include "masters/frmMastaGiyuu.h"
#include "masters/frmMastaSyain.h"
#include "masters/frmMenuMasuta.h"

void registerMasterForms()
{
    forms::registerFormClass<frmMenuMasuta>(QStringLiteral("frmMenuMasuta"));
    forms::registerFormClass<frmMastaSyain>(QStringLiteral("frmMastaSyain"));
    for (int item = 1; item <= 5; ++item)
        forms::registerForm(QStringLiteral("frmMastaGiyuu%1").arg(item),
                            [item](QWidget* parent) -> ui::Form* { return new frmMastaGiyuu(item, parent); });
}
