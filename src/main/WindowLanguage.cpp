#include "main/WindowLanguage.h"

#include "settings/LanguageOverride.h"

#include <QCoreApplication>
#include <QLibraryInfo>

WindowLanguage::Language WindowLanguage::install(const QString &executablePath,
                                                 const QString &languageStorePath)
{
    int langNum = 0;
    LanguageOverride(languageStorePath).read(executablePath, langNum);
    if (langNum == 1
        && m_windowTexts.load(QStringLiteral("vantiro_en.qm"),
                              QCoreApplication::applicationDirPath())) {
        QCoreApplication::installTranslator(&m_windowTexts);
        return Language::English;
    }
    // Missing translations leave Qt's texts English; the program runs on.
    if (m_qtTexts.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
    else
        qWarning("WindowLanguage: Qt's Japanese texts (qtbase_ja.qm) are missing");
    return Language::Japanese;
}
