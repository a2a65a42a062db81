#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Takes every "PREFIXVALUE" argument ("--threads=4" for the prefix
// "--threads=") out of argv, so that Google Benchmark never sees it, and
// gives the last one's value.
std::optional<std::string> TakeArgument(int& argc, char** argv, std::string_view prefix);

// The number of threads a --threads= value asks for: as many as the machine
// (or the taskset mask) allows when there is none, and zero for a value that
// is not a whole number from 1 to 64.
int ThreadsFrom(const std::optional<std::string>& value);

}  // namespace velmora
