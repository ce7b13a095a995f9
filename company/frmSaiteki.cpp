/*
 * Lets the user pick a company folder and compacts that company's database files. The constructor
 * lays out the list and buttons but leaves the message label blank; onActivate() gives it its
 * text. compact() hands the chosen folder's name to the Compactor and closes the dialog only when
 * that reports success, so after any other result the user can choose again.
 */
#include "company/frmSaiteki.h"

#include "common/Shell.h"
#include "company/Compactor.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmSaiteki::frmSaiteki(QWidget* parent) : ui::Form(parent, ui::Placement::Positioned)
{
    setWindowTitle(QStringLiteral("データベース最適化"));
    setSizeTwips(3690, 4290);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("メッセージ"));
    QFont bold = ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    bold.setBold(true);
    m_message->setFont(bold);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setGeometryTwips(m_message, 300, 240, 3075, 630);
    // What the dialog does, read with it as it opens.
    ui::windowLine(m_message);

    m_companyList = new ui::ListWidget(this);
    m_companyList->setAccessibleName(QStringLiteral("会社名"));
    guarded(this, [this] { m_companyList->addItems(shell::companyFolders()); });
    ui::setGeometryTwips(m_companyList, 240, 1080, 3255, 2040);

    QPushButton* compactButton = ui::button(this, QStringLiteral("最適化"));
    compactButton->setObjectName(QStringLiteral("最適化"));
    ui::setGeometryTwips(compactButton, 2160, 3360, 1335, 375);
    connect(compactButton, &QPushButton::clicked, this, &frmSaiteki::compact);

    QPushButton* helpButton = ui::button(this, QStringLiteral("ヘルプ(&H)"));
    ui::setGeometryTwips(helpButton, 300, 3360, 1095, 375);
    connect(helpButton, &QPushButton::clicked, this, [] { showFormHelp(help::kJin, 6); });
    pressedByHelpKey(helpButton);

    QPushButton* cancelButton = ui::button(this, QStringLiteral("ｷｬﾝｾﾙ"));
    ui::setGeometryTwips(cancelButton, 2160, 3780, 1335, 375);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    noDefaultButtons(this);
}

void frmSaiteki::onActivate()
{
    // The text is a constant, so setting it again on a later activation changes nothing.
    m_message->setText(QStringLiteral("データベースを最適化します。"));
}

void frmSaiteki::compact()
{
    // With nothing chosen the index is invalid, its data is an invalid QVariant and the name comes
    // out empty. It is passed on like any other, and the Compactor's result alone decides whether
    // the dialog closes.
    const QString folder = ui::chosenIndex(m_companyList).data().toString();
    if (company::Compactor::compactCompanyFiles(folder))
        accept();
}
