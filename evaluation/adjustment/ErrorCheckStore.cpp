#include "evaluation/adjustment/ErrorCheckStore.h"

#include "common/Retirement.h"
#include "platform/base/Text.h"
#include "platform/db/StoredTypes.h"

#include <QHash>

#include <algorithm>

namespace adjustment {

// What one view collects and how it judges.
struct ErrorCheckStore::Source {
    ErrorView view;
    QString own = {}; // INSERT INTO HHyou11sub ..., run after `all`
    db::Params ownParams = {};
    QString all = {}; // INSERT INTO HHyou11sub2 ...
    db::Params allParams = {};
    // The tolerance the gap between the own and the all-raters mean is
    // counted in; none when the scale has no tolerance row, or the row holds
    // none, 0 or less.
    std::optional<double> tolerance = std::nullopt;
    // Whether the view judges at all: an element scale that no sheet of the
    // date uses has nothing to judge, and its list does not say that a
    // tolerance is missing.
    bool judged = true;
    Bands bands;
};

namespace {

const QString kCategoryTitle = QStringLiteral("調整区分指定の確認");
const QString kEvaluatorTitle = QStringLiteral("評価者指定の確認");

Refusal chooseCategory()
{
    return {QStringLiteral("調整区分を指定してください。"), kCategoryTitle, ui::Icon::Critical};
}
Refusal chooseEvaluator()
{
    return {QStringLiteral("評価者を指定してください。"), kEvaluatorTitle, ui::Icon::Critical};
}

// The columns every rating statement fills, in this order.
const QString kRatingColumns = QStringLiteral(" (Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点) ");

// A rating of the work tables as the figures read it.
struct Rating {
    QString code;
    QString name;
    QString evaluatee;
    double score = 0;
    bool counted = true;
};

// A rating's score is a number: a word rated without one (a score another
// program left empty or as text) counts in no figure, rather than as 0.
const QString kScored = db::holdsNumber(QStringLiteral("得点"));

// The own ratings in ID order, with the names that name the list's rows.
std::vector<Rating> ownRatings(db::CompanyConnection& conn, bool wordedOnly)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT Code, 氏名, 社員Code, 得点, COALESCE(評価, '') <> '', %1"
                                                 " FROM HHyou11sub ORDER BY ID")
                                      .arg(kScored));
    std::vector<Rating> ratings;
    ratings.reserve(size_t(rs.recordCount()));
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QVector<QVariant>& r = rs.row(row);
        const bool counted = r[5].toInt() != 0 && (!wordedOnly || r[4].toInt() != 0);
        ratings.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toDouble(), counted});
    }
    return ratings;
}

// The counted scores of the all-raters set in ID order, by what a list row
// looks them up by: the evaluatee in the evaluator view, else the code. Only
// the key and the score are read (and in the evaluator view the ID, which
// finds the last evaluator's rows again), and a rating without a word is
// left to the statement where the view counts only worded ones: the set runs
// to hundreds of thousands of ratings.
struct AllRatings {
    QHash<QString, std::vector<double>> scores;
    QHash<QString, std::vector<qint64>> ids; // the evaluator view only
};

AllRatings allRatingsByKey(db::CompanyConnection& conn, ErrorView view)
{
    const db::Recordset rs = conn.query(
        QStringLiteral("SELECT %1, 得点, %2%3 FROM HHyou11sub2%4 ORDER BY ID")
            .arg(view == ErrorView::Evaluators ? QStringLiteral("社員Code") : QStringLiteral("Code"), kScored,
                 view == ErrorView::Evaluators ? QStringLiteral(", ID") : QString(),
                 view == ErrorView::Elements ? QStringLiteral(" WHERE COALESCE(評価, '') <> ''") : QString()));
    AllRatings all;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QVector<QVariant>& r = rs.row(row);
        const QString key = r[0].toString();
        if (r[2].toInt() != 0)
            all.scores[key].push_back(r[1].toDouble());
        if (view == ErrorView::Evaluators)
            all.ids[key].push_back(r[3].toLongLong());
    }
    return all;
}

std::optional<Bands> readBands(db::CompanyConnection& conn)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT 中心3, 中心2, 中心1, 極端1, 極端2, 極端3 FROM H標準偏差の差"
                                                 " ORDER BY ID LIMIT 1"));
    if (rs.recordCount() == 0)
        return std::nullopt;
    const QVector<QVariant>& r = rs.row(0);
    // A row another program left with an empty edge sets no bands: read as
    // 0, the edge would mark every evaluator's spread.
    if (std::any_of(r.begin(), r.end(), [](const QVariant& edge) { return edge.isNull(); }))
        return std::nullopt;
    return Bands{r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toDouble(), r[5].toDouble()};
}

