#include "evaluation/adjustment/RegisterAdjustmentForms.h"

#include "common/Forms.h"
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

void registerAdjustmentForms()
{
    forms::registerFormClass<frmErr>(QStringLiteral("frmErr"));
    forms::registerFormClass<frmHSetteichisub>(QStringLiteral("frmHSetteichisub"));
    forms::registerFormClass<frmHSetteichi01>(QStringLiteral("frmHSetteichi01"));
    forms::registerFormClass<frmHSetteichi02>(QStringLiteral("frmHSetteichi02"));
    forms::registerFormClass<frmHSetteichi03>(QStringLiteral("frmHSetteichi03"));
    forms::registerFormClass<frmHRankwariaiSub>(QStringLiteral("frmHRankwariaiSub"));
    forms::registerFormClass<frmHRankwariai>(QStringLiteral("frmHRankwariai"));
    forms::registerFormClass<frmMenuHCyouseiSub2>(QStringLiteral("frmMenuHCyouseiSub2"));
    forms::registerFormClass<frmHKettei01>(QStringLiteral("frmHKettei01"));
    forms::registerFormClass<frmHKettei01syuusei>(QStringLiteral("frmHKettei01syuusei"));
    forms::registerFormClass<frmHKettei02>(QStringLiteral("frmHKettei02"));
}
