/*
 * Shows the main menu and keeps the shell's shared state in step with it. The constructor lays out
 * the buttons, turns off the main window's menu button and writes the company's name into the
 * status bar. The list buttons lead to printList, which reads that name back from the panel for
 * the document it previews. Closing goes through done, which turns the menu button on again, so
 * the two places have to stay paired.
 */
#include "app/frmMenu000.h"

#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Guarded.h"
#include "formkit/ReportPreview.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>

QString companyNameForStatus(db::CompanyConnection& conn, const QString& folderName)
{
    const db::Recordset rs = conn.query(QStringLiteral("select 会社名 from 会社テーブル"));
    // An empty table gives an empty string here, so a missing record and a blank name share one
    // fallback: with folderName "A01" and no row, the result is "A01".
    const QString name = rs.recordCount() > 0 ? rs.value(0, 0).toString() : QString();
    return name.isEmpty() ? folderName : name;
}

namespace {

QLabel* menuWord(QWidget* parent, const QColor& colour, double left, double top)
{
    auto* word = new QLabel(QStringLiteral("MENU"), parent);
    QFont font = ui::japaneseFont(QStringLiteral("ＭＳ Ｐ明朝"), 36);
    font.setBold(true);
    font.setItalic(true);
    word->setFont(font);
    word->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    // No layout sizes this label, so it is fitted to its text here, after the font is set;
    // measured earlier, the large word would be cut off.
    word->adjustSize();
    word->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    word->setAccessibleName(QStringLiteral("MENU"));
    return word;
}

} // namespace

frmMenu000::frmMenu000(QWidget* parent) : MenuForm(QStringLiteral("メニュー"), parent)
{
    // The word MENU twice, the grey one as a shadow.
    menuWord(this, QColor(224, 224, 224), 2700, 2100);
    // Later children are stacked above earlier ones, so the black word must come second; the grey
    // one shows 420 twips below it (2100 against 1680).
    menuWord(this, Qt::black, 2700, 1680);

    addOpener(QStringLiteral("Command1"), QStringLiteral("会社情報(&P)"), menu::kPeach, 360, 360, 2055, 975,
              forms::name::frmKaisha);
    addOpener(QStringLiteral("Command2"), QStringLiteral("各種マスタ(&M)"), menu::kPeach, 360, 1740, 2055, 975,
              forms::name::frmMenuMasuta);
    addOpener(QStringLiteral("Command3"), QStringLiteral("人事情報(&J)"), menu::kPeach, 360, 3120, 2055, 975,
              forms::name::frmMenuJinji);
    addOpener(QStringLiteral("Command4"), QStringLiteral("人事評価(&H)"), menu::kLavender, 2820, 360, 2055, 975,
              forms::name::frmMenuHyouka);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 1000, 5280, 360, 2055, 975);

    auto* listsCaption = new QLabel(QStringLiteral("取込日付一覧表示"), this);
    listsCaption->setFont(ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 8.25));
    listsCaption->setStyleSheet(QStringLiteral("color: #808080;"));
    listsCaption->setWordWrap(true);
    listsCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines of four characters beside the list buttons.
    ui::setGeometryTwips(listsCaption, 5280, 1800, 660, 540);

    // The two list buttons take a smaller face so that "入力・調整・結合" fits.
    QFont small = font();
    small.setPointSizeF(8);
    MenuButton* designListButton =
        addButton(QStringLiteral("Command5"), QStringLiteral("設計"), menu::kLavender, 5940, 1740, 1395, 435);
    designListButton->setFont(small);
    connect(designListButton, &QPushButton::clicked, this, [this] { printList(reports::ReferenceDateList::Design); });
    MenuButton* inputListButton = addButton(QStringLiteral("Command6"), QStringLiteral("入力・調整・結合"),
                                            menu::kLavender, 5940, 2220, 1395, 435);
    inputListButton->setFont(small);
    connect(inputListButton, &QPushButton::clicked, this,
            [this] { printList(reports::ReferenceDateList::InputAdjustCombine); });
    // Each button's caption names only its half of the lists.
    ui::describeBy(listsCaption, designListButton);
    ui::describeBy(listsCaption, inputListButton);

    MenuButton* exitButton =
        addButton(QStringLiteral("Command9"), QStringLiteral("終了(&E)"), menu::kRed, 5280, 3120, 2055, 975);
    // Leaves the menu only, with the company still open: reject ends in done, which frees the main
    // window's menu button.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    shell::setMenuButtonEnabled(false);
    guarded(this, [&] {
        // The folder panel supplies the fallback name, so it has to be filled before this form is
        // constructed.
        shell::setPanelText(
            shell::Panel::CompanyNamePanel,
            companyNameForStatus(shell::companyConnection(), shell::panelText(shell::Panel::CompanyFolderPanel)));
    });
}

void frmMenu000::printList(reports::ReferenceDateList list)
{
    // The document is made inside the callback, so the connection and the company name are read
    // when the preview asks for them.
    previewReport(this, [&] {
        return reports::referenceDateListDocument(shell::companyConnection(), list,
                                                  shell::panelText(shell::Panel::CompanyNamePanel));
    });
}

void frmMenu000::done(int result)
{
    // Comes before the base class closes the dialog: once the main window is active again,
    // frmMain::focusNamedControl gives the keyboard to this button only if it is enabled.
    shell::setMenuButtonEnabled(true);
    MenuForm::done(result);
}
