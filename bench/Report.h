#pragma once

#include <vector>

// The lines the bench prints, one per case, in a form a script can check:
//   CASE [files=N] engine=SECONDS baseline=SECONDS ratio=R target=T [SECOND=SECONDS
//   SECOND_ratio=R2] PASS|MISS
//   CASE [files=N] longest_gap_ms=G worst_ms=W ratio=G target=16 PASS|MISS
//   MEMORY case=CASE files=N peak_kb=K list_kb=P small_files=M small_peak_kb=L small_list_kb=Q
//   limit_kb=S PASS|MISS
//   MEMORY case=CASE files=N peak_kb=K list_kb=P limit_kb=S PASS|MISS
// Every line carries ratio= and target= or limit_kb=, and ends in PASS or MISS.

double median(std::vector<double> values);

// A second baseline printed beside the first, for comparison only.
struct SecondFigure
{
    const char *name = nullptr;
    std::vector<double> times;
};

// engine[i] and baseline[i] (and second.times[i]) are round i's times. True
// when the median of the rounds' ratios is within target; the medians of the
// times are printed beside it.
bool reportTimes(const char *name, const std::vector<double> &engine,
                 const std::vector<double> &baseline, double target,
                 const SecondFigure &second = {});

// gapsMs: each run's longest wait; their median must stay within targetMs.
bool reportGap(const char *name, const std::vector<double> &gapsMs, double targetMs);

// Flat means the peak at files rose at most limitKb above the peak at
// smallFiles, once the dropped list's own memory (listKb) is set aside.
bool reportMemory(const char *name, int files, long peakKb, long listKb, int smallFiles,
                  long smallPeakKb, long smallListKb, long limitKb);

// Within limitKb means the peak rose at most that far.
bool reportMemoryRise(const char *name, int files, long peakKb, long listKb, long limitKb);
