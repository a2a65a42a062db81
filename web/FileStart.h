#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/ByteSource.h"

namespace velmora::web {

// The start of a file that the page read no further, beside the file's
// whole size: a reader that wants more than the start has is told the file
// ends there, and is known to have wanted more.
class FileStart final : public ByteSource {
public:
    FileStart(std::string_view bytes, std::uint64_t size)
        : bytes_(bytes), left_(std::max<std::uint64_t>(size, bytes.size())) {}

    std::size_t Read(char* into, std::size_t count) override {
        const std::size_t taken = std::min(count, bytes_.size());
        wantedMore_ = wantedMore_ || (taken < count && left_ > taken);
        std::memcpy(into, bytes_.data(), taken);
        bytes_.remove_prefix(taken);
        left_ -= taken;
        return taken;
    }
    bool Skip(std::uint64_t count) override {
        if (count > bytes_.size()) {
            wantedMore_ = wantedMore_ || left_ > bytes_.size();
            left_ -= bytes_.size();
            bytes_ = {};
            return false;
        }
        bytes_.remove_prefix(static_cast<std::size_t>(count));
        left_ -= count;
        return true;
    }
    std::optional<std::uint64_t> Size() const override { return left_; }
    bool WantedMore() const { return wantedMore_; }

private:
    std::string_view bytes_;  // what is left of the start
    std::uint64_t left_;      // what is left of the file
    bool wantedMore_ = false;
};

}  // namespace velmora::web