Refusal noBands()
{
    return {QStringLiteral("標準偏差の比率が設定されていません。") + QChar('\r') +
                QStringLiteral("「標準設定値の変更」で設定してください。"),
            QStringLiteral("設定の確認"), ui::Icon::Critical};
}

// The total scale of the category's last assignment (in the order they were
// registered) whose scale has a tolerance row.
QString lastTotalScale(db::CompanyConnection& conn, const QDate& date, const QString& category)
{
    // Mostly the last assignment's own scale: one row, read backwards
    // through the category's index.
    const QString last =
        conn.scalar(QStringLiteral("SELECT s.合計の評価段階 FROM H評価シート対応社員 AS a"
                                   " INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名"
                                   " WHERE a.基準日 = ? AND a.調整区分 = ? ORDER BY a.ID DESC LIMIT 1"),
                    {db::dates::iso(date), category})
            .toString();
    if (toleranceRow(last))
        return last;
    // Each scale once, by its last assignment, latest first: a handful of
    // rows however many the category's assignments are.
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT s.合計の評価段階, MAX(a.ID) AS last FROM H評価シート対応社員 AS a"
                                  " INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名"
                                  " WHERE a.基準日 = ? AND a.調整区分 = ? GROUP BY s.合計の評価段階"
                                  " ORDER BY last DESC"),
                   {db::dates::iso(date), category});
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString scale = rs.value(row, 0).toString();
        if (toleranceRow(scale))
            return scale;
    }
    return {};
}

// The statements of a view of one evaluator: every rater's ratings of the
// evaluatees the evaluator rated (all), from the rating table `ratings`
// joined as `alias`, and the evaluator's own ratings among them (own). Binds
// ?1, the date, and ?3, the evaluator.
//
// The evaluatees are found by one pass over the date's ratings and only
// their ratings are read; the own ratings are the rows of the all-raters set
// that the evaluator gave (each is one: the evaluator rated its evaluatee),
// copied in the same order rather than read again.
void oneEvaluatorStatements(ErrorCheckStore::Source& source, const QString& select, const QString& from,
                            const QString& ratings, const QString& alias)
{
    source.all = QStringLiteral("INSERT INTO HHyou11sub2") + kRatingColumns + select + from +
                 QStringLiteral(" AND a.社員Code IN (SELECT o.社員Code FROM %1 AS o WHERE o.基準日 = ?1"
                                " AND o.評価者Code = ?3 AND o.評価順位 <> '01') ORDER BY a.ID, %2.ID")
                     .arg(ratings, alias);
    source.own = QStringLiteral("INSERT INTO HHyou11sub") + kRatingColumns +
                 QStringLiteral("SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2"
                                " WHERE 評価者Code = ?1 ORDER BY ID");
}

// The taking-part total scores of the category's evaluatees (?1 the date, ?2
// the category), with the personnel record `r` of the employee in `named`.
// A score stored as text is none, as a missing or zero one is.
QString totalRatingsFrom(const QString& named)
{
    return QStringLiteral(" FROM H評価シート対応社員 AS a"
                          " INNER JOIN H評価入力計得点 AS s ON s.社員Code = a.社員Code AND s.基準日 = a.基準日"
                          " LEFT JOIN 履歴書テーブル AS r ON r.社員Code = %1"
                          " WHERE a.基準日 = ?1 AND a.調整区分 = ?2 AND s.評価順位 <> '01' AND %2 AND s.換算得点 <> 0")
        .arg(named, db::holdsNumber(QStringLiteral("s.換算得点")));
}

struct ListRow {
    QString code;
    QString name;
    ScoreSums own;
    ScoreSums all;
};

// One row per code of the own ratings: the own set, and the all-raters set
// (in the evaluator view the ratings of every evaluatee of each own rating,
// so an evaluatee rated twice brings his ratings twice), each summed in the
// order of its scores.
std::vector<ListRow> listRows(ErrorView view, const std::vector<Rating>& own,
                              const QHash<QString, std::vector<double>>& allByKey)
{
    const std::vector<double> none;
    const auto scoresOf = [&](const QString& key) -> const std::vector<double>& {
        const auto it = allByKey.constFind(key);
        return it == allByKey.cend() ? none : *it;
    };
    QHash<QString, ListRow> rows;
    for (const Rating& r : own) {
        ListRow& row = rows[r.code];
        if (row.code.isEmpty()) {
            row.code = r.code;
            row.name = r.name;
            if (view != ErrorView::Evaluators) {
                for (double score : scoresOf(r.code))
                    row.all.add(score);
            }
        }
        if (r.counted)
            row.own.add(r.score);
        if (view == ErrorView::Evaluators) {
            for (double score : scoresOf(r.evaluatee))
                row.all.add(score);
        }
    }
    std::vector<ListRow> out;
    out.reserve(size_t(rows.size()));
    for (ListRow& row : rows)
        out.push_back(std::move(row));
    std::sort(out.begin(), out.end(),
              [](const ListRow& a, const ListRow& b) { return text::numericallyBefore(a.code, b.code); });
    return out;
}

