/*
 * Lets the user pick the choices of one check list and runs it, for everyone or for the flagged
 * rows. The constructor copies the context, makes the store for the list, then builds the
 * controls, fits them to the list and fills them; each step relies on the one before. What a list
 * offers comes from m_store, while the road decides whether the evaluation type is picked here or
 * taken from the context. A run writes the choices to the context, has the store check them,
 * builds the definition and hands it to the list runner.
 */
#include "evaluation/checklists/frmHCheckhyouSub.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/MenuForm.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Style.h"
#include "platform/ui/Views.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

using namespace checklists;

namespace {

// Left edge, width and height are fixed here so that the choice boxes line up; only the top
// differs.
QComboBox* choiceBox(QWidget* parent, QLabel* label, const QString& name, double top)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    ui::setGeometryTwips(combo, 3180, top, 2895, 300);
    ui::labelFor(label, combo);
    return combo;
}

// Right alignment puts the caption's end beside its box: the labels at 60 + 3015 and 120 + 2955
// both end at 3075 twips, 105 before the boxes at 3180.
QLabel* rightLabel(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

} // namespace

frmHCheckhyouSub::frmHCheckhyouSub(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    // The values are copied once, so a context changed while the form is open does not alter the
    // date, type or list used here.
    const context::Context& ctx = context::current();
    m_list = ctx.checkList;
    m_designMode = ctx.road == context::Road::Design;
    m_multiRaters = ctx.road == context::Road::InputAdjust;
    m_referenceDate = ctx.evaluation.referenceDate;
    m_typeKey = ctx.evaluation.typeKey;
    m_typeName = ctx.evaluation.typeName;
    m_adjustmentCategoryCode = ctx.evaluation.adjustmentCategoryCode;
    m_adjustmentCategoryName = ctx.evaluation.adjustmentCategoryName;
    // Must exist before the build steps below, since buildChoices and loadChoices ask it what the
    // list offers.
    m_store = std::make_unique<CheckListFormStore>(shell::companyConnection(), m_list);

    setWindowTitle(QStringLiteral("チェック一覧"));
    setSizeTwips(7770, 4770);
    buildControls();
    buildChoices();
    loadChoices();
}

frmHCheckhyouSub::~frmHCheckhyouSub() = default;

void frmHCheckhyouSub::buildControls()
{
    QPushButton* helpButton = helpPictureButton(this);
    ui::setGeometryTwips(helpButton, 6900, 60, 675, 675);
    connect(helpButton, &QPushButton::clicked, this, [] { showFormHelp(help::kHyo, 5017); });

    // Made in reading order, so that Tab follows them: the choices, the
    // list buttons at the right from the top, then 戻る.
    m_firstChoiceLabel = rightLabel(this, QStringLiteral("社員区分を指定してください"), 60, 420, 3015, 195);
    m_firstChoice = choiceBox(this, m_firstChoiceLabel, QStringLiteral("DataCombo1"), 360);
    m_secondChoiceLabel = rightLabel(this, QStringLiteral("評価シートを指定してください"), 120, 780, 2955, 195);
    m_secondChoice = choiceBox(this, m_secondChoiceLabel, QStringLiteral("DataCombo2"), 720);

    m_typeLabel = new QLabel(QStringLiteral("評価種別を指定してください"), this);
    ui::setGeometryTwips(m_typeLabel, 900, 1140, 2835, 255);
    m_typeList = new ui::ListView(this);
    m_typeList->setObjectName(QStringLiteral("DataList1"));
    m_typeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::setGeometryTwips(m_typeList, 780, 1440, 5295, 2760);
    ui::labelFor(m_typeLabel, m_typeList);

    m_displayFrame = ui::captioned<QGroupBox>(this, QStringLiteral("表示は"));
    ui::setTextColour(m_displayFrame, QColor(192, 0, 192));
    ui::setGeometryTwips(m_displayFrame, 3180, 1320, 2895, 555);
    // The options are children of the frame, so their positions count from its corner and checking
    // one clears the other.
    m_wordsOption = ui::captioned<QRadioButton>(m_displayFrame, QStringLiteral("評語"));
    ui::setGeometryTwips(m_wordsOption, 300, 240, 795, 195);
    m_scoresOption = ui::captioned<QRadioButton>(m_displayFrame, QStringLiteral("評点"));
    ui::setGeometryTwips(m_scoresOption, 1500, 240, 735, 180);
    m_wordsOption->setChecked(true);

    // The list buttons carry a picture over their wrapped caption.
    const QColor face = palette().color(QPalette::Button);
    auto* allRowsButton = new MenuButton(QStringLiteral(" チェック一覧 【全員】(&A)"), face, this);
    allRowsButton->setPicture(QStyle::SP_FileDialogDetailedView);
    m_allRowsButton = allRowsButton;
    ui::setGeometryTwips(m_allRowsButton, 6300, 1440, 1215, 1035);
    connect(m_allRowsButton, &QPushButton::clicked, this, &frmHCheckhyouSub::runAllRows);

    auto* flaggedButton = new MenuButton(QStringLiteral(" チェック一覧 【未登録】(&M)"), face, this);
    flaggedButton->setPicture(QStyle::SP_FileDialogContentsView);
    m_flaggedButton = flaggedButton;
    ui::setGeometryTwips(m_flaggedButton, 6300, 2520, 1215, 1035);
    connect(m_flaggedButton, &QPushButton::clicked, this, &frmHCheckhyouSub::runFlagged);

    m_backButton = ui::button(this, QStringLiteral("戻る(&B)"));
    ui::setGeometryTwips(m_backButton, 6300, 3660, 1215, 555);
    connect(m_backButton, &QPushButton::clicked, this, &QDialog::reject);

    // Push buttons in a QDialog start out auto-default, so without this Enter in a choice box
    // could press one and start a list.
    for (QPushButton* button : {m_allRowsButton, m_flaggedButton, m_backButton})
        button->setAutoDefault(false);
    noDefaultButtons(this);
    m_leaveCheck = new LeaveCheck(this);
    m_leaveCheck->exempt(m_backButton);
    m_leaveCheck->exempt(helpButton);
    // The check answers true once it has shown the message for an empty first choice, and false
    // when a text is chosen.
    m_leaveCheck->guard(m_firstChoice, [this] {
        if (!m_firstChoice->currentText().isEmpty())
            return false;
        const Refusal refusal = m_store->firstChoiceMissing();
        ui::message(refusal.text, refusal.title, refusal.icon);
        return true;
    });
}

