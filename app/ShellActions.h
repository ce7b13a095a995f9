#pragma once
// The main window's actions that decide about the open company, without the
// window: the exit action and the first step of the company change.

// Asks "終了しますか？"; Yes closes every help window and the open company and
// ends the program (true); No changes nothing (false).
bool ExitAction();

// With a company open, asks whether to close it for another one; Yes closes it.
// True when the company selection is to be shown.
bool closeCompanyForChange();
