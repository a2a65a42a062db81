#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace velmora {

// Bytes read from the front, a piece at a time: a file, standard input, a
// link's text, a buffer. Whoever reads decides how much to take, so that a
// reader can refuse a long input having read only its start.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `count` bytes into `into` and returns how many; fewer only
    // at the end of the bytes or when reading failed.
    virtual std::size_t Read(char* into, std::size_t count) = 0;
    // Passes over `count` bytes; false when fewer are left.
    virtual bool Skip(std::uint64_t count) = 0;
    // How many bytes are left to read, when that is known without reading them.
    virtual std::optional<std::uint64_t> Size() const = 0;
};

// Bytes already in memory.
class BytesInMemory final : public ByteSource {
public:
    explicit BytesInMemory(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Read(char* into, std::size_t count) override {
        const std::size_t taken = std::min(count, bytes_.size());
        std::memcpy(into, bytes_.data(), taken);
        bytes_.remove_prefix(taken);
        return taken;
    }
    bool Skip(std::uint64_t count) override {
        if (count > bytes_.size()) {
            bytes_ = {};
            return false;
        }
        bytes_.remove_prefix(static_cast<std::size_t>(count));
        return true;
    }
    std::optional<std::uint64_t> Size() const override { return bytes_.size(); }

private:
    std::string_view bytes_;  // what is left
};

}  // namespace velmora
