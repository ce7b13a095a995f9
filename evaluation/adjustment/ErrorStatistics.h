#pragma once
// The arithmetic of the evaluator error check: the figures of a set of scores,
// the tolerance row of a rating scale, and the four tendency marks.

#include <QString>

#include <optional>

namespace adjustment {

// Population figures of a set of scores: sums in double, variance
// (Σv² − n·mean²) / n, a variance within the rounding noise of those sums
// taken as 0. Scores all equal have that score as their mean and a variance
// of 0 however many they are: the noise of thousands of equal scores that a
// double cannot hold exactly (3,000 of 2.7) passes any bound on it. Each
// figure passes through figures::stored15.
struct Figures {
    int count = 0;
    double mean = 0;
    double deviation = 0; // standard deviation
    double variance = 0;
};

// The sums the figures come from, added one score at a time in the order the
// scores come, so that a set gathered from several places gives the figures
// of the same scores in one list, without the list.
class ScoreSums {
public:
    void add(double score)
    {
        if (m_count == 0)
            m_first = score;
        else if (score != m_first)
            m_allEqual = false;
        ++m_count;
        m_sum += score;
        m_squares += score * score;
    }
    Figures figures() const;

private:
    int m_count = 0;
    double m_sum = 0;
    double m_squares = 0;
    double m_first = 0;
    bool m_allEqual = true;
};

// The tolerance row of H評語タイプ / H評語タイプ2 that a scale code uses:
// "3" to "6" also serve "7" to "10"; none for a code outside "1" to "12".
std::optional<QString> toleranceRow(const QString& scaleCode);

// Leniency (寛大化) and strictness (厳格化) from the gap own mean − all mean
// counted in tolerances; no mark when the gap or the tolerance is 0. The gap
// is that of the means as the list holds them, to 15 digits, and so is the
// count of tolerances: 3.50 against 3.20 is one tolerance of 0.3, where the
// doubles' gap came out a hair short of it.
struct GapMarks {
    QString leniency;
    QString strictness;
};
GapMarks gapMarks(double ownMean, double allMean, double tolerance);

// The six band edges of the ratio of standard deviations (中心3 … 極端3).
struct Bands {
    double f1 = 0, f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0;
};

// Central tendency (中心化) and extremity (極端化) from the own and the
// all-raters standard deviation; the first rule that holds decides. Their
// ratio is taken to 15 digits, so that 0.27 against 0.3 stands on the edge
// 0.9, not a hair above it.
struct SpreadMarks {
    QString central;
    QString extreme;
};
SpreadMarks spreadMarks(double ownDeviation, double allDeviation, const Bands& bands);

} // namespace adjustment
