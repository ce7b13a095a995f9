#include "platform/ui/Accessible.h"

#include "platform/ui/Announce.h"
#include "platform/ui/ReadOnlyText.h"
#include "platform/ui/SharedFilter.h"
#include "platform/ui/TextAtOffset.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

// The caption a combo box is labelled by, kept on the combo box for
// ComboAccessible; a caption that goes first leaves a null pointer behind.
constexpr char kCaption[] = "ui_caption";

QLabel* captionOf(const QComboBox* combo)
{
    return combo->property(kCaption).value<QPointer<QLabel>>();
}

void keepCaption(QComboBox* combo, QLabel* caption)
{
    combo->setProperty(kCaption, QVariant::fromValue(QPointer<QLabel>(caption)));
}

// A combo box as the Linux desktop has it (and Qt's own interface there):
// named by its chosen text, nothing while nothing is chosen, and labelled by
// its caption, here wherever the caption sits; Qt announces a new choice as a
// change of name. The chosen text is also its read-only text, which is what
// Orca reads as a combo box's value. Its children are the drop-down list and,
// when editable, the line edit.
class ComboAccessible : public ReadOnlyText {
public:
    explicit ComboAccessible(QComboBox* combo) : ReadOnlyText(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return shownText();
        return QAccessibleWidget::text(t);
    }

