#pragma once
// The one way a form shows a store's refusal: as a message box.

#include "common/Refusal.h"

// Shows the refusal, if any; true when there was one, so that a form's check
// reads `return showRefusal(check(...));`.
bool showRefusal(const MaybeRefusal& refusal);
