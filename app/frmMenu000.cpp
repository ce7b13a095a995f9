#include "app/frmMenu000.h"

#include "common/Forms.h"
#include "common/Help.h"
#include "common/Reports.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

QString companyNameForStatus(db::CompanyConnection& conn, const QString& folderName)
{
    const db::Recordset rs = conn.query(QStringLiteral("select 会社名 from 会社テーブル"));
    const QString name = rs.recordCount() > 0 ? rs.value(0, 0).toString() : QString();
    return name.isEmpty() ? folderName : name;
}

namespace {

const QColor kPeach(255, 224, 192);
const QColor kLavender(192, 192, 255);

// A picture button in its colour; the small list buttons take a smaller face so
// that "入力・調整・結合" fits.
QPushButton* menuButton(QWidget* parent, const QString& caption, const QColor& colour, double left, double top,
                        double width, double height)
{
    const bool small = height < 600;
    return colouredButton(parent, caption, colour, left, top, width, height,
                          QStringLiteral("padding: 0px; ") +
                              (small ? QStringLiteral("font-size: 8pt;") : QStringLiteral("font-weight: bold;")));
}

QLabel* menuWord(QWidget* parent, const QColor& colour, double left, double top)
{
    auto* word = new QLabel(QStringLiteral("MENU"), parent);
    QFont font = ui::japaneseFont(QStringLiteral("ＭＳ Ｐ明朝"), 36);
    font.setBold(true);
    font.setItalic(true);
    word->setFont(font);
    word->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    word->adjustSize();
    word->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    word->setAccessibleName(QStringLiteral("MENU"));
    return word;
}

} // namespace

frmMenu000::frmMenu000(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenu000"));
    setWindowTitle(QStringLiteral("メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    // The word MENU twice, the grey one as a shadow.
    menuWord(this, QColor(224, 224, 224), 2700, 2100);
    menuWord(this, Qt::black, 2700, 1680);

    const struct {
        const char* caption;
        const char* form;
        QColor colour;
        double left, top;
    } roads[] = {
        {"会社情報(&P)", "frmKaisha", kPeach, 360, 360},
        {"各種マスタ(&M)", "frmMenuMasuta", kPeach, 360, 1740},
        {"人事情報(&J)", "frmMenuJinji", kPeach, 360, 3120},
        {"人事評価(&H)", "frmMenuHyouka", kLavender, 2820, 360},
    };
    for (const auto& road : roads) {
        const QString form = QString::fromUtf8(road.form);
        QPushButton* button = menuButton(this, QString::fromUtf8(road.caption), road.colour, road.left, road.top,
                                         2055, 975);
        connect(button, &QPushButton::clicked, this, [this, form] { forms::open(form, this); });
    }

    QPushButton* command11 = menuButton(this, QString(), Qt::white, 5280, 360, 2055, 975);
    command11->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    command11->setIconSize({40, 40});
    command11->setAccessibleName(QStringLiteral("ヘルプ"));
    command11->setToolTip(QStringLiteral("ヘルプ"));
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 1000); });

    auto* label3 = new QLabel(QStringLiteral("取込日付一覧表示"), this);
    label3->setFont(ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 8.25));
    label3->setStyleSheet(QStringLiteral("color: #808080;"));
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines of four characters beside the list buttons.
    ui::setGeometryTwips(label3, 5280, 1800, 660, 540);

    QPushButton* command5 = menuButton(this, QStringLiteral("設計"), kLavender, 5940, 1740, 1395, 435);
    connect(command5, &QPushButton::clicked, this, [this] { printList(reports::ReferenceDateList::Design); });
    QPushButton* command6 = menuButton(this, QStringLiteral("入力・調整・結合"), kLavender, 5940, 2220, 1395, 435);
    connect(command6, &QPushButton::clicked, this,
            [this] { printList(reports::ReferenceDateList::InputAdjustCombine); });

    QPushButton* command9 = menuButton(this, QStringLiteral("終了(&E)"), QColor(255, 0, 0), 5280, 3120, 2055, 975);
    connect(command9, &QPushButton::clicked, this, &QDialog::reject);

    shell::setMenuButtonEnabled(false);
    try {
        shell::setPanelText(shell::Panel::CompanyNamePanel,
                            companyNameForStatus(shell::companyConnection(),
                                                 shell::panelText(shell::Panel::CompanyFolderPanel)));
    } catch (const db::DbError& error) {
        ui::message(error.description());
    }
}

void frmMenu000::printList(reports::ReferenceDateList list)
{
    previewReport(this, [&] {
        return reports::referenceDateListDocument(shell::companyConnection(), list,
                                                  shell::panelText(shell::Panel::CompanyNamePanel));
    });
}

void frmMenu000::done(int result)
{
    shell::setMenuButtonEnabled(true);
    ui::Form::done(result);
}
