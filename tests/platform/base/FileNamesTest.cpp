#include "platform/base/FileNames.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeFileName, ReplacesEachCharacterAFileNameCannotHold)
{
    EXPECT_EQ(filenames::safeName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(filenames::safeName(QStringLiteral("評価者　山田・太郎 (2)")), QStringLiteral("評価者　山田・太郎 (2)"));
    EXPECT_EQ(filenames::safeName(QString()), QString());
}

} // namespace
