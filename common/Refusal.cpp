#include "common/Refusal.h"

#include "common/Messages.h"

Refusal inputRefusal(const QString& text)
{
    return {text, messages::kInputErrorTitle, ui::Icon::Critical};
}

bool showRefusal(const MaybeRefusal& refusal)
{
    if (refusal)
        ui::message(refusal->text, refusal->title, refusal->icon);
    return refusal.has_value();
}
