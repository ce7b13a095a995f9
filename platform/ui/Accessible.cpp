#include "platform/ui/Accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

// Marks a label made by captionedData, so the factory gives it DataLabelAccessible.
constexpr char kCaptionedData[] = "ui_captionedData";

// A combo box named by its accessible name (its label) on every platform,
// with the chosen text as its value; its children are the drop-down list and,
// when editable, the line edit, as in Qt's own interface.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
        return QAccessibleWidget::text(t);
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
};

class DataLabelAccessible : public QAccessibleWidget {
public:
    explicit DataLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QLabel*>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        return new ComboAccessible(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QLabel") && object->property(kCaptionedData).toBool())
        return new DataLabelAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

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
}

void describeData(QLabel* label, const QString& role)
{
    label->setAccessibleDescription(role);
    showData(label, label->text());
}

void showData(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

void captionedData(QLabel* label, const QString& caption)
{
    installAccessibleInterfaces();
    label->setProperty(kCaptionedData, true);
    label->setAccessibleName(caption);
}

void showInstruction(QLabel* line, const QString& text)
{
    line->setText(text);
    line->window()->setAccessibleDescription(text);
}

void describeBy(QLabel* note, QWidget* control)
{
    control->setAccessibleDescription(note->text());
}

void accessKey(QAbstractButton* button, QChar key)
{
    const QKeySequence shortcut(QStringLiteral("Alt+") + key);
    button->setShortcut(shortcut);
    button->setToolTip(accessibleCaption(button->text()).trimmed() + QStringLiteral(" (")
                       + shortcut.toString(QKeySequence::NativeText) + u')');
}

QString fieldName(const QString& labelText)
{
    QString name = accessibleCaption(labelText).remove(u'\n').trimmed();
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    return name.trimmed();
}

} // namespace ui
