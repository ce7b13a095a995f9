// The arithmetic of the error check and the confirmation, by tables of cases.
#include "evaluation/adjustment/Distribution.h"
#include "evaluation/adjustment/ErrorStatistics.h"
#include "platform/base/Figures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace adjustment;

namespace {

Figures figuresOf(const std::vector<double>& scores)
{
    ScoreSums sums;
    for (double v : scores)
        sums.add(v);
    return sums.figures();
}

} // namespace

TEST(ErrorFigures, PopulationFiguresStoredAt15Digits)
{
    const Figures empty = figuresOf({});
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.mean, 0);

    const Figures f = figuresOf({2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_EQ(f.count, 8);
    EXPECT_DOUBLE_EQ(f.mean, 5);
    EXPECT_DOUBLE_EQ(f.variance, 4); // divided by n, not n - 1
    EXPECT_DOUBLE_EQ(f.deviation, 2);

    // Equal scores a double cannot hold: the variance comes out a hair off 0
    // and is taken as 0.
    for (double v : {2.7, 0.1, 33.3, 71.9}) {
        const Figures same = figuresOf(std::vector<double>(7, v));
        EXPECT_EQ(same.variance, 0) << v;
        EXPECT_EQ(same.deviation, 0) << v;
        EXPECT_EQ(same.mean, v) << v;
    }
    EXPECT_EQ(figuresOf({1.0 / 3}).mean, 0.333333333333333);
}

// However many the equal scores, their spread is 0 and their mean the score:
// the rounding noise of the sums grows with their number, and from a few
// thousand equal scores on it passed the bound that took it as 0.
TEST(ErrorFigures, ThousandsOfEqualScoresHaveNoSpread)
{
    for (const int n : {3000, 10000, 100000}) {
        for (const double v : {2.7, 0.3, 33.3, 65.4, 99.99}) {
            const Figures same = figuresOf(std::vector<double>(size_t(n), v));
            EXPECT_EQ(same.count, n);
            EXPECT_EQ(same.variance, 0) << n << " × " << v;
            EXPECT_EQ(same.deviation, 0) << n << " × " << v;
            EXPECT_EQ(same.mean, v) << n << " × " << v;
        }
    }
    // One score apart is a spread, however small beside the others.
    std::vector<double> nearly(3000, 2.7);
    nearly.back() = 2.8;
    EXPECT_GT(figuresOf(nearly).deviation, 0);
}

// The value read back is the one Qt's own reading of the 15 digits gives,
// also where the 16th digit is an exact half (1 + 2⁻¹⁵ = 1.000030517578125)
// and at the ends of the range.
TEST(ErrorFigures, StoredValuesAreTheFifteenDigitTextReadBack)
{
    for (double v : {0.0, -0.0, 1.0 / 3, -2.0 / 3, 68.42857142857143, 1.000030517578125, 1125899906842625.0, 1e-320,
                     1.7976931348623157e308, 4.35, 1e22, -123456789.123456789}) {
        const double expected = QString::number(v, 'g', 15).toDouble();
        EXPECT_EQ(figures::stored15(v), expected) << QString::number(v, 'g', 17).toStdString();
        EXPECT_EQ(std::signbit(figures::stored15(v)), std::signbit(expected)) << v;
    }
}

TEST(ErrorFigures, ToleranceRows)
{
    const std::pair<const char*, const char*> cases[] = {{"1", "1"},   {"2", "2"},  {"3", "3"},  {"7", "3"},
                                                         {"8", "4"},   {"9", "5"},  {"10", "6"}, {"6", "6"},
                                                         {"11", "11"}, {"12", "12"}};
    for (const auto& [scale, row] : cases)
        EXPECT_EQ(toleranceRow(QString::fromUtf8(scale)), QString::fromUtf8(row)) << scale;
    for (const char* none : {"", "0", "13", "x"})
        EXPECT_FALSE(toleranceRow(QString::fromUtf8(none))) << none;
}

// The gap and the count of tolerances are those of the means as the list
// holds them: 3.50 against 3.20 is one tolerance of 0.3 (the doubles' gap is
// 0.29999999999999982), 67.10 against 62.10 one of 5.
TEST(ErrorFigures, GapMarksAtTheBandEdges)
{
    struct Case {
        double own;
        double all;
        double tolerance;
        const char* leniency;
        const char* strictness;
    };
    const Case cases[] = {
        {0, 0, 0, "", ""},          {5, 0, 0, "", ""},        {1, 0, 1, "*", ""},       {2, 0, 1, "**", ""},
        {3, 0, 1, "***", ""},       {7.5, 0, 2.5, "***", ""}, {0.999, 0, 1, "", ""},    {-0.999, 0, 1, "", ""},
        {-1, 0, 1, "", "*"},        {-2, 0, 1, "", "**"},     {-3, 0, 1, "", "***"},    {-2.5, 0, 1, "", "**"},
        {1.5, 0, 0.5, "***", ""},   {0.5, 0, 0.5, "*", ""},   {3.5, 3.2, 0.3, "*", ""}, {3.2, 3.5, 0.3, "", "*"},
        {3.8, 3.2, 0.3, "**", ""},  {67.1, 62.1, 5, "*", ""}, {4.1, 3.6, 0.5, "*", ""}, {3.49, 3.2, 0.3, "", ""},
        {2.3, 1.4, 0.3, "***", ""}, {62.1, 67.1, 5, "", "*"}, {4.1, 4.1, 0, "", ""},
    };
    for (const Case& c : cases) {
        const GapMarks m = gapMarks(c.own, c.all, c.tolerance);
        EXPECT_EQ(m.leniency, QString::fromUtf8(c.leniency)) << c.own << " - " << c.all << " / " << c.tolerance;
        EXPECT_EQ(m.strictness, QString::fromUtf8(c.strictness)) << c.own << " - " << c.all << " / " << c.tolerance;
    }
}

// The difference of two figures is that of their 15-digit decimal texts,
// exact at the last digit of the larger one.
TEST(ErrorFigures, DifferenceOfFiguresAtTheirFifteenDigits)
{
    struct Case {
        double a;
        double b;
        double difference;
    };
    const Case cases[] = {
        {3.5, 3.2, 0.3},
        {67.1, 62.1, 5},
        {4.1, 3.6, 0.5},
        {3.2, 3.5, -0.3},
        {0.333333333333333, 0.233333333333333, 0.1},
        {1234.56, 0.01, 1234.55},
        {0, 0, 0},
        {2.7, 2.7, 0},
        {1e20, 1, 1e20},
        {1e-5, 3e-6, 7e-6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figures::difference15(c.a, c.b), c.difference) << c.a << " - " << c.b;
}

TEST(ErrorFigures, SpreadMarksAtTheBandEdges)
{
    const Bands bands{0.5, 0.7, 0.9, 1.1, 1.3, 1.5};
    struct Case {
        double s1;
        double s2;
        const char* central;
        const char* extreme;
    };
    const Case cases[] = {
        {0, 0, "", ""},
        {1, 0, "？", "？"},
        {0, 1, "***", ""},
        {1, 1, "", ""},
        {0.9, 1, "*", ""},
        {0.7, 1, "**", ""},
        {0.5, 1, "***", ""},
        {0.8, 1, "*", ""},
        {1.1, 1, "", "*"},
        {1.3, 1, "", "**"},
        {1.5, 1, "", "***"},
        {4, 1, "", "***"},
        {0.95, 1, "", ""},
        // Ratios exactly on an edge whose doubles' quotient falls beside it.
        {0.27, 0.3, "*", ""},
        {0.49, 0.7, "**", ""},
        {0.44, 0.4, "", "*"},
        {1.43, 1.1, "", "**"},
        {0.6, 0.4, "", "***"},
    };
    for (const Case& c : cases) {
        const SpreadMarks m = spreadMarks(c.s1, c.s2, bands);
        EXPECT_EQ(m.central, QString::fromUtf8(c.central)) << c.s1 << "/" << c.s2;
        EXPECT_EQ(m.extreme, QString::fromUtf8(c.extreme)) << c.s1 << "/" << c.s2;
    }
    // Edges out of order: the tests still run in their fixed order, the
    // first that holds wins (here 0 < r <= f1).
    const SpreadMarks odd = spreadMarks(1, 1, Bands{2, 1.5, 1.2, 0.5, 3, 4});
    EXPECT_EQ(odd.central, QStringLiteral("***"));
}

TEST(Distribution, WordsOfTheScales)
{
    EXPECT_EQ(scaleWords("1").join(""), QStringLiteral("SABCDEFGH"));
    EXPECT_EQ(scaleWords("6").join(""), QStringLiteral("SABC"));
    EXPECT_EQ(scaleWords("7").join(""), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(scaleWords("10").join(""), QStringLiteral("ABCD"));
    EXPECT_EQ(scaleWords("11").join(""), QStringLiteral("ABC"));
    EXPECT_EQ(scaleWords("12").join(""), QStringLiteral("AB"));
    EXPECT_TRUE(scaleWords("13").isEmpty());
}

TEST(Distribution, CutCountsRoundHalvesToEven)
{
    struct Case {
        std::vector<double> cumulative;
        int n;
        std::vector<int> cuts;
    };
    const Case cases[] = {
        {{50, 100}, 1, {0, 1}},
        {{25, 100}, 10, {2, 10}},
        {{25, 100}, 14, {4, 14}},
        {{20, 70, 100}, 10, {2, 7, 10}},
        {{90}, 10, {9}},
        {{5, 15, 35, 65, 85, 95, 100}, 3, {0, 0, 1, 2, 3, 3, 3}},
        {{10, 50, 90, 100}, 5, {0, 2, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutCounts(c.cumulative, c.n), c.cuts) << c.n;
}

TEST(Distribution, SharesRoundHalfAwayFromZero)
{
    const std::pair<double, double> cases[] = {
        {1.0 / 32 * 100, 3.13}, {100.0 / 3, 33.33}, {200.0 / 3, 66.67}, {0, 0}, {100, 100},
        {12.345, 12.35},        {2.675, 2.68},      {0.005, 0.01},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(roundShare(value), expected) << value;
}
