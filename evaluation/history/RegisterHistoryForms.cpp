#include "evaluation/history/RegisterHistoryForms.h"

#include "common/Forms.h"
#include "evaluation/history/frmHKatsuyou02.h"
#include "evaluation/history/frmMenuHKatsuyou.h"

void registerHistoryForms()
{
    forms::registerFormClass<frmMenuHKatsuyou>(QStringLiteral("frmMenuHKatsuyou"));
    forms::registerFormClass<frmHKatsuyou02>(QStringLiteral("frmHKatsuyou02"));
}
