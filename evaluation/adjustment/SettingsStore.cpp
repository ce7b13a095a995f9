/*
 * Checks the numbers typed into the evaluation settings and moves them between the forms and the
 * company database. The free functions turn text into a value or a Refusal without touching the
 * database. SettingsStore keeps a reference to the connection, which must outlive it, and no copy
 * of the data, so its methods query afresh. A form reads with tolerance(), bands() or ranks() and
 * hands the edited values back to the matching save method. saveTolerance() and saveBands() write
 * what they are given, so range checks are the caller's part; saveRanks() checks its percentages
 * itself.
 */
#include "evaluation/adjustment/SettingsStore.h"

#include "common/Messages.h"
#include "common/StoredRow.h"
#include "platform/base/Format.h"

#include <QRegularExpression>

namespace adjustment {

namespace {

// A table name cannot be bound as a query parameter, so it goes into the SQL text with arg(). It
// comes from the enum and never from typed text; codes and values are bound with "?".
QString scaleTable(ScaleKind kind)
{
    return kind == ScaleKind::Element ? QStringLiteral("H評語タイプ") : QStringLiteral("H評語タイプ2");
}

// Keeps the order of the ranks, so comparing two of these lists in saveRanks() notices a deleted,
// added or moved rank, but not a changed word or percentage.
QStringList codesOf(const std::vector<SettingsStore::Rank>& ranks)
{
    QStringList codes;
    for (const SettingsStore::Rank& rank : ranks)
        codes << rank.code;
    return codes;
}

} // namespace

// The lookahead demands at least one digit, since the rest of the pattern would also match an
// empty text or a lone point. "1,234.5", "5." and ".5" pass; "1234,567", "." and "-1" do not, so a
// negative number ends here and not at a range check.
bool isSettingNumber(const QString& text)
{
    // "0,5" is no 5: a comma stands only where the field's own form puts one.
    static const QRegularExpression number(
        QStringLiteral("^(?=[^0-9]*[0-9])(?:[1-9][0-9]{0,2}(?:,[0-9]{3})+|[0-9]*)(?:\\.[0-9]*)?$"));
    return number.match(text).hasMatch();
}

std::optional<double> settingValue(const QString& text)
{
    if (!isSettingNumber(text))
        return std::nullopt;
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The tests run from empty to format to range, so the user sees the message of the first that
// fails. The range is tested on the value as typed, before rounding: with a maximum of 1 and three
// places, "1.0004" is refused although it would round to 1.000.
std::variant<Refusal, double> checkSetting(const QString& typed, double min, double max, int places,
                                           const QString& rangeMessage)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return inputRefusal(messages::kRequired);
    if (!isSettingNumber(trimmed))
        return inputRefusal(QStringLiteral("数字以外は許されません。 "));
    // A number of more digits than a double holds is out of range too.
    const std::optional<double> value = settingValue(trimmed);
    if (!value || *value < min || *value > max)
        return inputRefusal(rangeMessage);
    return settingText(*value, places).remove(QLatin1Char(',')).toDouble();
}

// Three places give the pattern "##,##0.000"; zero places leave out the point as well.
QString settingText(double value, int places)
{
    return text::formatNumber(value,
                              QStringLiteral("##,##0") +
                                  (places > 0 ? QStringLiteral(".") + QString(places, QLatin1Char('0')) : QString()));
}

std::variant<Refusal, int> checkGrade(const QString& text)
{
    if (text.isEmpty())
        return Refusal{QStringLiteral("等級を入力してください。"), QStringLiteral("等級入力の確認"),
                       ui::Icon::Critical};
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    // toInt gives 0 for text it cannot read, which the range test refuses too. The pattern is
    // still needed, as toInt alone would take a sign or surrounding blanks, such as "+5". "05"
    // passes as 5.
    const int grade = text.toInt();
    if (!digits.match(text).hasMatch() || grade < 1 || grade > 20)
        return inputRefusal(QStringLiteral("1～20を入力してください。"));
    return grade;
}

// Gives the index and not just a yes or no, so that saveRanks() can name the rank in its message.
// Both 0 and 100 are allowed, and an empty list has nothing out of range.
std::optional<size_t> ratioOutOfRange(const std::vector<int>& percents)
{
    for (size_t i = 0; i < percents.size(); ++i) {
        if (percents[i] < 0 || percents[i] > 100)
            return i;
    }
    return std::nullopt;
}

SettingsStore::SettingsStore(db::CompanyConnection& conn) : m_conn(conn) {}

db::Recordset SettingsStore::scales(ScaleKind kind)
{
    // Codes are compared as numbers; as text "10" would come before "2".
    return m_conn.query(
        QStringLiteral("SELECT Code, 評語タイプ FROM %1 ORDER BY CAST(Code AS INTEGER)").arg(scaleTable(kind)));
}

std::optional<SettingsStore::Tolerance> SettingsStore::tolerance(ScaleKind kind, const QString& code)
{
    db::Recordset rs = m_conn.query(QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(scaleTable(kind)), {code});
    if (rs.recordCount() == 0)
        return std::nullopt;
    // The heading is read by position, the third column of SELECT *, so a change in the table's
    // column order changes what the form shows. The tolerance itself is read by name.
    return Tolerance{rs.value(0, 2).toString(), rs.value(0, QStringLiteral("点差チェック用"))};
}

Refusal SettingsStore::missingScale(const QString& code)
{
    return {QStringLiteral("評価段階「%1」がデータベースにありません。点差チェック用の値は書き込めません。").arg(code),
            {},
            ui::Icon::Critical};
}

MaybeRefusal SettingsStore::saveTolerance(ScaleKind kind, const QString& code, double value)
{
    // No row updated means the scale is gone, and the user is told instead of the value being lost
    // silently.
    if (m_conn.execute(QStringLiteral("UPDATE %1 SET 点差チェック用 = ? WHERE Code = ?").arg(scaleTable(kind)),
                       {value, code}) == 0)
        return storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    return std::nullopt;
}

// Reads the row with the lowest ID, the same one saveBands() updates.
std::optional<std::array<std::optional<double>, 6>> SettingsStore::bands()
{
    db::Recordset rs = m_conn.query(QStringLiteral("SELECT 中心3, 中心2, 中心1, 極端1, 極端2, 極端3"
                                                   " FROM H標準偏差の差 ORDER BY ID LIMIT 1"));
    if (rs.recordCount() == 0)
        return std::nullopt;
    std::array<std::optional<double>, 6> edges{};
    for (int i = 0; i < 6; ++i) {
        const QVariant edge = rs.value(0, i);
        if (!edge.isNull())
            edges[size_t(i)] = edge.toDouble();
    }
    return edges;
}

void SettingsStore::saveBands(const std::array<double, 6>& e)
{
    // Both statements below bind this one list, so their columns must keep the same order. With an
    // empty table MIN(ID) is null, the UPDATE matches nothing and the INSERT follows.
    const db::Params edges{e[0], e[1], e[2], e[3], e[4], e[5]};
    // A company without its row gets one: the error check refuses to run
    // until the bands are set, and this is where they are set.
    if (m_conn.execute(QStringLiteral("UPDATE H標準偏差の差 SET 中心3 = ?, 中心2 = ?, 中心1 = ?, 極端1 = ?, 極端2 = ?,"
                                      " 極端3 = ? WHERE ID = (SELECT MIN(ID) FROM H標準偏差の差)"),
                       edges) == 0)
        m_conn.execute(QStringLiteral("INSERT INTO H標準偏差の差 (中心3, 中心2, 中心1, 極端1, 極端2, 極端3)"
                                      " VALUES (?, ?, ?, ?, ?, ?)"),
                       edges);
}

QString SettingsStore::defaultTotalScale()
{
    return m_conn.scalar(QStringLiteral("SELECT 合計の評価段階 FROM H評価段階 LIMIT 1")).toString();
}

bool SettingsStore::hasDefaultScales()
{
    return m_conn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM H評価段階)")).toInt() != 0;
}

