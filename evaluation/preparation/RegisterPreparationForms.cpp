/*
 * Ties the form's class to the shared name constant rather than a literal.
 */
#include "evaluation/preparation/RegisterPreparationForms.h"

#include "evaluation/preparation/frmHDatasakusei.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerPreparationForms()
{
    forms::registerFormClass<frmHDatasakusei>(forms::name::frmHDatasakusei);
}
