#include "geometry/SphereMesh.h"

#include <algorithm>
#include <cmath>

#include "geometry/Numbers.h"
#include "geometry/RoundedTrig.h"

namespace velmora {

SphereMesh::SphereMesh(SphereSize size) : size_(size) {
    const double du = numbers::kFullTurn / static_cast<double>(size.m);
    const double dv = numbers::kHalfTurn / static_cast<double>(size.n);
    // 64-bit so that a count of 2^31 - 1 plus one cannot wrap.
    const auto rings = static_cast<std::size_t>(std::max<int64_t>(int64_t{size.n} + 1, 0));
    const auto columns = rings == 0 ? 0 : static_cast<std::size_t>(std::max<int64_t>(int64_t{size.m} + 1, 0));
    // Angles are index times step, never accumulated, so every ring and
    // column is rounded the same way whatever the count.
    columnX_.resize(columns);
    columnY_.resize(columns);
    for (std::size_t j = 0; j < columns; ++j) {
        const SineCosine a = RoundedSineCosine(static_cast<double>(j) * du);
        columnX_[j] = size.r * a.cosine;
        columnY_[j] = size.r * a.sine;
    }
    ringSin_.resize(rings);
    ringZ_.resize(rings);
    for (std::size_t i = 0; i < rings; ++i) {
        const SineCosine b = RoundedSineCosine(static_cast<double>(i) * dv);
        ringSin_[i] = b.sine;
        ringZ_[i] = size.r * b.cosine;
    }
}

}  // namespace velmora
