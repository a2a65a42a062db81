#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "geometry/Numbers.h"
#include "lighting/ColorError.h"
#include "lighting/Illumination.h"
#include "modes/RowColors.h"
#include "modes/ScanQuad.h"
#include "surface/Surface.h"

namespace velmora {

// Where a colour for mesh position (x, y) was asked for: its picture position.
inline DrawSite PixelSite(int32_t x, int32_t y) {
    return DrawSite{DrawSite::Kind::Pixel, x + numbers::kCentreX, y + numbers::kCentreY};
}

// Paints the positions of a row run at picture positions (x + 300, y + 250),
// each in the colour of its red, green and blue intensities, the run's three
// values. When a colour fails, the positions before it are painted and
// ColorError names that pixel: the press ends there.
inline void PlotRow(Surface& surface, const RowRun& run) {
    std::array<Color, numbers::kPictureWidth> colors;
    const auto count = static_cast<std::size_t>(run.count);
    const int32_t pictureX = run.first + numbers::kCentreX;
    const int32_t pictureY = run.y + numbers::kCentreY;
    const double* red = run.values[0];
    const double* green = run.values[1];
    const double* blue = run.values[2];
    if (!ValidRowColors(red, green, blue, count, colors.data())) {
        // Position by position, so that the failing one is named and the
        // ones before it are still painted.
        std::size_t k = 0;
        try {
            for (; k < count; ++k) {
                const DrawSite site = PixelSite(run.first + static_cast<int32_t>(k), run.y);
                colors[k] = ToColor(Intensity{red[k], green[k], blue[k]}, site);
            }
        } catch (const ColorError&) {
            surface.FillPixels(pictureX, pictureY, std::span(colors.data(), k));
            throw;
        }
    }
    surface.FillPixels(pictureX, pictureY, std::span(colors.data(), count));
}

}  // namespace velmora
