/*
 * Builds the dialog that lists the company folders and opens the one the user picks. The button
 * and Enter on the list both run specify(), which takes the selection, asks for a yes and opens
 * the folder behind a progress window. The outcome then decides what becomes of the dialog:
 * success accepts it, a failed link update ends the program, and another failure leaves it open
 * for a new choice.
 */
#include "company/frmDBSentaku.h"

#include "common/Shell.h"
#include "company/IndexProgressWindow.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("会社指定の確認");

// The decoration at the form's left: a framed picture.
QLabel* picture(QWidget* parent)
{
    // The picture is drawn with a gradient and text, so no image file is needed; the parent
    // deletes the label.
    auto* image = new QLabel(parent);
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(
        QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4e8, stop:1 #ffc080);"
                       " color: #805020; font-size: 16pt; font-weight: bold; }"));
    image->setText(QStringLiteral("ふくろう帳"));
    image->setAccessibleName(QStringLiteral("ふくろう帳"));
    return image;
}

} // namespace

frmDBSentaku::frmDBSentaku(QWidget* parent) : ui::Form(parent, ui::Placement::Positioned)
{
    setWindowTitle(QStringLiteral("会社指定"));
    // A twip is 1/1440 inch: at 96 dpi 15 twips make a pixel, so this is 512 by 293 pixels.
    setSizeTwips(7680, 4395);

    ui::setGeometryTwips(picture(this), 120, 120, 2295, 3195);

    auto* heading = new QLabel(QStringLiteral("処理する会社を指定します。"), this);
    ui::setGeometryTwips(heading, 3360, 900, 4020, 255);
    auto* instruction = new QLabel(this);
    ui::setGeometryTwips(instruction, 3360, 1140, 4095, 255);
    ui::showInstruction(instruction, QStringLiteral("会社名を選択し、［指定］を押してください。"));

    m_companyList = new ui::ListWidget(this);
    m_companyList->setAccessibleName(QStringLiteral("会社名"));
    m_companyList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The result of guarded() is not looked at: the constructor goes on when the folders could not
    // be listed, and specify() then finds nothing chosen.
    guarded(this, [this] { m_companyList->addItems(shell::companyFolders()); });
    ui::setGeometryTwips(m_companyList, 3360, 1620, 3375, 1680);
    ui::describeBy(heading, m_companyList);
    ui::chooseOnEnter(m_companyList, [this] { specify(); });

    etchedRule(this, 120, 7560, 3480);

    QPushButton* specifyButton = ui::button(this, QStringLiteral("指定(&S)"));
    ui::setGeometryTwips(specifyButton, 4800, 3840, 1335, 375);
    connect(specifyButton, &QPushButton::clicked, this, &frmDBSentaku::specify);

    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 6240, 3840, 1335, 375);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    helpPictureButton(this, help::kJin, 3, 6900, 60);
    noDefaultButtons(this);
}

void frmDBSentaku::specify()
{
    const QModelIndex chosen = ui::chosenIndex(m_companyList);
    if (!chosen.isValid()) {
        ui::message(QStringLiteral("処理する会社を指定してください。"), kTitle);
        return;
    }
    const QString folder = chosen.data().toString();
    // Any answer but Yes goes back to the list with nothing opened.
    if (ui::message(QStringLiteral("『%1』を指定します。").arg(folder), kTitle, ui::Icon::None, ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;

    const company::OpenOutcome outcome = company::openWithProgressWindow(this, folder);
    switch (outcome.kind) {
    case company::OpenOutcome::Opened:
        accept();
        break;
    case company::OpenOutcome::LinkFailed:
        // The message comes before endProgram(), so that the user can read the cause first.
        ui::message(outcome.message + QStringLiteral("\nリンク更新できませんでした。"),
                    QStringLiteral("リンク更新エラー"), ui::Icon::Critical);
        shell::endProgram();
        break;
    case company::OpenOutcome::Failed:
        ui::message(outcome.message);
        break;
    }
}
