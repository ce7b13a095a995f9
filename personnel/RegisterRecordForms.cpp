/*
 * Enters the personnel record forms in the forms registry, each class under its own name as text.
 */
#include "personnel/RegisterRecordForms.h"

#include "common/Forms.h"
#include "personnel/frmJinjiCheck.h"
#include "personnel/frmJinjiIdou2.h"
#include "personnel/frmJinjiKazoku.h"
#include "personnel/frmJinjiSikaku.h"
#include "personnel/frmJinjiTaisyokusyori.h"
#include "personnel/frmMenuJinji.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "personnel/frmRireki.h"

void registerPersonnelRecordForms()
{
    using namespace personnel;
    // The compiler checks the class but not the text, so a misspelt name shows up only when the
    // form is looked up at run time. Renaming a class means changing its text and the places that
    // open it by that name.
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
