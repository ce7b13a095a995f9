#pragma once
// Registers the check list form under its name, so that the menus and the
// evaluator error check open it by name.

void registerCheckListForms();
