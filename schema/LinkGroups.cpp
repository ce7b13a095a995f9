/*
 * Holds three fixed link groups, each pairing a company file with the names of the tables linked
 * to it. A group is built on the first call of its function and then kept until the program ends.
 */
#include "schema/LinkGroups.h"

namespace schema {

const LinkGroup& competencyLinkGroup()
{
    static const LinkGroup group{DbFile::Competency, {"C分野", "C行動基準", "Cコンピテンシー", "CCC", "BBB"}};
    return group;
}

const LinkGroup& viewpointLinkGroup()
{
    static const LinkGroup group{DbFile::Viewpoint, {"H着眼点分類大", "H着眼点分類小", "H着眼点ディクショナリ"}};
    return group;
}

const LinkGroup& basicLinkGroup()
{
    // Names must agree to the character: Ｈ評価実績 begins with a full-width Ｈ, while the viewpoint
    // tables above begin with an ASCII H.
    static const LinkGroup group{DbFile::Basic,
                                 {"資格・免許マスタ", "資格・免許テーブル", "採用区分マスタ", "最終学歴マスタ",
                                  "婚姻区分マスタ",   "業務必要性マスタ",   "会社テーブル",   "家族テーブル",
                                  "異動事由マスタ",   "異動テーブル",       "コースマスタ",   "Ｈ評価実績",
                                  "障害マスタ",       "所属大マスタ",       "所属小マスタ",   "出身地マスタ",
                                  "住宅区分マスタ",   "社員絞込",           "社員区分マスタ", "自由マスタ5",
                                  "自由マスタ4",      "自由マスタ3",        "自由マスタ2",    "自由マスタ1",
                                  "履歴書テーブル",   "役職マスタ",         "扶養マスタ",     "入力可・不可テーブル",
                                  "同居マスタ",       "等級マスタ",         "続柄マスタ",     "続柄グループマスタ",
                                  "性別マスタ",       "世帯主区分マスタ",   "職種マスタ"}};
    return group;
}

std::vector<const LinkGroup*> linkGroups()
{
    // The pointers stay valid because they refer to the functions' static objects.
    return {&competencyLinkGroup(), &viewpointLinkGroup(), &basicLinkGroup()};
}

} // namespace schema