    // The text interface: the chosen text.
    QString readText() const override { return shownText(); }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        addCaptionRelation(relations, match, captionOf(combo()), false);
        return relations;
    }

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }

    QString shownText() const
    {
        return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

// A text box as Qt serves it, but for the runs of its text's attributes: Qt
// 6.4's own interface tells of an empty run at every offset, from which Orca
// builds the line it speaks one character short ("156-005" for "156-0054",
// the box's last character never heard). A text box has no attributes, so
// its one run is its whole text. A text that is not shown as typed (a
// password) is not told.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && shownAsTyped())
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    // A value set from outside goes in only as the box would take it typed.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString value = text;
        int position = 0;
        if (edit()->validator() && edit()->validator()->validate(value, position) != QValidator::Acceptable)
            return;
        edit()->setText(value);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        s.passwordEdit = !shownAsTyped();
        s.selectable = true;
        s.selected = edit()->hasSelectedText();
        s.hasPopup =
            edit()->contextMenuPolicy() != Qt::NoContextMenu && edit()->contextMenuPolicy() != Qt::PreventContextMenu;
        return s;
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || !shownAsTyped())
            return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        if (!shownAsTyped())
            return noText(startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        if (!shownAsTyped())
            return noText(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (!shownAsTyped())
            return noText(startOffset, endOffset);
        return ui::textAtOffset(*this, atCursor(offset), boundary, startOffset, endOffset);
    }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    // Where the character stands on the screen: its advance from the text's
    // start, left-aligned in the box and not scrolled, which is how the
    // program's boxes show their short values.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const QMargins margins = edit()->textMargins();
        const QRect contents = edit()->contentsRect().marginsRemoved(margins);
        const int left = contents.left() + kTextIndent + metrics.horizontalAdvance(edit()->text().left(offset));
        const int top = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRect rect(left, top, metrics.horizontalAdvance(character), metrics.height());
        return rect.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { edit()->setText(edit()->text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The few pixels a line edit keeps between its frame and its text.
    static constexpr int kTextIndent = 2;

    QLineEdit* edit() const { return static_cast<QLineEdit*>(object()); }
    bool shownAsTyped() const { return edit()->echoMode() == QLineEdit::Normal; }
    // An offset of -2 stands for the cursor's.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    static QString noText(int* startOffset, int* endOffset)
    {
        *startOffset = *endOffset = -1;
        return {};
    }
};

// Announces the choice the combo box holds once the key that may have changed
// it (from `before`) has been handled.
void announceKeyedChoice(QComboBox* combo, const QString& before)
{
    const QString after = combo->currentText();
    if (after != before && !after.isEmpty() && combo->hasFocus() && !combo->view()->isVisible())
        announceOwnChange(combo, after);
}

// A spin box (the print dialog's copies and page range) as Qt serves it, but
// for its text, which is its box's (LineEditAccessible): Qt 6.4's own spin box
// answers a reader's question for the word or sentence at the caret through a
// text box interface of its own making, which never answers (Orca on
// Ctrl+Right in 印刷部数), and the program stopped there.
class SpinBoxAccessible : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && boxText())
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && boxEditableText())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override
    {
        return number([](auto* s) { return s->value(); });
    }
    void setCurrentValue(const QVariant& value) override
    {
        if (auto* whole = qobject_cast<QSpinBox*>(spin()))
            whole->setValue(value.toInt());
        else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(spin()))
            decimal->setValue(value.toDouble());
    }
    QVariant maximumValue() const override
    {
        return number([](auto* s) { return s->maximum(); });
    }
    QVariant minimumValue() const override
    {
        return number([](auto* s) { return s->minimum(); });
    }
    QVariant minimumStepSize() const override
    {
        return number([](auto* s) { return s->singleStep(); });
    }

    // The text questions go to the box's own interface.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        boxText()->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return boxText()->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override { boxText()->addSelection(startOffset, endOffset); }
    void removeSelection(int index) override { boxText()->removeSelection(index); }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        boxText()->setSelection(index, startOffset, endOffset);
    }
    int cursorPosition() const override { return boxText()->cursorPosition(); }
    void setCursorPosition(int position) override { boxText()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override { return boxText()->text(startOffset, endOffset); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return boxText()->textBeforeOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return boxText()->textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return boxText()->textAtOffset(offset, boundary, startOffset, endOffset);
    }
    int characterCount() const override { return boxText()->characterCount(); }
    QRect characterRect(int offset) const override { return boxText()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return boxText()->offsetAtPoint(point); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        boxText()->scrollToSubstring(startIndex, endIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return boxText()->attributes(offset, startOffset, endOffset);
    }

    void deleteText(int startOffset, int endOffset) override { boxEditableText()->deleteText(startOffset, endOffset); }
    void insertText(int offset, const QString& text) override { boxEditableText()->insertText(offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        boxEditableText()->replaceText(startOffset, endOffset, text);
    }

private:
    QAbstractSpinBox* spin() const { return static_cast<QAbstractSpinBox*>(widget()); }
    // One of the numbers of a spin box of whole or of decimal numbers.
    template <typename Read> QVariant number(Read read) const
    {
        if (auto* whole = qobject_cast<QSpinBox*>(spin()))
            return read(whole);
        if (auto* decimal = qobject_cast<QDoubleSpinBox*>(spin()))
            return read(decimal);
        return {};
    }
    QAccessibleInterface* box() const
    {
        auto* edit = spin()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        return edit ? QAccessible::queryAccessibleInterface(edit) : nullptr;
    }
    QAccessibleTextInterface* boxText() const
    {
        QAccessibleInterface* b = box();
        return b ? b->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface* boxEditableText() const
    {
        QAccessibleInterface* b = box();
        return b ? b->editableTextInterface() : nullptr;
    }
};

// A choice made by a key in a combo box whose list is closed (Down, Up, a
// typed letter) is announced once the key has been handled, naming the choice
// the combo box holds then; Qt 6.4's bridge loses it (announceOwnChange). The
// focus coming in, which may relist the choices, and a choice made in the open
// list, which is read there already, announce nothing.
class KeyedChoices : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (event->type() != QEvent::KeyPress || !combo || combo->isEditable() || combo->view()->isVisible())
            return false;
        QTimer::singleShot(0, combo, [combo, before = combo->currentText()] { announceKeyedChoice(combo, before); });
        return false;
    }
};

void announceKeyedChoices(QComboBox* combo)
{
    combo->installEventFilter(sharedFilter<KeyedChoices>());
}

// Readers ask for an object's interface once, the first time they meet it,
// and only while assistive technology is active.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("QSpinBox") || className == QLatin1String("QDoubleSpinBox"))
        return new SpinBoxAccessible(static_cast<QAbstractSpinBox*>(object));
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* combo = static_cast<QComboBox*>(object);
    announceKeyedChoices(combo);
    return new ComboAccessible(combo);
}

} // namespace

void addCaptionRelation(AccessibleRelations& relations, QAccessible::Relation match, QWidget* caption, bool first)
{
    if (!(match & QAccessible::Label) || !caption)
        return;
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(caption);
    const bool known = std::any_of(relations.begin(), relations.end(),
                                   [label](const auto& relation) { return relation.first == label; });
    if (known)
        return;
    if (first)
        relations.prepend({label, QAccessible::Label});
    else
        relations.append({label, QAccessible::Label});
}

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleFactory);
}

QString accessibleCaption(const QString& caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&') {
            name += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
            name += u'&';
            ++i;
        }
    }
    return name;
}

QString literalCaption(const QString& text)
{
    QString caption = text;
    return caption.replace(u'&', QStringLiteral("&&"));
}

QPushButton* button(QWidget* parent, const QString& caption)
{
    return captioned<QPushButton>(parent, caption);
}

QPushButton* pictureButton(QWidget* parent, const QIcon& icon, const QString& action)
{
    auto* b = new QPushButton(icon, QString(), parent);
    b->setAccessibleName(action);
    b->setToolTip(action);
    return b;
}

void labelFor(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(fieldName(label->text()));
    if (auto* combo = qobject_cast<QComboBox*>(field))
        keepCaption(combo, label);
}

