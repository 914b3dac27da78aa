#pragma once

#include "platform/Notifier.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

// Records every box instead of showing it; questions are answered from a script.
class RecordingNotifier : public Notifier
{
public:
    enum Kind { Notice, Error, Question };
    struct Shown
    {
        Kind kind;
        QString text;
        bool defaultYes;
    };

    void notice(const QString &text) override { shown.append({Notice, text, false}); }
    void error(const QString &text) override { shown.append({Error, text, false}); }
    Answer ask(const QString &text, bool defaultYes) override
    {
        shown.append({Question, text, defaultYes});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return defaultYes ? Answer::Yes : Answer::No;
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown)
            out << s.text;
        return out;
    }

    QList<Shown> shown;
    QList<Answer> answers; // next answers to questions; the default button when empty
};

Q_DECLARE_METATYPE(Notifier::Answer)
