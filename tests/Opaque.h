#pragma once

#include "geometry/Bod.h"

namespace velmora {

// The value, hidden from the compiler: arithmetic on it runs when the test
// runs, as the build compiles it (contracted into fused multiply-adds or
// not), instead of being folded to a constant while compiling.
inline double Opaque(double value) {
    volatile double copy = value;
    return copy;
}

inline Bod Opaque(Bod b) { return Bod{Opaque(b.x), Opaque(b.y), Opaque(b.z)}; }

}  // namespace velmora
