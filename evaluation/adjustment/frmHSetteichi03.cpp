#include "evaluation/adjustment/frmHSetteichi03.h"

#include "common/Shell.h"
#include "evaluation/adjustment/FormParts.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/MessageBox.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace adjustment;

namespace {

const QString kRange = QStringLiteral("0.01～200.00を入力してください。");

// The columns of the ladder (twips): the arrows, the marks, the lower edges,
// "～" and the upper edges. An edge column is wide enough for "200.00" whole,
// in a box as in a label; the form is wider than designed by the arrows'
// column, which the edges leave no room for.
constexpr double kFormWidth = 2445;
constexpr double kArrowLeft = 120;
constexpr double kArrowWidth = 240;
constexpr double kMarkLeft = 360;
constexpr double kMarkWidth = 270;
constexpr double kLowerLeft = 630;
constexpr double kTildeLeft = 1410;
constexpr double kUpperLeft = 1650;
constexpr double kEdgeWidth = 765;
// The ladder's rows (twips): the first row's top and the step between rows.
constexpr double kFirstRowTop = 480;
constexpr double kRowStep = 360;
const QColor kBlue(0, 0, 255);

// Which heading an arrow beside the ladder points to.
enum class Points { Up, Down };

// An arrow at one end of a blue line that runs beside three rows of the ladder
// from `top` to `bottom`, pointing to the heading at that end: "↑" at the top,
// "↓" at the bottom.
void arrowBeside(QWidget* parent, double top, double bottom, Points points)
{
    constexpr double arrowHeight = 270;
    const bool up = points == Points::Up;
    const double lineLeft = kArrowLeft + kArrowWidth / 2;
    ui::arrowTwips(parent, up ? QChar(0x2191) : QChar(0x2193), kArrowLeft, up ? top : bottom - arrowHeight, kArrowWidth,
                   arrowHeight, kBlue);
    ui::lineTwips(parent, lineLeft, up ? top + arrowHeight : top, bottom - top - arrowHeight, kBlue,
                  ui::LineRuns::Down);
}

// A mirror of a box has the box's name as its role.
QLabel* ladderLabel(QWidget* parent, const QString& text, double left, double top, const QString& role = {})
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, kEdgeWidth, 195);
    if (!role.isEmpty())
        ui::describeData(label, role);
    return label;
}

// A text that is no number as the box takes one shows as it is.
QString mirrorText(const QString& text)
{
    const std::optional<double> value = settingValue(text.trimmed());
    return value ? settingText(*value, 2) : text;
}

} // namespace

frmHSetteichi03::frmHSetteichi03(QWidget* parent) : ui::Form(parent, ui::Placement::DockedBeside)
{
    setWindowTitle(QStringLiteral("標準偏差の比率"));
    setSizeTwips(kFormWidth, 4395);

    QPushButton* helpButton = helpPictureButton(this, help::kHyo, 5060, 120, 3600);
    QPushButton* updateButton = ui::button(this, QStringLiteral("更新(&U)"));
    ui::setGeometryTwips(updateButton, 900, 3600, 1215, 315);
    connect(updateButton, &QPushButton::clicked, this, &frmHSetteichi03::store);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 900, 3960, 1215, 315);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    buildLadder();
    noDefaultButtons(this);
    setTabOrder(helpButton, updateButton);
    setTabOrder(updateButton, cancelButton);
    setTabOrder(cancelButton, m_boxes[0]);
    for (int k = 0; k < 5; ++k)
        setTabOrder(m_boxes[k], m_boxes[k + 1]);

    m_leave = new LeaveCheck(this);
    for (QLineEdit* box : m_boxes)
        m_leave->guard(box, [this, box] { return refusesBand(box); });
    m_leave->exempt(cancelButton);
    m_leave->exempt(helpButton);

    guarded(this, [this] {
        const auto edges = SettingsStore(shell::companyConnection()).bands();
        if (!edges)
            return;
        m_found = true;
        // An edge the row holds none of (another program's) shows empty,
        // which 更新 refuses until one is typed; the error check takes
        // such a row for no bands.
        for (int k = 0; k < 6; ++k) {
            const std::optional<double> edge = (*edges)[size_t(k)];
            m_boxes[k]->setText(edge ? settingText(*edge, 2) : QString());
        }
    });
    // Esc and the close box leave as "キャンセル(&C)" does, asking first when an
    // edge was changed.
    auto* escape = new EscapeQuestion(this, [cancelButton] { cancelButton->click(); });
    escape->begin();
    // The window opens on its first band, from which Tab reads the ladder
    // down to the buttons; the help picture takes no focus.
    m_boxes[0]->setFocus();
}

