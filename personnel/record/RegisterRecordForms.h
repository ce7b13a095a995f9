#pragma once
// Registers the personnel menus, the input-item settings, the record form
// and its sub-forms, and the retirement form with the forms registry.
void registerPersonnelRecordForms();
