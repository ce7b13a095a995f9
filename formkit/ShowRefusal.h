#pragma once
// The one way a form shows a store's refusal: as a message box, after which
// the text box the keyboard is left in (the refused field, or the one the form
// sends the focus to) has its whole text selected, so that what the user types
// replaces what was refused (selectTextAfterRefusal, formkit/SelectAll.h).

#include "common/Refusal.h"

// Shows the refusal, if any; true when there was one, so that a form's check
// reads `return showRefusal(check(...));`.
bool showRefusal(const MaybeRefusal& refusal);
