#pragma once

namespace velmora {

struct SineCosine {
    double sine;
    double cosine;
};

// sin(x) and cos(x), each the double nearest the exact value, for the mesh
// angles, 0 to 2π. Worked in double-double arithmetic, 106 bits, which
// decides the rounding of every angle a mesh can have (the tests check
// every one); NaN for a NaN angle (a mesh of no segments makes one) or one
// beyond 2^30 in size. The mesh takes these rather than the C library's,
// whose last digit depends on the library and, on the desktop, on the
// processor: so the mesh and all that follows from it are the same bits on
// every machine and in the browser.
SineCosine RoundedSineCosine(double x);

}  // namespace velmora
