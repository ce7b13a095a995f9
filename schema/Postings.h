#pragma once
// The six parts of an employee's posting (社員区分 to コース) with their
// masters: the one list that the tables keeping a posting are defined from
// (schema/TableBuilders.h) and that the statements over postings and their
// masters read.

#include <array>
#include <cstddef>

namespace schema {

struct PostingPart {
    // The part's code column in every table that keeps a posting, which is
    // also the column of names in the part's master ("社員区分").
    const char* column;
    // The master the codes are set up in, with Code, the name column and
    // 設定年月日 ("社員区分マスタ").
    const char* master;
    // The part's name column in a table that keeps a posting's names too
    // ("社員区分名").
    const char* nameColumn;
};

// In the order every table that keeps a posting stores them, which is also
// the order of the search forms' master choices.
inline constexpr std::array<PostingPart, 6> kPostingParts{{
    {"社員区分", "社員区分マスタ", "社員区分名"},
    {"所属大", "所属大マスタ", "所属大名"},
    {"所属小", "所属小マスタ", "所属小名"},
    {"役職", "役職マスタ", "役職名"},
    {"職種", "職種マスタ", "職種名"},
    {"コース", "コースマスタ", "コース名"},
}};

inline constexpr std::size_t kPostingPartCount = kPostingParts.size();

} // namespace schema
