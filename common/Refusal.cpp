/*
 * Builds the refusals that checks return; input passes refusalIfFound only when the look-up runs
 * and answers false.
 */
#include "common/Refusal.h"

#include "common/Messages.h"
#include "platform/db/Db.h"

Refusal inputRefusal(const QString& text)
{
    return {text, messages::kInputErrorTitle, ui::Icon::Critical};
}

MaybeRefusal refusalIfFound(const std::function<bool()>& found, const Refusal& refusal)
{
    try {
        if (!found())
            return std::nullopt;
    } catch (const db::DbError& error) {
        // Title and icon stay at their defaults, not those of `refusal`.
        return Refusal{error.description()};
    }
    return refusal;
}
