#pragma once
// A refusal a store returns instead of showing it: the message, its title and
// its icon. The form shows it through the message-box layer.

#include "platform/ui/MessageBox.h"

#include <QString>

struct Refusal {
    QString text;
    QString title;
    ui::Icon icon = ui::Icon::Critical;
};
