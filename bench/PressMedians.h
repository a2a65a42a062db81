#pragma once

#include <map>
#include <string>
#include <variant>

namespace velmora {

// Median real time, in milliseconds, of each row of a benchmark run, by the
// row's name without "/process_time" and "/real_time": the median aggregate when the run had
// repetitions, else the median of the row's runs. Rows that failed are left
// out.
using Medians = std::map<std::string, double>;

// Reads a JSON file written by Google Benchmark (--benchmark_out=FILE
// --benchmark_out_format=json). Gives the medians, or one sentence saying why
// the file could not be used.
std::variant<Medians, std::string> ReadMedians(const std::string& path);

}  // namespace velmora
