// Times the program against the least the same work must cost, side by side
// in one run on a temporary folder: renames through the drop dispatch as a
// drop runs them, whole drops from the drag's entry on the real panel, file
// backups, a large file's backup, the backup tree copy, how long a drop or
// a large file's backup keeps the event loop waiting, and the start-up to
// the settings window. Checks too that memory does not grow with the number
// of files beyond the dropped list.

#include "Baselines.h"
#include "DropRig.h"
#include "OneProcessor.h"
#include "PanelDrop.h"
#include "PeakMemory.h"
#include "Report.h"
#include "StartUp.h"
#include "Workspace.h"

#include <QApplication>
#include <QStringList>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int Repeats = 5;
constexpr int FlatFiles = 10000;
constexpr int TreeFiles = 2000;
constexpr qint64 TreeBytes = qint64(200) << 20;
// Both sides of a flat case take turns every Chunk files; each of the
// engine's turns is one drop of that many files.
constexpr int Chunk = 500;
// The memory check runs each case once more at a quarter of its size.
constexpr int SmallFraction = 4;
// Holding one path per file would take well over 100 bytes each, so a rise
// of the peak beyond this between the two sizes (the dropped list itself set
// aside) means something is kept per file.
constexpr long MemoryLimitKb = 256;
constexpr int StartUpRuns = 41;
// Whole drops from the drag's entry, at both sizes, and the rounds of each.
constexpr int EndToEndSizes[] = {10000, 50000};
constexpr int EndToEndRounds = 15;
constexpr int BackupFileBytes = 1024;
// A video, say: many slices of the event loop's work in one file. Its
// copies vary more from round to round than the other cases' (the disk's
// write-back), so it takes more rounds.
constexpr qint64 LargeFileBytes = qint64(1) << 30;
constexpr int LargeRounds = 11;

constexpr double RenameTarget = 1.3;
constexpr double BackupTarget = 1.5;
constexpr double CopyTarget = 1.3;
constexpr double LargeCopyTarget = 1.1;
constexpr double FrameMs = 16;
constexpr double StartUpTarget = 1.1;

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

// The files [first, last) of a flat folder as a drag carries them: a
// text/uri-list of their file URLs.
UriList droppedList(const QByteArray &folder, int first, int last, const char *footer)
{
    QByteArray list;
    char path[PATH_MAX];
    for (int i = first; i < last; ++i) {
        flatFilePath(path, folder.constData(), i, footer);
        list += QUrl::fromLocalFile(QFile::decodeName(path)).toEncoded() + "\r\n";
    }
    return UriList(list);
}

// One drop per turn of the paired run, built before the timing starts.
std::vector<UriList> dropsByTurn(const QByteArray &folder, const char *footer)
{
    std::vector<UriList> drops;
    for (int first = 0; first < FlatFiles; first += Chunk)
        drops.push_back(droppedList(folder, first, std::min(FlatFiles, first + Chunk), footer));
    return drops;
}

