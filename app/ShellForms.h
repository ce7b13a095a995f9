#pragma once
// Registers the forms of the shell with the forms registry: the main menu, the
// company selection, information, backup and compaction, and the version
// dialog.
void registerShellForms();
