#pragma once
// The one entry point for every message box of the program. Tests install a
// responder that answers instead of the user; no dialog is shown then.

#include "platform/ui/Icon.h"

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageCall {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok; // the default button's, which Enter presses
};

// Shows the message modally and returns the button chosen. The first button
// is the default; Esc answers Cancel where there is a Cancel button, No in a
// Yes/No box and Ok in a box with OK alone. The text is shown as plain text. Without a parent the
// box stands over the active window.
Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
               QWidget* parent = nullptr);

// Asks before what the user chose, typed or keeps is given up (a deletion
// among them): the text (question icon unless another is given, はい and
// いいえ) with いいえ the default, so that Enter keeps it. True when the user
// answers はい.
bool confirmDiscard(const QString& text, const QString& title, QWidget* parent = nullptr, Icon icon = Icon::Question);

// Asks before the existing file `path` is replaced: 「name」は既にあります。
// 置き換えますか？ (question icon, はい and いいえ), with いいえ the default, so
// that Enter leaves the file as it is. True when the user answers はい.
bool confirmReplace(const QString& path, const QString& title, QWidget* parent = nullptr);

using Responder = std::function<Answer(const MessageCall&)>;
void setResponder(Responder responder);
void clearResponder();

} // namespace ui
