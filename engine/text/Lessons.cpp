/*
 * Sorts lesson file names by their place in kTeachingOrder, and turns a file name into a title by
 * dropping the extension, turning hyphens into spaces and capitalising the first letter.
 */
#include "text/Lessons.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

// An unlisted name gets the array's size, 10, so it ties with other unlisted names and sorts after
// every listed one.
std::size_t PlaceInTeaching(std::string_view file) {
    return static_cast<std::size_t>(std::find(kTeachingOrder.begin(), kTeachingOrder.end(), file) -
                                    kTeachingOrder.begin());
}

}  // namespace

std::vector<std::string> InTeachingOrder(std::vector<std::string> files) {
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return PlaceInTeaching(a) < PlaceInTeaching(b);
    });
    return files;
}

std::string LessonTitle(std::string_view file) {
    std::string title(file.substr(0, file.rfind('.')));
    std::replace(title.begin(), title.end(), '-', ' ');
    if (!title.empty()) {
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    }
    return title;
}

}  // namespace velmora
