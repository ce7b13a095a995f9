/*
 * Turns running sums of scores into population figures, and compares an evaluator's figures with
 * those of all raters to give marks of one to three asterisks. Means and a tolerance decide
 * leniency and strictness; deviations and the band edges decide central tendency and extremity.
 */
#include "evaluation/adjustment/ErrorStatistics.h"

#include "platform/base/Figures.h"

#include <cmath>

namespace adjustment {

namespace {
constexpr double kCancellationNoise = 1e-13;
}

Figures ScoreSums::figures() const
{
    Figures figures;
    figures.count = m_count;
    if (m_count == 0)
        return figures;
    const double n = double(m_count);
    const double mean = m_allEqual ? m_first : m_sum / n;
    // The difference of two large sums keeps their rounding: scores close
    // together that a double cannot hold leave a hair above or below 0 where
    // the exact value is 0. What lies within that noise is taken as 0.
    double variance = m_allEqual ? 0 : (m_squares - n * mean * mean) / n;
    // The bound grows with the mean square of the scores. It also catches a variance that rounding
    // pushed below 0, whose square root would be NaN.
    if (variance <= m_squares / n * kCancellationNoise)
        variance = 0;
    figures.mean = figures::stored15(mean);
    figures.variance = figures::stored15(variance);
    figures.deviation = figures::stored15(std::sqrt(variance));
    return figures;
}

std::optional<QString> toleranceRow(const QString& scaleCode)
{
    bool ok = false;
    const int code = scaleCode.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 12)
        return std::nullopt;
    // The row is written from the parsed number, so "08" gives "4" and "02" gives "2".
    const int row = code >= 7 && code <= 10 ? code - 4 : code;
    return QString::number(row);
}

namespace {

QString stars(int count)
{
    return QString(count, QLatin1Char('*'));
}

} // namespace

GapMarks gapMarks(double ownMean, double allMean, double tolerance)
{
    const double gap = figures::difference15(ownMean, allMean);
    if (gap == 0 || tolerance == 0)
        return {};
    // Own mean 3.9 against 3.2 with tolerance 0.3 gives about 2.33, so two leniency asterisks.
    const double d = figures::stored15(gap / tolerance);
    if (d >= 1)
        return {stars(d >= 3 ? 3 : d >= 2 ? 2 : 1), {}};
    if (d <= -1)
        return {{}, stars(d <= -3 ? 3 : d <= -2 ? 2 : 1)};
    return {};
}

SpreadMarks spreadMarks(double s1, double s2, const Bands& f)
{
    const QString unknown = QStringLiteral("？");
    if (s1 == 0 && s2 == 0)
        return {};
    if (s2 == 0)
        return {unknown, unknown};
    if (s1 == 0)
        return {stars(3), {}};
    const double r = figures::stored15(s1 / s2);
    if (r == 0)
        return {stars(3), {}};
    // An edge belongs to the band farther from the middle: r equal to f3 already earns one central
    // asterisk, r equal to f4 one extreme asterisk.
    if (f.f3 < r && r < f.f4)
        return {};
    if (f.f2 < r && r <= f.f3)
        return {stars(1), {}};
    if (f.f1 < r && r <= f.f2)
        return {stars(2), {}};
    if (0 < r && r <= f.f1)
        return {stars(3), {}};
    if (f.f4 <= r && r < f.f5)
        return {{}, stars(1)};
    if (f.f5 <= r && r < f.f6)
        return {{}, stars(2)};
    if (f.f6 <= r)
        return {{}, stars(3)};
    return {};
}

} // namespace adjustment
