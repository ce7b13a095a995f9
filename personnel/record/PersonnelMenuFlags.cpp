/*
 * Writes what a menu chose into the shared current context, replacing the value there.
 */
#include "personnel/record/PersonnelMenuFlags.h"

namespace personnel {

void setSearchPurpose(SearchPurpose purpose)
{
    context::current().searchPurpose = purpose;
}

void setShowAllEmployees()
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
}

} // namespace personnel
