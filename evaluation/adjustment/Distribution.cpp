/*
 * Computes rating words, cut counts and rounded shares from the arguments alone, with no shared
 * state.
 */
#include "evaluation/adjustment/Distribution.h"

#include "platform/base/Format.h"

#include <cmath>

namespace adjustment {

QStringList scaleWords(const QString& scaleCode)
{
    bool ok = false;
    const int code = scaleCode.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 12)
        return {};
    // Code 6 gives left(4), "SABC"; code 12 gives left(2), "AB".
    const QString letters =
        code <= 6 ? QStringLiteral("SABCDEFGH").left(10 - code) : QStringLiteral("ABCDEFG").left(14 - code);
    QStringList words;
    for (QChar c : letters)
        words << QString(c);
    return words;
}

std::vector<int> cutCounts(const std::vector<double>& cumulative, int n)
{
    std::vector<int> cuts;
    cuts.reserve(cumulative.size());
    // In the default rounding mode, 25 % of 10 is 2.5 and cuts at 2, while 35 % gives 3.5 and cuts
    // at 4.
    for (double c : cumulative)
        cuts.push_back(int(std::nearbyint(c * n / 100.0)));
    return cuts;
}

double roundShare(double percent)
{
    return text::formatNumber(percent, QStringLiteral("0.00")).toDouble();
}

} // namespace adjustment
