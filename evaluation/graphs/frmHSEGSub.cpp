/*
 * Lets the user pick one evaluation sheet and makes it the current sheet for the forms that
 * follow. The constructor fills the list according to the road held in the shared context and
 * fixes or offers the choice between group and person. next() writes the chosen sheet's name and
 * code into that context, checks that the sheet has evaluation elements, and opens the evaluatee
 * search when the choice is by person. Database work runs inside guarded().
 */
#include "evaluation/graphs/frmHSEGSub.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/graphs/GraphStore.h"
#include "evaluation/graphs/GraphWindow.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

using namespace graphs;

frmHSEGSub::frmHSEGSub(QWidget* parent, Entry entry) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(QStringLiteral("評価シート指定"));
    setSizeTwips(7770, 4770);

    auto* sheetLabel = new QLabel(QStringLiteral("評価シートを指定してください。"), this);
    ui::setGeometryTwips(sheetLabel, 360, 120, 2835, 255);
    m_sheetList = new ui::ListView(this);
    m_sheetList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(m_sheetList, 300, 360, 5715, 3840);
    ui::labelFor(sheetLabel, m_sheetList);
    m_sheets = new db::RecordsetModel(this);
    ui::showColumns(m_sheetList, m_sheets, {1}); // the sheet's name
    ui::chooseOnEnter(m_sheetList, [this] { next(); });

    m_modeFrame = ui::captioned<QGroupBox>(this, QStringLiteral("指定"));
    ui::setGeometryTwips(m_modeFrame, 6360, 2040, 1215, 915);
    m_groupOption = ui::captioned<QRadioButton>(m_modeFrame, QStringLiteral("ｸﾞﾙｰﾌﾟ別"));
    ui::setGeometryTwips(m_groupOption, 120, 300, 1035, 255);
    m_personOption = ui::captioned<QRadioButton>(m_modeFrame, QStringLiteral("個人別"));
    ui::setGeometryTwips(m_personOption, 120, 600, 915, 255);

    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6360, 3120, 1215, 555);
    connect(nextButton, &QPushButton::clicked, this, &frmHSEGSub::next);
    QPushButton* backButton = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(backButton, 6360, 3720, 1215, 555);
    connect(backButton, &QPushButton::clicked, this, &QDialog::reject);
    helpPictureButton(this, help::kHyo, 5056, 6900, 60);
    noDefaultButtons(this);

    const context::Context& ctx = context::current();
    // The list gets rows only on the Design and InputAdjust roads; on another road it stays empty,
    // so next() finds no sheet to take.
    guarded(this, [&] {
        if (ctx.road == context::Road::Design || ctx.road == context::Road::InputAdjust)
            m_sheets->setRecordset(
                offeredSheets(shell::companyConnection(), ctx.road == context::Road::Design, ctx.evaluation.typeKey));
        // The list shows the name in column 1, while next() needs the code of the same row:
        // boundValue() takes it from the column bound here.
        m_sheets->setBoundColumn(QStringLiteral("Code"));
    });
    (entry == Entry::ResultGraphs ? m_personOption : m_groupOption)->setChecked(true);
    // Both options are children of the frame and disappear with it. The person option was checked
    // just before, so byPerson() stays true for the result graphs.
    m_modeFrame->setVisible(entry != Entry::ResultGraphs);
}

void frmHSEGSub::choose(int row)
{
    m_sheetList->setCurrentIndex(row < 0 ? QModelIndex() : m_sheetList->model()->index(row, 0));
}

bool frmHSEGSub::byPerson() const
{
    return m_personOption->isChecked();
}

int frmHSEGSub::sheetCount() const
{
    return m_sheets->rowCount();
}

void frmHSEGSub::next()
{
    const QModelIndex chosen = ui::chosenIndex(m_sheetList);
    context::EvaluationContext& evaluation = context::current().evaluation;
    // Name and code are stored before the checks. With no row chosen both become empty, which
    // clears an earlier choice from the context and leads to the message below.
    evaluation.sheetName = chosen.isValid() ? chosen.data().toString() : QString();
    evaluation.sheetCode = chosen.isValid() ? m_sheets->boundValue(chosen.row()).toString() : QString();
    if (evaluation.sheetCode.isEmpty()) {
        ui::message(QStringLiteral("評価シートを指定してください。"), QStringLiteral("評価シート指定の確認"),
                    ui::Icon::Critical);
        return;
    }
    // A return inside the lambda leaves only the lambda; a further step placed after guarded()
    // would therefore run even for a sheet without elements.
    guarded(this, [&] {
        if (!sheetHasElements(shell::companyConnection(), evaluation.sheetCode)) {
            ui::message(QStringLiteral("先に評価要素を設定してください。"), QStringLiteral("評価要素未設定"),
                        ui::Icon::Critical);
            return;
        }
        ui::message(QStringLiteral("『") + evaluation.sheetName + QStringLiteral("』を指定します。"),
                    QStringLiteral("評価シート指定の確認"));
        // frmHSiborikomi1 reads the sheet code from the context in its constructor, so the sheet
        // has to be stored before this opens it.
        if (byPerson())
            forms::open(forms::name::frmHSiborikomi1, this);
    });
}
