#pragma once
// Display formats of report fields: the shared text formats.

#include "platform/base/Format.h"

namespace report {
using text::formatValue;
} // namespace report
