#pragma once
// The one error policy of a form's handler: its work runs under the
// hourglass; a database or report error restores the pointer and shows what
// went wrong. Most handlers show the error's description (OK button, no
// title); a handler whose failure undid a change says so instead.

#include <functional>

class QWidget;

enum class OnError {
    ShowDescription,     // the error's own description
    ShowChangeCancelled, // "処理中にエラーが発生しました。処理を取り消します。" and the cause
};

// What the pointer shows while the work runs.
enum class Pointer {
    Hourglass, // the hourglass until the work ends; normal again after a failure
    // Left as it is: for work that shows a window the user works in (a
    // report's preview), which sets its own hourglass around the waiting part.
    Unchanged,
};

// Runs `work`; true when it finished without a database or report error.
bool guarded(QWidget* owner, const std::function<void()>& work, OnError policy = OnError::ShowDescription);
bool guarded(QWidget* owner, const std::function<void()>& work, OnError policy, Pointer pointer);
