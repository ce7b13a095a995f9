#pragma once
// A figure computed from stored numbers, held as its stored text would read back.

namespace figures {

// The value to Qt's 15 significant digits, read back by the standard library:
// the nearest double to that decimal text, whoever reads it. A sum keeps the
// rounding of its terms (2.7 three times averages to 2.7000000000000006); to
// 15 digits equal scores average to the score itself. A text beyond the range
// of a double is left to Qt, which reads it as infinite.
double stored15(double value);

// The difference a − b of two figures held at 15 significant digits, as the
// difference of their decimal texts: 3.5 − 3.2 is 0.3 and 67.1 − 62.1 is 5,
// where the doubles' difference keeps their binary rounding
// (0.29999999999999982, 4.9999999999999929). It is exact at the last of the
// 15 digits of the larger figure, so it is rounded there.
double difference15(double a, double b);

} // namespace figures
