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

namespace {

template <class F>
void add(const char* name)
{
    forms::registerForm(QString::fromUtf8(name), [](QWidget* parent) -> ui::Form* { return new F(parent); });
}

} // namespace

void registerEvaluationForms()
{
    add<frmMenuHyouka>("frmMenuHyouka");
    add<frmHSyubetsusentaku>("frmHSyubetsusentaku");
    add<frmHDatatorikomi>("frmHDatatorikomi");
    add<frmHDatasakusei>("frmHDatasakusei");
    add<frmMenuHSyuukei>("frmMenuHSyuukei");
    add<frmMenuHCyousei>("frmMenuHCyousei");
    add<frmMenuHCyouseiSub>("frmMenuHCyouseiSub");
}
