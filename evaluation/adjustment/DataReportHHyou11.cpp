/*
 * Draws the evaluator error list in one fixed grid of labels and text boxes and fits that grid to
 * three views. dataReportHHyou11Layout places the boxes without any data. setUpHHyou11 picks the
 * view's constant table and stores a callback in the list, which later binds or hides each box of
 * the finished document and sets the captions. The two halves meet only through item names such as
 * "Text3" and "Label7", so a name changed in one must change in the other.
 */
#include "evaluation/adjustment/DataReportHHyou11.h"

#include "evaluation/adjustment/ConfirmationReports.h"

namespace adjustment {

namespace {

// The left edges of the value slots Text3 to Text10 (upper line) and Text11 to
// Text14 (lower line, under Text3 to Text6).
constexpr int kSlotLeft[] = {2700, 3400, 4400, 5400, 6500, 7250, 8000, 8750};
// A width must stay below the distance to the next left edge: the count box ends at 2700 + 650 =
// 3350, before 3400. The last mark ends at 8750 + 700 = 9450, the length of both rules.
constexpr int kCountWidth = 650;
constexpr int kValueWidth = 950;
constexpr int kMarkWidth = 700;
constexpr int kLine = 250;

QString textName(int n) { return QStringLiteral("Text%1").arg(n); }

} // namespace

report::Layout dataReportHHyou11Layout()
{
    using namespace report;
    Layout layout = adjustmentReportLayout(QStringLiteral("DataReportHHyou11"), QStringLiteral("該当者はいません。"));
    layout.margins.left = 1000;
    layout.margins.right = 800;

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 560;
    pageHeader.add(label(QStringLiteral("Label16"), 0, 0, 2600, 240, QStringLiteral("【　評価者エラー　】")));
    // This label and the column headings get no text here, because their captions differ by view
    // and are set once the document exists.
    pageHeader.add(label(QStringLiteral("Label15"), 2700, 0, 6000, 240));
    pageHeader.add(label(QStringLiteral("Label1"), 0, 270, 800, 240));
    pageHeader.add(label(QStringLiteral("Label2"), 850, 270, 1800, 240));
    const char* headings[] = {"Label3", "Label7", "Label8", "Label10", "Label11", "Label12", "Label13", "Label14"};
    for (int slot = 0; slot < 8; ++slot) {
        const int width = slot == 0 ? kCountWidth : slot < 4 ? kValueWidth : kMarkWidth;
        pageHeader.add(label(QString::fromUtf8(headings[slot]), kSlotLeft[slot], 270, width, 240)
                           .setAlign(slot < 4 ? Align::Right : Align::Centre));
    }
    pageHeader.add(line(QStringLiteral("Line1"), 0, 540, 9450, 0));

    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 2 * kLine + 60;
    detail.add(field(textName(1), 0, 0, 800, 240));
    detail.add(field(textName(2), 850, 0, 1800, 240));
    for (int slot = 0; slot < 8; ++slot) {
        const bool mark = slot >= 4;
        const int width = slot == 0 ? kCountWidth : mark ? kMarkWidth : kValueWidth;
        // Slots 0 to 3 hold a figure on each line. Slots 4 to 7 hold one mark for both, so it sits
        // at 250 / 2 = 125, halfway between the lines.
        Item upper = field(textName(3 + slot), kSlotLeft[slot], mark ? kLine / 2 : 0, width, 240);
        upper.setAlign(mark ? Align::Centre : Align::Right).setFormat(slot == 0 ? QStringLiteral("#,##0")
                                                                      : mark     ? QString()
                                                                                 : QStringLiteral("#,##0.00"));
        if (mark) // a lone "*" at the body size reads as a dot
            upper.setFont({.pointSize = 11, .bold = true});
        detail.add(upper);
        if (!mark)
            detail.add(field(textName(11 + slot), kSlotLeft[slot], kLine, width, 240)
                           .setAlign(Align::Right)
                           .setFormat(slot == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")));
    }
    detail.add(line(QStringLiteral("Line2"), 0, 2 * kLine + 20, 9450, 0).setColour(Qt::lightGray));

    return layout;
}

namespace {

// Text n takes columns[n - 1], and for Text1 to Text10 captions[n - 1] is the heading above it.
// The column names must exist in the HHyou11 table.
struct ViewSetting {
    const char* title;
    const char* columns[14];  // Text1 … Text14, "" for a hidden box
    const char* captions[11]; // Label1, 2, 3, 7, 8, 10, 11, 12, 13, 14, 15
};

const ViewSetting& settingOf(ErrorView view)
{
    static const ViewSetting evaluators{
        "評価者エラー（評価者一覧）",
        {"Code", "項目", "人数", "標準偏差", "分散度", "平均得点", "寛大化", "厳格化", "中心化", "極端化", "人数2",
         "標準偏差2", "分散度2", "平均得点2"},
        {"社員Code", "氏名", "人数", "標準偏差", "分散度", "得点", "寛大化", "厳格化", "中心化", "極端化",
         "【　上段：評価者　　下段：全員　】"}};
    // The mean moves into Text4, where the other views show the deviation, and its counterpart
    // into Text12. The spread figures and their two marks are hidden and their captions left
    // blank.
    static const ViewSetting evaluatees{
        "評価者エラー（被評価者別）",
        {"Code", "項目", "人数", "平均得点", "", "", "", "寛大化", "厳格化", "", "人数2", "平均得点2", "", ""},
        {"社員Code", "氏名", "人数", "得点", "", "", "", "寛大化", "厳格化", "", "【上段：評価者　下段：全員】"}};
    static const ViewSetting elements{
        "評価者エラー（評価要素別）",
        {"Code", "項目", "人数", "標準偏差", "分散度", "平均得点", "寛大化", "厳格化", "中心化", "極端化", "人数2",
         "標準偏差2", "分散度2", "平均得点2"},
        {"Code", "評価要素", "人数", "標準偏差", "分散度", "評価点", "寛大化", "厳格化", "中心化", "極端化",
         "【　上段：評価者　　下段：全員　】"}};
    switch (view) {
    case ErrorView::Evaluators: return evaluators;
    case ErrorView::Evaluatees: return evaluatees;
    case ErrorView::Elements: break;
    }
    return elements;
}

} // namespace

void setUpHHyou11(reports::ListDefinition& list, ErrorView view, const QString& evaluatorName, bool withoutTolerance)
{
    const ViewSetting& setting = settingOf(view);
    QString subtitle = QStringLiteral("◆");
    // The evaluator view lists many evaluators, so its subtitle stays the bare sign.
    if (view != ErrorView::Evaluators)
        subtitle += evaluatorName;
    list.heading = {.title = QString::fromUtf8(setting.title), .subtitle = subtitle};
    const QString subtitleLabel = list.heading.subtitleLabel;
    // The callback outlives this call. It may refer to the setting because the tables are static,
    // but the strings are copied. The row count is read inside it, since the list is not yet
    // filled here.
    list.adjust = [&setting, withoutTolerance, subtitle, subtitleLabel](report::Document& document) {
        // The note on the missing tolerance belongs to a list that judged
        // somebody; an empty list keeps the bare subtitle.
        if (withoutTolerance && document.rows().recordCount() > 0)
            document.setCaption(subtitleLabel,
                                subtitle + QStringLiteral("　（点差チェック用が 0 のため、寛大化・厳格化は判定していません）"));
        // The report's own title is the same for the three views.
        document.setTitle(QStringLiteral("評価者エラー一覧"));
        for (int n = 1; n <= 14; ++n) {
            const QString column = QString::fromUtf8(setting.columns[n - 1]);
            if (column.isEmpty())
                document.setVisible(textName(n), false);
            else
                document.bind(textName(n), column);
        }
        // Same order as captions, with gaps in the numbering: index 3 is Label7, not Label4.
        const char* labels[] = {"Label1", "Label2", "Label3", "Label7", "Label8", "Label10",
                                "Label11", "Label12", "Label13", "Label14", "Label15"};
        for (int i = 0; i < 11; ++i)
            document.setCaption(QString::fromUtf8(labels[i]), QString::fromUtf8(setting.captions[i]));
    };
}

} // namespace adjustment
