#include "platform/ui/MessageBox.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <utility>

namespace ui {
namespace {

Responder& currentResponder()
{
    static Responder responder;
    return responder;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons of the box, first (default) button first.
QList<QMessageBox::StandardButton> boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::Ok:
        break;
    }
    return {QMessageBox::Ok};
}

// Each answer with the button that gives it.
constexpr std::pair<Answer, QMessageBox::StandardButton> kAnswerButtons[] = {{Answer::Ok, QMessageBox::Ok},
                                                                             {Answer::Cancel, QMessageBox::Cancel},
                                                                             {Answer::Yes, QMessageBox::Yes},
                                                                             {Answer::No, QMessageBox::No}};

QMessageBox::StandardButton buttonOf(Answer answer)
{
    for (const auto& [given, button] : kAnswerButtons) {
        if (given == answer)
            return button;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int clicked)
{
    for (const auto& [answer, button] : kAnswerButtons) {
        if (button == clicked)
            return answer;
    }
    return Answer::Ok;
}

// A screen reader (Orca) reads a box's text when the box opens only if the
// text is one line: its lines are broken with the Unicode line separator,
// which the box shows as a line break too. A carriage return, alone or before
// a line feed, is one line break as well: the box would show a second, empty
// line for it.
QString readableText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QChar(0x2028));
}

// A box without a title of its own bears the program's, the main window's
// title: the window system would name it by the program's file.
QString shownTitle(const QString& title)
{
    if (!title.isEmpty())
        return title;
    const QWidget* main = mainWindow();
    return main ? main->windowTitle() : QString();
}

// A box is as wide as its text and buttons; a short text under a longer title
// made a box the window manager showed with its title cut (「基準日… 認」).
// The box is kept wide enough for its title, the icon and the buttons of
// the title bar, measured in the title bar's font with room for a bold one.
void makeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    constexpr double kBoldWidening = 1.15;
    constexpr int kTitleBarControls = 120; // icon and three buttons, in pixels
    const int width = int(metrics.horizontalAdvance(box.windowTitle()) * kBoldWidening) + kTitleBarControls;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

Answer showBox(const MessageCall& call, QWidget* parent)
{
    // The window the box is asked over takes the keyboard back on the
    // control that had it, whichever window the window manager picks.
    const KeyboardReturn keyboardBack(parent);
    // A window not shown yet (one that fails as it loads) has no place on
    // the screen: the box stands over the active window instead.
    QMessageBox box(boxIcon(call.icon), shownTitle(call.title), readableText(call.text), QMessageBox::NoButton,
                    parent && parent->isVisible() ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const auto buttons = boxButtons(call.buttons);
    for (auto b : buttons)
        box.addButton(b);
    box.setDefaultButton(buttonOf(call.defaultAnswer));
    makeRoomForTitle(box);
    // A handler that failed under the hourglass shows its message with the
    // arrow, so the user does not take the box for work still running.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int clicked = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answerOf(clicked);
}

Answer ask(const MessageCall& call, QWidget* parent)
{
    if (const Responder& responder = currentResponder())
        return responder(call);
    return showBox(call, parent);
}

} // namespace

Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent)
{
    return ask({text, title, icon, buttons, answerOf(boxButtons(buttons).first())}, parent);
}

bool confirmDiscard(const QString& text, const QString& title, QWidget* parent, Icon icon)
{
    return ask({text, title, icon, Buttons::YesNo, Answer::No}, parent) == Answer::Yes;
}

// Replacing gives up the earlier file for good: the answer that keeps it is
// the one Enter gives.
bool confirmReplace(const QString& path, const QString& title, QWidget* parent)
{
    return confirmDiscard(QStringLiteral("「%1」は既にあります。\n置き換えますか？").arg(QFileInfo(path).fileName()),
                          title, parent);
}

void setResponder(Responder responder)
{
    currentResponder() = std::move(responder);
}

void clearResponder()
{
    currentResponder() = nullptr;
}

} // namespace ui
