// The secondary indexes of the evaluation file. Without them SQLite sorts the
// score tables or builds throw-away indexes on every run of the error check,
// the preparation, the check lists, the graphs and the history, or reads a
// whole date to find one evaluatee.

#include "schema/Schema.h"

namespace schema {

const std::vector<IndexDef>& evaluationIndexes()
{
    static const std::vector<IndexDef> indexes = {
        // Each employee's rows of a date; the latest earlier date by one seek.
        {"H評価入力", {"社員Code", "基準日", "評価種別"}},
        {"H評価入力要素グループ得点", {"社員Code", "基準日", "評価種別"}},
        {"H評価入力計得点", {"社員Code", "基準日", "評価種別"}},
        // Whether a date holds rows at all.
        {"H評価入力", {"基準日", "評価種別"}},
        {"H評価入力要素グループ得点", {"基準日", "評価種別"}},
        {"H評価入力計得点", {"基準日", "評価種別"}},
        {"H評価シート対応社員", {"基準日", "調整区分"}},
        {"H評価シート対応社員", {"基準日", "社員Code"}},
        {"H評価シート対応社員", {"社員Code", "基準日"}},
        {"H評価入力計得点＿決定", {"基準日", "社員Code"}},
        // A date's decided group scores, which the deletion of the date and
        // the preparation's change remove by one seek, not by reading the
        // group scores of every date.
        {"H評価入力要素グループ得点＿決定", {"基準日", "社員Code"}},
        // One employee's rows as evaluatee and as evaluator, which a change of
        // the employee's code or the employee's deletion rewrites or removes
        // by one seek each, not by reading every score of every date.
        {"H評価入力計得点＿決定", {"社員Code", "基準日"}},
        {"H評価入力", {"評価者Code"}},
        {"H評価入力要素グループ得点", {"評価者Code"}},
        {"H評価入力計得点", {"評価者Code"}},
        // The decided ratings of a sheet at a date, by element, with the score
        // that graph 2 averages: the aggregate reads the index alone.
        {"H評価入力＿決定", {"基準日", "評価シート名", "評価要素", "調整後評価点"}},
        // One evaluatee's decided ratings and group scores of a date, which the
        // graphs draw, by one seek.
        {"H評価入力＿決定", {"社員Code", "基準日"}},
        {"H評価入力要素グループ得点＿決定", {"社員Code", "基準日"}},
        // A rating word of a scale, which check list 04 seeks for every rating
        // it reads to tell a word that is not on the scale of its sheet.
        {"H評価1テーブル", {"評語タイプ", "評語"}},
        // The snapshot work tables, joined by employee.
        {"IdoChuusyutsuNen", {"社員Code"}},
        {"IdoChuusyutsuMax", {"社員Code"}},
        {"IdoChuusyutsuMax2", {"社員Code"}},
        {"IdoChuusyutsuMax3", {"社員Code"}},
    };
    return indexes;
}

const std::vector<std::string>& retiredEvaluationIndexes()
{
    // Superseded by the index that also holds 調整後評価点.
    static const std::vector<std::string> names = {"H評価入力＿決定_基準日_評価シート名_評価要素"};
    return names;
}

} // namespace schema
