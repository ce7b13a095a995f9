#include "platform/ui/Input.h"

#include "platform/base/Text.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/SharedFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodQueryEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace ui {
namespace {

// Runs `change` of a text box without telling assistive technology of it.
// Qt's text box tells of its text, caret and selection itself, past its
// signals, which go as ever (a mirror of the box, the question whether it was
// changed); a reader reads the box anew as it next takes the focus.
template <typename Change> void untold(Change change)
{
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    change();
    QAccessible::installUpdateHandler(previous);
}

} // namespace

void setTextUntold(QLineEdit* box, const QString& text)
{
    untold([&] { box->setText(text); });
}

namespace {

// Marks a control whose Enter moves on to the next field.
const char* const kEnterMovesToNext = "enterMovesToNext";
const char* const kDateBox = "dateBox";
const char* const kDecimalBox = "decimalBox";

class EnterAsTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        if (!isPlainEnter(static_cast<QKeyEvent*>(event)))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

// A window that the window system shows as a window of its own (a form, a
// message box), not a pop-up (a menu, a list's drop-down, a tip).
bool ownWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

// The window system repeats a held key once it has been down for a while
// (half a second or more), as releases and presses the toolkit does not always
// tell from the user's: a press at most kRepeatGap after the release of a key
// that was down kHoldTime or repeating already is taken for its repeat.
constexpr std::chrono::milliseconds kHoldTime{300};
constexpr std::chrono::milliseconds kRepeatGap{150};

// Enter and Space press the focused button; an access key presses its own.
bool pressesAButton(const QKeyEvent* key)
{
    return isPlainEnter(key) || (key->key() == Qt::Key_Space && !(key->modifiers() & ~Qt::KeypadModifier));
}

// The button pressed by its access key, until its click runs.
QPointer<QAbstractButton>& pressed()
{
    static QPointer<QAbstractButton> button;
    return button;
}

// The control the pressed button's click gave the focus to itself (a field
// opened for input, a list it filled), if any.
QPointer<QWidget>& focusedByClick()
{
    static QPointer<QWidget> control;
    return control;
}

// The control that lost the focus last.
QPointer<QWidget>& lostFocus()
{
    static QPointer<QWidget> control;
    return control;
}

// A move of the focus the program made itself, from a control still there:
// not the rescue of a focus whose control was hidden or disabled
// (ui::keepFocusInPlace), which the pressed button's own place overrides.
bool placedOnPurpose(const QFocusEvent* event)
{
    const QWidget* from = lostFocus();
    return event->reason() == Qt::OtherFocusReason && !(from && (!from->isVisible() || !from->isEnabled()));
}

// Alt with a character that no access key took: it reaches the focused
// control as that character, which a text box would type over its selection
// and a list or combo box would search for. It does nothing, as an access key
// that no control has. An open menu (a pop-up) keeps it: Alt held down
// through the menu bar's letter and the item's chooses the item.
bool isUnusedAccessKey(const QWidget* receiver, const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return key->type() == QEvent::KeyPress && (modifiers & Qt::AltModifier) &&
           !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text().front().isPrint() && receiver->window()->windowType() != Qt::Popup;
}

// A character that the text box's own rule (its validator) refuses. The box
// would type it over its selection and then take it back, and a screen
// reader heard the selection deleted and the text put back while nothing
// changed. It does not reach the box, as a key the box does not take.
bool isRefusedCharacter(QObject* receiver, const QKeyEvent* key)
{
    auto* box = qobject_cast<QLineEdit*>(receiver);
    if (!box || key->type() != QEvent::KeyPress || !box->validator() || box->isReadOnly() || key->text().isEmpty() ||
        !key->text().front().isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QString typed = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    typed.replace(start, box->hasSelectedText() ? box->selectedText().size() : 0, key->text());
    int caret = start + int(key->text().size());
    const qsizetype length = typed.size();
    // A blank that the rule drops (around a pasted number) is refused too:
    // typed over the selection, it left the box empty.
    return box->validator()->validate(typed, caret) == QValidator::Invalid || typed.size() < length;
}

// Where a paste puts its text: over the selection (the paste of a key or of
// the box's menu), or at a place of its own, the selection given up (the
// middle button's paste of the selection at the caret, a drop where it falls).
enum class PastePlace { OverSelection, Beside };

qsizetype lengthWithPaste(const QLineEdit* box, const QString& pasted, PastePlace place)
{
    const qsizetype replaced = place == PastePlace::OverSelection ? box->selectedText().size() : 0;
    return box->text().size() - replaced + pasted.size();
}

// A paste the box's length limit would cut: the box puts in what fits and
// drops the rest without a word, and "1234567" pasted into a code box of six
// became the other, valid code "123456". Such a paste does not reach the box.
bool cutsPaste(const QLineEdit* box, const QString& pasted, PastePlace place)
{
    return !box->isReadOnly() && lengthWithPaste(box, pasted, place) > box->maxLength();
}

// Tells why the paste was refused, as a multi-line box tells of one too long
// for it: the length it would give, the limit and the field's name.
QString cutPasteMessage(const QLineEdit* box, const QString& pasted, PastePlace place)
{
    QString text = text::lengthOverLimit(lengthWithPaste(box, pasted, place), box->maxLength());
    if (!box->accessibleName().isEmpty())
        text += QStringLiteral("･･･") + box->accessibleName();
    return text;
}

void tellCutPaste(QLineEdit* box, const QString& text)
{
    message(text, QStringLiteral("入力のエラー"), Icon::Critical, Buttons::Ok, box->window());
}

// Refuses a paste the box would cut and says so; false for any other.
bool refuseCutPaste(QLineEdit* box, const QString& pasted, PastePlace place)
{
    if (!cutsPaste(box, pasted, place))
        return false;
    tellCutPaste(box, cutPasteMessage(box, pasted, place));
    return true;
}

// The pasted text as the box's own rule (its validator) takes it: a number
// box drops the blanks around a number, and a spreadsheet's cell is copied
// with a line break after it. Text the rule refuses stays as it is.
QString pasteAsTaken(const QLineEdit* box, const QString& pasted)
{
    QString taken = pasted;
    int caret = int(taken.size());
    if (!box->validator() || box->validator()->validate(taken, caret) == QValidator::Invalid)
        return pasted;
    return taken;
}

// Puts in `taken`, the paste `pasted` as the box's rule takes it, where the
// rule changed it: over the selection, or at `caret` with the selection given
// up (the middle button's click placed it there, or a drop falls there). The
// box measured the paste as it is against its length limit and cut it before
// its rule dropped the blanks: "123456" and a line break, a code of six copied
// from a spreadsheet, was refused as seven long, and " 123456" became
// "12345". False for a paste the rule takes as it is, which the box pastes
// itself.
bool putInAsTaken(QLineEdit* box, const QString& pasted, const QString& taken, std::optional<int> caret = {})
{
    if (taken == pasted)
        return false;
    if (box->isReadOnly())
        return true;
    if (caret)
        box->setCursorPosition(*caret);
    if (!taken.isEmpty())
        box->insert(taken);
    return true;
}

// Pastes over the selection as the box's rule takes the paste: one the
// box's limit would cut is refused, told why; one the rule changes is put in
// as changed. False for a paste the box takes as it is, which the caller lets
// the box paste.
bool pastedByRule(QLineEdit* box, const QString& pasted)
{
    const QString taken = pasteAsTaken(box, pasted);
    return refuseCutPaste(box, taken, PastePlace::OverSelection) || putInAsTaken(box, pasted, taken);
}

// A paste by key (Ctrl+V, Shift+Insert) into a one-line box that does not
// reach it: one with no text on the clipboard (an empty one, or a picture),
// which typed the empty text over the box's selection, the whole text as the
// keyboard entered it, which was then gone (a multi-line box leaves its
// selection so by itself); one the box's limit would cut, told why; and one
// the box's rule changes, put in as the rule takes it.
bool isKeyPasteHandled(QObject* receiver, const QKeyEvent* key)
{
    auto* box = qobject_cast<QLineEdit*>(receiver);
    if (!box || key->type() != QEvent::KeyPress || !key->matches(QKeySequence::Paste))
        return false;
    const QString pasted = QGuiApplication::clipboard()->text();
    return pasted.isEmpty() || pastedByRule(box, pasted);
}

// 貼り付け of a text box's own menu (its right-click menu) pastes through the
// same check. Its action is told by its caption, which this version of Qt
// gives no name.
void checkMenuPaste(QObject* watched)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    auto* box = menu ? qobject_cast<QLineEdit*>(menu->parentWidget()) : nullptr;
    if (!box || menu->objectName() != QLatin1String("qt_edit_menu"))
        return;
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(paste))
            continue;
        action->disconnect(box);
        QObject::connect(action, &QAction::triggered, box, [box] {
            if (!pastedByRule(box, QGuiApplication::clipboard()->text()))
                box->paste();
        });
    }
}

