// Times the renaming engine against the least the same work must cost, side
// by side in one run on a temporary folder, and checks that its memory does
// not grow with the number of files.

#include "Baselines.h"
#include "PeakMemory.h"
#include "Report.h"
#include "Workspace.h"

#include "FakeEngineHost.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"

#include "engine/RenameEngine.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int Repeats = 5;
constexpr int FlatFiles = 10000;
constexpr int TreeFiles = 2000;
constexpr qint64 TreeBytes = qint64(200) << 20;
// The memory check runs each case once more at a quarter of its size.
constexpr int SmallFraction = 4;
// Holding one path per file would take well over 100 bytes each, so a rise
// of the peak beyond this between the two sizes means something is kept per file.
constexpr long MemoryLimitKb = 256;

constexpr double RenameTarget = 1.5;
constexpr double CopyTarget = 1.2;

// Slot 1's date footer on the fixed clock's day, behind the right separator.
constexpr const char *Footer = "_20240501";

// The engine did not do the work (or a baseline failed): its figures would mean nothing.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The engine as the drop panel drives it, with the settings window's state
// fixed: slot 1 adds a yyyymmdd footer on the right, rename mode.
struct EngineRig
{
    EngineRig()
    {
        host.slotEntries[1] = QStringLiteral("yyyymmdd");
        host.slotSides[1] = QStringLiteral("R");
        host.separatorR = QStringLiteral("_");
        host.magnification = TreeFiles; // a copy limit well above the tree
    }

    void expectNoNotice() const
    {
        if (!notifier.shown.isEmpty())
            throw Failure("the engine reported: " + notifier.shown.first().text.toStdString());
    }

    FakeEngineHost host;
    FileSystem fs;
    FixedExtensionRegistry registry{{QStringLiteral(".txt")}};
    FixedClock clock;
    RecordingNotifier notifier;
    NullEventPump pump;
    RenameEngine engine{host, fs, registry, clock, notifier, pump};
};

// A stop asked for from outside ends the run between steps, so the
// temporary folder (some hundred megabytes) is still removed.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal)
{
    stopSignal = signal;
}

void stopIfAsked()
{
    if (stopSignal)
        throw Failure("stopped by signal " + std::to_string(stopSignal));
}

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs work and keeps the highest rise of the memory peak it caused.
void measured(const std::function<void()> &work, long &peakKb)
{
    PeakMemory memory;
    if (!memory.start())
        throw Failure("the peak memory of this process cannot be reset (/proc/self/clear_refs)");
    work();
    peakKb = std::max(peakKb, memory.riseKb());
}

void expectFlatFiles(const QByteArray &folder, int count, const char *footer)
{
    char path[PATH_MAX];
    struct stat st;
    for (int i = 0; i < count; ++i) {
        flatFilePath(path, folder.constData(), i, footer);
        if (::stat(path, &st) != 0)
            throw Failure(std::string("missing after the run: ") + path);
    }
}

// One side's work on files [first, last) of its own folder.
using FlatWork = std::function<void(int first, int last)>;

struct Seconds
{
    double engine = 0;
    double baseline = 0;
};

// Both sides over count files each, taking turns every Chunk files, so that a
// burst of load from elsewhere falls on both alike.
Seconds pairedRun(const FlatWork &engine, const FlatWork &baseline, int count)
{
    constexpr int Chunk = 500;
    Seconds total;
    for (int first = 0, turn = 0; first < count; first += Chunk, ++turn) {
        stopIfAsked();
        const int last = std::min(count, first + Chunk);
        const auto runEngine = [&] { total.engine += seconds([&] { engine(first, last); }); };
        const auto runBaseline = [&] { total.baseline += seconds([&] { baseline(first, last); }); };
        if (turn % 2 == 0) {
            runEngine();
            runBaseline();
        } else {
            runBaseline();
            runEngine();
        }
    }
    return total;
}

FlatWork engineAdd(EngineRig &rig, const QByteArray &folder)
{
    return [&rig, folder](int first, int last) {
        char path[PATH_MAX];
        for (int i = first; i < last; ++i) {
            flatFilePath(path, folder.constData(), i, "");
            rig.engine.FileNameTrns1(1, QString::fromUtf8(path));
        }
    };
}

FlatWork engineRemove(EngineRig &rig, const QByteArray &folder)
{
    return [&rig, folder](int first, int last) {
        char path[PATH_MAX];
        for (int i = first; i < last; ++i) {
            flatFilePath(path, folder.constData(), i, Footer);
            bool removed = false;
            rig.engine.FileNameTrns1R(1, QString::fromUtf8(path), removed, false);
            if (!removed)
                throw Failure(std::string("no footer removed from ") + path);
        }
    };
}

FlatWork plainLoop(const QByteArray &folder, const char *fromFooter, const char *toFooter)
{
    return [folder, fromFooter, toFooter](int first, int last) {
        char from[PATH_MAX];
        char to[PATH_MAX];
        for (int i = first; i < last; ++i) {
            flatFilePath(from, folder.constData(), i, fromFooter);
            flatFilePath(to, folder.constData(), i, toFooter);
            if (!plainRename(from, to))
                throw Failure(std::string("plain rename failed: ") + from);
        }
    };
}

