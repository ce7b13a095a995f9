#pragma once
// The arithmetic of the confirmation: the rating words of a total scale, the
// cut counts of the restricted distribution and the rounding of rank shares.

#include <QString>
#include <QStringList>

#include <vector>

namespace adjustment {

// The words of a total rating scale by its code, best first: "1" to "6" from
// "S" (9 down to 4 words), "7" to "10" from "A" (7 down to 4), "11" A to C,
// "12" A and B. Empty for any other code.
QStringList scaleWords(const QString& scaleCode);

// Cut counts c1 … cK: ck = round(cumulativeₖ × n ÷ 100), the product first,
// halves to the even neighbour.
std::vector<int> cutCounts(const std::vector<double>& cumulative, int n);

// A percentage rounded to two decimals, halves away from zero, on its
// 15-significant-digit decimal value (3.125 gives 3.13).
double roundShare(double percent);

} // namespace adjustment
