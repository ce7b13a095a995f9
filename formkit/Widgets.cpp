#include "formkit/Widgets.h"

#include "formkit/FormHelp.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Lines.h"

#include <QColor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

QPushButton* helpPictureButton(QWidget* parent)
{
    QPushButton* button =
        ui::pictureButton(parent, parent->style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("ヘルプ"));
    button->setIconSize({32, 32});
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    pressedByHelpKey(button);
    return button;
}

void pressedByHelpKey(QAbstractButton* helpButton)
{
    // A picture button takes F1 as its own shortcut: Qt presses it only in
    // the active window and while it is shown and enabled, and the keyboard
    // rules see it as the press of a button (no press while a new window
    // settles). A captioned button keeps its access key ("ヘルプ(&H)") as its
    // shortcut, and F1 is a shortcut of the button beside it, which Qt takes
    // likewise only while the button is shown and enabled in the active window.
    const QKeySequence helpKey(Qt::Key_F1);
    if (helpButton->shortcut().isEmpty()) {
        helpButton->setShortcut(helpKey);
    } else {
        auto* shortcut = new QShortcut(helpKey, helpButton);
        QObject::connect(shortcut, &QShortcut::activated, helpButton, &QAbstractButton::click);
    }
    helpButton->setToolTip(QStringLiteral("ヘルプ (F1)"));
    helpButton->setAccessibleDescription(QStringLiteral("F1 キー"));
}

QPushButton* helpPictureButton(QWidget* parent, const QString& family, int contextId, double left, double top)
{
    QPushButton* button = helpPictureButton(parent);
    ui::setGeometryTwips(button, left, top, 675, 675);
    QObject::connect(button, &QPushButton::clicked, button, [family, contextId] { showFormHelp(family, contextId); });
    return button;
}

void etchedRule(QWidget* parent, double left, double right, double top)
{
    ui::lineTwips(parent, left, top, right - left, QColor(0x80, 0x80, 0x80));
    ui::lineTwips(parent, left, top + 24, right - left, Qt::white);
}

void noDefaultButtons(QWidget* form)
{
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

namespace {

// Takes the Escape that the focused control let go before the form closes on it.
class EscapeStops : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier);
    }
};

} // namespace

void noCancelButton(QWidget* form)
{
    form->installEventFilter(new EscapeStops(form));
}

QString colouredButtonStyle(const QColor& colour, const QString& ownRules, const QString& buttonClass)
{
    return QStringLiteral("%1 { background-color: %2; border: 2px outset %2; %3 }"
                          "%1:pressed { border-style: inset; }"
                          "%1:focus { border-color: #404040; }")
        .arg(buttonClass, colour.name(), ownRules);
}

QPushButton* colouredButton(QWidget* parent, const QString& caption, const QColor& colour, double left, double top,
                            double width, double height, const QString& ownRules)
{
    QPushButton* button = ui::button(parent, caption);
    button->setAutoDefault(false);
    button->setStyleSheet(colouredButtonStyle(colour, ownRules));
    ui::setGeometryTwips(button, left, top, width, height);
    return button;
}
