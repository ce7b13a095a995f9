#include "evaluation/preparation/RegisterPreparationForms.h"

#include "common/FormNames.h"
#include "common/Forms.h"
#include "evaluation/preparation/frmHDatasakusei.h"

void registerPreparationForms()
{
    forms::registerFormClass<frmHDatasakusei>(forms::name::frmHDatasakusei);
}
