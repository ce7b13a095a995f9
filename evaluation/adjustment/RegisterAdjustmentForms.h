#pragma once
// Registers the forms of the evaluator error check, its settings, the rank
// ratios and the confirmation under their names.

void registerAdjustmentForms();
