#include "evaluation/checklists/CombiningCheck.h"

#include "evaluation/checklists/CheckListFills.h"

#include <map>

namespace checklists {

namespace {

bool allEqual(const std::vector<DecidedAt>& decided, QString DecidedAt::*field)
{
    for (const DecidedAt& d : decided) {
        if (d.*field != decided.front().*field)
            return false;
    }
    return true;
}

bool allConfirmed(const std::vector<DecidedAt>& decided)
{
    for (const DecidedAt& d : decided) {
        if (d.status != QStringLiteral("2"))
            return false;
    }
    return true;
}

// The designated dates of the reference date, set from the first on without
// a gap; nothing when the date has no designation row.
std::optional<std::vector<QDate>> designatedDates(db::CompanyConnection& conn, const QDate& date)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT 基準日1, 基準日2, 基準日3, 基準日4 FROM H評価データ結合指定日"
                                                 " WHERE 基準日 = ?1 ORDER BY ID LIMIT 1"),
                                  {db::dates::iso(date)});
    if (rs.recordCount() == 0)
        return std::nullopt;
    std::vector<QDate> dates;
    for (int k = 0; k < 4; ++k) {
        const QDate d = db::dates::parse(rs.value(0, k).toString());
        if (!d.isValid())
            break;
        dates.push_back(d);
    }
    return dates;
}

// The first decided row of every employee at the date, with its sheet's total scale.
std::map<QString, DecidedAt> decidedAt(db::CompanyConnection& conn, const QDate& date)
{
    db::Recordset rs = conn.query(
        QStringLiteral("SELECT d.社員Code, d.評価シート名, d.確定区分, s.合計の評価段階"
                       " FROM H評価入力計得点＿決定 AS d LEFT JOIN H評価シート名 AS s ON s.Code = d.評価シート名"
                       " WHERE d.基準日 = ?1 ORDER BY d.ID"),
        {db::dates::iso(date)});
    std::map<QString, DecidedAt> rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.emplace(rs.value(r, 0).toString(),
                     DecidedAt{true, rs.value(r, 1).toString(), rs.value(r, 2).toString(), rs.value(r, 3).toString()});
    return rows;
}

struct Line {
    QString code, name, methodCode, methodName;
};

std::vector<Line> evaluateeLines(db::CompanyConnection& conn, const ListChoice& choice)
{
    db::Recordset rs = combiningMethods(conn, choice);
    std::vector<Line> lines;
    for (int r = 0; r < rs.recordCount(); ++r)
        lines.push_back({rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                         rs.value(r, 3).toString()});
    return lines;
}

} // namespace

std::optional<Verdict> combiningVerdict(const std::vector<DecidedAt>& decided)
{
    if (decided.empty())
        return std::nullopt;
    for (const DecidedAt& d : decided) {
        if (!d.found || d.sheet.isEmpty())
            return Verdict::C;
    }
    if (decided.size() == 1)
        return Verdict::A;
    if (!allConfirmed(decided))
        return Verdict::C;
    if (allEqual(decided, &DecidedAt::sheet))
        return Verdict::A;
    return allEqual(decided, &DecidedAt::totalScale) ? Verdict::B : Verdict::C;
}

QString judgement(const QString& methodCode, Verdict verdict)
{
    const int method = methodCode == QStringLiteral("01")   ? 1
                       : methodCode == QStringLiteral("02") ? 2
                       : methodCode == QStringLiteral("03") ? 3
                                                            : 0;
    if (method == 0)
        return {};
    const int fewestAllowed = verdict == Verdict::A ? 1 : verdict == Verdict::B ? 2 : 3;
    return method >= fewestAllowed ? QStringLiteral("○") : QStringLiteral("×");
}

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::A:
        return QStringLiteral("すべての方法");
    case Verdict::B:
        return QStringLiteral("合計又は結合なし");
    case Verdict::C:
        break;
    }
    return QStringLiteral("結合なし のみ");
}

void fillCombiningList(db::CompanyConnection& conn, const ListChoice& choice, Variant variant)
{
    const std::optional<std::vector<QDate>> dates = designatedDates(conn, choice.referenceDate);
    std::vector<std::map<QString, DecidedAt>> decidedByDate;
    for (const QDate& d : dates.value_or(std::vector<QDate>{}))
        decidedByDate.push_back(decidedAt(conn, d));

    db::RepeatedStatement insert(
        conn,
        QStringLiteral("INSERT INTO HHyou05A (社員Code, 氏名, 結合方法, 判定, 備考) VALUES (?1, ?2, ?3, ?4, ?5)"));
    for (const Line& line : evaluateeLines(conn, choice)) {
        if (line.methodName.isEmpty()) {
            insert.run({line.code, line.name, QString(), QString(), kUnregistered});
            continue;
        }
        // Only a line without a method carries the flagged variant's mark.
        if (variant == Variant::Flagged)
            continue;
        std::optional<Verdict> verdict = Verdict::C; // a date without designations allows no combining
        if (dates) {
            std::vector<DecidedAt> decided;
            for (const auto& byCode : decidedByDate) {
                const auto it = byCode.find(line.code);
                decided.push_back(it == byCode.end() ? DecidedAt{} : it->second);
            }
            verdict = combiningVerdict(decided);
        }
        insert.run({line.code, line.name, line.methodName, verdict ? judgement(line.methodCode, *verdict) : QVariant(),
                    verdict ? verdictText(*verdict) : QVariant()});
    }
}

} // namespace checklists
