#include "properties/core/ZenToHan.h"

#include <utility>

namespace {

// The full-width block from digit zero to small letter z lies 0xFEE0 above ASCII.
constexpr char16_t FullWidthFirst = 0xFF10;
constexpr char16_t FullWidthLast = 0xFF5A;
constexpr char16_t FullWidthOffset = 0xFEE0;

// Signs outside that block, and some of its neighbours, replaced one by one.
// Left out on purpose: U+FF02, U+FF07, U+FF0F, U+FF5C, U+FF5E and U+201C.
constexpr std::pair<char16_t, char16_t> Replacements[] = {
    {0x3000, u' '},  {0xFF0E, u'.'}, {0xFF0C, u','}, {0xFF0D, u'-'}, {0xFF0B, u'+'}, {0x201D, u'"'},
    {0x2019, u'\''}, {0xFF01, u'!'}, {0xFF03, u'#'}, {0xFF04, u'$'}, {0xFF05, u'%'}, {0xFF06, u'&'},
    {0xFF08, u'('},  {0xFF09, u')'}, {0xFF5B, u'{'}, {0xFF5D, u'}'}, {0xFF0A, u'*'},
};

} // namespace

QString ZenToHanStr(const QString &text)
{
    QString result = text;
    for (QChar &unit : result) {
        const char16_t code = unit.unicode();
        if (code >= FullWidthFirst && code <= FullWidthLast)
            unit = QChar(char16_t(code - FullWidthOffset));
    }
    for (const auto &[from, to] : Replacements)
        result.replace(QChar(from), QChar(to));
    return result;
}
