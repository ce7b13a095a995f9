#include "personnel/search/RegisterSearchForms.h"

#include "common/FormNames.h"
#include "common/Forms.h"
#include "personnel/search/frmJinjiSiborikomi.h"
#include "personnel/search/frmJinjiSiborikomi2.h"

void registerPersonnelSearchForms()
{
    forms::registerFormClass<frmJinjiSiborikomi>(forms::name::frmJinjiSiborikomi);
    forms::registerFormClass<frmJinjiSiborikomi2>(forms::name::frmJinjiSiborikomi2);
}