bool flatCases(const Workspace &workspace)
{
    // Each side renames in a folder of its own, made alike.
    const QString engineFolder = workspace.path(QStringLiteral("flat-engine"));
    const QString baselineFolder = workspace.path(QStringLiteral("flat-baseline"));
    if (!workspace.makeFlatFolder(engineFolder, FlatFiles)
        || !workspace.makeFlatFolder(baselineFolder, FlatFiles))
        throw Failure("cannot make the flat folders");
    const QByteArray engineNative = QFile::encodeName(engineFolder);
    const QByteArray baselineNative = QFile::encodeName(baselineFolder);

    EngineRig rig;
    const FlatWork add = engineAdd(rig, engineNative);
    const FlatWork remove = engineRemove(rig, engineNative);
    const FlatWork plainAdd = plainLoop(baselineNative, "", Footer);
    const FlatWork plainRemove = plainLoop(baselineNative, Footer, "");
    const auto expectBoth = [&](const char *footer) {
        rig.expectNoNotice();
        expectFlatFiles(engineNative, FlatFiles, footer);
        expectFlatFiles(baselineNative, FlatFiles, footer);
    };

    std::vector<double> engineAddTimes, engineRemoveTimes, plainAddTimes, plainRemoveTimes;
    long addPeak = 0, removePeak = 0;
    const auto round = [&](bool timed) {
        Seconds added, removed;
        long unused = 0;
        measured([&] { added = pairedRun(add, plainAdd, FlatFiles); }, timed ? addPeak : unused);
        expectBoth(Footer);
        measured([&] { removed = pairedRun(remove, plainRemove, FlatFiles); }, timed ? removePeak : unused);
        expectBoth("");
        if (!timed)
            return;
        engineAddTimes.push_back(added.engine);
        plainAddTimes.push_back(added.baseline);
        engineRemoveTimes.push_back(removed.engine);
        plainRemoveTimes.push_back(removed.baseline);
    };

    // A first untimed round warms the caches (the names with footers have
    // never been looked up) and one-off allocations.
    round(false);
    const int small = FlatFiles / SmallFraction;
    long addSmallPeak = 0, removeSmallPeak = 0;
    measured([&] { add(0, small); }, addSmallPeak);
    measured([&] { remove(0, small); }, removeSmallPeak);
    rig.expectNoNotice();
    for (int r = 0; r < Repeats; ++r)
        round(true);

    bool pass = reportTimes("add-date-footer", engineAddTimes, plainAddTimes, RenameTarget);
    pass &= reportTimes("remove-date-footer", engineRemoveTimes, plainRemoveTimes, RenameTarget);
    pass &= reportMemory("add-date-footer", FlatFiles, addPeak, small, addSmallPeak, MemoryLimitKb);
    pass &= reportMemory("remove-date-footer", FlatFiles, removePeak, small, removeSmallPeak, MemoryLimitKb);
    return pass;
}

bool treeCase(const Workspace &workspace)
{
    const QString source = workspace.path(QStringLiteral("tree"));
    const QString smallSource = workspace.path(QStringLiteral("small-tree"));
    const QString target = workspace.path(QStringLiteral("tree-copy"));
    const int smallFiles = TreeFiles / SmallFraction;
    if (!workspace.makeTree(source, TreeFiles, TreeBytes)
        || !workspace.makeTree(smallSource, smallFiles, TreeBytes / SmallFraction))
        throw Failure("cannot make the trees to copy");
    const TreeSize expected = sizeOfTree(source);
    const TreeSize smallExpected = sizeOfTree(smallSource);

    EngineRig rig;
    const auto removeTarget = [&] {
        if (rig.fs.deleteTree(target) != FileSystem::TreeDelete::Done || QFile::exists(target))
            throw Failure("cannot remove the copy");
    };
    const auto expectCopy = [&](const TreeSize &size) {
        if (!(sizeOfTree(target) == size))
            throw Failure("the copy differs from its source");
        removeTarget();
    };
    const auto engineCopy = [&](const QString &from) {
        QString err;
        rig.engine.cpyNum = 0;
        rig.engine.CopyFolderTree(err, from, target);
        if (!err.isEmpty())
            throw Failure("the tree copy stopped");
    };

    // A first copy warms the caches and one-off allocations.
    engineCopy(smallSource);
    expectCopy(smallExpected);
    long smallPeak = 0;
    measured([&] { engineCopy(smallSource); }, smallPeak);
    rig.expectNoNotice();
    expectCopy(smallExpected);

    const QByteArray nativeSource = QFile::encodeName(source);
    const QByteArray nativeTarget = QFile::encodeName(target);
    std::vector<double> engineTimes, copyTimes;
    long peak = 0;
    const auto engineSide = [&] {
        measured([&] { engineTimes.push_back(seconds([&] { engineCopy(source); })); }, peak);
        rig.expectNoNotice();
        expectCopy(expected);
    };
    const auto commandSide = [&] {
        bool copied = false;
        copyTimes.push_back(seconds([&] {
            copied = copyCommand(nativeSource.constData(), nativeTarget.constData());
        }));
        if (!copied)
            throw Failure("cp -r failed");
        expectCopy(expected);
    };
    for (int r = 0; r < Repeats; ++r) {
        stopIfAsked();
        if (r % 2 == 0) {
            engineSide();
            commandSide();
        } else {
            commandSide();
            engineSide();
        }
    }

    bool pass = reportTimes("backup-tree-copy", engineTimes, copyTimes, CopyTarget);
    pass &= reportMemory("backup-tree-copy", TreeFiles, peak, smallFiles, smallPeak, MemoryLimitKb);
    return pass;
}

} // namespace

// Exit status: 0 every case within its target, 1 some case missed, 2 the
// bench could not run.
int main()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, onStopSignal);
    // A reader that goes away (a pipe into head) must not end the run before the clean-up.
    std::signal(SIGPIPE, SIG_IGN);
    const Workspace workspace;
    if (!workspace.isValid()) {
        std::fprintf(stderr, "vantiro-bench: cannot make a temporary folder\n");
        return 2;
    }
    try {
        bool pass = flatCases(workspace);
        pass &= treeCase(workspace);
        return pass ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantiro-bench: %s\n", e.what());
        return 2;
    }
}
