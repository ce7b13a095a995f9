#pragma once
// What a store answers instead of doing its work: the message a form shows.

#include "platform/ui/MessageBox.h"

#include <QString>

struct Refusal {
    QString text;
    QString title;
    ui::Icon icon = ui::Icon::Critical;
};
