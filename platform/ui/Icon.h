#pragma once
// The icon of a message box, on its own so that a refusal can carry one
// without pulling in the message box.

namespace ui {

enum class Icon { None, Information, Critical, Exclamation, Question };

} // namespace ui
