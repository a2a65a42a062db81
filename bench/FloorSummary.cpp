#include "bench/FloorSummary.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

double ToMs(double time, benchmark::TimeUnit unit) { return time / benchmark::GetTimeUnitMultiplier(unit) * 1e3; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace

void MedianKeeper::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") {
                medians_[name] = ToMs(run.GetAdjustedRealTime(), run.time_unit);
            }
        } else if (!run.error_occurred) {
            runs_[name].push_back(ToMs(run.GetAdjustedRealTime(), run.time_unit));
        }
    }
    ConsoleReporter::ReportRuns(reports);
}

double MedianKeeper::MedianMs(const std::string& name) const {
    if (const auto found = medians_.find(name); found != medians_.end()) {
        return found->second;
    }
    if (const auto found = runs_.find(name); found != runs_.end() && !found->second.empty()) {
        return Median(found->second);
    }
    return -1;
}

void PrintFloorSummary(const MedianKeeper& medians, const std::vector<PressRow>& presses) {
    std::printf("\nPresses against their floors (medians; a floor is its serial row plus its other rows shared "
                "among the press's threads)\n");
    std::printf("%-44s %10s  %-12s %10s %8s\n", "press", "median ms", "floor", "floor ms", "ratio");
    for (const PressRow& press : presses) {
        const double time = medians.MedianMs(press.name);
        if (time < 0) {
            continue;
        }
        for (const Floor& floor : press.floors) {
            double serial = medians.MedianMs(floor.serial);
            double shared = 0;
            bool complete = serial >= 0;
            for (const std::string& row : floor.rows) {
                const double part = medians.MedianMs(row);
                complete = complete && part >= 0;
                shared += part;
            }
            if (!complete) {
                continue;
            }
            const double total = serial + shared / press.threads;
            std::printf("%-44s %10.3f  %-12s %10.3f %7.2fx\n", press.name.c_str(), time, floor.label.c_str(), total,
                        time / total);
        }
    }
}

}  // namespace velmora
