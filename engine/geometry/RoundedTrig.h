#pragma once

namespace velmora {

struct SineCosine {
    double sine;
    double cosine;
};

// sin(x) and cos(x), each the double nearest the exact value, for the mesh
// angles, 0 to 2π. Worked in double-double arithmetic, 106 bits, which
// decides the rounding of every angle a mesh can have (the tests check
// every one).
SineCosine RoundedSineCosine(double x);

// The sine and cosine a mesh is made from. On the desktop, the C library's:
// the pictures are defined by them. The browser's build has a C library of
// its own that rounds about one mesh angle in thirty differently from the
// desktop's; it takes the nearest doubles instead, which the desktop's
// library gives for all but about one mesh angle in four hundred.
SineCosine MeshSineCosine(double x);

}  // namespace velmora
