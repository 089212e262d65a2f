#pragma once
// Number texts of the lists. All rounding is done on the decimal digits of
// the value, independent of the C library's locale; the decimal separator
// comes from the QLocale passed in.

#include <QLocale>
#include <QString>

namespace NumberFormat {

// F(P, D): rounded to at most P significant digits (P below 2 counts as 2)
// and to at most D decimals, half away from zero, printed with exactly D
// decimals. When the integer part needs more than P digits the value is
// printed in scientific form: mantissa rounded to P significant digits
// (always P of them), "E", exponent (e.g. 1000 in F(3, 0) -> "1.00E3").
QString F(double value, int P, int D, const QLocale &locale);
// The same, also giving the number the text shows (what reading it back gives).
QString F(double value, int P, int D, const QLocale &locale, double &shown);

// The number that F(value, P, D) shows, as a double (what reading the text
// back gives), without making the text.
double valueOfF(double value, int P, int D);

// The number that fixed(value, W, decimals) shows, without making the text.
double valueOfFixed(double value, int decimals);

// printf-style "%W.Df": rounded half away from zero to D decimals, padded
// with leading spaces to at least W characters.
QString fixed(double value, int width, int decimals, const QLocale &locale);
// The same, also giving the number the text shows.
QString fixed(double value, int width, int decimals, const QLocale &locale, double &shown);

// printf-style "%W.Pd": at least P digits (zero padded), at least W characters.
QString integer(long long value, int width = 2, int precision = 2);

// Shortest general format (up to 15 significant digits, trailing zeros
// dropped), as used for axis labels.
QString general(double value, const QLocale &locale);

// Whole number, ties to even.
double roundHalfEven(double value);
// Whole number, ties away from zero (what "%W.0f" prints).
double roundHalfAwayFromZero(double value);
// RoundTo(value, -4): value / 0.0001 rounded ties to even, times 0.0001.
double roundTo4(double value);

// Reads a list text back as a number (decimal separator of the locale,
// surrounding spaces allowed, scientific form allowed). Empty or
// unreadable text gives 0 and ok = false.
double parse(const QString &text, const QLocale &locale, bool *ok = nullptr);

} // namespace NumberFormat
