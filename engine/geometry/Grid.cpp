/*
 * Builds a table of all-zero Bod rows, treating a negative size as zero.
 */
#include "geometry/Grid.h"

#include <algorithm>
#include <cstddef>

namespace velmora {

Grid AllocateGrid(int64_t rows, int64_t columns) {
    // Negative counts become zero before the size_t cast; cast directly, -1 would wrap to a huge
    // size.
    const auto rowCount = static_cast<std::size_t>(std::max<int64_t>(rows, 0));
    const auto columnCount = static_cast<std::size_t>(std::max<int64_t>(columns, 0));
    Grid grid(rowCount);
    for (GridRow& row : grid) {
        row.assign(columnCount, Bod{0.0, 0.0, 0.0});
    }
    return grid;
}

}  // namespace velmora
