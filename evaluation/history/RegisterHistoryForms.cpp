/*
 * Ties both history form classes to their registry names; this has to run before either is opened
 * by name.
 */
#include "evaluation/history/RegisterHistoryForms.h"

#include "evaluation/history/frmHKatsuyou02.h"
#include "evaluation/history/frmMenuHKatsuyou.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerHistoryForms()
{
    forms::registerFormClass<frmMenuHKatsuyou>(forms::name::frmMenuHKatsuyou);
    forms::registerFormClass<frmHKatsuyou02>(forms::name::frmHKatsuyou02);
}
