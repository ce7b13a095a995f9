#pragma once
// Registers the evaluation preparation form (frmHDatasakusei) under its name;
// the reference-date form opens it by name once a date is taken.

void registerPreparationForms();
