#include "personnel/search/RegisterSearchForms.h"

#include "common/Forms.h"
#include "personnel/search/frmJinjiSiborikomi.h"
#include "personnel/search/frmJinjiSiborikomi2.h"

void registerPersonnelSearchForms()
{
    forms::registerFormClass<frmJinjiSiborikomi>(QStringLiteral("frmJinjiSiborikomi"));
    forms::registerFormClass<frmJinjiSiborikomi2>(QStringLiteral("frmJinjiSiborikomi2"));
}
