#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

// Run-time routines that behave like the original platform's, where the
// renaming rules depend on their exact behaviour. Strings are UTF-16 and
// positions count from 1, as there.
namespace RunTime {

// A failed conversion (StrToInt, StrToDate, a digit read from a non-digit).
class ConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The process-wide short date format: scratch state that the footer adding
// borrows and gives back, and that the removal and the calendar set.
QString shortDateFormat();
void setShortDateFormat(const QString &format);

// Formats through a date-time pattern: y yy yyyy m mm d dd h hh n nn s ss
// (letters in either case; m/mm right after h/hh mean minutes), quoted
// literals, "/" and ":" the date and time separators ("/" and ":" here).
// Throws ConvertError on a pattern it cannot apply.
QString formatDateTime(const QString &pattern, const QDateTime &dt);
// DateToStr: formatDateTime with the process-wide short date format.
QString dateToStr(const QDateTime &dt);

// StrToDate under the process-wide short date format; now supplies the
// current year (missing year, two-digit-year window of 50 years back).
// Throws ConvertError when the text is not a date under the format.
QDate strToDate(const QString &text, const QDate &today);
// StrToDateTime: the date fields of the process-wide short date format (the
// part before its first hour, minute or second letter) read as strToDate
// reads them, then hours:minutes[:seconds] (no time is midnight).
// Throws ConvertError.
QDateTime strToDateTime(const QString &text, const QDate &today);

// StrToInt: optional leading blanks, a sign, decimal digits or a hex mark
// ("$", "0x", "x", "X") with hex digits. Decimal values stay in the signed
// 32-bit range; hex digits are a 32-bit pattern ("$FFFFFFFF" is -1, a sign
// negates the pattern). Throws ConvertError.
int strToInt(const QString &text);
// The conversion error's text for text that is no integer.
QString notAnIntegerText(const QString &text, bool english = false);
std::optional<int> tryStrToInt(const QString &text);

// Trim: removes code units <= U+0020 at both ends (not U+3000).
QString trim(const QString &s);
// Locale-aware upper-casing that keeps the length (per UTF-16 code unit).
QString upperCase(const QString &s);
// Equal ignoring ASCII case.
bool sameText(const QString &a, const QString &b);
// Contains ignoring case as the checks use it: both upper-cased, plain substring;
// an empty text contains nothing.
bool containsText(const QString &text, const QString &word);

// Copy(s, index, count), 1-based, clamping like the original.
QString copy(const QString &s, int index, int count);
// Pos(sub, s): 1-based position of the first occurrence, 0 when absent.
int pos(const QString &sub, const QString &s);

} // namespace RunTime