// The two sides of a comparison, the program's first on even turns and the
// baseline's first on odd ones, so that neither always runs on a cache the
// other warmed or in a burst of load the other missed.
void inTurn(int turn, const std::function<void()> &program, const std::function<void()> &baseline)
{
    stopIfAsked();
    if (turn % 2 == 0) {
        program();
        baseline();
    } else {
        baseline();
        program();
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
    Seconds total;
    for (int first = 0, turn = 0; first < count; first += Chunk, ++turn) {
        const int last = std::min(count, first + Chunk);
        inTurn(
            turn, [&] { total.engine += seconds([&] { engine(first, last); }); },
            [&] { total.baseline += seconds([&] { baseline(first, last); }); });
    }
    return total;
}

FlatWork engineDrops(DropRig &rig, int area, const std::vector<UriList> &drops)
{
    return [&rig, area, &drops](int first, int) {
        rig.dispatcher.submit(area, drops.at(first / Chunk));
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

// The memory a whole drop of count files takes beyond its list, which a
// drag brings along and so is made before.
long dropMemoryKb(DropRig &rig, int area, const QByteArray &folder, int count, const char *footer)
{
    const UriList list = droppedList(folder, 0, count, footer);
    long peakKb = 0;
    measured([&] { rig.dispatcher.submit(area, list); }, peakKb);
    return peakKb;
}

bool reportDropMemory(const char *name, long fullKb, long smallKb)
{
    return reportMemory(name, FlatFiles, fullKb, 0, FlatFiles / SmallFraction, smallKb, 0,
                        MemoryLimitKb);
}

// The longest time the event loop waited for its 1 ms timer during one drop.
double longestWaitMs(DropRig &rig, int area, const UriList &files)
{
    using Clock = std::chrono::steady_clock;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    Clock::time_point last;
    double longest = 0;
    const auto tick = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    QObject::connect(&ticker, &QTimer::timeout, &loop, tick);
    QTimer::singleShot(0, &loop, [&] {
        ticker.start();
        last = Clock::now();
        rig.dispatcher.submit(area, files);
        tick();
        loop.quit();
    });
    loop.exec();
    return longest;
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
    const QByteArray footerText = DropRig::todaysFooter();
    const char *const footer = footerText.constData();

    DropRig rig(TreeFiles);
    const std::vector<UriList> plainNames = dropsByTurn(engineNative, "");
    const std::vector<UriList> footedNames = dropsByTurn(engineNative, footer);
    const FlatWork add = engineDrops(rig, DropRig::AddArea, plainNames);
    const FlatWork remove = engineDrops(rig, DropRig::RemoveArea, footedNames);
    const FlatWork plainAdd = plainLoop(baselineNative, "", footer);
    const FlatWork plainRemove = plainLoop(baselineNative, footer, "");
    const auto expectBoth = [&](const char *expected) {
        rig.expectNoNotice();
        expectFlatFiles(engineNative, FlatFiles, expected);
        expectFlatFiles(baselineNative, FlatFiles, expected);
    };

    std::vector<double> engineAddTimes, engineRemoveTimes, plainAddTimes, plainRemoveTimes;
    const auto round = [&](bool timed) {
        const Seconds added = pairedRun(add, plainAdd, FlatFiles);
        expectBoth(footer);
        const Seconds removed = pairedRun(remove, plainRemove, FlatFiles);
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
    for (int r = 0; r < Repeats; ++r)
        round(true);
    bool pass = reportTimes("add-date-footer", engineAddTimes, plainAddTimes, RenameTarget);
    pass &= reportTimes("remove-date-footer", engineRemoveTimes, plainRemoveTimes, RenameTarget);

    // Whole drops of all files and of a quarter of them, each list made before.
    const int small = FlatFiles / SmallFraction;
    const long smallAdd = dropMemoryKb(rig, DropRig::AddArea, engineNative, small, "");
    const long smallRemove = dropMemoryKb(rig, DropRig::RemoveArea, engineNative, small, footer);
    const long fullAdd = dropMemoryKb(rig, DropRig::AddArea, engineNative, FlatFiles, "");
    expectFlatFiles(engineNative, FlatFiles, footer);
    const long fullRemove = dropMemoryKb(rig, DropRig::RemoveArea, engineNative, FlatFiles, footer);
    expectFlatFiles(engineNative, FlatFiles, "");
    rig.expectNoNotice();
    pass &= reportDropMemory("add-date-footer", fullAdd, smallAdd);
    pass &= reportDropMemory("remove-date-footer", fullRemove, smallRemove);

    // The same whole drops under a running event loop: the middle of the
    // drops' longest waits, so one stall of the machine does not decide it.
    const UriList allPlain = droppedList(engineNative, 0, FlatFiles, "");
    const UriList allFooted = droppedList(engineNative, 0, FlatFiles, footer);
    std::vector<double> waits;
    for (int r = 0; r < Repeats; ++r) {
        stopIfAsked();
        waits.push_back(longestWaitMs(rig, DropRig::AddArea, allPlain));
        waits.push_back(longestWaitMs(rig, DropRig::RemoveArea, allFooted));
    }
    expectFlatFiles(engineNative, FlatFiles, "");
    rig.expectNoNotice();
    pass &= reportGap("drop-responsiveness", waits, FrameMs);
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

    DropRig rig(TreeFiles);
    const auto removeTarget = [&] {
        if (rig.fs.deleteTree(target) != FileSystem::TreeDelete::Done || QFile::exists(target))
            throw Failure("cannot remove the copy");
    };
    const auto expectCopy = [&](const QString &from) {
        if (!sameContent(from, target))
            throw Failure("the copy differs from its source");
        removeTarget();
    };
    // As the backup does it: the folder made first, then the tree copied into it.
    const auto engineCopy = [&](const QString &from) {
        rig.engine.cpyNum = 0;
        if (rig.fs.makeFolder(target) != FileSystem::FolderCreation::Created)
            throw Failure("cannot make the copy's folder");
        if (!rig.engine.CopyFolderTree(from, target))
            throw Failure("the tree copy stopped");
    };

    // A first copy warms the caches and one-off allocations.
    engineCopy(smallSource);
    expectCopy(smallSource);
    long smallPeak = 0;
    measured([&] { engineCopy(smallSource); }, smallPeak);
    rig.expectNoNotice();
    expectCopy(smallSource);

    const QByteArray nativeSource = QFile::encodeName(source);
    const QByteArray nativeTarget = QFile::encodeName(target);
    std::vector<double> engineTimes, plainTimes, commandTimes;
    long peak = 0;
    const auto engineSide = [&] {
        measured([&] { engineTimes.push_back(seconds([&] { engineCopy(source); })); }, peak);
        rig.expectNoNotice();
        expectCopy(source);
    };
    const auto baselineSide = [&](std::vector<double> &times,
                                  bool (*copy)(const char *, const char *)) {
        bool copied = false;
        times.push_back(
            seconds([&] { copied = copy(nativeSource.constData(), nativeTarget.constData()); }));
        if (!copied)
            throw Failure("the baseline's tree copy failed");
        expectCopy(source);
    };
    for (int r = 0; r < Repeats; ++r) {
        inTurn(r, engineSide, [&] { baselineSide(plainTimes, plainTreeCopy); });
        baselineSide(commandTimes, copyCommand);
    }

    bool pass = reportTimes("backup-tree-copy", engineTimes, plainTimes, CopyTarget,
                            {"cp_r", commandTimes});
    pass &= reportMemory("backup-tree-copy", TreeFiles, peak, 0, smallFiles, smallPeak, 0,
                         MemoryLimitKb);
    return pass;
}

// Backups of a folder of small files, dropped in backup mode, against the
// least correct backup of each file; both sides take turns every Chunk files.
bool backupCase(const Workspace &workspace)
{
    const QString engineFolder = workspace.path(QStringLiteral("backup-engine"));
    const QString baselineFolder = workspace.path(QStringLiteral("backup-baseline"));
    if (!workspace.makeFlatFolder(engineFolder, FlatFiles, BackupFileBytes)
        || !workspace.makeFlatFolder(baselineFolder, FlatFiles, BackupFileBytes))
        throw Failure("cannot make the backup folders");
    const QByteArray engineNative = QFile::encodeName(engineFolder);
    const QByteArray baselineNative = QFile::encodeName(baselineFolder);
    const QByteArray footerText = DropRig::todaysFooter();
    const char *const footer = footerText.constData();

    DropRig rig(TreeFiles);
    rig.settings.checked[EngineHost::JvCheckBox1] = true;
    const std::vector<UriList> drops = dropsByTurn(engineNative, "");
    const FlatWork engine = engineDrops(rig, DropRig::AddArea, drops);
    const FlatWork baseline = [&](int first, int last) {
        char from[PATH_MAX];
        char to[PATH_MAX];
        for (int i = first; i < last; ++i) {
            flatFilePath(from, baselineNative.constData(), i, "");
            flatFilePath(to, baselineNative.constData(), i, footer);
            if (!plainBackup(from, to))
                throw Failure(std::string("plain backup failed: ") + from);
        }
    };
    // Each round's backups are checked and taken away again, untimed.
    const auto takeBackups = [&](const QByteArray &folder) {
        char backup[PATH_MAX];
        struct stat st;
        for (int i = 0; i < FlatFiles; ++i) {
            flatFilePath(backup, folder.constData(), i, footer);
            if (::stat(backup, &st) != 0 || st.st_size != BackupFileBytes || ::unlink(backup) != 0)
                throw Failure(std::string("no whole backup: ") + backup);
        }
    };

    std::vector<double> engineTimes, baselineTimes;
    for (int r = 0; r <= Repeats; ++r) {
        const Seconds run = pairedRun(engine, baseline, FlatFiles);
        rig.expectNoNotice();
        takeBackups(engineNative);
        takeBackups(baselineNative);
        if (r == 0)
            continue; // the first round warms the caches
        engineTimes.push_back(run.engine);
        baselineTimes.push_back(run.baseline);
    }
    return reportTimes("backup-files", engineTimes, baselineTimes, BackupTarget);
}

// One large file dropped in backup mode under a running event loop: the
// longest its 1 ms timer waited, and the time against one plain copy call of
// the same file (with the numbered-name search, mode and times of
// plainBackup). Both copies read the same cached source.
bool largeBackupCase(const Workspace &workspace)
{
    const QString folder = workspace.path(QStringLiteral("large"));
    const QByteArray native = QFile::encodeName(folder);
    const QByteArray footerText = DropRig::todaysFooter();
    char source[PATH_MAX], engineCopy[PATH_MAX], plainCopy[PATH_MAX];
    flatFilePath(source, native.constData(), 0, "");
    flatFilePath(engineCopy, native.constData(), 0, footerText.constData());
    flatFilePath(plainCopy, native.constData(), 1, footerText.constData());
    if (!QDir().mkpath(folder) || !workspace.makeFile(QFile::decodeName(source), LargeFileBytes))
        throw Failure("cannot make the large file");

    DropRig rig(TreeFiles);
    rig.settings.checked[EngineHost::JvCheckBox1] = true;
    const UriList drop = droppedList(native, 0, 1, "");
    // Each copy goes again untimed, and what waits to be written is written
    // then too, so the next copy starts with no write-back of its own or of
    // others to wait on (the kernel makes a writer wait once much is unwritten).
    const auto takeCopy = [](const char *copy) {
        struct stat st;
        if (::stat(copy, &st) != 0 || st.st_size != LargeFileBytes || ::unlink(copy) != 0)
            throw Failure(std::string("no whole copy: ") + copy);
        ::sync();
    };
    std::vector<double> engineTimes, plainTimes, gaps;
    const auto engineSide = [&] {
        double gap = 0;
        engineTimes.push_back(seconds([&] { gap = longestWaitMs(rig, DropRig::AddArea, drop); }));
        gaps.push_back(gap);
        rig.expectNoNotice();
        takeCopy(engineCopy);
    };
    const auto plainSide = [&] {
        bool copied = false;
        plainTimes.push_back(seconds([&] { copied = plainBackup(source, plainCopy); }));
        if (!copied)
            throw Failure("the plain copy of the large file failed");
        takeCopy(plainCopy);
    };

    // A first round of each, untimed, warms the caches; its copy is checked byte for byte.
    longestWaitMs(rig, DropRig::AddArea, drop);
    rig.expectNoNotice();
    if (!sameBytes(QFile::decodeName(source), QFile::decodeName(engineCopy)))
        throw Failure("the large file's backup differs from it");
    takeCopy(engineCopy);
    plainSide();
    plainTimes.clear();
    for (int r = 0; r < LargeRounds; ++r)
        inTurn(r, engineSide, plainSide);
    ::unlink(source);

    bool pass = reportTimes("backup-large-file", engineTimes, plainTimes, LargeCopyTarget);
    pass &= reportGap("backup-large-file-freeze", gaps, FrameMs);
    return pass;
}

// Renames every file of a flat folder from one footer to the other, untimed:
// puts a folder back after a round.
void renameAll(const QByteArray &folder, int count, const char *fromFooter, const char *toFooter)
{
    char from[PATH_MAX];
    char to[PATH_MAX];
    for (int i = 0; i < count; ++i) {
        flatFilePath(from, folder.constData(), i, fromFooter);
        flatFilePath(to, folder.constData(), i, toFooter);
        if (::rename(from, to) != 0)
            throw Failure(std::string("cannot put back ") + from);
    }
}

// Whole drops on the real panel with the real settings window as host, from
// the drag's entry to the last rename, against the plain loop over the same
// names; the longest the event loop waited in them; the memory they took.
bool endToEndCases(const Workspace &workspace)
{
    PanelDrop panel(workspace.path(QStringLiteral("panel-settings")), false);
    const QByteArray footerText = DropRig::todaysFooter();
    const char *const footer = footerText.constData();
    bool pass = true;
    for (const int files : EndToEndSizes) {
        const QString engineFolder = workspace.path(QStringLiteral("whole-engine-%1").arg(files));
        const QString baselineFolder =
            workspace.path(QStringLiteral("whole-baseline-%1").arg(files));
        if (!workspace.makeFlatFolder(engineFolder, files)
            || !workspace.makeFlatFolder(baselineFolder, files))
            throw Failure("cannot make the folders of the whole drops");
        const QByteArray engineNative = QFile::encodeName(engineFolder);
        const QByteArray baselineNative = QFile::encodeName(baselineFolder);
        const UriList list = droppedList(engineNative, 0, files, "");
        const QByteArray listBytes = list.bytes();
        char last[PATH_MAX];
        flatFilePath(last, engineNative.constData(), files - 1, footer);
        const FlatWork baselineLoop = plainLoop(baselineNative, "", footer);

        std::vector<double> engineTimes, baselineTimes, gaps;
        const auto engineSide = [&] {
            const PanelDrop::Run run = panel.drop(listBytes, last);
            panel.expectNoNotice();
            expectFlatFiles(engineNative, files, footer);
            renameAll(engineNative, files, footer, "");
            engineTimes.push_back(run.seconds);
            gaps.push_back(run.longestGapMs);
        };
        const auto baselineSide = [&] {
            baselineTimes.push_back(seconds([&] { baselineLoop(0, files); }));
            expectFlatFiles(baselineNative, files, footer);
            renameAll(baselineNative, files, footer, "");
        };
        // A first round of each warms the caches.
        engineSide();
        baselineSide();
        engineTimes.clear();
        baselineTimes.clear();
        gaps.clear();
        for (int r = 0; r < EndToEndRounds; ++r)
            inTurn(r, engineSide, baselineSide);

        long peak = 0;
        measured([&] { panel.drop(listBytes, last); }, peak);
        renameAll(engineNative, files, footer, "");
        const long listKb = long(listBytes.size() / 1024);

        const std::string suffix = " files=" + std::to_string(files);
        pass &= reportTimes(("drop-end-to-end" + suffix).c_str(), engineTimes, baselineTimes,
                            RenameTarget);
        pass &= reportGap(("drop-freeze" + suffix).c_str(), gaps, FrameMs);
        pass &= reportMemoryRise("drop-end-to-end", files, peak, listKb, 2 * listKb);
    }
    return pass;
}

bool startUpCase(const Workspace &workspace)
{
    // A first start with its own settings and runtime folders, as after logging in.
    const QString config = workspace.path(QStringLiteral("config"));
    const QString runtime = workspace.path(QStringLiteral("runtime"));
    if (!QDir().mkpath(config) || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Failure("cannot make the start-up folders");
    const QList<QByteArray> env{"QT_QPA_PLATFORM=offscreen",
                                QByteArray("LD_PRELOAD=") + STARTUP_PROBE,
                                "XDG_CONFIG_HOME=" + QFile::encodeName(config),
                                "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime)};
    const QByteArray title("ファイル名／ヴェルモラ");
    const auto timeOf = [&](const char *program) {
        const double s = secondsToMapped(program, title, env);
        if (s < 0)
            throw Failure(std::string("no window showed: ") + program);
        return s;
    };

    // One start of each first, so all find the libraries and fonts in the cache.
    timeOf(STARTUP_PROGRAM);
    timeOf(STARTUP_FORM_PROGRAM);
    timeOf(STARTUP_BARE_PROGRAM);
    std::vector<double> program, form, bare;
    for (int r = 0; r < StartUpRuns; ++r) {
        inTurn(
            r, [&] { program.push_back(timeOf(STARTUP_PROGRAM)); },
            [&] { form.push_back(timeOf(STARTUP_FORM_PROGRAM)); });
        bare.push_back(timeOf(STARTUP_BARE_PROGRAM));
    }
    return reportTimes("start-up", program, form, StartUpTarget, {"bare_window", bare});
}

} // namespace

// Exit status: 0 every case within its target, 1 some case missed, 2 the
// bench could not run.
int main(int argc, char *argv[])
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, onStopSignal);
    // A reader that goes away (a pipe into head) must not end the run before the clean-up.
    std::signal(SIGPIPE, SIG_IGN);
    // The drop panel and the settings window run without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Workspace workspace;
    if (!workspace.isValid()) {
        std::fprintf(stderr, "vantiro-bench: cannot make a temporary folder\n");
        return 2;
    }
    // Naming groups of cases (flat, whole, backup, tree, start-up) runs only those.
    const QStringList asked = app.arguments().mid(1);
    const auto wanted = [&](const char *group) {
        return asked.isEmpty() || asked.contains(QLatin1String(group));
    };
    const OnOneProcessor pinned;
    try {
        bool pass = true;
        if (wanted("flat"))
            pass &= flatCases(workspace);
        if (wanted("whole"))
            pass &= endToEndCases(workspace);
        if (wanted("backup")) {
            pass &= backupCase(workspace);
            pass &= largeBackupCase(workspace);
        }
        if (wanted("tree"))
            pass &= treeCase(workspace);
        if (wanted("start-up"))
            pass &= startUpCase(workspace);
        return pass ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantiro-bench: %s\n", e.what());
        return 2;
    }
}
