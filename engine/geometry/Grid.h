#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Bod.h"

namespace velmora {

// A grid of mesh records indexed [ring][segment]: a row table whose rows are
// separate allocations.
using GridRow = std::vector<Bod>;
using Grid = std::vector<GridRow>;

// rows x columns records, all zero. Sizes come as 64-bit so that a count of
// 2^31 - 1 plus one cannot wrap; a size below zero gives no rows or empty rows.
Grid AllocateGrid(int64_t rows, int64_t columns);

}  // namespace velmora
