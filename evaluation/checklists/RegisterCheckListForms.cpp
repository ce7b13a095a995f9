/*
 * Ties frmHCheckhyouSub to its form name constant, which must happen before that name is opened.
 */
#include "evaluation/checklists/RegisterCheckListForms.h"

#include "evaluation/checklists/frmHCheckhyouSub.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerCheckListForms()
{
    forms::registerFormClass<frmHCheckhyouSub>(forms::name::frmHCheckhyouSub);
}
