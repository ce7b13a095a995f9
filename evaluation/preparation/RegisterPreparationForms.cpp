#include "evaluation/preparation/RegisterPreparationForms.h"

#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "evaluation/preparation/frmHDatasakusei.h"

void registerPreparationForms()
{
    forms::registerFormClass<frmHDatasakusei>(forms::name::frmHDatasakusei);
}
