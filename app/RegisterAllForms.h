#pragma once
// Registers the forms of every library with the forms registry: the one list
// of register…Forms() calls, made once at start-up (and by the tests that open
// forms of every library by name).
void registerAllForms();
