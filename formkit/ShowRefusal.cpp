#include "formkit/ShowRefusal.h"

#include "platform/ui/MessageBox.h"

bool showRefusal(const MaybeRefusal& refusal)
{
    if (refusal)
        ui::message(refusal->text, refusal->title, refusal->icon);
    return refusal.has_value();
}
