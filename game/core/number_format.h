// The number texts the game shows and stores.
//
//   GeneralNumberText(12.5)      "12.5"      (15 significant digits, no trailing zeros,
//   GeneralNumberText(1.5e20)    "1.5E+20"    exponent form from 1e15 up and below 1e-4)
//   GoldShow(1234)               "1.23K"     (K M B T AA BB, two decimals, ties to even)
//   FormatTime(125)              "00:02:05"
//   FloatText(240.00002f)        "240"       (7 significant digits, no trailing zeros)
//   PriceShow(240.0000152587890625)  "240"   (GoldShow of a price reckoned in floats)
//
// The decimal point is always "."; no locale is consulted.
#pragma once
#include <string>

namespace game {

// The general format with at most 15 significant digits: fixed notation while the decimal
// exponent is from -4 to 14, otherwise d.dddE+XX (sign always, at least two exponent digits).
// Negative zero is written "0"; NaN and the infinities as "NaN", "Infinity", "-Infinity".
std::string GeneralNumberText(double value);

// The short form of a large number: below 1000 the general text, otherwise the value in
// the first band that holds it, rounded to two decimals (ties to even), plus the suffix.
std::string GoldShow(double goldNumber);

// The short form of a price that was reckoned in single precision and widened (level and
// talent charges): GoldShow of it at the float's 7 significant digits, so the digits a float
// cannot hold do not show up as "240.000015258789".
std::string PriceShow(double price);

// The default text of a single-precision number: at most 7 significant digits, trailing
// zeros dropped, exponent form from 1e7 up and below 1e-4 ("1.5E+07").
std::string FloatText(float value);

// "hh:mm:ss"; hours have two digits below 10 hours and as many as needed from then on.
// A negative count (no caller passes one) reads as 00:00:00 rather than "0-5".
std::string FormatTime(int totalSeconds);

}  // namespace game