// A drop the box's rule changes, put in where it falls; answered as taken
// only if something was put in, so that a side that moved blanks alone keeps
// them.
bool droppedByRule(QLineEdit* box, QDropEvent* drop, const QString& pasted, const QString& taken)
{
    const QString before = box->text();
    if (!putInAsTaken(box, pasted, taken, box->cursorPositionAt(drop->position().toPoint())))
        return false;
    if (box->text() == before) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
    } else {
        drop->acceptProposedAction();
    }
    return true;
}

// The middle button pastes the selection where it places the caret: its
// press places the caret, giving up the selection, and its release pastes.
// Both are held back from a paste the box would cut, the release telling
// why; the release of one the box's rule changes puts it in as changed.
bool isSelectionPasteHandled(QObject* receiver, const QMouseEvent* click)
{
    auto* box = qobject_cast<QLineEdit*>(receiver);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!box || click->button() != Qt::MiddleButton || !clipboard->supportsSelection())
        return false;
    const QString pasted = clipboard->text(QClipboard::Selection);
    const QString taken = pasteAsTaken(box, pasted);
    const bool released = click->type() == QEvent::MouseButtonRelease;
    if (!cutsPaste(box, taken, PastePlace::Beside))
        return released && putInAsTaken(box, pasted, taken, box->cursorPosition());
    if (released)
        tellCutPaste(box, cutPasteMessage(box, taken, PastePlace::Beside));
    return true;
}

