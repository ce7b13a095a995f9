/*
 * Builds the backup dialog and hands the chosen company and folder to company::Backup. m_target is
 * the folder that counts; m_targetBox only displays it, so a change of m_target has to be followed
 * by showTarget. A folder picked through browse passes the check in chooseTarget before it is
 * kept. The dialog closes with accept only when the backup reports success.
 */
#include "company/frmBackup.h"

#include "common/Shell.h"
#include "company/Backup.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* blueNote(QWidget* parent, const QString& text, double left, double top, double width, double height)
{
    QLabel* note = blueHint(parent, text, left, top, width, height);
    // The notes are longer than one line, and a QLabel centres its text vertically by default, so
    // both wrapping and top alignment are set.
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::windowLine(note);
    return note;
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : ui::Form(parent, ui::Placement::Positioned)
{
    setWindowTitle(QStringLiteral("バックアップ"));
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the form is 246 by 290 pixels.
    setSizeTwips(3690, 4350);

    auto* sourceFrame = ui::captioned<QGroupBox>(this, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ元を選択してください"));
    ui::setGeometryTwips(sourceFrame, 240, 120, 3255, 795);
    m_companyList = new QComboBox(sourceFrame);
    m_companyList->setAccessibleName(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ元"));
    guarded(this, [this] { m_companyList->addItems(shell::companyFolders()); });
    // A QComboBox selects its first item when it is filled. Clearing that makes the user pick a
    // company; until then currentText() is empty, and ok passes it on like that.
    m_companyList->setCurrentIndex(-1);
    // Positions inside a frame count from the frame, not the form: 240 here lies 480 twips from
    // the form's left edge.
    ui::setGeometryTwips(m_companyList, 240, 300, 2775, 300);

    auto* targetFrame = ui::captioned<QGroupBox>(this, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先を選択してください"));
    ui::setGeometryTwips(targetFrame, 240, 1080, 3255, 2295);
    m_targetBox = new QLineEdit(targetFrame);
    // Typing is shut out so that a new path can come only from browse, and so through the check in
    // chooseTarget.
    m_targetBox->setReadOnly(true);
    m_targetBox->setAccessibleName(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先"));
    ui::setGeometryTwips(m_targetBox, 240, 300, 2055, 300);
    QPushButton* browseButton = ui::button(targetFrame, QStringLiteral("参照..."));
    ui::setGeometryTwips(browseButton, 2340, 285, 675, 330);
    connect(browseButton, &QPushButton::clicked, this, &frmBackup::browse);

    // The note names the folder the copy really goes to. It describes the
    // box for a screen reader, which otherwise took the box's tooltip (the
    // path again) for its description and read the path three times.
    ui::describeBy(
        blueNote(targetFrame, QStringLiteral("[BackupDB]または選択したフォルダに保存されます。"), 300, 660, 2715, 615),
        m_targetBox);
    blueNote(targetFrame, QStringLiteral("データファイルが大きいため、ＦＤドライブを選択するとエラーが発生します。"),
             300, 1320, 2715, 915);

    QPushButton* okButton = ui::button(this, QStringLiteral("OK"));
    ui::setGeometryTwips(okButton, 2160, 3480, 1365, 375);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &frmBackup::ok);

    QPushButton* cancelButton = ui::button(this, QStringLiteral("ｷｬﾝｾﾙ"));
    ui::setGeometryTwips(cancelButton, 2160, 3900, 1365, 375);
    // Push buttons in a dialog are auto-default and would take Enter while they have the focus;
    // with this off, Enter stays with OK.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    QPushButton* helpButton = ui::button(this, QStringLiteral("ヘルプ(&H)"));
    ui::setGeometryTwips(helpButton, 240, 3480, 1095, 375);
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this, [] { showFormHelp(help::kJin, 5); });
    pressedByHelpKey(helpButton);

    // Set directly rather than through chooseTarget, so no refusal message can appear while the
    // form is still being built.
    m_target = company::Backup::defaultTarget();
    showTarget();
}

void frmBackup::showTarget()
{
    // Only the display gets native separators, such as C:\Data for C:/Data on Windows; m_target
    // keeps the form it was given.
    m_targetBox->setText(QDir::toNativeSeparators(m_target));
    m_targetBox->setToolTip(m_targetBox->text());
}

void frmBackup::chooseTarget(const QString& folder)
{
    // A refused folder leaves the earlier target in force, in the field and on screen.
    if (showRefusal(company::Backup::targetRefusal(folder)))
        return;
    m_target = folder;
    showTarget();
}

void frmBackup::browse()
{
    const ui::KeyboardReturn keyboardBack(this);
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先を選択してください"), m_target);
    // The folder dialog returns an empty string when it is cancelled, which keeps the current
    // target.
    if (!folder.isEmpty())
        chooseTarget(folder);
}

void frmBackup::ok()
{
    // When run returns false the dialog stays open with its choices intact, so the user can change
    // them and press OK again.
    if (company::Backup::run(m_companyList->currentText(), m_target))
        accept();
}
