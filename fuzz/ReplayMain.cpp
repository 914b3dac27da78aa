// Feeds every file of the folders (or the files) named on the command line to
// the fuzz target once, so the ordinary build replays the saved corpora
// without the fuzzing engine. Each input must also stay within the bounds
// the property window relies on: no reader may hold the user-interface thread
// for more than a fraction of a second, nor take more than a few hundred
// megabytes of memory, whatever the file holds.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <sys/resource.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Defined by the targets that need to start something once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// Processor time an input may take (the replay runs beside other tests, so
// wall time says little), and the growth of the process's peak memory. The
// sanitizer build runs the same code about three times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr double MaxSeconds = 3.0;
#else
constexpr double MaxSeconds = 1.0;
#endif
constexpr long MaxGrowthKb = 300 * 1024;

struct Usage
{
    double seconds;
    long peakKb;
};

Usage usage()
{
    rusage now = {};
    getrusage(RUSAGE_SELF, &now);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(now.ru_utime) + seconds(now.ru_stime), now.ru_maxrss};
}

bool replay(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const Usage before = usage();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                           size_t(bytes.size()));
    const Usage after = usage();
    const double seconds = after.seconds - before.seconds;
    const long growthKb = after.peakKb - before.peakKb;
    if (seconds > MaxSeconds || growthKb > MaxGrowthKb) {
        std::fprintf(stderr, "%s took %.2f s and %ld MB more memory\n", qPrintable(path), seconds,
                     growthKb / 1024);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        if (!QFileInfo(argument).isDir()) {
            ok = replay(argument) && ok;
            ++inputs;
            continue;
        }
        QStringList files;
        QDirIterator it(argument, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        for (const QString &file : std::as_const(files)) {
            ok = replay(file) && ok;
            ++inputs;
        }
    }
    std::printf("%d inputs replayed\n", inputs);
    // An empty corpus proves nothing: a folder that lost its seeds fails.
    return ok && inputs > 0 ? 0 : 1;
}
