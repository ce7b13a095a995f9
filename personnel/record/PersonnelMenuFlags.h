#pragma once
// What the personnel menus tell the forms they open: the purpose of the
// personnel search and of the retiree search, and the all-employees opening
// of the record form.

#include "common/Context.h"

namespace personnel {

using context::SearchPurpose;

// The search form opens for the purpose.
void setSearchPurpose(SearchPurpose purpose);

// The record form opens on every current employee.
void setShowAllEmployees();

} // namespace personnel
