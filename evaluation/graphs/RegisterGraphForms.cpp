/*
 * Pairs the graph form classes with their form names in one function, so that a form can be asked
 * for by name.
 */
#include "evaluation/graphs/RegisterGraphForms.h"

#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "evaluation/graphs/frmHHyoukagraph2.h"
#include "evaluation/graphs/frmHHyoukagraph3.h"
#include "evaluation/graphs/frmHHyoukagraphSub.h"
#include "evaluation/graphs/frmHSEGSub.h"
#include "evaluation/graphs/frmHSiborikomi1.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"

void registerGraphForms()
{
    // Class and name are paired by hand. A mixed-up pair would still compile, so keep both halves
    // of a line in step.
    forms::registerFormClass<frmHSEGSub>(forms::name::frmHSEGSub);
    forms::registerFormClass<frmHSiborikomi1>(forms::name::frmHSiborikomi1);
    forms::registerFormClass<frmHHyoukagraphSub>(forms::name::frmHHyoukagraphSub);
    forms::registerFormClass<frmHHyoukagraph1>(forms::name::frmHHyoukagraph1);
    forms::registerFormClass<frmHHyoukagraph2>(forms::name::frmHHyoukagraph2);
    forms::registerFormClass<frmHHyoukagraph3>(forms::name::frmHHyoukagraph3);
}
