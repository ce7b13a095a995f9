#include "evaluation/checklists/RegisterCheckListForms.h"

#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "evaluation/checklists/frmHCheckhyouSub.h"

void registerCheckListForms()
{
    forms::registerFormClass<frmHCheckhyouSub>(forms::name::frmHCheckhyouSub);
}
