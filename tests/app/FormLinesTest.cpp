// The lines and arrows a form draws beside its controls cross none of them:
// a line over a box, a button or a label's text hides part of what it shows.
#include "platform/ui/Lines.h"
#include "tests/app/EveryForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <string>

namespace {

using everyform::FormCase;

class FormLinesTest : public everyform::EveryFormTest {};

bool isDecoration(const QWidget* widget)
{
    return widget->objectName() == QLatin1String(ui::kLineName) ||
           widget->objectName() == QLatin1String(ui::kArrowName);
}

// What a user reads or works: a label with text, a button, a box, a list.
bool isControl(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

QRect onForm(const QWidget* widget, const QWidget& form)
{
    return {widget->mapTo(&form, QPoint(0, 0)), widget->size()};
}

std::string described(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QString name = label ? label->text() : widget->accessibleName();
    return (QString::fromLatin1(widget->metaObject()->className()) + u' ' + name).toStdString();
}

TEST_F(FormLinesTest, NoLineOrArrowCrossesAControl)
{
    forEachForm([](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        const QList<QWidget*> widgets = form.findChildren<QWidget*>();
        for (const QWidget* decoration : widgets) {
            if (!isDecoration(decoration) || !decoration->isVisibleTo(&form))
                continue;
            const QRect drawn = onForm(decoration, form);
            for (const QWidget* control : widgets) {
                if (!isControl(control) || !control->isVisibleTo(&form) || control->isAncestorOf(decoration))
                    continue;
                EXPECT_FALSE(drawn.intersects(onForm(control, form)))
                    << c.name << ": the " << decoration->objectName().toStdString() << " at " << drawn.x() << ","
                    << drawn.y() << " " << drawn.width() << "x" << drawn.height() << " crosses " << described(control);
            }
        }
    });
}

} // namespace
