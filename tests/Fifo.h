#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace velmora {

// A named pipe with its reading end open, so that a writer neither blocks
// nor fails; small writes wait in the pipe until Drain reads them.
class Fifo {
public:
    explicit Fifo(std::string path) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0600) == 0) {
            fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        }
    }
    ~Fifo() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool Ready() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Still a pipe: nothing renamed a file over it.
    bool StillAPipe() const {
        struct stat status {};
        return lstat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    }
    // What was written so far.
    std::string Drain() {
        std::string bytes;
        char chunk[4096];
        ssize_t got = 0;
        while ((got = read(fd_, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, std::size_t(got));
        }
        return bytes;
    }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace velmora
