/*
 * Takes the bench's own options out of argv before the benchmark library reads the rest, and turns
 * a thread count text into a number. TakeArgument compacts argv in place, keeping argv[0] and the
 * other arguments in their order. ThreadsFrom uses 0 to mean a bad value.
 */
#include "bench/BenchArguments.h"

#include <charconv>

#include "surface/WorkerPool.h"

namespace velmora {

std::optional<std::string> TakeArgument(int& argc, char** argv, std::string_view prefix) {
    std::optional<std::string> value;
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument.substr(0, prefix.size()) == prefix) {
            value = std::string(argument.substr(prefix.size()));
        } else {
            argv[kept++] = argv[k];
        }
    }
    argc = kept;
    return value;
}

int ThreadsFrom(const std::optional<std::string>& value) {
    if (!value) {
        return MachineThreads();
    }
    int threads = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), threads);
    // "8x" stops at 'x', so end falls short and 0 is returned; "0" and "65" fail the range test.
    if (error != std::errc() || end != value->data() + value->size() || threads < 1 || threads > 64) {
        return 0;
    }
    return threads;
}

}  // namespace velmora
