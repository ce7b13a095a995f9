/*
 * Binds six form classes to the names in forms::name that match them. frmHDatatorikomi::openRoad()
 * opens its own form by such a name, so this must run before the first opening. The name
 * frmHDatasakusei, which openRoad() also opens, is not bound here.
 */
#include "evaluation/workflow/RegisterWorkflowForms.h"

#include "evaluation/workflow/frmHDatatorikomi.h"
#include "evaluation/workflow/frmHSyubetsusentaku.h"
#include "evaluation/workflow/frmMenuHCyousei.h"
#include "evaluation/workflow/frmMenuHCyouseiSub.h"
#include "evaluation/workflow/frmMenuHSyuukei.h"
#include "evaluation/workflow/frmMenuHyouka.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerWorkflowForms()
{
    forms::registerFormClass<frmMenuHyouka>(forms::name::frmMenuHyouka);
    forms::registerFormClass<frmHSyubetsusentaku>(forms::name::frmHSyubetsusentaku);
    forms::registerFormClass<frmHDatatorikomi>(forms::name::frmHDatatorikomi);
    forms::registerFormClass<frmMenuHSyuukei>(forms::name::frmMenuHSyuukei);
    forms::registerFormClass<frmMenuHCyousei>(forms::name::frmMenuHCyousei);
    forms::registerFormClass<frmMenuHCyouseiSub>(forms::name::frmMenuHCyouseiSub);
}
