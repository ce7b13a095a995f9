/*
 * Ties the names of the main menu and the version dialog to their form classes.
 */
#include "app/ShellForms.h"

#include "app/frmAbout.h"
#include "app/frmMenu000.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerShellForms()
{
    forms::registerFormClass<frmMenu000>(forms::name::frmMenu000);
    forms::registerFormClass<frmAbout>(forms::name::frmAbout);
}
