/*
 * Enters two personnel search forms in the forms registry, each class under its own name as text.
 */
#include "personnel/RegisterSearchForms.h"

#include "common/Forms.h"
#include "personnel/frmJinjiSiborikomi.h"
#include "personnel/frmJinjiSiborikomi2.h"

void registerPersonnelSearchForms()
{
    forms::registerFormClass<frmJinjiSiborikomi>(QStringLiteral("frmJinjiSiborikomi"));
    forms::registerFormClass<frmJinjiSiborikomi2>(QStringLiteral("frmJinjiSiborikomi2"));
}
