/*
 * Builds small widgets that forms share and stops Enter from pressing a form's buttons. What is
 * made here belongs to the parent passed in. noDefaultButtons reaches only buttons that exist when
 * it is called.
 */
#include "common/Widgets.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>

QPushButton* helpPictureButton(QWidget* parent)
{
    QPushButton* button = ui::pictureButton(parent, parent->style()->standardIcon(QStyle::SP_DialogHelpButton),
                                            QStringLiteral("ヘルプ"));
    button->setIconSize({32, 32});
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

namespace {

void rule(QWidget* parent, double left, double right, double top, const QColor& colour)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    // A frame without a shape draws nothing; the filled background is the line.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    ui::setGeometryTwips(line, left, top, right - left, 15);
    // Holds the line at one pixel, however the twips were converted.
    line->setFixedHeight(1);
}

} // namespace

void etchedRule(QWidget* parent, double left, double right, double top)
{
    rule(parent, left, right, top, QColor(0x80, 0x80, 0x80));
    rule(parent, left, right, top + 24, Qt::white);
}

void noDefaultButtons(QWidget* form)
{
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        // A dialog may make an auto-default button its default again, so both properties are
        // cleared.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
