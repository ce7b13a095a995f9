/*
 * Writes the chosen evaluation type into the shared context and then starts the reference-date
 * form on it. The constructor loads the offered types with none chosen; next() stores name and
 * code, looks up the key and calls frmHDatatorikomi::openRoad(), whose form copies the type from
 * the context as it is constructed. That order must hold, or the date form would work on the type
 * chosen before.
 */
#include "evaluation/workflow/frmHSyubetsusentaku.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/workflow/EvaluationRoadStore.h"
#include "evaluation/workflow/frmHDatatorikomi.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace workflow;

frmHSyubetsusentaku::frmHSyubetsusentaku(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(QStringLiteral("評価種別選択"));
    setSizeTwips(7770, 4770);

    auto* typeLabel = new QLabel(QStringLiteral("処理する評価種別を指定してください。"), this);
    ui::setGeometryTwips(typeLabel, 480, 480, 4800, 285);
    m_typeList = new ui::ListView(this);
    m_typeList->setObjectName(QStringLiteral("DataList1"));
    m_typeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(m_typeList, 480, 900, 4200, 3120);
    ui::windowLine(typeLabel);
    m_typeList->setAccessibleName(QStringLiteral("評価種別"));
    m_types = new db::RecordsetModel(this);
    m_shownTypes = ui::showColumns(m_typeList, m_types, {});

    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6300, 3120, 1215, 495);
    connect(nextButton, &QPushButton::clicked, this, &frmHSyubetsusentaku::next);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 6300, 3720, 1215, 495);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ui::chooseOnEnter(m_typeList, [this] { next(); });
    helpPictureButton(this, help::kHyo, 5074, 6840, 120);
    noDefaultButtons(this);

    // The column number of 評価種別名 is known only from the loaded recordset, so showColumns() runs
    // again after setRecordset(). The bound Code is what next() reads by row.
    guarded(this, [&] {
        m_types->setRecordset(offeredEvaluationTypes(shell::companyConnection()));
        m_types->setBoundColumn(QStringLiteral("Code"));
        ui::showColumns(m_typeList, m_types, {m_types->recordset().columnIndex(QStringLiteral("評価種別名"))});
    });
    // Nothing is chosen at first, so 次へ needs a deliberate choice.
    choose(-1);
}

void frmHSyubetsusentaku::choose(int row)
{
    m_typeList->setCurrentIndex(row < 0 ? QModelIndex() : m_shownTypes->index(row, 0));
}

void frmHSyubetsusentaku::next()
{
    const QModelIndex chosen = ui::chosenIndex(m_typeList);
    context::EvaluationContext& evaluation = context::current().evaluation;
    // With no row chosen, name and code in the context become empty instead of keeping the earlier
    // type, and the test below stops on the empty code.
    evaluation.typeName = chosen.isValid() ? chosen.data().toString() : QString();
    evaluation.typeCode = chosen.isValid() ? m_types->boundValue(chosen.row()).toString() : QString();
    if (evaluation.typeCode.isEmpty()) {
        ui::message(QStringLiteral("評価種別を指定してください。"), QStringLiteral("評価種別の確認"),
                    ui::Icon::Critical);
        return;
    }
    if (!guarded(this,
                 [&] { evaluation.typeKey = evaluationTypeKey(shell::companyConnection(), evaluation.typeCode); }))
        return;
    // This form stays open while openRoad() runs, as it is the opener handed to the forms there.
    // accept() follows whether or not a date was taken.
    frmHDatatorikomi::openRoad(this);
    accept();
}
