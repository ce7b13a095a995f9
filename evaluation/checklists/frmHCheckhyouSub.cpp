#include "evaluation/checklists/frmHCheckhyouSub.h"

#include "common/Context.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/LeaveCheck.h"
#include "common/MenuForm.h"
#include "common/Shell.h"
#include "common/ShowRefusal.h"
#include "common/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Style.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

using namespace checklists;

namespace {

QComboBox* choiceBox(QWidget* parent, QLabel* label, const QString& name, double top)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    ui::setGeometryTwips(combo, 3180, top, 2895, 300);
    ui::labelFor(label, combo);
    return combo;
}

QLabel* rightLabel(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

} // namespace

frmHCheckhyouSub::frmHCheckhyouSub(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked)
{
    const context::Context& ctx = context::current();
    m_list = ctx.checkList;
    m_designMode = ctx.road == context::Road::Design;
    m_multiRaters = ctx.road == context::Road::InputAdjust;
    m_referenceDate = ctx.evaluation.referenceDate;
    m_typeKey = ctx.evaluation.typeKey;
    m_typeName = ctx.evaluation.typeName;
    m_adjustmentCategoryCode = ctx.evaluation.adjustmentCategoryCode;
    m_adjustmentCategoryName = ctx.evaluation.adjustmentCategoryName;
    m_store = std::make_unique<CheckListFormStore>(shell::companyConnection(), m_list);

    setObjectName(QStringLiteral("frmHCheckhyouSub"));
    setWindowTitle(QStringLiteral("チェック一覧"));
    setSizeTwips(7770, 4770);
    buildControls();
    buildChoices();
    loadChoices();
}

frmHCheckhyouSub::~frmHCheckhyouSub() = default;

void frmHCheckhyouSub::buildControls()
{
    QPushButton* command3 = helpPictureButton(this);
    ui::setGeometryTwips(command3, 6900, 60, 675, 675);
    connect(command3, &QPushButton::clicked, this, [] { showFormHelp(help::kHyo, 5017); });

    Label3 = rightLabel(this, QStringLiteral("社員区分を指定してください"), 60, 420, 3015, 195);
    DataCombo1 = choiceBox(this, Label3, QStringLiteral("DataCombo1"), 360);
    Label2 = rightLabel(this, QStringLiteral("評価シートを指定してください"), 120, 780, 2955, 195);
    DataCombo2 = choiceBox(this, Label2, QStringLiteral("DataCombo2"), 720);

    Command2 = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(Command2, 6300, 3660, 1215, 555);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The list buttons carry a picture over their wrapped caption.
    const QColor face = palette().color(QPalette::Button);
    auto* command1 = new MenuButton(QStringLiteral(" チェック一覧 【全員】(&A)"), face, this);
    command1->setPicture(QStyle::SP_FileDialogDetailedView);
    Command1 = command1;
    ui::setGeometryTwips(Command1, 6300, 1440, 1215, 1035);
    connect(Command1, &QPushButton::clicked, this, &frmHCheckhyouSub::runAllRows);

    Label1 = new QLabel(QStringLiteral("評価種別を指定してください"), this);
    ui::setGeometryTwips(Label1, 900, 1140, 2835, 255);
    DataList1 = new QListView(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(DataList1, 780, 1440, 5295, 2760);
    ui::labelFor(Label1, DataList1);

    auto* command4 = new MenuButton(QStringLiteral(" チェック一覧 【未登録】(&M)"), face, this);
    command4->setPicture(QStyle::SP_FileDialogContentsView);
    Command4 = command4;
    ui::setGeometryTwips(Command4, 6300, 2520, 1215, 1035);
    connect(Command4, &QPushButton::clicked, this, &frmHCheckhyouSub::runFlagged);

    Frame1 = ui::captioned<QGroupBox>(this, QStringLiteral("表示は"));
    ui::setTextColour(Frame1, QColor(192, 0, 192));
    ui::setGeometryTwips(Frame1, 3180, 1320, 2895, 555);
    Option1 = ui::captioned<QRadioButton>(Frame1, QStringLiteral("評語"));
    ui::setGeometryTwips(Option1, 300, 240, 795, 195);
    Option2 = ui::captioned<QRadioButton>(Frame1, QStringLiteral("評点"));
    ui::setGeometryTwips(Option2, 1500, 240, 735, 180);
    Option1->setChecked(true);

    for (QPushButton* button : {Command1, Command4, Command2})
        button->setAutoDefault(false);
    noDefaultButtons(this);
    m_leaveCheck = new LeaveCheck(this);
    m_leaveCheck->exempt(Command2);
    m_leaveCheck->exempt(command3);
    m_leaveCheck->guard(DataCombo1, [this] {
        if (!DataCombo1->currentText().isEmpty())
            return false;
        const Refusal refusal = m_store->firstChoiceMissing();
        ui::message(refusal.text, refusal.title, refusal.icon);
        return true;
    });
    command3->setFocus();
}

void frmHCheckhyouSub::buildChoices()
{
    if (m_store->scaleList()) {
        Label3->setText(QStringLiteral("要素別評価段階を指定してください"));
        Label2->setText(QStringLiteral("合計の評価段階を指定してください"));
        Command4->setText(QStringLiteral(" チェック一覧 【判定×】(&H)"));
        Command4->setAccessibleName(ui::accessibleCaption(Command4->text()).trimmed());
        DataCombo1->setAccessibleName(ui::fieldName(Label3->text()));
        DataCombo2->setAccessibleName(ui::fieldName(Label2->text()));
    }
    Label2->setVisible(m_store->offersSecondChoice());
    DataCombo2->setVisible(m_store->offersSecondChoice());
    Frame1->setVisible(m_store->offersDisplayOption());
    Label1->setVisible(m_designMode);
    DataList1->setVisible(m_designMode);
}

void frmHCheckhyouSub::loadChoices()
{
    const auto fillBox = [this](QComboBox* combo, db::RecordsetModel*& model, const db::Recordset& rows,
                                const QString& shown) {
        model = new db::RecordsetModel(rows, this);
        model->setBoundColumn(QStringLiteral("Code"));
        ui::showColumn(combo, model, rows.columnIndex(shown));
        combo->setCurrentIndex(-1);
    };
    try {
        fillBox(DataCombo1, m_first, m_store->firstChoices(), m_store->firstShownColumn());
        if (m_store->offersSecondChoice())
            fillBox(DataCombo2, m_second, m_store->secondChoices(), m_store->secondShownColumn());
        if (m_designMode) {
            const db::Recordset types = m_store->evaluationTypes();
            m_types = new db::RecordsetModel(types, this);
            m_types->setBoundColumn(QStringLiteral("Code"));
            ui::showColumns(DataList1, m_types, {types.columnIndex(QStringLiteral("評価種別"))});
        }
    } catch (const db::DbError& error) {
        ui::message(error.description());
    }
}

QString frmHCheckhyouSub::boundCode(const QComboBox* combo, const db::RecordsetModel* model) const
{
    if (!model || combo->currentIndex() < 0)
        return {};
    return model->boundValue(combo->currentIndex()).toString();
}

QString frmHCheckhyouSub::typeKey() const
{
    if (!m_designMode)
        return m_typeKey;
    const QModelIndex chosen = ui::chosenIndex(DataList1);
    return chosen.isValid() && m_types ? m_types->boundValue(chosen.row()).toString() : QString();
}

QString frmHCheckhyouSub::typeName() const
{
    if (!m_designMode)
        return m_typeName;
    const QModelIndex chosen = ui::chosenIndex(DataList1);
    return chosen.isValid() ? chosen.data().toString() : QString();
}

// The choices go into the context before any check, whatever they are; in
// design mode the type's name goes with its key, so later subtitles name it.
void frmHCheckhyouSub::writeChoices()
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    if (m_store->scaleList()) {
        evaluation.ratingWordType = boundCode(DataCombo1, m_first);
        evaluation.totalRatingWordType = boundCode(DataCombo2, m_second);
    } else if (m_store->offersSecondChoice()) {
        evaluation.sheetCode = boundCode(DataCombo2, m_second);
    }
    if (m_designMode) {
        evaluation.typeKey = typeKey();
        evaluation.typeName = typeName();
    }
}

