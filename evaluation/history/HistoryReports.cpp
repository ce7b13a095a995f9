#include "evaluation/history/HistoryReports.h"

#include "platform/base/Format.h"
#include "reports/DataReportHHyou13.h"

namespace history {

namespace {

const QString kListTitle = QStringLiteral("時系列評価結果");

// What both reports set alike: the rows, the shared boxes, the headings, the
// title line, the condition line and the no-data label.
void setUpCommon(report::Document& document, const Run& run, const QString& title, const QString& band)
{
    document.setTitle(kListTitle);
    document.bind(QStringLiteral("Text1"), QStringLiteral("社員Code"));
    document.bind(QStringLiteral("Text2"), QStringLiteral("氏名"));
    document.bind(QStringLiteral("Text3"), QStringLiteral("現等級初任日"));
    document.bind(QStringLiteral("Text10"), QStringLiteral("滞留年"));
    document.bind(QStringLiteral("Text17"), QStringLiteral("平均点"));
    for (int slot = 0; slot < kSlots; ++slot) {
        const QString box = QString::fromUtf8(reports::kHistoryScoreBoxes[slot]);
        document.bind(box, QStringLiteral("評価点%1").arg(slot));
        document.setVisible(box, run.filled(slot));
        document.setCaption(QString::fromUtf8(reports::kHistoryDateHeadings[slot]),
                            run.filled(slot) ? text::formatDate(run.conditions.dates[slot], QStringLiteral("yyyy/MM/dd"))
                                             : QString());
    }
    document.setCaption(QStringLiteral("Label1"), QStringLiteral("Code"));
    document.setCaption(QStringLiteral("Label2"), QStringLiteral("氏名"));
    document.setCaption(QStringLiteral("Label3"), firstDateHeading(run.conditions.selection));
    document.setCaption(QStringLiteral("Label15"), band);
    document.setCaption(QStringLiteral("Label16"), QStringLiteral("滞留年"));
    document.setCaption(QStringLiteral("Label4"), title);
    document.setCaption(QStringLiteral("Label6"), conditionLine(run.conditions, QStringLiteral("yyyy/MM/dd")));
    document.setVisible(QStringLiteral("Label9"), document.rows().recordCount() == 0);
}

} // namespace

report::Document timeSeriesDocument(db::CompanyConnection& conn, const Run& run)
{
    report::Document document(reports::dataReportHHyou13Layout(), historyRows(conn));
    const bool total = run.conditions.mode == ScoreMode::Total;
    setUpCommon(document, run, kListTitle,
                total ? QStringLiteral("【指定した各基準日における評価点＆評語】")
                      : QStringLiteral("【指定した各基準日における評価点】"));
    for (int slot = 0; slot < kSlots; ++slot)
        document.bind(QString::fromUtf8(reports::kHistoryWordBoxes[slot]), QStringLiteral("評語%1").arg(slot));
    return document;
}

report::Document scaleCheckDocument(db::CompanyConnection& conn, const Run& run)
{
    report::Document document(reports::dataReportHHyou15Layout(), historyRows(conn));
    const bool total = run.conditions.mode == ScoreMode::Total;
    setUpCommon(document, run, QStringLiteral("評価段階チェック"),
                total ? QStringLiteral("【指定した各基準日における合計の評価段階】")
                      : QStringLiteral("【指定した各基準日における要素別の評価段階】"));
    return document;
}

} // namespace history
