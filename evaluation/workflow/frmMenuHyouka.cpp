#include "evaluation/workflow/frmMenuHyouka.h"

#include "common/Context.h"
#include "common/Forms.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "evaluation/workflow/EvaluationRoadStore.h"
#include "common/Widgets.h"
#include "evaluation/workflow/MenuButtons.h"
#include "platform/base/Clock.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/workbook/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace evaluation;

namespace {

// A new workbook file for one export, in the user's temporary folder.
QString newWorkbookPath(Dictionary dictionary)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString stamp = appclock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return QDir(folder).filePath(dictionaryTitle(dictionary) + u'_' + stamp + QStringLiteral(".xlsx"));
}

QLabel* caption(QWidget* parent, const QString& text, double left, double top, double width)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(label, left, top, width, 255);
    return label;
}

} // namespace

frmMenuHyouka::frmMenuHyouka(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setObjectName(QStringLiteral("frmMenuHyouka"));
    setWindowTitle(QStringLiteral("人事評価メニュー"));
    setSizeTwips(7770, 4770);
    fillBackground(this, Qt::white);

    QPushButton* command2 = faceButton(this, QStringLiteral("評価入力・調整(&C)"), kLavenderFace, 360, 360, 2055, 975);
    connect(command2, &QPushButton::clicked, this, &frmMenuHyouka::startInputAdjustment);
    QPushButton* command4 = faceButton(this, QStringLiteral("評価履歴活用(&R)"), kLavenderFace, 360, 1500, 2055, 975);
    connect(command4, &QPushButton::clicked, this, &frmMenuHyouka::startResultUse);

    auto* frame = new QGroupBox(QStringLiteral("評価確定済の基準日"), this);
    ui::setGeometryTwips(frame, 360, 2580, 2055, 1860);
    DataList1 = new QListView(frame);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList1->setAccessibleName(QStringLiteral("評価確定済の基準日"));
    DataList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->addWidget(DataList1);
    m_dates = new db::RecordsetModel(this);
    m_dates->setDisplay(0, db::dates::slash);
    DataList1->setModel(m_dates);

    caption(this, QStringLiteral("評価要素ディクショナリ"), 2760, 3180, 2055);
    QPushButton* command7 =
        faceButton(this, QStringLiteral("Excel　にデータを送る"), kAquaFace, 2760, 3480, 2055, 855);
    command7->setAccessibleDescription(dictionaryTitle(Dictionary::Element));
    connect(command7, &QPushButton::clicked, this, [this] { sendDictionary(Dictionary::Element); });
    caption(this, QStringLiteral("コンピテンシーディクショナリ"), 4980, 3180, 2415);
    QPushButton* command8 =
        faceButton(this, QStringLiteral("Excel　にデータを送る"), kAquaFace, 5160, 3480, 2055, 855);
    command8->setAccessibleDescription(dictionaryTitle(Dictionary::Competency));
    connect(command8, &QPushButton::clicked, this, [this] { sendDictionary(Dictionary::Competency); });

    QPushButton* command5 = backButton(this, QStringLiteral("メニューへ戻る(&B)"), 5160, 1500, 2055, 975);
    connect(command5, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton* command11 = menuHelpButton(this, 6900, 120);
    connect(command11, &QPushButton::clicked, this, [] { ShowFormHelp(help::kMenu, 5512); });

    refreshDates();
}

void frmMenuHyouka::onActivate()
{
    refreshDates();
}

void frmMenuHyouka::refreshDates()
{
    try {
        m_dates->setRecordset(confirmedReferenceDates(shell::companyConnection()));
    } catch (const db::DbError& error) {
        ui::message(error.description());
    }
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
    context::current().road = context::Road::InputAdjust;
    forms::showModal(QStringLiteral("frmHSyubetsusentaku"), this);
}

void frmMenuHyouka::startResultUse()
{
    context::current().road = context::Road::ResultUse;
    forms::showModal(QStringLiteral("frmMenuHKatsuyou"), this);
}

void frmMenuHyouka::sendDictionary(Dictionary dictionary)
{
    const QString path = newWorkbookPath(dictionary);
    QString error;
    bool written = false;
    try {
        ui::BusyCursor busy;
        written = exportDictionary(shell::companyConnection(), dictionary, path, &error);
    } catch (const db::DbError& failure) {
        ui::message(failure.description());
        return;
    }
    if (!written) {
        ui::message(QStringLiteral("ワークシートを書き込めませんでした。\n") + error, QString(), ui::Icon::Critical);
        return;
    }
    if (!workbook::openWithDesktop(path))
        ui::message(QStringLiteral("ワークシートを開くアプリケーションが見つかりません。\n保存先: ") + path,
                    QString(), ui::Icon::Exclamation);
}
