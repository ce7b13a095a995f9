#pragma once
// Internal to the database layer: how the Jet-style SQL functions read their
// arguments (numbers, dates, text) and the errors they raise.

#include <QDate>
#include <QString>

#include <optional>

namespace db::jet {

// An error a function raises; it becomes the statement's error message.
struct JetError {
    QString message;
};

QString typeMismatch(const QString& function, const QString& argument);
QString invalidUseOfNull(const QString& function);
QString invalidArgument(const QString& function);
QString overflow(const QString& function);

// A number read from an argument, keeping whether it was whole.
struct Number {
    bool whole = false;
    qint64 integer = 0;
    double real = 0;
    double value() const { return whole ? double(integer) : real; }
};

// Text as a number: blanks around, a sign, digits (with ',' grouping), a
// decimal part and an exponent. nullopt when it is not a number.
std::optional<Number> numberFromText(const QString& text);

// Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
double roundHalfEven(double x);
// The same at `digits` places after the point.
double roundHalfEven(double x, int digits);

// A number as Jet shows it: whole values without a point, up to 15 digits.
QString numberText(double x);

// Jet's day numbers: 0 is 1899-12-30; an invalid date for a number no date
// lies at.
QDate dateFromSerial(double serial);

} // namespace db::jet