void frmHSetteichi03::buildLadder()
{
    auto* centralHeading = new QLabel(QStringLiteral("【中心化傾向】"), this);
    ui::setGeometryTwips(centralHeading, 120, 180, 1800, 195);
    auto* extremeHeading = new QLabel(QStringLiteral("【極端化傾向】"), this);
    ui::setGeometryTwips(extremeHeading, 120, 3000, 1800, 195);
    for (QLabel* heading : {centralHeading, extremeHeading})
        heading->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));

    // Rows top to bottom: mark, lower edge, "～", upper edge. Text k is the
    // upper edge of row k (k = 1 to 3) and the lower edge of row k + 1 (4 to 6).
    const char* marks[] = {"***", "**", "*", "", "*", "**", "***"};
    const char* names[] = {"中心3", "中心2", "中心1", "極端1", "極端2", "極端3"};
    for (int row = 0; row < 7; ++row) {
        const double top = kFirstRowTop + kRowStep * row;
        auto* mark = new QLabel(QString::fromUtf8(marks[row]), this);
        mark->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
        ui::setGeometryTwips(mark, kMarkLeft, top, kMarkWidth, 195);
        auto* tilde = new QLabel(QStringLiteral("～"), this);
        ui::setGeometryTwips(tilde, kTildeLeft, top, 240, 195);
    }
    // Beside the boxes of the three central rows and of the three extreme ones.
    arrowBeside(this, kFirstRowTop - 30, kFirstRowTop + 2 * kRowStep + 240, Points::Up);
    arrowBeside(this, kFirstRowTop + 4 * kRowStep - 30, kFirstRowTop + 6 * kRowStep + 240, Points::Down);
    ladderLabel(this, QStringLiteral("0.00"), kLowerLeft, kFirstRowTop);
    for (int k = 0; k < 6; ++k) {
        const bool upper = k < 3; // the box is the upper edge of its row
        const double boxTop = kFirstRowTop + kRowStep * (upper ? k : k + 1) - 30;
        m_boxes[k] = new QLineEdit(this);
        m_boxes[k]->setAlignment(Qt::AlignRight);
        ui::acceptDecimalOnly(m_boxes[k]);
        m_boxes[k]->setAccessibleName(QString::fromUtf8(names[k]));
        ui::describeBy(upper ? centralHeading : extremeHeading, m_boxes[k]);
        ui::setGeometryTwips(m_boxes[k], upper ? kUpperLeft : kLowerLeft, boxTop, kEdgeWidth, 270);
        selectAllOnFocus(m_boxes[k]);
        ui::enterMovesToNext(m_boxes[k]);
        // The mirror repeats the box on the neighbouring row.
        const double mirrorTop = kFirstRowTop + kRowStep * (upper ? k + 1 : k);
        m_mirrors[k] = ladderLabel(this, {}, upper ? kLowerLeft : kUpperLeft, mirrorTop, QString::fromUtf8(names[k]));
        QLabel* mirror = m_mirrors[k];
        connect(m_boxes[k], &QLineEdit::textChanged, mirror,
                [mirror](const QString& text) { mirror->setText(mirrorText(text)); });
    }
}

bool frmHSetteichi03::refusesBand(QLineEdit* box)
{
    // Without stored bands the boxes start empty, and leaving one empty is
    // no fault yet; storing wants all six.
    return refuses(box, !m_found);
}

bool frmHSetteichi03::refuses(QLineEdit* box, bool emptyAllowed)
{
    if (emptyAllowed && box->text().isEmpty())
        return false;
    const auto checked = checkSetting(box->text(), 0.01, 200, 2, kRange);
    if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
        showRefusal(*refusal);
        box->setFocus();
        return true;
    }
    showCheckedText(box, settingText(std::get<double>(checked), 2));
    return false;
}

void frmHSetteichi03::store()
{
    std::array<double, 6> edges{};
    for (int k = 0; k < 6; ++k) {
        if (refuses(m_boxes[k], false))
            return;
        edges[size_t(k)] = std::get<double>(checkSetting(m_boxes[k]->text(), 0.01, 200, 2, kRange));
    }
    if (!guarded(this, [&] { SettingsStore(shell::companyConnection()).saveBands(edges); }))
        return;
    ui::message(QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    accept();
}
