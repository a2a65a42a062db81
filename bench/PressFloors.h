#pragma once

#include <cstdint>
#include <vector>

#include "lighting/Illumination.h"
#include "modes/Modes.h"
#include "text/Parameters.h"
#include "lighting/PowerEnclosure.h"
#include "modes/ScanQuad.h"
#include "surface/Picture.h"

namespace velmora {

// What a press's picture can be made from at the least, taken from that
// press's own numbers, so that the press can be set against the cheapest
// exact way to its picture:
//  - wireframe and flat: the runs of each row painted in one colour, each
//    filled with it;
//  - Gouraud: the edge values of the walk's row that painted each position
//    last, the position's channels interpolated between them;
//  - Phong: likewise the edge vectors, the vector interpolated, made unit,
//    reflected and lit once per position, the power formed by repeated
//    squaring, and pow called as many times as the press calls it.
// Each way gives the press's picture exactly (MakeFloorPicture; the bench
// checks it before timing).
struct FloorWork {
    Mode mode = Mode::Wireframe;

    // Wireframe and flat.
    struct Fill {
        int32_t y, first, count;
        Rgb32 pixel;
    };
    std::vector<Fill> fills;

    // Gouraud and Phong: positions first .. first + count - 1 of picture
    // row y painted last by the walk's row run whose edges are edges[run].
    struct Segment {
        int32_t y, first, count;
        uint32_t run;
    };
    std::vector<RowEdges> edges;
    std::vector<Segment> segments;

    // Phong. Where the press's own colour came from pow (never where the
    // power formed by squaring decided it), the floor calls pow too: at
    // position `at` of segment `segment`, and for paints that a later one
    // covers, over their bases alone.
    struct PowAt {
        uint32_t segment;
        int32_t at;
    };
    LightingTerms terms{};
    LightAndView lv{};
    PowerPlan plan;
    std::vector<PowAt> powAt;            // in segment order
    std::vector<double> coveredPowBases;
};

FloorWork CollectFloorWork(Mode mode, const BoxTexts& texts);

// Paints the press's picture into `picture`, cleared beforehand with the
// background; returns a sum of pow's results, so that none is left out.
double MakeFloorPicture(const FloorWork& work, PictureView picture);

}  // namespace velmora
