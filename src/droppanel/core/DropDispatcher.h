#pragma once

#include "droppanel/core/UriList.h"
#include "platform/SlicedEventPump.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class Clock;
class DropPanelHost;
class EventPump;
class FileSystem;
class Notifier;

// Whether base may carry the footer of a slot whose side button reads side
// and whose pattern text is pattern; decides only whether the removal is
// tried. suffix tells whether base ends in a sequence suffix. A base too short
// to hold the footer carries none.
void FooterExistCheck(const QString &side, const QString &pattern, const QString &base, bool &match,
                      bool &suffix);

// A path whose long form could not be found.
class LongNameError : public std::runtime_error
{
public:
    explicit LongNameError(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

// The long form of a path whose folder part holds "~". Names are used as they
// stand here, so this only checks that the path exists; throws
// LongNameError when it does not.
QString GetLongFileName(const FileSystem &fs, const QString &path);

// Hands every dropped path to the operation of the area it was dropped on.
// Drops are handled one after another: a drop that arrives while one is
// running (the operations and the dispatcher itself pump events) waits for
// its turn. The program has one dispatcher, which every panel it opens hands
// its drops to, so a drop on a panel opened during a drop waits as well. An
// operation reports its own failures and the drop goes on; an error raised
// while a path is handled ends the drop with one error box.
class DropDispatcher
{
public:
    // Between paths, events are let through once a slice of work has run
    // (SlicedEventPump), each drop starting a slice of its own; clock's tick
    // count measures the work.
    DropDispatcher(DropPanelHost &host, const FileSystem &fs, Notifier &notifier, EventPump &pump,
                   const Clock &clock);

    // area: the drop area current when the files were dropped; files: the
    // drag's text/uri-list, turned into paths one at a time as their turn comes.
    void submit(int area, const UriList &files);
    void submit(int area, const QStringList &paths);

    bool busy() const { return m_busy; }

    // The program is ending: drops still waiting never start, nor does any
    // that comes later. A drop under way goes on.
    void close();

private:
    struct Drop
    {
        int area;
        UriList files;
    };

    enum class AreaOperation {
        None,
        AddSlotFooter,
        RemoveOtherSlotsFooter,
        CheckProperties,
        RemoveTextFooter,
        AddTextFooter
    };
    void handleDrop(const Drop &drop);
    AreaOperation operationOf(int area) const;
    void handlePath(int area, const QString &droppedPath, bool &closeProperty);
    void showFailureNotice(int area, bool isFolder);
    void removeAnotherSlotsFooter(int area, const QString &path, const QString &base);
    QString baseOf(const QString &path) const;

    DropPanelHost &m_host;
    const FileSystem &m_fs;
    Notifier &m_notifier;
    SlicedEventPump m_pump;
    QList<Drop> m_pending;
    bool m_busy = false;
    bool m_closed = false;
};
