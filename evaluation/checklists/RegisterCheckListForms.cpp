#include "evaluation/checklists/RegisterCheckListForms.h"

#include "common/Forms.h"
#include "evaluation/checklists/frmHCheckhyouSub.h"

void registerCheckListForms()
{
    forms::registerFormClass<frmHCheckhyouSub>(QStringLiteral("frmHCheckhyouSub"));
}
