#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace velmora {

// Hands every report on to the reporter that --benchmark_format chose
// (console, JSON or CSV, as any Google Benchmark program shows them), and
// keeps the median real time of every row (the median aggregate when there
// are repetitions, else the median of the runs), so that each press can be
// set against its floor after the run.
class MedianKeeper final : public benchmark::BenchmarkReporter {
public:
    // Call after benchmark::Initialize, which reads the flags.
    MedianKeeper();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // Milliseconds of real time; negative when the row did not run.
    double MedianMs(const std::string& name) const;
    // Milliseconds of processor time, as the row measured it.
    double CpuMedianMs(const std::string& name) const;

private:
    benchmark::BenchmarkReporter* shown_;  // the library's own, kept by it
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> runs_;
    std::map<std::string, double> cpuMedians_;
    std::map<std::string, std::vector<double>> cpuRuns_;
};

// What a press is set against: the sum of floor rows, those after the
// first shared among the press's threads.
struct Floor {
    std::string label;              // "per paint"
    std::string serial;             // a row done once whatever the threads; may be empty
    std::vector<std::string> rows;  // rows shared among the threads
};

struct PressRow {
    std::string name;  // the row's name, "BM_Press/phong/default/threads:8"
    int threads;
    std::vector<Floor> floors;
};

// How many threads a press row really had: the processor time of the whole
// process (the row measures it so) over the real time, from 1 to `threads`.
// On a machine that other work shares, fewer than the press asked for.
double ThreadsHad(const MedianKeeper& medians, const std::string& press, int threads);

// Prints each press's median beside its floors and the ratio of the two to
// `out` (standard error, so that the rows on standard output stay in the
// format asked for). The shared part of a floor is divided among the
// threads the press really had.
void PrintFloorSummary(std::FILE* out, const MedianKeeper& medians, const std::vector<PressRow>& presses);

}  // namespace velmora
