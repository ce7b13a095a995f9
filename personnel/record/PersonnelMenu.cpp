/*
 * Builds a white menu form of coloured tool buttons placed in twips. The constructor sets up the
 * form and its help button; further buttons come from addButton, or from addOpener, which builds
 * on it and connects the click. Captions are wrapped here, against the width of the button, before
 * they are set as text.
 */
#include "personnel/record/PersonnelMenu.h"

#include "common/Forms.h"
#include "common/Help.h"
#include "common/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QToolButton>

namespace personnel {

namespace {

// The cases follow the order of Look, which addButton casts to int: Red is 1, Green is 2, and
// Orange, 0, takes the default. Reordering the enum would change the colours.
QColor colourOf(int look)
{
    switch (look) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(192, 255, 192);
    default: return QColor(255, 224, 192);
    }
}

QString buttonStyle(const QColor& colour)
{
    return colouredButtonStyle(colour, QStringLiteral("font-weight: bold;"), QStringLiteral("QToolButton"));
}

// The caption as the button shows it: a run of full-width blanks breaks the
// line, and a line wider than the button goes on in the next one.
QString shownCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    static const QRegularExpression blanks(QStringLiteral("\u3000+"));
    QStringList lines;
    for (const QString& part : caption.split(blanks, Qt::SkipEmptyParts)) {
        QString line;
        for (QChar c : part) {
            const QString longer = line + c;
            // The ampersand is not measured because Qt takes it as a shortcut mark. A line gets at
            // least one character, however narrow the button: with characters 16 pixels wide and a
            // width of 40, two fit and the third starts a new line.
            if (!line.isEmpty() && metrics.horizontalAdvance(QString(longer).remove(u'&')) > width) {
                lines << line;
                line = c;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace

PersonnelMenu::PersonnelMenu(const QString& name, const QString& caption, int helpContext, QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(name);
    setWindowTitle(caption);
    setSizeTwips(7770, 4770);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    QToolButton* help = addButton(QStringLiteral("Command11"), QString(), Look::Orange, 6900, 120, 675, 675,
                                  QStyle::SP_DialogHelpButton);
    // Replaces what addButton chose: the orange colour, the text under the picture and the name
    // taken from an empty caption.
    help->setStyleSheet(buttonStyle(Qt::white));
    help->setToolButtonStyle(Qt::ToolButtonIconOnly);
    help->setAccessibleName(QStringLiteral("ヘルプ"));
    help->setToolTip(QStringLiteral("ヘルプ"));
    connect(help, &QToolButton::clicked, this, [helpContext] { ShowFormHelp(help::kMenu, helpContext); });
}

QToolButton* PersonnelMenu::addButton(const QString& objectName, const QString& caption, Look look, double left,
                                      double top, double width, double height, QStyle::StandardPixmap picture)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAccessibleName(ui::accessibleCaption(caption).trimmed());
    button->setStyleSheet(buttonStyle(colourOf(int(look))));
    QFont bold = button->font();
    bold.setBold(true);
    // The style sheet draws the text bold, so it is measured in bold; regular metrics could let a
    // line outgrow the button. Ten pixels of the width stay free.
    button->setText(shownCaption(caption, QFontMetrics(bold), ui::twipsToPixels(width) - 10));
    button->setFocusPolicy(Qt::StrongFocus);
    if (picture != QStyle::SP_CustomBase) {
        button->setIcon(style()->standardIcon(picture));
        button->setIconSize({32, 32});
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    ui::setGeometryTwips(button, left, top, width, height);
    return button;
}

QToolButton* PersonnelMenu::addOpener(const QString& objectName, const QString& caption, Look look, double left,
                                      double top, double width, double height, const QString& form,
                                      std::function<void()> prepare, QStyle::StandardPixmap picture)
{
    QToolButton* button = addButton(objectName, caption, look, left, top, width, height, picture);
    connect(button, &QToolButton::clicked, this, [this, form, prepare] {
        // The preparation runs before the form opens, so that the form finds the flags already
        // set. An empty function is skipped, since calling it would throw.
        if (prepare)
            prepare();
        openForm(form);
    });
    return button;
}

void PersonnelMenu::openForm(const QString& name)
{
    forms::open(name, this);
}

} // namespace personnel
