// The registration lives with the preparation, the one library that sees the
// forms of both evaluation libraries.
#include "evaluation/workflow/RegisterEvaluationForms.h"

#include "common/Forms.h"
#include "evaluation/preparation/frmHDatasakusei.h"
#include "evaluation/workflow/frmHDatatorikomi.h"
#include "evaluation/workflow/frmHSyubetsusentaku.h"
#include "evaluation/workflow/frmMenuHCyousei.h"
#include "evaluation/workflow/frmMenuHCyouseiSub.h"
#include "evaluation/workflow/frmMenuHSyuukei.h"
#include "evaluation/workflow/frmMenuHyouka.h"

// Pairs each form class with a string spelled like the class name. The strings are plain literals,
// so renaming a class leaves its string as it was. Call this before one of these forms is opened
// by name.
void registerEvaluationForms()
{
    forms::registerFormClass<frmMenuHyouka>(QStringLiteral("frmMenuHyouka"));
    forms::registerFormClass<frmHSyubetsusentaku>(QStringLiteral("frmHSyubetsusentaku"));
    forms::registerFormClass<frmHDatatorikomi>(QStringLiteral("frmHDatatorikomi"));
    forms::registerFormClass<frmHDatasakusei>(QStringLiteral("frmHDatasakusei"));
    // frmHDatasakusei opens this menu by name on the input/adjustment road, without including its
    // header.
    forms::registerFormClass<frmMenuHSyuukei>(QStringLiteral("frmMenuHSyuukei"));
    forms::registerFormClass<frmMenuHCyousei>(QStringLiteral("frmMenuHCyousei"));
    forms::registerFormClass<frmMenuHCyouseiSub>(QStringLiteral("frmMenuHCyouseiSub"));
}
