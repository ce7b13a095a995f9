#pragma once
// Registers the forms of the evaluation history (its menu and the time-series
// form) under their names, so that the evaluation menu opens them by name.

void registerHistoryForms();
