#pragma once
// A refusal of bad input: what a store's check returns instead of showing
// it. Forms show it with showRefusal (formkit/ShowRefusal.h).

#include "platform/ui/Icon.h"

#include <QString>

#include <functional>
#include <optional>

struct Refusal {
    QString text;
    QString title = {};
    ui::Icon icon = ui::Icon::None;
};

// A check's answer: a refusal, or none when the input is accepted.
using MaybeRefusal = std::optional<Refusal>;

// The refusal most field checks give: the text under "入力エラー", critical.
Refusal inputRefusal(const QString& text);

// `refusal` when `found` (a look-up such as a duplicate check) answers true,
// none when it answers false. A database error in the look-up is refused
// too, with the error's description as its text.
MaybeRefusal refusalIfFound(const std::function<bool()>& found, const Refusal& refusal);
