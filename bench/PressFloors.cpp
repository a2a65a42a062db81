/*
 * Records, then replays, the least work a press needs to reach its picture in each mode.
 * CollectFloorWork prepares a FloorWork for the mode. For wireframe and flat, it keeps the runs of
 * one non-background colour from a real press's picture. For Gouraud and Phong, it keeps each walk
 * run's edges and the row segments painted last by a single run. For Phong it also notes which
 * positions need pow and which covered paints still call it. MakeFloorPicture writes only that
 * work into a picture and returns the sum of the powers it computed, so collection must come
 * first.
 */
#include "bench/PressFloors.h"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/Numbers.h"
#include "geometry/RoundedPower.h"
#include "geometry/SphereMesh.h"
#include "lighting/BoundedColours.h"
#include "modes/GouraudWalk.h"
#include "modes/PhongWalk.h"
#include "press/Press.h"
#include "modes/RowColors.h"
#include "surface/ImageSurface.h"

namespace velmora {

namespace {

constexpr int32_t kWidth = numbers::kPictureWidth;
constexpr int32_t kHeight = numbers::kPictureHeight;
// Marks a position that no run painted.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr ShadingVariant kPhongRule = RuleOf(Mode::Phong);

struct Inputs {
    SphereSize size;
    ShadingParameters shading;
};

Inputs InputsOf(const BoxTexts& texts) {
    PanelValues values;
    const Bod light = ReadAllParameters(texts, values);
    return Inputs{SphereOf(values), ShadingOf(values, light)};
}

// The runs of one colour other than the background on each row of the
// press's own picture.
void CollectFills(Mode mode, const BoxTexts& texts, FloorWork& work) {
    // The press renders a full picture into this surface, and the fills are read from its view.
    ImageSurface surface(1);
    PanelValues values;
    Press(mode, texts, values, surface);
    const PictureView picture = surface.View();
    const Rgb32 background = ToPixel(kBackground);
    for (int32_t y = 0; y < kHeight; ++y) {
        const Rgb32* row = picture.Row(y);
        // A run-length scan: end moves on while pixels match row[x], so the row A A B gives the
        // runs (0, 2, A) and (2, 1, B); background runs are dropped.
        for (int32_t x = 0; x < kWidth;) {
            int32_t end = x + 1;
            while (end < kWidth && row[end] == row[x]) {
                ++end;
            }
            if (row[x] != background) {
                work.fills.push_back({y, x, end - x, row[x]});
            }
            x = end;
        }
    }
}

// Which run of the walk painted each position last.
class LastRuns {
public:
    // One owner per picture position, all starting at kNone.
    LastRuns() : owner_(static_cast<std::size_t>(kWidth) * kHeight, kNone) {}

    // Keeps the run's edges; returns its number.
    uint32_t Keep(const RowRun& run, FloorWork& work) {
        // The run's number is its index in work.edges, so a segment's run field indexes its edges
        // later.
        const auto index = static_cast<uint32_t>(work.edges.size());
        work.edges.push_back(*run.edges);
        // Later runs overwrite earlier owners, so after the walk each entry holds the last run
        // that covered it.
        std::fill_n(Owner(run.y, run.first), run.count, index);
        return index;
    }

    // Whether the position's last paint so far is run `index`'s.
    bool Last(int32_t y, int32_t x, uint32_t index) const { return *Owner(y, x) == index; }

    // The positions of each row painted last by one run, in order.
    void Segments(FloorWork& work) const {
        // Only rows kLowestRow to kHighestRow are scanned. Here x is an offset from kLowestColumn
        // and is shifted back when the segment is stored.
        for (int32_t y = kLowestRow; y <= kHighestRow; ++y) {
            const uint32_t* row = Owner(y, kLowestColumn);
            for (int32_t x = 0; x < kWidth;) {
                int32_t end = x + 1;
                while (end < kWidth && row[end] == row[x]) {
                    ++end;
                }
                if (row[x] != kNone) {
                    work.segments.push_back({y, x + kLowestColumn, end - x, row[x]});
                }
                x = end;
            }
        }
    }

private:
    // Both overloads map picture coordinates, relative to the lowest row and column, to the same
    // row-major index.
    const uint32_t* Owner(int32_t y, int32_t x) const {
        return owner_.data() + static_cast<std::size_t>(y - kLowestRow) * kWidth + (x - kLowestColumn);
    }
    uint32_t* Owner(int32_t y, int32_t x) {
        return owner_.data() + static_cast<std::size_t>(y - kLowestRow) * kWidth + (x - kLowestColumn);
    }

