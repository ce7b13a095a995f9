#include "platform/ui/Input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {
namespace {

class EnterAsTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

EnterAsTab* enterAsTab()
{
    static QPointer<EnterAsTab> filter;
    if (!filter)
        filter = new EnterAsTab(QCoreApplication::instance());
    return filter;
}

} // namespace

QValidator::State DigitsValidator::validate(QString& input, int&) const
{
    for (QChar& ch : input) {
        if (ch >= u'０' && ch <= u'９')
            ch = QChar(u'0' + (ch.unicode() - u'０'));
        if (ch < u'0' || ch > u'9')
            return Invalid;
    }
    return Acceptable;
}

void acceptDigitsOnly(QLineEdit* field)
{
    field->setValidator(new DigitsValidator(field));
}

void enterMovesToNext(QWidget* field)
{
    field->installEventFilter(enterAsTab());
}

} // namespace ui
