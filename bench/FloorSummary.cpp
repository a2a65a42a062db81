/*
 * Collects each row's timings while Google Benchmark runs, and afterwards prints each press
 * against its floors. MedianKeeper sits between the library and its default display reporter: each
 * report is recorded in milliseconds and then forwarded unchanged. Median aggregates are kept as
 * given, and error-free plain runs are stored so that a median can still be taken when no
 * aggregate exists. PrintFloorSummary reads the real and processor medians by row name and uses
 * ThreadsHad to divide each floor's shared rows.
 */
#include "bench/FloorSummary.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

double ToMs(double time, benchmark::TimeUnit unit) { return time / benchmark::GetTimeUnitMultiplier(unit) * 1e3; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    // The vector comes by value, so sorting leaves the caller's runs alone; {3,1,2,4} sorts to
    // 1,2,3,4 and gives (2+3)/2 = 2.5. Found never calls it on an empty vector.
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double Found(const std::map<std::string, double>& medians, const std::map<std::string, std::vector<double>>& runs,
             const std::string& name) {
    if (const auto found = medians.find(name); found != medians.end()) {
        return found->second;
    }
    if (const auto found = runs.find(name); found != runs.end() && !found->second.empty()) {
        return Median(found->second);
    }
    // -1 marks a row that never ran, or that only failed; callers test for a negative value.
    return -1;
}

}  // namespace

MedianKeeper::MedianKeeper() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

bool MedianKeeper::ReportContext(const Context& context) { return shown_->ReportContext(context); }

void MedianKeeper::Finalize() { shown_->Finalize(); }

void MedianKeeper::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        const std::string& name = run.run_name.function_name;
        const double real = ToMs(run.GetAdjustedRealTime(), run.time_unit);
        const double cpu = ToMs(run.GetAdjustedCPUTime(), run.time_unit);
        // Mean, stddev and other aggregates are dropped; only the median aggregate is kept, and
        // Found prefers it over the raw runs.
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") {
                medians_[name] = real;
                cpuMedians_[name] = cpu;
            }
        } else if (!run.error_occurred) {
            runs_[name].push_back(real);
            cpuRuns_[name].push_back(cpu);
        }
    }
    // Forwarded after recording, so the display still shows every row, failed ones included.
    shown_->ReportRuns(reports);
}

double MedianKeeper::MedianMs(const std::string& name) const { return Found(medians_, runs_, name); }

double MedianKeeper::CpuMedianMs(const std::string& name) const { return Found(cpuMedians_, cpuRuns_, name); }

double ThreadsHad(const MedianKeeper& medians, const std::string& press, int threads) {
    const double real = medians.MedianMs(press);
    const double cpu = medians.CpuMedianMs(press);
    // Ordered: a zero real time (a row too short to time) gives NaN, and one thread.
    const double had = cpu / real;
    // cpu 30 ms over real 10 ms with 8 threads gives 3; 30 over 2 is 15, which is capped at 8.
    return had > 1 ? std::min(had, static_cast<double>(threads)) : 1.0;
}

void PrintFloorSummary(std::FILE* out, const MedianKeeper& medians, const std::vector<PressRow>& presses) {
    bool headed = false;
    for (const PressRow& press : presses) {
        const double time = medians.MedianMs(press.name);
        // A press that did not run prints nothing, not even the heading.
        if (time < 0) {
            continue;
        }
        const double had = ThreadsHad(medians, press.name, press.threads);
        for (const Floor& floor : press.floors) {
            // An empty serial name counts as 0 ms; a named serial row that did not run gives -1,
            // which marks the floor incomplete.
            const double serial = floor.serial.empty() ? 0.0 : medians.MedianMs(floor.serial);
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
            // The heading is printed only before the first complete floor, so nothing is printed
            // when there is none.
            if (!headed) {
                std::fprintf(out, "\nPresses against their floors (medians; a floor is its serial row plus its other "
                                  "rows shared among the threads the press really had: its processor time over "
                                  "its real time)\n");
                std::fprintf(out, "%-44s %10s %7s  %-14s %10s %8s\n", "press", "median ms", "threads", "floor",
                             "floor ms", "ratio");
                headed = true;
            }
            // Serial 2 ms, shared rows summing 12 ms and had 4 give 2 + 3 = 5 ms; a press median
            // of 6 ms then prints 1.20x.
            const double total = serial + shared / had;
            std::fprintf(out, "%-44s %10.3f %7.2f  %-14s %10.3f %7.2fx\n", press.name.c_str(), time, had,
                         floor.label.c_str(), total, time / total);
        }
    }
}

}  // namespace velmora
