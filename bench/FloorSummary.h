#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velmora {

// The console's report, keeping the median real time of every row (the
// median aggregate when there are repetitions, else the median of the
// runs), so that each press can be set against its floor after the run.
class MedianKeeper final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;

    // Milliseconds; negative when the row did not run.
    double MedianMs(const std::string& name) const;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> runs_;
};

// What a press is set against: the sum of floor rows, those after the
// first shared among the press's threads.
struct Floor {
    std::string label;              // "per paint"
    std::string serial;             // a row done once whatever the threads (the clear)
    std::vector<std::string> rows;  // rows shared among the threads
};

struct PressRow {
    std::string name;  // the row's name, "BM_Press/phong/default/threads:8"
    int threads;
    std::vector<Floor> floors;
};

// Prints each press's median beside its floors and the ratio of the two.
void PrintFloorSummary(const MedianKeeper& medians, const std::vector<PressRow>& presses);

}  // namespace velmora
