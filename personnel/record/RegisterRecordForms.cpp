#include "personnel/record/RegisterRecordForms.h"

#include "common/Forms.h"
#include "personnel/record/frmJinjiCheck.h"
#include "personnel/record/frmJinjiIdou2.h"
#include "personnel/record/frmJinjiKazoku.h"
#include "personnel/record/frmJinjiSikaku.h"
#include "personnel/record/frmJinjiTaisyokusyori.h"
#include "personnel/record/frmMenuJinji.h"
#include "personnel/record/frmMenuJinjiSub.h"
#include "personnel/record/frmMenuJinjiTaisyoku.h"
#include "personnel/record/frmRireki.h"

void registerPersonnelRecordForms()
{
    using namespace personnel;
    forms::registerFormClass<frmMenuJinji>(QStringLiteral("frmMenuJinji"));
    forms::registerFormClass<frmMenuJinjiSub>(QStringLiteral("frmMenuJinjiSub"));
    forms::registerFormClass<frmMenuJinjiTaisyoku>(QStringLiteral("frmMenuJinjiTaisyoku"));
    forms::registerFormClass<frmJinjiCheck>(QStringLiteral("frmJinjiCheck"));
    forms::registerFormClass<frmRireki>(QStringLiteral("frmRireki"));
    forms::registerFormClass<frmJinjiIdou2>(QStringLiteral("frmJinjiIdou2"));
    forms::registerFormClass<frmJinjiKazoku>(QStringLiteral("frmJinjiKazoku"));
    forms::registerFormClass<frmJinjiSikaku>(QStringLiteral("frmJinjiSikaku"));
    forms::registerFormClass<frmJinjiTaisyokusyori>(QStringLiteral("frmJinjiTaisyokusyori"));
}
