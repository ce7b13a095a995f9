#pragma once
// A store's refusal of a request: what the form shows instead of doing the
// work, with the title and icon of its message box.

#include "platform/ui/MessageBox.h"

#include <QString>

struct Refusal {
    QString text;
    QString title;
    ui::Icon icon = ui::Icon::Critical;
};