void frmHCheckhyouSub::buildChoices()
{
    // The scale list reuses the same two boxes for its element and total scales, so the captions
    // set in buildControls are replaced, and the accessible names with them.
    if (m_store->scaleList()) {
        m_firstChoiceLabel->setText(QStringLiteral("要素別評価段階を指定してください"));
        m_secondChoiceLabel->setText(QStringLiteral("合計の評価段階を指定してください"));
        m_flaggedButton->setText(QStringLiteral(" チェック一覧 【判定×】(&H)"));
        m_flaggedButton->setAccessibleName(ui::accessibleCaption(m_flaggedButton->text()).trimmed());
        m_firstChoice->setAccessibleName(ui::fieldName(m_firstChoiceLabel->text()));
        m_secondChoice->setAccessibleName(ui::fieldName(m_secondChoiceLabel->text()));
    }
    m_secondChoiceLabel->setVisible(m_store->offersSecondChoice());
    m_secondChoice->setVisible(m_store->offersSecondChoice());
    m_displayFrame->setVisible(m_store->offersDisplayOption());
    // Outside design mode the type is already fixed by the context, so there is nothing to pick.
    m_typeLabel->setVisible(m_designMode);
    m_typeList->setVisible(m_designMode);
}

void frmHCheckhyouSub::loadChoices()
{
    // The model goes in by reference so that the member later used by boundCode is the one set
    // here; the form owns it as parent.
    const auto fillBox = [this](QComboBox* combo, db::RecordsetModel*& model, const db::Recordset& rows,
                                const QString& shown) {
        model = new db::RecordsetModel(rows, this);
        model->setBoundColumn(QStringLiteral("Code"));
        ui::showColumn(combo, model, rows.columnIndex(shown));
        // A combo box given a model can select its first row by itself; clearing that keeps the
        // text empty until the user chooses, which the empty-choice checks depend on.
        combo->setCurrentIndex(-1);
    };
    // The form is being built under the opening's hourglass: the pointer is left to it.
    guarded(
        this,
        [&] {
            fillBox(m_firstChoice, m_first, m_store->firstChoices(), m_store->firstShownColumn());
            // Without a second choice m_second is not set here, which boundCode allows for.
            if (m_store->offersSecondChoice())
                fillBox(m_secondChoice, m_second, m_store->secondChoices(), m_store->secondShownColumn());
            if (m_designMode) {
                const db::Recordset types = m_store->evaluationTypes();
                m_types = new db::RecordsetModel(types, this);
                m_types->setBoundColumn(QStringLiteral("Code"));
                ui::showColumns(m_typeList, m_types, {types.columnIndex(QStringLiteral("評価種別"))});
            }
        },
        OnError::ShowDescription, Pointer::Unchanged);
}

