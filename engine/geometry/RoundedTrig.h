#pragma once

namespace velmora {

struct SineCosine {
    double sine;
    double cosine;
};

// sin(x) and cos(x), each the double nearest the exact value, for the mesh
// angles, 0 to 2π. The mesh is made from these rather than from the C
// library's sin and cos, which round differently from one library to the
// next (one mesh angle in a few hundred, by a unit in the last place): so a
// sphere has the same corners, and a pixel the same values, on every
// system, the browser's among them. Worked in double-double arithmetic, 106
// bits, which decides the rounding of every angle a mesh can have.
SineCosine RoundedSineCosine(double x);

}  // namespace velmora
