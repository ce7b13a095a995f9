/*
 * Fills a list definition with what its printed form needs: layout, heading, and the binding of
 * text boxes and labels to columns. What can be settled beforehand is written into the definition
 * at once; what needs the finished document, such as hiding boxes or changing captions, is left in
 * the adjust callback. The error list has three views on one layout, so its bindings come from a
 * table per view and are applied entirely in that callback.
 */
#include "evaluation/adjustment/ListHeadings.h"

#include "reports/AdjustmentLayouts.h"
#include "reports/DataReportHHyou11.h"

namespace adjustment {

void setUpHHyou09(reports::ListDefinition& list, const QString& heading, bool showProvisional)
{
    list.layout = reports::dataReportHHyou09Layout;
    list.heading = {.title = QStringLiteral("確定処理チェック一覧"), .subtitle = QStringLiteral("◆") + heading};
    list.columns = {{"Text1", "Label1", "社員Code", "社員Code"},
                    {"Text2", "Label2", "氏名", "氏名"},
                    {"Text3", "Label3", "所属", "所属"},
                    {"Text4", "Label7", "役職", "役職"},
                    {"Text5", "Label8", "得点", "評価点", "#,##0.00"},
                    {"Text6", "Label10", "仮", "仮評価"},
                    {"Text7", "Label11", "最終", "最終評価"}};
    list.noDataLabel = QStringLiteral("Label9");
    // The flag is captured by value because the callback is stored in the list and can run after
    // this function has returned.
    list.adjust = [showProvisional](report::Document& document) {
        document.setVisible(QStringLiteral("Text6"), showProvisional);
    };
}

// Unlike the other two lists, this one sets no noDataLabel, so the definition keeps the value it
// came with.
void setUpHHyou10(reports::ListDefinition& list, const QString& heading, bool showSetDistribution)
{
    list.layout = reports::dataReportHHyou10Layout;
    list.heading = {.title = QStringLiteral("評価ランク別割合"), .subtitle = QStringLiteral("◆") + heading};
    list.columns = {{"Text1", "Label1", "評価", "評価"},
                    {"Text2", "Label2", "人数", "人数", "#,##0"},
                    {"Text3", "Label3", "占有率(%)", "占有率", "#,##0.00"},
                    {"Text4", "Label7", "累積(%)", "累積", "#,##0.00"},
                    {"Text5", "Label8", "設定割合(%)", "制限分布範囲"},
                    {"Text6", "Label10", "累積(%)", "制限分布累積"}};
    // The set share and its cumulative column are shown or hidden together, since one has no
    // meaning on paper without the other.
    list.adjust = [showSetDistribution](report::Document& document) {
        document.setVisible(QStringLiteral("Text5"), showSetDistribution);
        document.setVisible(QStringLiteral("Text6"), showSetDistribution);
    };
}

namespace {

QString textName(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

// What one view puts into the shared layout. Both arrays are read by position: columns[n - 1]
// belongs to Text n, but the label numbers have gaps, so captions[3] goes to Label7 and
// captions[10] to Label15. The order of captions must match the labels array in setUpHHyou11.
struct ViewSetting {
    const char* title;
    const char* columns[14];  // Text1 … Text14, "" for a hidden box
    const char* captions[11]; // Label1, 2, 3, 7, 8, 10, 11, 12, 13, 14, 15
};

const ViewSetting& settingOf(ErrorView view)
{
    // The settings are static because the adjust callback keeps a reference to the one returned
    // here.
    static const ViewSetting evaluators{"評価者エラー（評価者一覧）",
                                        {"Code", "項目", "人数", "標準偏差", "分散度", "平均得点", "寛大化", "厳格化",
                                         "中心化", "極端化", "人数2", "標準偏差2", "分散度2", "平均得点2"},
                                        {"社員Code", "氏名", "人数", "標準偏差", "分散度", "得点", "寛大化", "厳格化",
                                         "中心化", "極端化", "【　上段：評価者　　下段：全員　】"}};
    static const ViewSetting evaluatees{
        "評価者エラー（被評価者別）",
        {"Code", "項目", "人数", "平均得点", "", "", "", "寛大化", "厳格化", "", "人数2", "平均得点2", "", ""},
        {"社員Code", "氏名", "人数", "得点", "", "", "", "寛大化", "厳格化", "", "【上段：評価者　下段：全員】"}};
    static const ViewSetting elements{"評価者エラー（評価要素別）",
                                      {"Code", "項目", "人数", "標準偏差", "分散度", "平均得点", "寛大化", "厳格化",
                                       "中心化", "極端化", "人数2", "標準偏差2", "分散度2", "平均得点2"},
                                      {"Code", "評価要素", "人数", "標準偏差", "分散度", "評価点", "寛大化", "厳格化",
                                       "中心化", "極端化", "【　上段：評価者　　下段：全員　】"}};
    switch (view) {
    case ErrorView::Evaluators:
        return evaluators;
    case ErrorView::Evaluatees:
        return evaluatees;
    case ErrorView::Elements:
        // Elements leaves the switch for the final return, so the function returns a setting on
        // every path.
        break;
    }
    return elements;
}

} // namespace

void setUpHHyou11(reports::ListDefinition& list, ErrorView view, const QString& evaluatorName, bool withoutTolerance)
{
    const ViewSetting& setting = settingOf(view);
    list.layout = reports::dataReportHHyou11Layout;
    list.noDataLabel = QStringLiteral("Label9");
    QString subtitle = QStringLiteral("◆");
    if (view != ErrorView::Evaluators)
        subtitle += evaluatorName;
    // The three views share the report's title; the saved PDF is named by
    // the view's title as printed, and the evaluator where it names one.
    const QString title = QString::fromUtf8(setting.title);
    list.heading = {.title = title,
                    .subtitle = subtitle,
                    .fileName = view == ErrorView::Evaluators ? title : title + QLatin1Char(' ') + evaluatorName};
    // Read after the heading is assigned, because that assignment replaces the whole structure and
    // with it any earlier label name.
    const QString subtitleLabel = list.heading.subtitleLabel;
    // Only the setting is held by reference, which its static storage allows; the subtitle strings
    // are locals and must be copied.
    list.adjust = [&setting, withoutTolerance, subtitle, subtitleLabel](report::Document& document) {
        // The note on the missing tolerance belongs to a list that judged
        // somebody; an empty list keeps the bare subtitle.
        if (withoutTolerance && document.rows().recordCount() > 0)
            document.setCaption(
                subtitleLabel,
                subtitle + QStringLiteral("　（点差チェック用が 0 以下のため、寛大化・厳格化は判定していません）"));
        // The report's own title is the same for the three views.
        document.setTitle(QStringLiteral("評価者エラー一覧"));
        // Every box is either hidden or bound, as the same box can hold different fields: Text4
        // takes 標準偏差 for evaluators but 平均得点 for evaluatees, where Text5 to Text7 are hidden.
        for (int n = 1; n <= 14; ++n) {
            const QString column = QString::fromUtf8(setting.columns[n - 1]);
            if (column.isEmpty())
                document.setVisible(textName(n), false);
            else
                document.bind(textName(n), column);
        }
        const char* labels[] = {"Label1",  "Label2",  "Label3",  "Label7",  "Label8", "Label10",
                                "Label11", "Label12", "Label13", "Label14", "Label15"};
        // An empty caption is written too, which blanks the layout's own wording over a hidden
        // column.
        for (int i = 0; i < 11; ++i)
            document.setCaption(QString::fromUtf8(labels[i]), QString::fromUtf8(setting.captions[i]));
    };
}

} // namespace adjustment
