/*
 * Ties the form names of the code masters to the code that makes each form; the free masters share
 * one class, told apart by item number.
 */
#include "masters/RegisterMasterForms.h"

#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "masters/frmMastaGiyuu.h"
#include "masters/frmMastaSyain.h"
#include "masters/frmMenuMasuta.h"

void registerMasterForms()
{
    forms::registerFormClass<frmMenuMasuta>(forms::name::frmMenuMasuta);
    forms::registerFormClass<frmMastaSyain>(forms::name::frmMastaSyain);
    // Items count from 1, the names from 0; each factory keeps its own copy of the item.
    for (int item = 1; item <= 5; ++item)
        forms::registerForm(forms::name::frmMastaGiyuu[item - 1],
                            [item](QWidget* parent) -> ui::Form* { return new frmMastaGiyuu(item, parent); });
}