// A drag of text dropped where it falls. One the box would cut: the box does
// not show where it would fall, which gives up its selection; the drop is
// answered as not taken, so that a side that moved the text keeps it, and
// told once it is over: the dragging side, another program too, waits for
// the answer. One the box's rule changes is put in as changed where it falls.
bool isDropHandled(QObject* receiver, QDropEvent* drag)
{
    // The text is asked of the drag only over a text box: a drag from another
    // program fetches it from there.
    auto* box = qobject_cast<QLineEdit*>(receiver);
    if (!box)
        return false;
    const QString pasted = drag->mimeData()->text();
    if (pasted.isNull())
        return false;
    const QString taken = pasteAsTaken(box, pasted);
    if (!cutsPaste(box, taken, PastePlace::Beside))
        return drag->type() == QEvent::Drop && droppedByRule(box, drag, pasted, taken);
    if (drag->type() != QEvent::Drop) {
        drag->acceptProposedAction();
        return true;
    }
    drag->setDropAction(Qt::IgnoreAction);
    drag->ignore();
    QTimer::singleShot(0, box,
                       [box, text = cutPasteMessage(box, taken, PastePlace::Beside)] { tellCutPaste(box, text); });
    return true;
}

// Application-wide: it sees every event before the receiving control does.
class WindowKeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Polish comes once, before a control is first shown: every list
            // and grid, whoever builds it, lets Tab go on to the next control.
            if (auto* view = qobject_cast<QAbstractItemView*>(watched))
                view->setTabKeyNavigation(false);
            // A text box tells of its caret's first place when it first
            // gets it, which it does as the focus comes, before it tells of
            // the focus: a screen reader takes the box for focused already
            // and says nothing. Its caret is placed now instead.
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->setCursorPosition(box->cursorPosition());
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                followWindow(static_cast<QWidget*>(watched), event->type());
                markFocusAtOnce(static_cast<QWidget*>(watched), event->type());
            }
            if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
                focusButtonBeingPressed();
            if (event->type() == QEvent::Show) {
                checkMenuPaste(watched);
                openChoiceListOnNoRow(watched);
            }
            return false;
        case QEvent::MouseButtonPress:
            notePress(watched, static_cast<QMouseEvent*>(event));
            return isSelectionPasteHandled(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            return isStrayDoubleClick(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return endsStrayDoubleClick(watched) || isSelectionPasteHandled(watched, static_cast<QMouseEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return isDropHandled(watched, static_cast<QDropEvent*>(event));
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                lostFocus() = static_cast<QWidget*>(watched);
            repaintSelection(watched);
            dropSelectionUntold(watched, static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::FocusIn:
            if (pressed() && watched->isWidgetType() && placedOnPurpose(static_cast<QFocusEvent*>(event)))
                focusedByClick() = static_cast<QWidget*>(watched);
            repaintSelection(watched);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (!firstReceiver(watched))
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            moveFromFirstRowOfChoiceList(watched, key);
            if (isUnusedAccessKey(static_cast<QWidget*>(watched), key) || isRefusedCharacter(watched, key) ||
                isKeyPasteHandled(watched, key))
                return true;
            const Press press = judge(static_cast<QWidget*>(watched)->window(), key);
            if (press == Press::Stray)
                return true;
            // A held key presses once.
            return event->type() == QEvent::KeyPress && press == Press::New && isPlainEnter(key) &&
                   pressButton(watched);
        }
        case QEvent::Shortcut:
            if (watched->isWidgetType() && settling(static_cast<QWidget*>(watched)->window()))
                return true;
            focusOnClick(watched, static_cast<QShortcutEvent*>(event));
            return clickAtOnce(watched, static_cast<QShortcutEvent*>(event));
        default:
            return false;
        }
    }

private:
    // A list or grid shows its selection and its frame in another colour
    // while it has the keyboard (platform/ui/Style.h): its frame and all its
    // rows are painted again as the keyboard comes or goes, not only the
    // current row.
    static void repaintSelection(QObject* watched)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            view->update();
            view->viewport()->update();
        }
    }

    // A text box left for another control drops its selection as the focus
    // goes, before the control taking it is told of: a screen reader, for
    // which the box is still the focus, said "Text unselected" before the
    // next control's name on every Tab out of a selected text.
    static void dropSelectionUntold(QObject* watched, const QFocusEvent* event)
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && box->hasSelectedText() && !movedWithWindow(event->reason()))
            untold([box] { box->deselect(); });
    }

    // The choice whose drop-down list the window is, if it is one.
    static QComboBox* choiceOfPopup(QWidget* window)
    {
        auto* combo = qobject_cast<QComboBox*>(window->parentWidget());
        return window->windowType() == Qt::Popup && combo && combo->view()->window() == window ? combo : nullptr;
    }

    // The choice whose drop-down list is the view, if it is one.
    static QComboBox* choiceOfList(QObject* watched)
    {
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        QComboBox* combo = list ? choiceOfPopup(list->window()) : nullptr;
        return combo && combo->view() == list ? combo : nullptr;
    }

    // The drop-down list of a choice with nothing chosen opens on no row. The
    // toolkit made its first row current as the list took the focus, without
    // marking it: the first Down went on to the second entry, and Enter chose
    // the first one unseen. A list keeps a current row the program set, here
    // none, as it takes the focus; its pop-up is shown before it takes it.
    static void openChoiceListOnNoRow(QObject* watched)
    {
        QComboBox* combo = watched->isWidgetType() ? choiceOfPopup(static_cast<QWidget*>(watched)) : nullptr;
        if (combo && combo->currentIndex() < 0)
            combo->view()->setCurrentIndex(QModelIndex());
    }

    // End and Page Down in a drop-down list that opened on no row move from
    // its first row, as Down and Home land on it. The toolkit takes any key
    // that moves in a list with no current row for a move onto the first
    // row: End chose the first entry, not the last.
    static void moveFromFirstRowOfChoiceList(QObject* watched, const QKeyEvent* key)
    {
        if (key->type() != QEvent::KeyPress || (key->key() != Qt::Key_End && key->key() != Qt::Key_PageDown))
            return;
        QComboBox* combo = choiceOfList(watched);
        if (!combo || combo->view()->currentIndex().isValid() || combo->count() == 0)
            return;
        QAbstractItemView* list = combo->view();
        list->selectionModel()->setCurrentIndex(combo->model()->index(0, combo->modelColumn(), combo->rootModelIndex()),
                                                QItemSelectionModel::NoUpdate);
    }

    // A window shows which control has the focus from the moment it opens,
    // as it does after a Tab: the style marks the focus only once the
    // keyboard has moved it, and a keyboard user opening a window (a button
    // focused in a row of them, a combo box) could not see where it is.
    static void markFocusAtOnce(QWidget* window, QEvent::Type type)
    {
        if (type == QEvent::Show && ownWindow(window))
            window->setAttribute(Qt::WA_KeyboardFocusChange);
    }

    // A window shown anew settles from its first activation on.
    void followWindow(QWidget* window, QEvent::Type type)
    {
        if (!ownWindow(window))
            return;
        if (type == QEvent::WindowActivate) {
            if (m_shown.remove(window))
                m_activated[window].start();
            return;
        }
        m_activated.remove(window);
        if (type == QEvent::Show)
            m_shown.insert(window);
        else
            m_shown.remove(window);
    }

    bool settling(const QWidget* window) const
    {
        const auto it = m_activated.constFind(window);
        return it != m_activated.constEnd() && !it->hasExpired(kNewWindowSettleTime.count());
    }

    // A key event comes first to the control with the focus (the window
    // when none has it), then to the controls around it that it passes.
    static bool firstReceiver(QObject* watched)
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* focus = widget->window()->focusWidget();
        return widget == (focus ? focus : widget->window());
    }

    enum class Press {
        New,    // a key going down, or its release
        Repeat, // a held key repeating in the window it went down in
        Stray,  // a key that went down elsewhere, or too early: it does nothing here
    };

    // Keeps a key to the window it went down in: its repeats and its release
    // reach no other window. A key that presses a button goes down in no
    // window still settling: it was pressed before the user could see that
    // window, and it does nothing there, nor do its repeats.
    Press judge(QWidget* window, const QKeyEvent* key)
    {
        const int code = key->key();
        const bool pressed = key->type() == QEvent::KeyPress;
        if (!ownWindow(window)) {
            // Keys of a pop-up are its own, every one of them. One that goes
            // down there is held there: the pop-up closes under it (Escape or
            // Enter in a drop-down list or a menu), and its repeats and its
            // release reach no window beneath it. A held Escape closed the
            // form after the list, and a held Enter went on from the choice
            // through the form's next fields and pressed its buttons.
            if (pressed && !key->isAutoRepeat())
                holdIn(window, code);
            return Press::New;
        }
        const auto it = m_keys.find(code);
        const bool known = it != m_keys.end();
        if (pressed && !key->isAutoRepeat() && !(known && it->repeatsSoon())) {
            HeldKey& held = holdIn(window, code);
            held.early = pressesAButton(key) && settling(window);
            return held.early ? Press::Stray : Press::New;
        }
        if (!known)
            return Press::New;
        if (!pressed && it->up) {
            // A release after a release: the press went to a shortcut (an
            // access key), which these rules never see, in this window. It
            // is no release of the key as last seen, long ago elsewhere, nor
            // may it make the same letter typed right after it a repeat.
            m_keys.erase(it);
            return Press::New;
        }
        const bool stray = it->early || it->window != window;
        if (key->isAutoRepeat() || pressed) {
            it->repeating = true;
            it->up = false;
        } else {
            it->repeating = it->repeating || it->downSince.hasExpired(kHoldTime.count());
            it->up = true;
            it->upSince.start();
        }
        if (stray)
            return Press::Stray;
        return pressed ? Press::Repeat : Press::New;
    }

    // A button pressed by its access key takes the focus, as a click gives
    // it, but only as its click runs: when the click opens a window, just
    // before it opens (that window gives the keyboard back to the button when
    // it closes), else once the click is over, if the button is still shown
    // and the click gave the focus to no control of its own choosing.
    // A button whose click closes its window so never takes the focus: a
    // screen reader would ask for its name only once it is gone, and say a
    // button without a name. Qt gives the focus itself where the access key
    // is ambiguous.
    static void focusOnClick(QObject* watched, const QShortcutEvent* shortcut)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || shortcut->isAmbiguous() || !(button->focusPolicy() & Qt::TabFocus) || !button->isEnabled() ||
            !button->isVisible())
            return;
        pressed() = button;
        focusedByClick() = nullptr;
        QObject::connect(
            button, &QAbstractButton::clicked, button,
            [button] {
                if (pressed() == button)
                    focusButtonBeingPressed();
            },
            Qt::SingleShotConnection);
    }

    // A button pressed by its access key clicks at once. The toolkit shows
    // it pressed and clicks it only a tenth of a second later, and what the
    // user typed on meanwhile (追加 and at once the new code) reached the
    // control that had the focus before the click, not the field the click
    // opened: it was lost. The keys typed on now come after the click, as
    // after Enter on a focused button. Qt focuses an option or check box
    // before it clicks it, and so does this.
    static bool clickAtOnce(QObject* watched, const QShortcutEvent* shortcut)
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() || !button->isEnabled())
            return false;
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus();
        button->click();
        return true;
    }

    static bool pressButton(QObject* watched)
    {
        // Push and tool buttons; check boxes and option buttons are checkable.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button->isCheckable() || !button->hasFocus() || !button->isEnabled() ||
            button->property(kEnterMovesToNext).toBool())
            return false;
        button->click();
        return true;
    }

    // A mouse press comes to the window, then to the control under the
    // pointer, then to the controls around it that it passes: the first
    // control is the one it went to.
    void notePress(QObject* watched, const QMouseEvent* press)
    {
        if (!watched->isWidgetType() || !press->spontaneous() || press->timestamp() == m_pressTime)
            return;
        m_pressed = static_cast<QWidget*>(watched);
        m_pressTime = press->timestamp();
    }

    // A double click is one click to the user, aimed at one control: its
    // second press does nothing where the first press did not go. The first
    // click may have put another button in the place of the one clicked (更新
    // where 追加 stood, キャンセル where 編集 stood, Excelにデータを送る where
    // グラフ表示 stood), closed its window over another, or opened a
    // drop-down list under the pointer: the second press pressed what the
    // user never saw there, or chose the entry under the pointer. A double
    // click on one control still reaches it. It is judged as it comes to the
    // window, before any control or form sees it (the leave check of the
    // field being left would refuse it).
    bool isStrayDoubleClick(QObject* watched, const QMouseEvent* click)
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !click->spontaneous())
            return false;
        QWidget* under = controlUnder(window, click->position().toPoint());
        if (!under || under == m_pressed)
            return false;
        m_strayRelease = window;
        return true;
    }

    // The control of the window at the point, as the toolkit picks the
    // control a click there goes to.
    static QWidget* controlUnder(const QWindow* window, QPoint point)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == window) {
                QWidget* under = top->childAt(point);
                return under ? under : top;
            }
        }
        return nullptr;
    }

    // The release of a stray double click ends nothing either.
    bool endsStrayDoubleClick(QObject* watched)
    {
        if (!m_strayRelease || watched != m_strayRelease)
            return false;
        m_strayRelease = nullptr;
        return true;
    }

    // A key that went down in one of the program's windows, or a pop-up of one.
    struct HeldKey {
        QPointer<QWidget> window; // where it went down; none once that closed
        bool early = false;       // it went down in a window still settling
        bool repeating = false;   // held long enough for the window system to repeat it
        bool up = false;
        QElapsedTimer downSince;
        QElapsedTimer upSince;

        // Whether a press now is the key's repeat.
        bool repeatsSoon() const { return up && repeating && !upSince.hasExpired(kRepeatGap.count()); }
    };

    // The key has just gone down in the window: held there from now.
    HeldKey& holdIn(QWidget* window, int code)
    {
        HeldKey& held = m_keys[code];
        held = {};
        held.window = window;
        held.downSince.start();
        return held;
    }

    QSet<const QWidget*> m_shown;                     // shown, not yet active
    QHash<const QWidget*, QElapsedTimer> m_activated; // since its first activation
    QHash<int, HeldKey> m_keys;
    QPointer<QWidget> m_pressed; // the control the last press of the mouse went to
    quint64 m_pressTime = 0;
    QPointer<QWindow> m_strayRelease; // the window the release of a stray double click comes to
};

} // namespace

