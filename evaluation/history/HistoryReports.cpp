#include "evaluation/history/HistoryReports.h"

#include "platform/base/Format.h"
#include "reports/DataReportHHyou13.h"
#include "reports/DataReportHHyou15.h"

namespace history {

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

// One of the two reports: its title, its band heading over the dates in
// either score mode, how it fills HHyou13, and its layout.
struct HistoryReport {
    QString title;
    QString totalBand;
    QString elementBand;
    void (*fill)(db::CompanyConnection&, const Run&);
    report::Layout (*layout)();
};

// What both reports share: the work tables, the rows read back, the title
// and condition lines, the fixed columns, the date columns of the slots (the
// score box of an empty slot hidden under an empty heading) and the band
// heading over the dates.
reports::ListDefinition historyList(const Run& run, const HistoryReport& kind)
{
    reports::ListDefinition list;
    list.tables = {QStringLiteral("HHyou13"), QStringLiteral("HHyou13Sub")};
    list.fill = [run, fill = kind.fill](db::CompanyConnection& conn) {
        fill(conn, run);
        return reports::Filled::Rows;
    };
    list.query = QStringLiteral("SELECT * FROM HHyou13 ORDER BY CLng(社員Code)");
    list.layout = kind.layout;
    list.heading = {.title = kind.title, .subtitle = conditionLine(run.conditions, kDateFormat)};
    list.columns = {
        {QStringLiteral("Text1"), QStringLiteral("Label1"), QStringLiteral("Code"), QStringLiteral("社員Code")},
        {QStringLiteral("Text2"), QStringLiteral("Label2"), QStringLiteral("氏名"), QStringLiteral("氏名")},
        {QStringLiteral("Text3"), QStringLiteral("Label3"), firstDateHeading(run.conditions.selection),
         QStringLiteral("現等級初任日")},
        {QStringLiteral("Text10"), QStringLiteral("Label16"), QStringLiteral("滞留年"), QStringLiteral("滞留年")},
        {QStringLiteral("Text17"), {}, {}, QStringLiteral("平均点")},
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString heading =
            run.filled(slot) ? text::formatDate(run.conditions.dates[slot], kDateFormat) : QString();
        list.columns.append({QString::fromUtf8(reports::kHistoryScoreBoxes[slot]),
                             QString::fromUtf8(reports::kHistoryDateHeadings[slot]), heading,
                             QStringLiteral("評価点%1").arg(slot)});
    }
    list.noDataLabel = QStringLiteral("Label9");
    const QString band = run.conditions.mode == ScoreMode::Total ? kind.totalBand : kind.elementBand;
    list.adjust = [run, band](report::Document& document) {
        document.setCaption(QStringLiteral("Label15"), band);
        for (int slot = 0; slot < kSlots; ++slot)
            document.setVisible(QString::fromUtf8(reports::kHistoryScoreBoxes[slot]), run.filled(slot));
    };
    return list;
}

} // namespace

reports::ListDefinition timeSeriesList(const Run& run)
{
    reports::ListDefinition list = historyList(
        run, {QStringLiteral("時系列評価結果"), QStringLiteral("【指定した各基準日における評価点＆評語】"),
              QStringLiteral("【指定した各基準日における評価点】"), fillTimeSeries, reports::dataReportHHyou13Layout});
    for (int slot = 0; slot < kSlots; ++slot)
        list.columns.append(
            {QString::fromUtf8(reports::kHistoryWordBoxes[slot]), {}, {}, QStringLiteral("評語%1").arg(slot)});
    return list;
}

reports::ListDefinition scaleCheckList(const Run& run)
{
    return historyList(run, {QStringLiteral("評価段階チェック"),
                             QStringLiteral("【指定した各基準日における合計の評価段階】"),
                             QStringLiteral("【指定した各基準日における要素別の評価段階】"), fillScaleCheck,
                             reports::dataReportHHyou15Layout});
}

} // namespace history