// A figure of a set as the list stores it: none for a set without a score,
// whose mean and spread are no 0.
QVariant figureOf(const Figures& set, double figure)
{
    return set.count == 0 ? QVariant() : QVariant(figure);
}

void insertListRow(db::RepeatedStatement& insert, ErrorView view, const ListRow& row, double tolerance,
                   const Bands& bands)
{
    const Figures own = row.own.figures();
    const Figures all = row.all.figures();
    const bool several = own.count != 0 && own.count != 1;
    const GapMarks gap = view != ErrorView::Elements || several ? gapMarks(own.mean, all.mean, tolerance) : GapMarks{};
    const SpreadMarks spread = several ? spreadMarks(own.deviation, all.deviation, bands) : SpreadMarks{};
    insert.run({row.code, row.name, own.count, figureOf(own, own.deviation), figureOf(own, own.variance),
                figureOf(own, own.mean), all.count, figureOf(all, all.deviation), figureOf(all, all.variance),
                figureOf(all, all.mean), gap.leniency, gap.strictness, spread.central, spread.extreme});
}

// The all-raters set of the evaluator `code` into HHyou11sub2_A: for each
// of its own ratings in ID order, the ratings of that evaluatee in ID order.
// Each row is sought by its ID, a few dozen however large the set is.
void keepEvaluatorsSet(db::CompanyConnection& conn, const std::vector<Rating>& own,
                       const QHash<QString, std::vector<qint64>>& idsByEvaluatee, const QString& code)
{
    conn.execute(QStringLiteral("DELETE FROM HHyou11sub2_A"));
    db::RepeatedStatement copy(conn, QStringLiteral("INSERT INTO HHyou11sub2_A (ID, Code, 氏名, 評価シート, 社員Code,"
                                                    " 評価者Code, 評価, 得点) SELECT ID, Code, 氏名, 評価シート,"
                                                    " 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2 WHERE ID = ?"));
    for (const Rating& rating : own) {
        if (rating.code != code)
            continue;
        const auto ids = idsByEvaluatee.constFind(rating.evaluatee);
        if (ids == idsByEvaluatee.cend())
            continue;
        for (qint64 id : *ids)
            copy.run({id});
    }
}

// Collects the ratings into HHyou11sub and HHyou11sub2 and writes one HHyou11
// row per code (the work tables are already empty); the evaluator view also
// leaves the all-raters set of its last evaluator in HHyou11sub2_A.
void fillList(db::CompanyConnection& conn, const ErrorCheckStore::Source& source)
{
    conn.execute(source.all, source.allParams);
    conn.execute(source.own, source.ownParams); // may copy from the all-raters set
    const bool wordedOnly = source.view == ErrorView::Elements;
    const std::vector<Rating> own = ownRatings(conn, wordedOnly);
    const AllRatings all = allRatingsByKey(conn, source.view);
    const std::vector<ListRow> rows = listRows(source.view, own, all.scores);
    const double tolerance = source.tolerance.value_or(0);
    db::RepeatedStatement insert(conn,
                                 QStringLiteral("INSERT INTO HHyou11 (Code, 項目, 人数, 標準偏差, 分散度, 平均得点,"
                                                " 人数2, 標準偏差2, 分散度2, 平均得点2, 寛大化, 厳格化, 中心化, 極端化)"
                                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const ListRow& row : rows)
        insertListRow(insert, source.view, row, tolerance, source.bands);
    if (source.view == ErrorView::Evaluators && !rows.empty())
        keepEvaluatorsSet(conn, own, all.ids, rows.back().code);
}

} // namespace

ErrorCheckStore::ErrorCheckStore(db::CompanyConnection& conn, const QDate& referenceDate)
    : m_conn(conn), m_date(referenceDate)
{
}

