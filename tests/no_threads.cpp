// Loaded before the C library with LD_PRELOAD: a system that refuses new
// threads, as one at its process limit (ulimit -u) does. Every thread is
// refused; with VELMORA_REFUSED_THREAD=N only the N-th the process asks for
// (counting from 1), the others start as usual, so that each thread a
// program starts can be refused in turn. VELMORA_THREAD_LOG=FILE appends a
// line for each thread asked for: its number and whether it was refused.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> asked{0};

void Log(long number, bool refused) {
    const char* path = std::getenv("VELMORA_THREAD_LOG");
    if (path == nullptr) {
        return;
    }
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%ld %s\n", number, refused ? "refused" : "started");
    if (length > 0) {
        [[maybe_unused]] const ssize_t written = write(fd, line, std::size_t(length));
    }
    close(fd);
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    const long number = ++asked;
    const char* only = std::getenv("VELMORA_REFUSED_THREAD");
    const bool refused = only == nullptr || std::atol(only) == number;
    Log(number, refused);
    if (refused) {
        return EAGAIN;
    }
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return real == nullptr ? EAGAIN : real(thread, attributes, start, argument);
}
