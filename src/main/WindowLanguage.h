#pragma once

#include <QString>
#include <QTranslator>

// The language of the window texts, decided once at start before any window
// is built. English: the program's own vantiro_en.qm beside the executable,
// when the language override asks for it and the file loads. Otherwise the
// layouts' own Japanese, and then Qt's own texts (standard buttons, the font
// and colour dialogs) in Japanese as well, from the system's Qt translations.
class WindowLanguage
{
public:
    enum class Language { Japanese, English };

    // Installs the translators for the executable at executablePath; the
    // override is read from languageStorePath.
    Language install(const QString &executablePath, const QString &languageStorePath);

private:
    QTranslator m_windowTexts;
    QTranslator m_qtTexts;
};
