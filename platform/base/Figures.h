#pragma once
// A figure computed from stored numbers, held as its stored text would read back.

namespace figures {

// The value to Qt's 15 significant digits, read back by the standard library:
// the nearest double to that decimal text, whoever reads it. A sum keeps the
// rounding of its terms (2.7 three times averages to 2.7000000000000006); to
// 15 digits equal scores average to the score itself. A text beyond the range
// of a double is left to Qt, which reads it as infinite.
double stored15(double value);

} // namespace figures
