/*
 * Builds the evaluation menu and handles its buttons. The two road buttons store their road in the
 * shared context and then open the first form of that road, while the two dictionary buttons share
 * one export handler that takes the dictionary as its argument. The list of confirmed dates is a
 * model filled from the company database, once during construction and again on each activation.
 */
#include "evaluation/workflow/frmMenuHyouka.h"

#include "common/Context.h"
#include "common/SheetExport.h"
#include "common/Shell.h"
#include "evaluation/workflow/EvaluationRoadStore.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "platform/base/Clock.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Views.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

using namespace workflow;

namespace {

QLabel* caption(QWidget* parent, const QString& text, double left, double top, double width)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(label, left, top, width, 255);
    return label;
}

} // namespace

frmMenuHyouka::frmMenuHyouka(QWidget* parent) : MenuForm(QStringLiteral("人事評価メニュー"), parent)
{
    MenuButton* inputAdjustmentButton = addButton(QStringLiteral("Command2"), QStringLiteral("評価入力・調整(&C)"),
                                                  menu::kLavender, 360, 360, 2055, 975);
    connect(inputAdjustmentButton, &QPushButton::clicked, this, &frmMenuHyouka::startInputAdjustment);
    MenuButton* resultUseButton = addButton(QStringLiteral("Command4"), QStringLiteral("評価履歴活用(&R)"),
                                            menu::kLavender, 360, 1500, 2055, 975);
    connect(resultUseButton, &QPushButton::clicked, this, &frmMenuHyouka::startResultUse);

    auto* frame = new QGroupBox(QStringLiteral("評価確定済の基準日"), this);
    ui::setGeometryTwips(frame, 360, 2580, 2055, 1860);
    m_dateList = new ui::ListView(frame);
    m_dateList->setObjectName(QStringLiteral("DataList1"));
    m_dateList->setAccessibleName(QStringLiteral("評価確定済の基準日"));
    m_dateList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->addWidget(m_dateList);
    m_dates = new db::RecordsetModel(this);
    // Column 0 is formatted by the model itself, so the list and listedDates() give the same text.
    m_dates->setDisplay(0, db::dates::slash);
    m_dateList->setModel(m_dates);

    caption(this, QStringLiteral("評価要素ディクショナリ"), 2760, 3180, 2055);
    MenuButton* elementDictionaryButton = addButton(QStringLiteral("Command7"), QStringLiteral("Excel　にデータを送る"),
                                                    menu::kAqua, 2760, 3480, 2055, 855);
    // Both export buttons carry the same caption, so the description is what tells them apart for
    // a screen reader.
    elementDictionaryButton->setAccessibleDescription(dictionaryTitle(Dictionary::Element));
    connect(elementDictionaryButton, &QPushButton::clicked, this, [this] { sendDictionary(Dictionary::Element); });
    // Wider than its button but centred on it: 4980 + 2415 / 2 and 5160 + 2055 / 2 both give
    // 6187.5.
    caption(this, QStringLiteral("コンピテンシーディクショナリ"), 4980, 3180, 2415);
    MenuButton* competencyDictionaryButton = addButton(
        QStringLiteral("Command8"), QStringLiteral("Excel　にデータを送る"), menu::kAqua, 5160, 3480, 2055, 855);
    competencyDictionaryButton->setAccessibleDescription(dictionaryTitle(Dictionary::Competency));
    connect(competencyDictionaryButton, &QPushButton::clicked, this,
            [this] { sendDictionary(Dictionary::Competency); });

    addBackButton(QStringLiteral("Command5"), QStringLiteral("メニューへ戻る(&B)"), 5160, 1500, 2055, 975,
                  QDialog::Accepted);
    addHelpButton(QStringLiteral("Command11"), help::kMenu, 5512, 6900, 120);

    // Has to come after m_dates is made, since the refresh writes into that model.
    refreshDates();
}

void frmMenuHyouka::onActivate()
{
    // Dates confirmed since the last reading appear when the user comes back to the menu.
    refreshDates();
}

void frmMenuHyouka::refreshDates()
{
    // The query runs before setRecordset, so if it throws, the model is not touched and the list
    // keeps its earlier rows.
    guarded(this, [&] { m_dates->setRecordset(confirmedReferenceDates(shell::companyConnection())); });
}

QStringList frmMenuHyouka::listedDates() const
{
    QStringList dates;
    for (int row = 0; row < m_dates->rowCount(); ++row)
        dates << m_dates->data(m_dates->index(row, 0)).toString();
    return dates;
}

void frmMenuHyouka::startInputAdjustment()
{
    // The road is set before the form opens, so that whatever runs during the opening already
    // finds it.
    context::current().road = context::Road::InputAdjust;
    forms::open(forms::name::frmHSyubetsusentaku, this);
}

void frmMenuHyouka::startResultUse()
{
    context::current().road = context::Road::ResultUse;
    forms::open(forms::name::frmMenuHKatsuyou, this);
}

void frmMenuHyouka::sendDictionary(Dictionary dictionary)
{
    guarded(this, [&] {
        db::CompanyConnection& conn = shell::companyConnection();
        // The inner lambda holds `dictionary` by reference, so it must run before this handler
        // returns; it cannot be kept for later use.
        sheets::exportSheet(
            this, [&] { return dictionarySheet(conn, dictionary); }, conn.files().folderPath, appclock::today());
    });
}