db::Recordset ErrorCheckStore::evaluators()
{
    return m_conn.query(
        QStringLiteral("SELECT p.社員Code, r.氏名 FROM 履歴書テーブル AS r"
                       " INNER JOIN IdoChuusyutsuMax2 AS p ON r.社員Code = p.社員Code"
                       " WHERE %1 OR (%2 AND r.退職日 >= ?)"
                       " ORDER BY CAST(p.社員Code AS INTEGER), p.社員Code")
            .arg(retirement::stillEmployed(QStringLiteral("r")), retirement::retired(QStringLiteral("r"))),
        {db::dates::iso(m_date)});
}

db::Recordset ErrorCheckStore::categories()
{
    return m_conn.query(QStringLiteral("SELECT Code, 調整区分 FROM H調整区分 WHERE 基準日 = ? AND 表示 <> 0"
                                       " ORDER BY CAST(Code AS INTEGER), ID"),
                        {db::dates::iso(m_date)});
}

db::Recordset ErrorCheckStore::elementScales()
{
    return m_conn.query(QStringLiteral("SELECT Code, 評語タイプ FROM H評語タイプ ORDER BY CAST(Code AS INTEGER)"));
}

// An assignment whose sheet is not registered, or missing ratio bands, cannot
// be judged: refused before any work table is touched.
std::variant<Refusal, Bands> ErrorCheckStore::judgeable(const QString& filter, const db::Params& params)
{
    const QVariant sheet = m_conn.scalar(QStringLiteral("SELECT a.評価シート名 FROM H評価シート対応社員 AS a"
                                                        " WHERE a.基準日 = ?%1 AND NOT EXISTS (SELECT 1 FROM"
                                                        " H評価シート名 AS s WHERE s.Code = a.評価シート名)"
                                                        " ORDER BY a.ID LIMIT 1")
                                             .arg(filter),
                                         params);
    if (!sheet.isNull())
        return Refusal{QStringLiteral("評価シート「%1」が登録されていません。").arg(sheet.toString()),
                       QStringLiteral("評価シートの確認"), ui::Icon::Critical};
    const std::optional<Bands> bands = readBands(m_conn);
    if (!bands)
        return noBands();
    return *bands;
}

// The assignments of one adjustment category, which must be chosen.
std::variant<Refusal, Bands> ErrorCheckStore::judgeableCategory(const QString& category)
{
    if (category.isEmpty())
        return chooseCategory();
    return judgeable(QStringLiteral(" AND a.調整区分 = ?"), {db::dates::iso(m_date), category});
}

// The 点差チェック用 of the tolerance row of a scale; none when the scale maps
// to no row or the row holds none, 0 or less (a gap is never judged against a
// negative tolerance, and the list says so).
std::optional<double> ErrorCheckStore::tolerance(const QString& table, const QString& scaleCode)
{
    const std::optional<QString> row = toleranceRow(scaleCode);
    if (!row)
        return std::nullopt;
    const double value =
        m_conn.scalar(QStringLiteral("SELECT 点差チェック用 FROM %1 WHERE Code = ?").arg(table), {*row}).toDouble();
    if (value <= 0)
        return std::nullopt;
    return value;
}

ErrorListRun ErrorCheckStore::evaluatorList(const QString& category)
{
    const std::variant<Refusal, Bands> bands = judgeableCategory(category);
    if (const Refusal* refusal = std::get_if<Refusal>(&bands))
        return {*refusal};
    const QString date = db::dates::iso(m_date);
    const QString from = totalRatingsFrom(QStringLiteral("s.評価者Code"));
    const QString select = QStringLiteral(" SELECT COALESCE(s.評価者Code, ''), COALESCE(r.氏名, ''), a.評価シート名,"
                                          " a.社員Code, COALESCE(s.評価者Code, ''), '', s.換算得点");
    // The evaluator's own ratings are the rows of the all-raters set that name
    // an evaluator, copied in the same order rather than joined again.
    Source source{.view = ErrorView::Evaluators,
                  .own =
                      QStringLiteral("INSERT INTO HHyou11sub") + kRatingColumns +
                      QStringLiteral("SELECT Code, 氏名, 評価シート, 社員Code, 評価者Code, 評価, 得点 FROM HHyou11sub2"
                                     " WHERE 評価者Code <> '' ORDER BY ID"),
                  .all = QStringLiteral("INSERT INTO HHyou11sub2") + kRatingColumns + select + from +
                         QStringLiteral(" ORDER BY a.ID, s.ID"),
                  .allParams = {date, category},
                  .tolerance = tolerance(QStringLiteral("H評語タイプ2"), lastTotalScale(m_conn, m_date, category)),
                  .bands = std::get<Bands>(bands)};
    return listOf(source, {});
}