bool isPlainEnter(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enter && !(key->modifiers() & ~Qt::KeypadModifier);
}

namespace {

// A full-width ASCII character (typed with the input method on) as its
// ASCII one; any other character as it is.
QChar narrowed(QChar ch)
{
    return ch >= u'！' && ch <= u'～' ? QChar(ch.unicode() - (u'！' - u'!')) : ch;
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Drops the blanks before and after the text, keeping the caret where it was
// in what remains.
void dropSurroundingBlanks(QString& input, int& pos)
{
    qsizetype first = 0;
    while (first < input.size() && input[first].isSpace())
        ++first;
    qsizetype last = input.size();
    while (last > first && input[last - 1].isSpace())
        --last;
    pos = int(std::clamp<qsizetype>(pos - first, 0, last - first));
    input = input.mid(first, last - first);
}

// Answers for a box the input method's queries, telling it that the box takes
// no text from it. QLineEdit tells every input method it does as long as it is
// enabled and editable, whatever its input-method attribute and hints say, and
// ibus and fcitx take every key then.
class InputMethodOff : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        const auto* box = static_cast<const QWidget*>(watched);
        for (int bit = 0; bit < 32; ++bit) {
            const auto asked = static_cast<Qt::InputMethodQuery>(int(query->queries() & (1u << bit)));
            if (asked)
                query->setValue(asked, asked == Qt::ImEnabled ? QVariant(false) : box->inputMethodQuery(asked));
        }
        query->accept();
        return true;
    }
};

} // namespace

