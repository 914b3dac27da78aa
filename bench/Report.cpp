#include "Report.h"

#include <algorithm>
#include <cstdio>

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// The middle of the rounds' own ratios. Both sides of a round run back to
// back, so a spell of load from elsewhere, which can last several rounds,
// falls on the two alike; medians taken apart could pair one side's quiet
// rounds with the other's loaded ones.
double pairedRatio(const std::vector<double> &engine, const std::vector<double> &baseline)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(engine.size(), baseline.size()); ++i)
        ratios.push_back(engine[i] / baseline[i]);
    return median(ratios);
}

} // namespace

bool reportTimes(const char *name, const std::vector<double> &engine,
                 const std::vector<double> &baseline, double target, const SecondFigure &second)
{
    const double ratio = pairedRatio(engine, baseline);
    const bool pass = ratio <= target;
    std::printf("%s engine=%.4f baseline=%.4f ratio=%.2f target=%.1f", name, median(engine),
                median(baseline), ratio, target);
    if (second.name)
        std::printf(" %s=%.4f %s_ratio=%.2f", second.name, median(second.times), second.name,
                    pairedRatio(engine, second.times));
    std::printf(" %s\n", pass ? "PASS" : "MISS");
    std::fflush(stdout);
    return pass;
}

bool reportGap(const char *name, const std::vector<double> &gapsMs, double targetMs)
{
    const double gap = median(gapsMs);
    const double worst = gapsMs.empty() ? 0 : *std::max_element(gapsMs.begin(), gapsMs.end());
    const bool pass = gap <= targetMs;
    std::printf("%s longest_gap_ms=%.2f worst_ms=%.2f ratio=%.2f target=%.0f %s\n", name, gap,
                worst, gap, targetMs, pass ? "PASS" : "MISS");
    std::fflush(stdout);
    return pass;
}

bool reportMemory(const char *name, int files, long peakKb, long listKb, int smallFiles,
                  long smallPeakKb, long smallListKb, long limitKb)
{
    const bool pass = (peakKb - listKb) - (smallPeakKb - smallListKb) <= limitKb;
    std::printf("MEMORY case=%s files=%d peak_kb=%ld list_kb=%ld small_files=%d small_peak_kb=%ld "
                "small_list_kb=%ld limit_kb=%ld %s\n",
                name, files, peakKb, listKb, smallFiles, smallPeakKb, smallListKb, limitKb,
                pass ? "PASS" : "MISS");
    std::fflush(stdout);
    return pass;
}

bool reportMemoryRise(const char *name, int files, long peakKb, long listKb, long limitKb)
{
    const bool pass = peakKb <= limitKb;
    std::printf("MEMORY case=%s files=%d peak_kb=%ld list_kb=%ld limit_kb=%ld %s\n", name, files,
                peakKb, listKb, limitKb, pass ? "PASS" : "MISS");
    std::fflush(stdout);
    return pass;
}
