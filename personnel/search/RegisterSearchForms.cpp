/*
 * Registers the two search form classes under their form names, which has to happen before either
 * is opened by name.
 */
#include "personnel/search/RegisterSearchForms.h"

#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "personnel/search/frmJinjiSiborikomi.h"
#include "personnel/search/frmJinjiSiborikomi2.h"

void registerPersonnelSearchForms()
{
    forms::registerFormClass<frmJinjiSiborikomi>(forms::name::frmJinjiSiborikomi);
    forms::registerFormClass<frmJinjiSiborikomi2>(forms::name::frmJinjiSiborikomi2);
}
