/*
 * Shows a three-way code as radio buttons and keeps the value to write back apart from what is
 * shown. The ids in the button group are the codes themselves, one more than the index in
 * m_options. Checking a button, by hand or from setValue, runs the toggle handler that overwrites
 * m_value, so setValue must assign the given value last: a stored "01" would otherwise become "1".
 */
#include "personnel/record/CodeOptions.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace personnel {

namespace {

// The numeric value of a stored three-way code, or 0 when it is not 1 to 3.
int threeWayCode(const QVariant& stored)
{
    // Text that is no number leaves ok false and gives 0, as "4" does; " 02 " gives 2.
    bool ok = false;
    const int code = stored.toString().trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 3 ? code : 0;
}

} // namespace

CodeOptionGroup::CodeOptionGroup(const QString& title, const QStringList& captions, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    setAccessibleName(ui::accessibleCaption(title));
    for (int i = 0; i < 3; ++i) {
        QRadioButton* button = ui::captioned<QRadioButton>(this, captions.value(i));
        button->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        ui::enterMovesToNext(button);
        m_buttons->addButton(button, i + 1);
        m_options[i] = button;
    }
    // A new choice toggles two buttons, one off and one on; only the one going on carries the new
    // code.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int code, bool on) {
        if (on)
            m_value = QString::number(code);
    });
}

void CodeOptionGroup::setValue(const QVariant& stored)
{
    const int code = threeWayCode(stored);
    if (code == 0)
        clearChoice();
    else
        m_options[code - 1]->setChecked(true);
    // Kept as given: checking the button above was not the user's choice.
    m_value = stored;
}

int CodeOptionGroup::chosen() const
{
    const int id = m_buttons->checkedId();
    // checkedId is -1 when no button is chosen.
    return id > 0 ? id : 0;
}

QRadioButton* CodeOptionGroup::option(int code) const
{
    return m_options[code - 1];
}

void CodeOptionGroup::setButtonsEnabled(bool enabled)
{
    for (QRadioButton* button : m_options)
        button->setEnabled(enabled);
}

void CodeOptionGroup::placeButtons(const double (&lefts)[3], const double (&tops)[3], double width)
{
    for (int i = 0; i < 3; ++i)
        ui::setGeometryTwips(m_options[i], lefts[i], tops[i], width, 255);
}

void CodeOptionGroup::clearChoice()
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop. The handler ignores buttons going off, so m_value is untouched here.
    m_buttons->setExclusive(false);
    for (QRadioButton* button : m_options)
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

} // namespace personnel