std::vector<SettingsStore::Rank> SettingsStore::ranks(const QString& scale)
{
    db::Recordset rs = m_conn.query(QStringLiteral("SELECT Code, 評語, 割合 FROM H評価2テーブル WHERE 評語タイプ = ?"
                                                   " ORDER BY CAST(Code AS INTEGER)"),
                                    {scale});
    std::vector<Rank> ranks;
    for (int i = 0; i < rs.recordCount(); ++i)
        ranks.push_back({rs.value(i, 0).toString(), rs.value(i, 1).toString(), rs.value(i, 2).toInt()});
    return ranks;
}

MaybeRefusal SettingsStore::saveRanks(const QString& scale, const std::vector<Rank>& shown,
                                      const std::vector<int>& percents)
{
    // The boxes take digits only, but a pasted or programmatically set text
    // reaches here too: a share outside 0 to 100 is refused even when the
    // total is right.
    if (const std::optional<size_t> i = ratioOutOfRange(percents))
        return inputRefusal(QStringLiteral("0～100を入力してください。･･･") +
                            (*i < shown.size() ? shown[*i].word : QString::number(*i + 1)));
    int total = 0;
    for (int p : percents)
        total += p;
    // An empty list is refused here as well, its total being 0.
    if (total != 100 || percents.empty())
        return Refusal{QStringLiteral("計を100にしてください。"), QStringLiteral("更新不可"), ui::Icon::Critical};
    MaybeRefusal refusal;
    // The ranks are read again inside the transaction, so that the comparison and the updates
    // belong together. The return in the lambda leaves only the lambda; the refusal travels out
    // through the captured variable.
    db::inWritingTransaction(m_conn, QStringLiteral("H評価2テーブル"), [&] {
        if (codesOf(ranks(scale)) != codesOf(shown)) {
            refusal = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
            return;
        }
        // 累積 is the sum down to and including the rank: shares of 10, 20, 40, 20 and 10 store 10,
        // 30, 70, 90 and 100. The ranks must therefore be walked in the order shown.
        int running = 0;
        for (size_t i = 0; i < shown.size() && i < percents.size(); ++i) {
            running += percents[i];
            m_conn.execute(
                QStringLiteral("UPDATE H評価2テーブル SET 割合 = ?, 累積 = ? WHERE 評語タイプ = ? AND Code = ?"),
                {percents[i], running, scale, shown[i].code});
        }
    });
    return refusal;
}

} // namespace adjustment
