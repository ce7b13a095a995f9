#pragma once
// Registers the forms of the evaluation road (the evaluation menu, the type
// choice, the reference-date form and the menus of the adjustment stage)
// under their names, so that other forms open them by name.

void registerWorkflowForms();