ErrorListRun ErrorCheckStore::evaluateeList(const QString& evaluator, const QString& evaluatorName,
                                            const QString& category)
{
    if (evaluator.isEmpty())
        return {chooseEvaluator()};
    const std::variant<Refusal, Bands> bands = judgeableCategory(category);
    if (const Refusal* refusal = std::get_if<Refusal>(&bands))
        return {*refusal};
    const QString date = db::dates::iso(m_date);
    const QString select = QStringLiteral(" SELECT a.社員Code, COALESCE(r.氏名, ''), a.評価シート名, a.社員Code,"
                                          " COALESCE(s.評価者Code, ''), '', s.換算得点");
    const QString from = totalRatingsFrom(QStringLiteral("a.社員Code"));
    Source source{.view = ErrorView::Evaluatees,
                  .ownParams = {evaluator},
                  .allParams = {date, category, evaluator},
                  .tolerance = tolerance(QStringLiteral("H評語タイプ2"), lastTotalScale(m_conn, m_date, category)),
                  .bands = std::get<Bands>(bands)};
    oneEvaluatorStatements(source, select, from, QStringLiteral("H評価入力計得点"), QStringLiteral("s"));
    return listOf(source, evaluatorName);
}

ErrorListRun ErrorCheckStore::elementList(const QString& evaluator, const QString& evaluatorName, const QString& scale)
{
    if (evaluator.isEmpty())
        return {chooseEvaluator()};
    if (scale.isEmpty())
        return {Refusal{QStringLiteral("評価要素別の評価段階を指定してください。"),
                        QStringLiteral("評価段階指定の確認"), ui::Icon::Critical}};
    const QString date = db::dates::iso(m_date);
    const std::variant<Refusal, Bands> bands = judgeable({}, {date});
    if (const Refusal* refusal = std::get_if<Refusal>(&bands))
        return {*refusal};
    // Elements of several sheets may share a code: the name of the
    // evaluatee's own sheet comes first.
    const QString select = QStringLiteral(
        " SELECT i.評価要素, COALESCE((SELECT e.評価要素名 FROM H評価要素 AS e WHERE e.Code = i.評価要素"
        " AND e.評価シート = a.評価シート名), (SELECT e.評価要素名 FROM H評価要素 AS e WHERE e.Code = i.評価要素"
        " ORDER BY e.評価シート LIMIT 1), ''),"
        " a.評価シート名, a.社員Code, COALESCE(i.評価者Code, ''), i.評価, i.評価点");
    const QString from =
        QStringLiteral(" FROM H評価シート対応社員 AS a"
                       " INNER JOIN H評価シート名 AS sh ON sh.Code = a.評価シート名"
                       " INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code AND i.基準日 = a.基準日"
                       " WHERE a.基準日 = ?1 AND CAST(sh.評価要素別の評価段階 AS INTEGER) = CAST(?2 AS INTEGER)"
                       " AND i.評価順位 <> '01'");
    const bool scaleUsed = m_conn
                               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM H評価シート対応社員 AS a"
                                                      " INNER JOIN H評価シート名 AS sh ON sh.Code = a.評価シート名"
                                                      " WHERE a.基準日 = ? AND CAST(sh.評価要素別の評価段階"
                                                      " AS INTEGER) = CAST(? AS INTEGER))"),
                                       {date, scale})
                               .toInt() != 0;
    Source source{.view = ErrorView::Elements,
                  .ownParams = {evaluator},
                  .allParams = {date, scale, evaluator},
                  .tolerance = scaleUsed ? tolerance(QStringLiteral("H評語タイプ"), scale) : std::nullopt,
                  .judged = scaleUsed,
                  .bands = std::get<Bands>(bands)};
    oneEvaluatorStatements(source, select, from, QStringLiteral("H評価入力"), QStringLiteral("i"));
    return listOf(source, evaluatorName);
}

ErrorListRun ErrorCheckStore::listOf(const Source& source, const QString& evaluatorName)
{
    ErrorListRun run;
    run.withoutTolerance = source.judged && !source.tolerance;
    run.list.tables = {QStringLiteral("HHyou11"), QStringLiteral("HHyou11sub"), QStringLiteral("HHyou11sub2")};
    run.list.fill = [source](db::CompanyConnection& conn) {
        fillList(conn, source);
        return reports::Filled::Rows;
    };
    run.list.query = QStringLiteral("SELECT * FROM HHyou11 ORDER BY CAST(Code AS INTEGER), Code");
    setUpHHyou11(run.list, source.view, evaluatorName, run.withoutTolerance);
    return run;
}

} // namespace adjustment