    std::vector<uint32_t> owner_;
};

void CollectGouraud(const BoxTexts& texts, FloorWork& work) {
    const Inputs in = InputsOf(texts);
    const SphereMesh mesh(in.size);
    const LightingTerms terms = TermsOf(in.shading);
    const LightAndView lv = Directions(in.shading);
    LastRuns last;
    // The quad and corner intensities are ignored; only the edges and last owners matter for the
    // floor.
    WalkGouraudRows(mesh, terms, lv, kPictureRows,
                    [&](const RowRun& run, QuadIndex, const CornerIntensities&) { last.Keep(run, work); });
    last.Segments(work);
}

// Whether the press lights this paint through pow: its colour was not
// decided from the power formed by squaring, and SpecularPower calls the engine's power.
bool CallsPow(const FloorWork& work, double x, double y, double z, double& clamped) {
    // Returns false when the specular term is zeroed for this NL, or when the base is +0 with h >
    // 0. Otherwise it asks PowersNear for a near power and radius, and returns true only when
    // DecideNearPower settles no colour from them. The clamped base is written back for the
    // caller.
    const Reflection rf = Reflect(Unit(Bod{x, y, z}), work.lv, work.terms.model.reflection);
    clamped = ZeroClamp(rf.base);
    if (SpecularZeroed(work.terms.model.specular, rf.NL) ||
        (clamped == 0 && !std::signbit(clamped) && work.terms.h > 0)) {
        return false;
    }
    double near = 0;
    double radius = 0;
    PowersNear(work.plan, &clamped, 1, &near, &radius);
    Color color;
    uint8_t decided = 0;
    return DecideNearPower(work.terms, kPhongRule, &rf.NL, &near, &radius, 1, &color, &decided) == 0;
}

void CollectPhong(const BoxTexts& texts, FloorWork& work) {
    const Inputs in = InputsOf(texts);
    const SphereMesh mesh(in.size);
    work.terms = TermsOf(in.shading);
    work.lv = Directions(in.shading);
    // A power plan is made only for the Shaded view; any other view gets an empty PowerPlan.
    work.plan = work.terms.view == LightingView::Shaded ? PlanPowers(work.terms.h) : PowerPlan{};
    // The press lights every paint, or each position's last only (the
    // same test as the press's, for a surface that keeps only its picture).
    const bool lastOnly = int64_t{mesh.Rings()} * mesh.Segments() >= kLastPaintQuads &&
                          NoColourCanFail(work.terms, work.lv);
    LastRuns last;
    struct Paint {
        int32_t y, x;
        uint32_t run;
        double base;
    };
    std::vector<Paint> pows;
    WalkPhongRows(mesh, work.lv.view, kPictureRows, [&](const RowRun& run, QuadIndex) {
        // Keeping the run before its paints are tested gives them its index.
        const uint32_t index = last.Keep(run, work);
        for (int32_t k = 0; k < run.count; ++k) {
            double base = 0;
            if (CallsPow(work, run.values[0][k], run.values[1][k], run.values[2][k], base)) {
                pows.push_back({run.y, run.first + k, index, base});
            }
        }
    });
    last.Segments(work);
    // Set to 1 where the last paint at a position calls pow.
    std::vector<uint8_t> needsPow(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (const Paint& paint : pows) {
        // A pow in a position's last paint is done when its segment is lit. A covered pow is kept,
        // for the sum only, when the press lights every paint.
        if (last.Last(paint.y, paint.x, paint.run)) {
            needsPow[static_cast<std::size_t>(paint.y - kLowestRow) * kWidth + (paint.x - kLowestColumn)] = 1;
        } else if (!lastOnly) {
            work.coveredPowBases.push_back(paint.base);
        }
    }
    // powAt comes out ordered by segment and then by position within it, the order in which
    // PhongPicture moves its single iterator.
    for (std::size_t index = 0; index < work.segments.size(); ++index) {
        const FloorWork::Segment& segment = work.segments[index];
        for (int32_t at = 0; at < segment.count; ++at) {
            if (needsPow[static_cast<std::size_t>(segment.y - kLowestRow) * kWidth +
                         (segment.first + at - kLowestColumn)] != 0) {
                work.powAt.push_back({static_cast<uint32_t>(index), at});
            }
        }
    }
}

// Segment coordinates are relative to the picture centre, so kCentreY and kCentreX shift them into
// picture rows and columns.
Rgb32* PixelsOf(PictureView picture, const FloorWork::Segment& s) {
    return picture.Row(s.y + numbers::kCentreY) + (s.first + numbers::kCentreX);
}

void GouraudPicture(const FloorWork& work, PictureView picture) {
    RowValues row;
    for (const FloorWork::Segment& s : work.segments) {
        // Each segment's colours are interpolated from its run's edges, then packed into pixels.
        InterpolateRow(work.edges[s.run], s.first, s.count, PixelFloorThenCap{}, row);
        PackedRowValid(row[0].data(), row[1].data(), row[2].data(), static_cast<std::size_t>(s.count),
                       PixelsOf(picture, s));
    }
}

double PhongPicture(const FloorWork& work, PictureView picture) {
    RowValues row;
    std::array<double, kWidth> NL, clamped, near, radius;
    RowValues channels;
    const LightingTerms& t = work.terms;
    auto pow = work.powAt.begin();
    double sum = 0;
    for (std::size_t index = 0; index < work.segments.size(); ++index) {
        const FloorWork::Segment& s = work.segments[index];
        const auto count = static_cast<std::size_t>(s.count);
        // The vectors are interpolated without adjustment, then each is made unit and reflected.
        InterpolateRow(work.edges[s.run], s.first, s.count, Unadjusted{}, row);
        for (std::size_t k = 0; k < count; ++k) {
            const Reflection rf = Reflect(Unit(Bod{row[0][k], row[1][k], row[2][k]}), work.lv, t.model.reflection);
            NL[k] = rf.NL;
            clamped[k] = ZeroClamp(rf.base);
        }
        // Near powers and radii for the whole segment, in one call.
        PowersNear(work.plan, clamped.data(), count, near.data(), radius.data());
        for (std::size_t k = 0; k < count; ++k) {
            // Where the specular term is zeroed, the power is forced to 0.
            near[k] = SpecularZeroed(t.model.specular, NL[k]) ? 0.0 : near[k];
        }
        // The iterator only advances past entries of this segment; each replaces its near value
        // with the exact RoundedPower and adds it to the sum.
        for (; pow != work.powAt.end() && pow->segment == index; ++pow) {
            const auto k = static_cast<std::size_t>(pow->at);
            near[k] = RoundedPower(clamped[k], t.h);
            sum += near[k];
        }
        for (std::size_t k = 0; k < count; ++k) {
            const double lit = DiffuseNL(NL[k], kPhongRule);
            channels[0][k] = ShadedChannel(t.ambient.red, t.diffuse.red, t.specular.red, t.light.red, lit, near[k],
                                           kPhongRule);
            channels[1][k] = ShadedChannel(t.ambient.green, t.diffuse.green, t.specular.green, t.light.green, lit,
                                           near[k], kPhongRule);
            channels[2][k] = ShadedChannel(t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue, lit,
                                           near[k], kPhongRule);
        }
        PackedRowValid(channels[0].data(), channels[1].data(), channels[2].data(), count, PixelsOf(picture, s));
    }
    // Covered paints only add their powers to the sum; they are never painted.
    for (double base : work.coveredPowBases) {
        sum += RoundedPower(base, t.h);
    }
    return sum;
}

}  // namespace

// Mode::Count leaves the work empty except for its mode.
FloorWork CollectFloorWork(Mode mode, const BoxTexts& texts) {
    FloorWork work;
    work.mode = mode;
    switch (mode) {
    case Mode::Wireframe:
    case Mode::Flat:
        CollectFills(mode, texts, work);
        break;
    case Mode::Gouraud:
        CollectGouraud(texts, work);
        break;
    case Mode::Phong:
        CollectPhong(texts, work);
        break;
    case Mode::Count:
        break;
    }
    return work;
}

double MakeFloorPicture(const FloorWork& work, PictureView picture) {
    switch (work.mode) {
    case Mode::Wireframe:
    case Mode::Flat:
        // Each fill is copied straight into its row.
        for (const FloorWork::Fill& fill : work.fills) {
            FillRun(picture.Row(fill.y) + fill.first, static_cast<std::size_t>(fill.count), fill.pixel);
        }
        return 0;
    case Mode::Gouraud:
        GouraudPicture(work, picture);
        return 0;
    case Mode::Phong:
        // Only Phong returns a nonzero sum; the other modes return 0.
        return PhongPicture(work, picture);
    case Mode::Count:
        break;
    }
    return 0;
}

}  // namespace velmora
