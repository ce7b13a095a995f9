#pragma once
// The confirmation of the final ratings of one reference date: the
// provisional ratings by the restricted distribution, the confirmation list of
// an adjustment category (optionally one adjustment group or one grade), the
// storing of the final ratings, the confirmation check list (HHyou09), the
// rank shares (HHyou10) and the copy of every final rating of the date into the
// record of results (Ｈ評価実績).
//
// Wherever evaluatees are ordered by their adjusted score, equal scores are
// ordered by the numeric employee code, so the same data gives the same words
// on every run.

#include "common/Refusal.h"
#include "platform/db/Db.h"
#include "reports/ListRunner.h"

#include <QDate>

#include <optional>
#include <variant>
#include <vector>

namespace adjustment {

// Which evaluatees of the category the list shows.
struct ListScope {
    QString category;
    QString group = {};            // one adjustment group, when not empty
    std::optional<int> grade = {}; // one grade, when set (takes precedence)
};

// One row of the confirmation list: a decided total and the evaluatee's names.
struct ConfirmationRow {
    qint64 id = 0; // the decided total's ID: the row a final rating is stored to
    QString code;
    QString name;
    QString department;
    QString position;
    double score = 0;
    QString provisional;
    QString finalWord;
    // False for an evaluatee the snapshot lacks (listed without department
    // and position).
    bool inSnapshot = true;
    // The word the list starts on: the stored final rating, else the
    // provisional one, else none.
    QString startingWord() const { return finalWord.isEmpty() ? provisional : finalWord; }
};

// The codes of the listed evaluatees the snapshot lacks, each once, in
// numeric order.
QStringList missingFromSnapshot(const std::vector<ConfirmationRow>& rows);

// Where a refusal of the run comes from: the confirmation (provisional
// ratings) or the correction entry; their texts differ.
enum class Road { Distribution, NoDistribution, Correction };

class ConfirmationStore {
public:
    ConfirmationStore(db::CompanyConnection& conn, const QDate& referenceDate);

    // Code, 調整区分 of the shown categories of the date.
    db::Recordset categories();
    // Code, 調整グループ名 of the shown groups of a category at the date.
    db::Recordset groups(const QString& category);

    // The total scale the category's evaluatees share, or the refusal of the
    // road (no evaluatee, a sheet not registered, mixed scales).
    std::variant<Refusal, QString> commonScale(const QString& category, Road road);

    // Rewrites 合計評価 of every evaluatee of the category in score order by
    // the cumulative percentages of the scale, in one transaction. Refuses
    // before writing when the scale lacks words or percentages, or when its
    // cumulative percentages fall, pass 100 or do not end at 100, and when an
    // evaluatee's adjusted score is no number. A scale code outside "1" to
    // "12" writes nothing.
    MaybeRefusal distribute(const QString& category, const QString& scale);

    // Rebuilds IdoChuusyutsuMax3 for the category and reads the list, highest
    // adjusted score first; refuses the whole list when a listed evaluatee's
    // adjusted score is no number.
    std::variant<Refusal, std::vector<ConfirmationRow>> rows(const ListScope& scope);
    // The rating words of a total scale, best first.
    QStringList words(const QString& scale);

    // Stores each row's final rating to its own decided total, all in one
    // transaction. Refuses with the index of the first row without a word (or
    // with a word not of the scale) before writing; a row no longer there
    // rolls everything back.
    struct SaveResult {
        MaybeRefusal refusal;
        int focusRow = -1;
    };
    SaveResult saveFinals(const QString& category, const QString& scale, const std::vector<qint64>& ids,
                          const QStringList& words);

    // The confirmation check list from the stored values, by employee code or
    // by score.
    reports::ListDefinition checkList(const ListScope& scope, bool byCode, const QString& heading,
                                      bool showProvisional);
    // The head count and share of every word of the scale among the listed
    // rows, beside the set distribution.
    reports::ListDefinition rankShares(const ListScope& scope, const QString& scale, const QString& heading,
                                       bool showSetDistribution);

    // The number of evaluatees of the date whose final rating is missing
    // (Null or empty). An empty rating is no result either: counted as
    // confirmed, it would be left out of Ｈ評価実績 while 【確定】 reports
    // every result recorded.
    int unconfirmedCount();
    // Replaces the date's rows of Ｈ評価実績 by the final ratings of the date,
    // in one transaction; refuses while any is missing (Null or empty),
    // naming whose, and when the date has no decided total at all, and then
    // changes nothing.
    MaybeRefusal confirmAll(const QString& typeKey);

private:
    // The listed rows of the scope in no particular order.
    QString listRows(const ListScope& scope, db::Params& params) const;
    // Refuses when a row of `rowsSql` (its columns 社員Code, 氏名 and
    // 調整後得点) has an adjusted score that is no number: Null, empty or other
    // text. Ordered by the score, such a row would stand last and take the
    // worst word, and the list would show it as 0.00. `consequence` says what
    // cannot be done.
    MaybeRefusal refuseUnscored(const QString& rowsSql, const db::Params& params, const QString& consequence) const;
    // The WHERE clause of the scope's rows `d` (a grade through the postings
    // `m`), binding its values into `params`.
    QString scopeFilter(const ListScope& scope, db::Params& params) const;
    // Fills HHyou10 through `conn`, the connection the list runner hands over.
    void fillRankShares(db::CompanyConnection& conn, const ListScope& scope, const QString& scale) const;

    db::CompanyConnection& m_conn;
    QDate m_date;
};

} // namespace adjustment
