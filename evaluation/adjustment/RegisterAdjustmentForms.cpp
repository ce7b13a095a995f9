/*
 * Registers the form classes of the adjustment stage, each under its constant from forms::name. A
 * single call to registerAdjustmentForms makes all the registrations, one after another.
 */
#include "evaluation/adjustment/RegisterAdjustmentForms.h"

#include "evaluation/adjustment/ToleranceForm.h"
#include "evaluation/adjustment/frmErr.h"
#include "evaluation/adjustment/frmHKettei01.h"
#include "evaluation/adjustment/frmHKettei01syuusei.h"
#include "evaluation/adjustment/frmHKettei02.h"
#include "evaluation/adjustment/frmHRankwariai.h"
#include "evaluation/adjustment/frmHRankwariaiSub.h"
#include "evaluation/adjustment/frmHSetteichi03.h"
#include "evaluation/adjustment/frmHSetteichisub.h"
#include "evaluation/adjustment/frmMenuHCyouseiSub2.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerAdjustmentForms()
{
    // The class and the name constant are passed separately, so a new form needs its header above
    // and a line here that pairs the two correctly.
    forms::registerFormClass<frmErr>(forms::name::frmErr);
    forms::registerFormClass<frmHSetteichisub>(forms::name::frmHSetteichisub);
    // No header above bears the name of this class or of frmHSetteichi02; both are declared
    // through one of the other includes.
    forms::registerFormClass<frmHSetteichi01>(forms::name::frmHSetteichi01);
    forms::registerFormClass<frmHSetteichi02>(forms::name::frmHSetteichi02);
    forms::registerFormClass<frmHSetteichi03>(forms::name::frmHSetteichi03);
    forms::registerFormClass<frmHRankwariaiSub>(forms::name::frmHRankwariaiSub);
    forms::registerFormClass<frmHRankwariai>(forms::name::frmHRankwariai);
    forms::registerFormClass<frmMenuHCyouseiSub2>(forms::name::frmMenuHCyouseiSub2);
    forms::registerFormClass<frmHKettei01>(forms::name::frmHKettei01);
    forms::registerFormClass<frmHKettei01syuusei>(forms::name::frmHKettei01syuusei);
    forms::registerFormClass<frmHKettei02>(forms::name::frmHKettei02);
}
