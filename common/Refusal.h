#pragma once
// A store's answer that refuses an action: the message the form shows.

#include "platform/ui/MessageBox.h"

#include <QString>

struct Refusal {
    QString text;
    QString title;
    ui::Icon icon = ui::Icon::Critical;
};
