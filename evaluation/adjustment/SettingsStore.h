#pragma once
// The settings of the error check and the confirmation: the tolerance of each
// element and total rating scale (点差チェック用), the six band edges of the
// standard-deviation ratio (H標準偏差の差) and the rank ratios of each total
// scale (割合 and 累積 of H評価2テーブル).

#include "common/Refusal.h"
#include "platform/db/Db.h"

#include <QVariant>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace adjustment {

// Whether a settings field's text is a number as the field takes one: digits
// with one point at most, and commas only between groups of three digits.
bool isSettingNumber(const QString& text);
// The value of such a number, or none: no such number, or more digits than
// a double holds.
std::optional<double> settingValue(const QString& text);

// A typed number of a settings field: refused when empty ("未入力は許されません。"),
// not a number (isSettingNumber), or outside [min, max] (`rangeMessage`; so
// are more digits than a double holds); accepted, its value rounded to
// `places` decimals as the field shows it.
std::variant<Refusal, double> checkSetting(const QString& text, double min, double max, int places,
                                           const QString& rangeMessage);
// The field's text of an accepted value: "##,##0" with `places` decimals.
QString settingText(double value, int places);

// A grade typed in the correction entry: one or two digits, 1 to 20.
std::variant<Refusal, int> checkGrade(const QString& text);

// The first of the rank ratios that lies outside 0 to 100, which storing
// refuses.
std::optional<size_t> ratioOutOfRange(const std::vector<int>& percents);

enum class ScaleKind { Element, Total }; // H評語タイプ, H評語タイプ2

class SettingsStore {
public:
    explicit SettingsStore(db::CompanyConnection& conn);

    // Code, 評語タイプ of the twelve scales of a kind.
    db::Recordset scales(ScaleKind kind);

    struct Tolerance {
        QString heading; // the row's column at position 2
        QVariant value;  // 点差チェック用, null when empty
    };
    // The tolerance row of a scale; nothing when the scale has no row.
    std::optional<Tolerance> tolerance(ScaleKind kind, const QString& code);
    // What the tolerance form of a scale without its row tells the user, as
    // it opens and at 更新, which has nothing to store.
    static Refusal missingScale(const QString& code);
    // Stores the tolerance of the scale; the refusal, and nothing written,
    // when another user deleted the scale since its form read it.
    MaybeRefusal saveTolerance(ScaleKind kind, const QString& code, double value);

    // The six band edges (中心3, 中心2, 中心1, 極端1, 極端2, 極端3), each
    // none where the row holds none; nothing when the settings row is missing.
    std::optional<std::array<std::optional<double>, 6>> bands();
    void saveBands(const std::array<double, 6>& edges);

    // The total scale the rank-ratio chooser starts on (H評価段階), and
    // whether that table has a row at all.
    QString defaultTotalScale();
    bool hasDefaultScales();
    struct Rank {
        QString code;
        QString word;
        int percent = 0;
    };
    std::vector<Rank> ranks(const QString& scale);
    // Stores the percentage of each rank `shown` (as the editor read them,
    // best first) and its running total in one transaction; refuses a
    // percentage outside 0 to 100 ("0～100を入力してください。･･･" and the
    // rank's word), then ("計を100にしてください。") unless the percentages add
    // up to 100, and writes nothing, with the refusal of a changed row, when
    // the scale no longer holds exactly the ranks shown (another user deleted
    // or added one since), so that no percentage lands on another rank.
    MaybeRefusal saveRanks(const QString& scale, const std::vector<Rank>& shown, const std::vector<int>& percents);

private:
    db::CompanyConnection& m_conn;
};

} // namespace adjustment
