#include "evaluation/graphs/frmHSEGSub.h"

#include "common/Guarded.h"
#include "common/Context.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "evaluation/graphs/GraphStore.h"
#include "evaluation/graphs/GraphWindow.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"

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

    auto* label1 = new QLabel(QStringLiteral("評価シートを指定してください。"), this);
    ui::setGeometryTwips(label1, 360, 120, 2835, 255);
    DataList1 = new QListView(this);
    DataList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(DataList1, 300, 360, 5715, 3840);
    ui::labelFor(label1, DataList1);
    m_sheets = new db::RecordsetModel(this);
    ui::showColumns(DataList1, m_sheets, {1}); // the sheet's name

    Frame1 = ui::captioned<QGroupBox>(this, QStringLiteral("指定"));
    ui::setGeometryTwips(Frame1, 6360, 2040, 1215, 915);
    Option1 = ui::captioned<QRadioButton>(Frame1, QStringLiteral("ｸﾞﾙｰﾌﾟ別"));
    ui::setGeometryTwips(Option1, 120, 300, 1035, 255);
    Option2 = ui::captioned<QRadioButton>(Frame1, QStringLiteral("個人別"));
    ui::setGeometryTwips(Option2, 120, 600, 915, 255);

    QPushButton* command1 = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(command1, 6360, 3120, 1215, 555);
    connect(command1, &QPushButton::clicked, this, &frmHSEGSub::next);
    QPushButton* command2 = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(command2, 6360, 3720, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
    helpPictureButton(this, help::kHyo, 5056, 6900, 60);
    noDefaultButtons(this);

    const context::Context& ctx = context::current();
    guarded(this, [&] {
        if (ctx.road == context::Road::Design || ctx.road == context::Road::InputAdjust)
            m_sheets->setRecordset(offeredSheets(shell::companyConnection(), ctx.road == context::Road::Design,
                                                 ctx.evaluation.typeKey));
        m_sheets->setBoundColumn(QStringLiteral("Code"));
    });
    (entry == Entry::ResultGraphs ? Option2 : Option1)->setChecked(true);
    Frame1->setVisible(entry != Entry::ResultGraphs);
}

void frmHSEGSub::choose(int row)
{
    DataList1->setCurrentIndex(row < 0 ? QModelIndex() : DataList1->model()->index(row, 0));
}

bool frmHSEGSub::byPerson() const
{
    return Option2->isChecked();
}

int frmHSEGSub::sheetCount() const
{
    return m_sheets->rowCount();
}

void frmHSEGSub::next()
{
    const QModelIndex chosen = ui::chosenIndex(DataList1);
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.sheetName = chosen.isValid() ? chosen.data().toString() : QString();
    evaluation.sheetCode = chosen.isValid() ? m_sheets->boundValue(chosen.row()).toString() : QString();
    if (evaluation.sheetCode.isEmpty()) {
        ui::message(QStringLiteral("評価シートを指定してください。"), QStringLiteral("評価シート指定の確認"),
                    ui::Icon::Critical);
        return;
    }
    guarded(this, [&] {
        if (!sheetHasElements(shell::companyConnection(), evaluation.sheetCode)) {
            ui::message(QStringLiteral("先に評価要素を設定してください。"), QStringLiteral("評価要素未設定"),
                        ui::Icon::Critical);
            return;
        }
        ui::message(QStringLiteral("『") + evaluation.sheetName + QStringLiteral("』を指定します。"),
                    QStringLiteral("評価シート指定の確認"));
        if (byPerson())
            forms::open(forms::name::frmHSiborikomi1, this);
    });
}
