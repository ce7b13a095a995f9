/*
 * Builds the whole version dialog in its constructor: the texts go through one label helper,
 * places are given in twips, and OK closes the dialog as accepted.
 */
#include "app/frmAbout.h"

#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Makes a wrapping label aligned to its top left corner; the parent owns it, so the callers here
// can drop the returned pointer.
QLabel* text(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setGeometryTwips(label, left, top, width, height);
    ui::windowLine(label);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : ui::Form(parent, ui::Placement::Positioned)
{
    setWindowTitle(QStringLiteral("ふくろう帳：ﾊﾞｰｼﾞｮﾝ情報"));
    setSizeTwips(5730, 3555);

    auto* programIcon = new QLabel(this);
    programIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    programIcon->setAccessibleName(QStringLiteral("ふくろう帳"));
    ui::setGeometryTwips(programIcon, 240, 240, 480, 480);

    // The texts take two and three lines in the Japanese face; the first one
    // reaches almost to the window's edge so that its line ends with a word.
    text(this, QStringLiteral("ふくろう帳考課アトリエのVersion2.5.2に基づいています"), 1320, 240, 4380, 540);
    // FUKUROU_VERSION has to expand to a string literal, because QStringLiteral builds its string
    // at compile time.
    text(this, QStringLiteral("ふくろう帳 (Linux版) Version %1").arg(QStringLiteral(FUKUROU_VERSION)), 1320, 840, 4200,
         285);
    text(this,
         QStringLiteral("本製品は、豊富な設計パターンにより、様々な企業の評価制度を設計・運用することができます。"),
         1320, 1320, 4200, 900);
    etchedRule(this, 0, 5730, 2445);
    text(this, QStringLiteral("本製品の全部または一部を、許可なく複製・頒布することを禁じます。"), 255, 2625, 3870,
         825);

    QPushButton* okButton = ui::button(this, QStringLiteral("OK"));
    // As the default button, OK also answers to Enter.
    okButton->setDefault(true);
    ui::setGeometryTwips(okButton, 4320, 3000, 1310, 345);
    // accept ends the modal loop; frmMain::showAbout makes no use of the result.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}