void keepInputMethodOff(QLineEdit* field)
{
    field->installEventFilter(sharedFilter<InputMethodOff>());
}

void dateBox(QLineEdit* field)
{
    field->setProperty(kDateBox, true);
    keepInputMethodOff(field);
}

namespace {

// A decimal number as a decimal box holds it: digits with one point at most
// ("0.500", ".5"). A text with a comma or anything else is none.
std::optional<double> plainDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^(?=\\.?[0-9])[0-9]*(?:\\.[0-9]*)?$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

bool readsAsOneValue(const QWidget* field, const QString& a, const QString& b)
{
    if (field->property(kDateBox).toBool()) {
        const QDate date = text::parseDate(a);
        return date.isValid() && date == text::parseDate(b);
    }
    if (field->property(kDecimalBox).toBool()) {
        const std::optional<double> number = plainDecimal(a);
        return number && number == plainDecimal(b);
    }
    return false;
}

QValidator::State DigitsValidator::validate(QString& input, int& pos) const
{
    dropSurroundingBlanks(input, pos);
    for (QChar& ch : input) {
        ch = narrowed(ch);
        if (!isDigit(ch))
            return Invalid;
    }
    return Acceptable;
}

void acceptDigitsOnly(QLineEdit* field)
{
    field->setValidator(new DigitsValidator(field));
    keepInputMethodOff(field);
}

QValidator::State DecimalValidator::validate(QString& input, int& pos) const
{
    dropSurroundingBlanks(input, pos);
    for (QChar& ch : input) {
        ch = narrowed(ch);
        if (!isDigit(ch) && ch != u'.' && ch != u',')
            return Invalid;
    }
    return Acceptable;
}

void acceptDecimalOnly(QLineEdit* field)
{
    field->setProperty(kDecimalBox, true);
    field->setValidator(new DecimalValidator(field));
    keepInputMethodOff(field);
}

void enterMovesToNext(QWidget* field)
{
    field->setProperty(kEnterMovesToNext, true);
    field->installEventFilter(sharedFilter<EnterAsTab>());
}

namespace {

bool takesFocus(const QWidget* control)
{
    return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

// The control that takes the focus and now stands where `gone` stood (the
// counterpart a toggle gave way to, 属性表示 to 属性非表示), or nullptr.
QWidget* controlInPlaceOf(QWidget* gone)
{
    QWidget* window = gone->window();
    const QPoint place = gone->mapTo(window, gone->rect().center());
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w != gone && w->window() == window && takesFocus(w) &&
            QRect(w->mapTo(window, QPoint()), w->size()).contains(place))
            return w;
    }
    return nullptr;
}

} // namespace

void focusButtonBeingPressed()
{
    QAbstractButton* button = std::exchange(pressed(), nullptr);
    const QPointer<QWidget> placed = std::exchange(focusedByClick(), nullptr);
    if (!button || !button->window()->isVisible())
        return;
    // The click put the focus where the user goes on (the first field of an
    // input it began): the button does not take it back, nor the one in its
    // place.
    if (placed && placed->hasFocus())
        return;
    // A button that its click hid or disabled hands the focus to the control
    // that took its place; with none, the focus stays where it was.
    QWidget* control = takesFocus(button) ? button : controlInPlaceOf(button);
    if (control)
        control->setFocus(Qt::ShortcutFocusReason);
}

void focusFilledList(QAbstractItemView* list)
{
    if (pressed() && list->hasFocus())
        focusButtonBeingPressed();
    list->setFocus(Qt::OtherFocusReason);
}

void installKeyboardRules(QApplication& app)
{
    static QPointer<WindowKeyboardRules> rules;
    if (!rules) {
        rules = new WindowKeyboardRules(&app);
        app.installEventFilter(rules);
    }
    chooseOptionsWithArrows(app);
}

} // namespace ui