bool frmHCheckhyouSub::refuses(const QString& key)
{
    const auto refused = m_store->check({DataCombo1->currentText(), DataCombo2->currentText(), key});
    if (!refused)
        return false;
    ui::message(refused->refusal.text, refused->refusal.title, refused->refusal.icon);
    if (refused->focus == CheckListFormStore::Focus::First)
        DataCombo1->setFocus();
    else if (refused->focus == CheckListFormStore::Focus::Second)
        DataCombo2->setFocus();
    return true;
}

ListChoice frmHCheckhyouSub::choice(const QString& key) const
{
    ListChoice c;
    c.referenceDate = m_referenceDate;
    c.typeKey = key;
    c.categoryCode = m_store->scaleList() ? QString() : boundCode(DataCombo1, m_first);
    c.sheetCode = m_store->scaleList() ? QString() : boundCode(DataCombo2, m_second);
    c.multiRaters = m_multiRaters;
    c.showScores = Option2->isChecked();
    c.adjustmentCategoryCode = m_adjustmentCategoryCode;
    c.ratingWordType = m_store->scaleList() ? boundCode(DataCombo1, m_first) : QString();
    c.totalRatingWordType = m_store->scaleList() ? boundCode(DataCombo2, m_second) : QString();
    return c;
}

ListTexts frmHCheckhyouSub::texts() const
{
    return {DataCombo1->currentText(), DataCombo2->currentText(), typeName(), m_adjustmentCategoryName};
}

void frmHCheckhyouSub::run(Variant variant)
{
    writeChoices();
    const QString key = typeKey();
    if (refuses(key) || !m_list)
        return;
    db::CompanyConnection& conn = shell::companyConnection();
    std::optional<reports::ListDefinition> list;
    const bool read = guarded(this, [&] {
        auto definition = checkListDefinition(conn, *m_list, variant, choice(key), texts());
        if (!showRefusal(std::get_if<Refusal>(&definition) ? MaybeRefusal(std::get<Refusal>(definition)) : std::nullopt))
            list = std::get<reports::ListDefinition>(std::move(definition));
    });
    if (read && list)
        reports::runList(this, conn, *list);
}
