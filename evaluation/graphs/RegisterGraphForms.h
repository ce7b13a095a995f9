#pragma once
// Registers the forms of the result graphs (the sheet choice, the evaluatee
// search, the graph chooser and the three graph windows) under their names.

void registerGraphForms();
