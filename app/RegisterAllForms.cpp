/*
 * Fills the forms registry with one call per library, so that a form can later be opened by its
 * name alone, as frmMain::openForm does.
 */
#include "app/RegisterAllForms.h"

#include "app/ShellForms.h"
#include "company/RegisterCompanyForms.h"
#include "evaluation/adjustment/RegisterAdjustmentForms.h"
#include "evaluation/checklists/RegisterCheckListForms.h"
#include "evaluation/graphs/RegisterGraphForms.h"
#include "evaluation/history/RegisterHistoryForms.h"
#include "evaluation/preparation/RegisterPreparationForms.h"
#include "evaluation/workflow/RegisterWorkflowForms.h"
#include "masters/RegisterMasterForms.h"
#include "personnel/record/RegisterRecordForms.h"
#include "personnel/search/RegisterSearchForms.h"

void registerAllForms()
{
    // main registers forms only through this function, before frmMain is built, so a new library
    // needs its call here.
    registerShellForms();
    registerCompanyForms();
    registerMasterForms();
    registerPersonnelRecordForms();
    registerPersonnelSearchForms();
    registerWorkflowForms();
    registerPreparationForms();
    registerAdjustmentForms();
    registerHistoryForms();
    registerCheckListForms();
    registerGraphForms();
}
