#include "evaluation/adjustment/frmErr.h"

#include "common/Context.h"
#include "common/FormNames.h"
#include "common/Forms.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Accessible.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace adjustment;

frmErr::frmErr(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked),
      m_store(shell::companyConnection(), context::current().evaluation.referenceDate)
{
    setWindowTitle(QStringLiteral("評価者エラーチェック"));
    setSizeTwips(7770, 4770);

    auto* frame1 = ui::captioned<QGroupBox>(this, QStringLiteral("【エラーチェック指定】"));
    ui::setGeometryTwips(frame1, 1140, 180, 4695, 675);
    const char* views[] = {"評価者一覧", "被評価者別", "評価要素別"};
    for (int i = 0; i < 3; ++i) {
        m_views[i] = ui::captioned<QRadioButton>(frame1, QString::fromUtf8(views[i]));
        ui::setGeometryTwips(m_views[i], 240 + 1500 * i, 300, 1400, 255);
        connect(m_views[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                switchView(ErrorView(i));
        });
    }

    Label2 = new QLabel(this);
    ui::setGeometryTwips(Label2, 1200, 1320, 3600, 195);
    DataCombo1 = choiceList(this, Label2, 1140, 1560, 2535, 300);
    DataCombo1->setAccessibleName(QStringLiteral("調整区分"));
    DataCombo2 = choiceList(this, Label2, 1140, 1560, 2535, 300);
    DataCombo2->setAccessibleName(QStringLiteral("評価要素別の評価段階"));
    Command5 = ui::button(this, QStringLiteral("チェック"));
    ui::accessKey(Command5, u'K');
    ui::setGeometryTwips(Command5, 3660, 1080, 1215, 795);
    connect(Command5, &QPushButton::clicked, this, &frmErr::openCheckList);

    Label1 = new QLabel(QStringLiteral("評価者を指定してください。"), this);
    ui::setGeometryTwips(Label1, 1200, 2160, 3600, 195);
    DataGrid1 = new QTableView(this);
    ui::setGeometryTwips(DataGrid1, 1140, 2400, 4695, 1875);
    ui::labelFor(Label1, DataGrid1);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->hide();
    m_evaluators = new db::RecordsetModel(this);
    DataGrid1->setModel(m_evaluators);

    for (int i = 0; i < 3; ++i) {
        m_listButtons[i] = ui::button(this, QStringLiteral("一覧表"));
        ui::accessKey(m_listButtons[i], u'L'); // one of the three is shown at a time
        ui::setGeometryTwips(m_listButtons[i], 6300, 2640, 1215, 1035);
        connect(m_listButtons[i], &QPushButton::clicked, this, [this, i] { runList(ErrorView(i)); });
    }
    QPushButton* command2 = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(command2, 6300, 3720, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5007, 6900, 60);
    noDefaultButtons(this);

    guarded(this, [this] {
        m_evaluators->setRecordset(m_store.evaluators());
        DataGrid1->setColumnWidth(0, ui::twipsToPixels(1875));
        DataGrid1->setColumnWidth(1, ui::twipsToPixels(1875));
        if (m_evaluators->rowCount() > 0)
            DataGrid1->selectRow(0);
    });
    m_views[0]->setChecked(true);
}

void frmErr::switchView(ErrorView view)
{
    const bool byElement = view == ErrorView::Elements;
    guarded(this, [&] {
        if (byElement)
            fillChoices(DataCombo2, m_store.elementScales());
        else
            fillChoices(DataCombo1, m_store.categories());
    });
    Label2->setText(byElement ? QStringLiteral("評価要素別の評価段階を指定してください。")
                              : QStringLiteral("調整区分を指定してください。"));
    Label1->setVisible(view != ErrorView::Evaluators);
    DataGrid1->setVisible(view != ErrorView::Evaluators);
    DataCombo1->setVisible(!byElement);
    DataCombo2->setVisible(byElement);
    for (int i = 0; i < 3; ++i)
        m_listButtons[i]->setVisible(int(view) == i);
    Command5->setVisible(!byElement);
}

QString frmErr::evaluatorCode() const
{
    const QModelIndex current = ui::chosenIndex(DataGrid1);
    return current.isValid() ? m_evaluators->value(current.row(), 0).toString() : QString();
}

QString frmErr::evaluatorName() const
{
    const QModelIndex current = ui::chosenIndex(DataGrid1);
    return current.isValid() ? m_evaluators->value(current.row(), 1).toString() : QString();
}

void frmErr::runList(ErrorView view)
{
    ErrorListRun run;
    const bool built = guarded(this, [&] {
        switch (view) {
        case ErrorView::Evaluators: run = m_store.evaluatorList(chosenCode(DataCombo1)); break;
        case ErrorView::Evaluatees:
            run = m_store.evaluateeList(evaluatorCode(), evaluatorName(), chosenCode(DataCombo1));
            break;
        case ErrorView::Elements:
            context::current().evaluation.ratingWordType = chosenCode(DataCombo2);
            run = m_store.elementList(evaluatorCode(), evaluatorName(), chosenCode(DataCombo2));
            break;
        }
    });
    if (!built || showRefusal(run.refusal))
        return;
    reports::runList(this, shell::companyConnection(), run.list);
}

void frmErr::openCheckList()
{
    context::Context& current = context::current();
    current.checkList = context::CheckList::List06;
    current.evaluation.adjustmentCategoryName = chosenText(DataCombo1);
    current.evaluation.adjustmentCategoryCode = chosenCode(DataCombo1);
    if (current.evaluation.adjustmentCategoryCode.isEmpty()) {
        showRefusal(Refusal{QStringLiteral("調整区分を指定してください。"), QStringLiteral("調整区分指定の確認"), ui::Icon::Critical});
        return;
    }
    forms::open(forms::name::frmHCheckhyouSub, this);
}
