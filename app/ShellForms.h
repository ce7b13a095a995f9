#pragma once
// Registers the forms of the shell with the forms registry: the main menu and
// the version dialog.
void registerShellForms();
