#pragma once

#include <string_view>
#include <vector>

namespace velmora::web {

// A lesson built into the page: its file's name and its bytes.
struct LessonFile {
    std::string_view name;  // "gouraud-loses-the-highlight.velmora"
    std::string_view text;
};

// The lessons (lessons/*.velmora, copied in when the page is built), in
// teaching order.
const std::vector<LessonFile>& LessonFiles();

}  // namespace velmora::web