// The combo row is also the model row: with the third entry chosen, index 2 yields the Code of row
// 2. Nothing chosen or no model gives an empty string.
QString frmHCheckhyouSub::boundCode(const QComboBox* combo, const db::RecordsetModel* model) const
{
    if (!model || combo->currentIndex() < 0)
        return {};
    return model->boundValue(combo->currentIndex()).toString();
}

// In design mode this is empty until a type is chosen, and the empty key is passed on to the
// store's check.
QString frmHCheckhyouSub::typeKey() const
{
    if (!m_designMode)
        return m_typeKey;
    const QModelIndex chosen = ui::chosenIndex(m_typeList);
    return chosen.isValid() && m_types ? m_types->boundValue(chosen.row()).toString() : QString();
}

QString frmHCheckhyouSub::typeName() const
{
    if (!m_designMode)
        return m_typeName;
    const QModelIndex chosen = ui::chosenIndex(m_typeList);
    return chosen.isValid() ? chosen.data().toString() : QString();
}

// The choices go into the context before any check, whatever they are; in
// design mode the type's name goes with its key, so later subtitles name it.
void frmHCheckhyouSub::writeChoices()
{
    // Held by reference, so the assignments below change the shared context itself.
    context::EvaluationContext& evaluation = context::current().evaluation;
    if (m_store->scaleList()) {
        evaluation.ratingWordType = boundCode(m_firstChoice, m_first);
        evaluation.totalRatingWordType = boundCode(m_secondChoice, m_second);
    } else if (m_store->offersSecondChoice()) {
        // A list that offers no second choice leaves the context's sheet as it was, instead of
        // overwriting it with an empty code.
        evaluation.sheetCode = boundCode(m_secondChoice, m_second);
    }
    if (m_designMode) {
        evaluation.typeKey = typeKey();
        evaluation.typeName = typeName();
    }
}

// The store is given the shown texts, not the codes, together with the type key. True means the
// message has been shown and the run must stop.
bool frmHCheckhyouSub::refuses(const QString& key)
{
    const auto refused = m_store->check({m_firstChoice->currentText(), m_secondChoice->currentText(), key});
    if (!refused)
        return false;
    ui::message(refused->refusal.text, refused->refusal.title, refused->refusal.icon);
    // A refusal that names neither box leaves the focus where it is.
    if (refused->focus == CheckListFormStore::Focus::First)
        m_firstChoice->setFocus();
    else if (refused->focus == CheckListFormStore::Focus::Second)
        m_secondChoice->setFocus();
    return true;
}

// The two boxes feed different fields by list: for the scale list they fill ratingWordType and
// totalRatingWordType while category and sheet stay empty, and for the others it is the reverse.
ListChoice frmHCheckhyouSub::choice(const QString& key) const
{
    ListChoice c;
    c.referenceDate = m_referenceDate;
    c.typeKey = key;
    c.categoryCode = m_store->scaleList() ? QString() : boundCode(m_firstChoice, m_first);
    c.sheetCode = m_store->scaleList() ? QString() : boundCode(m_secondChoice, m_second);
    c.multiRaters = m_multiRaters;
    // 評語 is checked from the start, so a list that hides the display frame gets false here.
    c.showScores = m_scoresOption->isChecked();
    c.adjustmentCategoryCode = m_adjustmentCategoryCode;
    c.ratingWordType = m_store->scaleList() ? boundCode(m_firstChoice, m_first) : QString();
    c.totalRatingWordType = m_store->scaleList() ? boundCode(m_secondChoice, m_second) : QString();
    return c;
}

// The values are matched to the ListTexts fields by position, and as all are strings, a swapped
// order would still compile.
ListTexts frmHCheckhyouSub::texts() const
{
    return {m_firstChoice->currentText(), m_secondChoice->currentText(), typeName(), m_adjustmentCategoryName};
}

void frmHCheckhyouSub::run(Variant variant)
{
    writeChoices();
    // Read once, so that the check and the definition work with the same type.
    const QString key = typeKey();
    // The check comes first, so its message appears even when the context named no list; the run
    // then ends without a further message.
    if (refuses(key) || !m_list)
        return;
    db::CompanyConnection& conn = shell::companyConnection();
    std::optional<reports::ListDefinition> list;
    const bool read = guarded(this, [&] {
        // The definition is either a refusal, which is shown and leaves the list empty, or the
        // list itself, moved out for the runner.
        auto definition = checkListDefinition(conn, *m_list, variant, choice(key), texts());
        if (!showRefusal(std::get_if<Refusal>(&definition) ? MaybeRefusal(std::get<Refusal>(definition))
                                                           : std::nullopt))
            list = std::get<reports::ListDefinition>(std::move(definition));
    });
    // Both conditions are needed: read tells whether the guarded step went through, list whether
    // it produced a definition and not a refusal.
    if (read && list)
        reports::runList(this, conn, *list);
}