QLabel* spokenCaption(QWidget* field, const QString& text)
{
    QWidget* parent = field->parentWidget();
    for (QLabel* shown : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (shown->buddy() == field)
            shown->setBuddy(nullptr);
    }
    auto* caption = new QLabel(text, parent);
    caption->hide();
    labelFor(caption, field);
    return caption;
}

void captionedData(QLabel* caption, QLabel* data)
{
    // Qt relates a label to its buddy only within one parent.
    Q_ASSERT(caption->parentWidget() == data->parentWidget());
    caption->setBuddy(data);
}

void describeData(QLabel* label, const QString& role)
{
    label->setAccessibleDescription(role);
}

void showData(QLabel* label, const QString& text)
{
    label->setText(text);
}

namespace {

// Marks a line of the window's own text, or captioned data of its subject:
// both are read with the window's description.
constexpr char kWindowLine[] = "ui_windowLine";
constexpr char kWindowNote[] = "ui_windowNote";

// The texts of the labels of `area` that are shown and that `take`
// accepts, in reading order: top to bottom, then left to right.
QString textsInReadingOrder(QWidget* area, const std::function<bool(const QLabel*)>& take)
{
    QList<QLabel*> labels;
    for (QLabel* label : area->findChildren<QLabel*>()) {
        if (take(label) && label->isVisibleTo(area) && !label->text().isEmpty())
            labels << label;
    }
    std::sort(labels.begin(), labels.end(), [area](const QLabel* a, const QLabel* b) {
        const QPoint at = a->mapTo(area, QPoint());
        const QPoint bt = b->mapTo(area, QPoint());
        return at.y() != bt.y() ? at.y() < bt.y() : at.x() < bt.x();
    });
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts.join(u' ');
}

// The window's description: its lines that are shown, in reading order,
// then its note.
void describeWindowByLines(QWidget* window)
{
    QStringList parts{
        textsInReadingOrder(window, [](const QLabel* label) { return label->property(kWindowLine).toBool(); }),
        window->property(kWindowNote).toString()};
    parts.removeAll(QString());
    window->setAccessibleDescription(parts.join(u' '));
}

// Follows the lines that are shown and hidden, and the windows that show
// them as they open, whose lines' texts may have been set since.
class WindowLines : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent ||
            (type == QEvent::Show && widget->isWindow()))
            describeWindowByLines(widget->window());
        return false;
    }
};

// Marks `label` as read with its window's description, and keeps that
// description up to date.
void readWithWindow(QLabel* label)
{
    WindowLines* windowLines = sharedFilter<WindowLines>();
    QWidget* window = label->window();
    label->setProperty(kWindowLine, true);
    label->installEventFilter(windowLines);
    window->installEventFilter(windowLines);
    describeWindowByLines(window);
}

} // namespace

void windowLine(QLabel* line)
{
    line->setBuddy(line->window());
    readWithWindow(line);
}

void setWindowNote(QWidget* window, const QString& note)
{
    window->setProperty(kWindowNote, note);
    describeWindowByLines(window);
}

void windowSubject(QLabel* caption, QLabel* data)
{
    captionedData(caption, data);
    readWithWindow(caption);
    readWithWindow(data);
}

QString shownTexts(QWidget* area)
{
    return textsInReadingOrder(area, [](const QLabel*) { return true; });
}

void showInstruction(QLabel* line, const QString& text)
{
    const bool changedInOpenWindow = text != line->text() && line->window()->isVisible();
    line->setText(text);
    windowLine(line);
    // A reader speaks the window's description only as the window opens: a
    // line that appears later (the next step's instruction) is announced,
    // after the focus the same step sends on, which the reader says first.
    if (changedInOpenWindow && !text.isEmpty()) {
        QTimer::singleShot(0, line, [line, text] {
            if (line->isVisible() && line->text() == text)
                announce(line->window(), text);
        });
    }
}

void describeBy(QLabel* note, QWidget* control)
{
    const QString description = control->accessibleDescription();
    if (description.isEmpty())
        control->setAccessibleDescription(note->text());
    else if (!description.contains(note->text()))
        control->setAccessibleDescription(description + u' ' + note->text());
}

void accessKey(QAbstractButton* button, QChar key)
{
    const QKeySequence shortcut(QStringLiteral("Alt+") + key);
    button->setShortcut(shortcut);
    button->setToolTip(accessibleCaption(button->text()).trimmed() + QStringLiteral(" (") +
                       shortcut.toString(QKeySequence::NativeText) + u')');
}

QString fieldName(const QString& labelText)
{
    QString name = accessibleCaption(labelText).remove(u'\n').trimmed();
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    return name.trimmed();
}

} // namespace ui
