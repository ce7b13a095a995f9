/*
 * Ties each company form class to its name in the forms registry, which has to happen before one
 * of these forms is asked for by name.
 */
#include "company/RegisterCompanyForms.h"

#include "company/frmBackup.h"
#include "company/frmDBSentaku.h"
#include "company/frmKaisha.h"
#include "company/frmSaiteki.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerCompanyForms()
{
    forms::registerFormClass<frmDBSentaku>(forms::name::frmDBSentaku);
    forms::registerFormClass<frmKaisha>(forms::name::frmKaisha);
    forms::registerFormClass<frmBackup>(forms::name::frmBackup);
    forms::registerFormClass<frmSaiteki>(forms::name::frmSaiteki);
}
