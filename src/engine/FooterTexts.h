#pragma once

#include <QString>

// Footer texts the user types into the settings window: the characters no
// file name may hold, and the length up to which a confirmed text is checked.
namespace FooterTexts {

// Longer texts are neither checked on Enter nor taken as custom texts.
constexpr int MaxTypedLength = 12;

// \ / ? : * " > < |
bool hasForbiddenChar(const QString &text);
QString withoutForbiddenChars(const QString &text);
// The notice shown before the characters are removed.
QString forbiddenCharsNotice(int langNum);

// The custom-text item of the deletion class: the text and its length,
// "_kelpa_保護解除(11文字)".
QString customTextCaption(const QString &text, int langNum);

} // namespace FooterTexts
