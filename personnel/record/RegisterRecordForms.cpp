/*
 * Binds nine personnel form classes to their name constants, one registerFormClass call for each.
 * The calls pass no other data and use no result of one another, so the function is a plain table
 * in code.
 */
#include "personnel/record/RegisterRecordForms.h"

#include "formkit/FormNames.h"
#include "formkit/Forms.h"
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
    // The class and its name constant are written separately on each line, so both must be kept in
    // step when a form is added or renamed.
    forms::registerFormClass<frmMenuJinji>(forms::name::frmMenuJinji);
    forms::registerFormClass<frmMenuJinjiSub>(forms::name::frmMenuJinjiSub);
    forms::registerFormClass<frmMenuJinjiTaisyoku>(forms::name::frmMenuJinjiTaisyoku);
    forms::registerFormClass<frmJinjiCheck>(forms::name::frmJinjiCheck);
    forms::registerFormClass<frmRireki>(forms::name::frmRireki);
    forms::registerFormClass<frmJinjiIdou2>(forms::name::frmJinjiIdou2);
    forms::registerFormClass<frmJinjiKazoku>(forms::name::frmJinjiKazoku);
    forms::registerFormClass<frmJinjiSikaku>(forms::name::frmJinjiSikaku);
    forms::registerFormClass<frmJinjiTaisyokusyori>(forms::name::frmJinjiTaisyokusyori);
}
