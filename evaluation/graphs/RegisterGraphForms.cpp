#include "evaluation/graphs/RegisterGraphForms.h"

#include "common/Forms.h"
#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "evaluation/graphs/frmHHyoukagraph2.h"
#include "evaluation/graphs/frmHHyoukagraph3.h"
#include "evaluation/graphs/frmHHyoukagraphSub.h"
#include "evaluation/graphs/frmHSEGSub.h"
#include "evaluation/graphs/frmHSiborikomi1.h"

void registerGraphForms()
{
    forms::registerForm(QStringLiteral("frmHSEGSub"), [](QWidget* parent) -> ui::Form* { return new frmHSEGSub(parent); });
    forms::registerForm(QStringLiteral("frmHSiborikomi1"),
                        [](QWidget* parent) -> ui::Form* { return new frmHSiborikomi1(parent); });
    forms::registerFormClass<frmHHyoukagraphSub>(QStringLiteral("frmHHyoukagraphSub"));
    forms::registerFormClass<frmHHyoukagraph1>(QStringLiteral("frmHHyoukagraph1"));
    forms::registerFormClass<frmHHyoukagraph2>(QStringLiteral("frmHHyoukagraph2"));
    forms::registerFormClass<frmHHyoukagraph3>(QStringLiteral("frmHHyoukagraph3"));
}
