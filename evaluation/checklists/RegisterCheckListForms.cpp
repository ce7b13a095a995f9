#include "evaluation/checklists/RegisterCheckListForms.h"

#include "common/FormNames.h"
#include "common/Forms.h"
#include "evaluation/checklists/frmHCheckhyouSub.h"

void registerCheckListForms()
{
    forms::registerFormClass<frmHCheckhyouSub>(forms::name::frmHCheckhyouSub);
}
