// The probe reads what the press computed: checked against the picture and
// the trace at every position a few presses can paint, and against the
// lighting formula at positions worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "CaseName.h"
#include "HandLighting.h"
#include "press/ProbeReport.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "modes/QuadCorners.h"
#include "surface/ImageSurface.h"
#include "tests/PictureCompare.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;
using Position = std::pair<int32_t, int32_t>;

// Each pair is set by name. A failed Set is a nonfatal expectation tagged with the setting's name,
// so the table still comes back with the other settings in it.
TextTable TextsOf(const Settings& settings) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    return texts;
}

// The probe is attached to a full press that has no panel values, uses the shaded lighting view
// and the given model. The caller's surface receives the picture, so loops can reuse one surface
// for every probed position.
ProbeResult ProbeAt(Mode mode, const TextTable& texts, ProbeRequest at, ImageSurface& surface,
                    LightingModel model = {}) {
    Probe probe(at);
    RecordPress(mode, texts, {}, surface, &probe, nullptr, LightingView::Shaded, model);
    return probe.Result();
}

// Reads the packed pixel at column x and row y and converts it to a Color for comparison with
// kBackground, kWireBlue or Truncated.
Color ColourAt(const Picture& picture, int32_t x, int32_t y) { return ColorOf(picture.At(x, y)); }

// The colour the press makes from an intensity: 255 * I truncated.
Color Truncated(const Intensity& I) {
    // Casting the double to int32_t truncates toward zero before narrowing to a byte. For example,
    // 255 * 0.298567 = 76.13 becomes 76, and 255 * 0.953114 = 243.04 becomes 243, which is the
    // Color(76, 76, 243) expected at the Phong highlight.
    return Color(static_cast<uint8_t>(static_cast<int32_t>(255.0 * I.red)),
                 static_cast<uint8_t>(static_cast<int32_t>(255.0 * I.green)),
                 static_cast<uint8_t>(static_cast<int32_t>(255.0 * I.blue)));
}

// Compares bit patterns, not values. This is stricter than ==: 0.0 and -0.0 differ, and a NaN
// matches only a NaN with the same bits. The probe must therefore report exactly what the press
// computed, not something close to it.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const Intensity& a, const Intensity& b) {
    return Same(a.red, b.red) && Same(a.green, b.green) && Same(a.blue, b.blue);
}
// Component-wise bit equality of x, y and z.
bool Same(const Bod& a, const Bod& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

// The intensity a paint's colour was made from; none for the wireframe.
std::optional<Intensity> IntensityOf(const PaintValues& paint) {
    // Phong and flat keep the final intensity inside their lighting steps, and Gouraud keeps it
    // directly. Any other alternative yields none.
    if (const auto* p = std::get_if<PhongPaint>(&paint)) {
        return p->steps.intensity;
    }
    if (const auto* g = std::get_if<GouraudPaint>(&paint)) {
        return g->intensity;
    }
    if (const auto* f = std::get_if<FlatPaint>(&paint)) {
        return f->steps.intensity;
    }
    return std::nullopt;
}

// The generic lambda compiles only because every alternative of PaintValues has a quad member.
QuadIndex QuadOf(const PaintValues& paint) {
    return std::visit([](const auto& p) { return p.quad; }, paint);
}

// What one paint's own values must agree on, whatever the position. The
// intensities, and Gouraud's corners, are those of the formulas written out
// by hand for the press's model.
void ExpectConsistent(const PaintValues& paint, const ShadingParameters& p, const SphereMesh& mesh, Position at) {
    // The light's directions are derived once, and every branch below compares against them.
    const hand::Directions d = hand::DirectionsOf(p.light);
    // For Phong, the unit normal, N.L, the reflection base and the half vector must all be
    // bit-identical to the hand versions. The intensity is then floored at ambient.
    if (const auto* phong = std::get_if<PhongPaint>(&paint)) {
        EXPECT_TRUE(Same(phong->unitNormal, Unit(phong->normal))) << at.first << "," << at.second;
        const Reflection rf = hand::ReflectionOf(phong->unitNormal, d, p.model.reflection);
        EXPECT_TRUE(Same(rf.NL, phong->steps.reflection.NL) && Same(rf.base, phong->steps.reflection.base));
        EXPECT_TRUE(Same(phong->half, d.H));
        EXPECT_TRUE(Same(phong->steps.intensity, hand::Lit(phong->unitNormal, p, ShadingVariant::FloorAtAmbient)))
            << at.first << "," << at.second;
        // The column's own x and row's own y come back out of the interpolation.
        EXPECT_NEAR(phong->normal.x, at.first - 300, 1e-9);
        EXPECT_NEAR(phong->normal.z, at.second - 250, 1e-9);
    } else if (const auto* g = std::get_if<GouraudPaint>(&paint)) {
        // The cap at 1 is the only step between the interpolated value and the painted intensity,
        // so capping each channel by hand must reproduce it bit for bit.
        const Intensity capped{UnitCap(g->interpolated.red), UnitCap(g->interpolated.green),
                               UnitCap(g->interpolated.blue)};
        EXPECT_TRUE(Same(capped, g->intensity)) << at.first << "," << at.second;
        EXPECT_FALSE(g->weights.Extrapolated()) << "the clipped walk stays inside its quad";
        // Corner order is [i][j], [i][j+1], [i+1][j], [i+1][j+1]. Each corner is lit from its mesh
        // vertex made unit, using the ClampDiffuse variant rather than Phong's and flat's
        // FloorAtAmbient.
        const auto [i, j] = g->quad;
        const std::array<Bod, 4> normals = {mesh.Vertex(i, j), mesh.Vertex(i, j + 1), mesh.Vertex(i + 1, j),
                                            mesh.Vertex(i + 1, j + 1)};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(Same(g->corners[k], hand::Lit(hand::MadeUnit(normals[k]), p, ShadingVariant::ClampDiffuse)))
                << at.first << "," << at.second << " corner " << k;
        }
        // Each floor is the smaller of the two values the edge or pixel came from.
        const auto floorAt = [](double value, double lo) { return value < lo ? lo : value; };
        const auto& c = g->corners;
        // A pointer to member runs the same three checks for red, green and blue.
        for (double Intensity::*q : {&Intensity::red, &Intensity::green, &Intensity::blue}) {
            EXPECT_TRUE(Same(g->edgeJ.*q, floorAt(g->rawEdgeJ.*q, min(c[2].*q, c[0].*q))));
            EXPECT_TRUE(Same(g->edgeK.*q, floorAt(g->rawEdgeK.*q, min(c[3].*q, c[1].*q))));
            EXPECT_TRUE(Same(g->interpolated.*q, floorAt(g->rawPixel.*q, min(g->edgeJ.*q, g->edgeK.*q))));
        }
    } else if (const auto* flat = std::get_if<FlatPaint>(&paint)) {
        // A flat quad is lit once from its face normal, floored at ambient, so every position it
        // paints shares this intensity.
        EXPECT_TRUE(Same(flat->steps.intensity, hand::Lit(flat->faceNormal, p, ShadingVariant::FloorAtAmbient)))
            << at.first << "," << at.second;
    }
}

// Whether the cap at 1 changed a Gouraud pixel.
bool Capped(const PaintValues& paint) {
    // Phong, flat and wireframe paints never count. A Gouraud paint counts when any channel's bits
    // changed between interpolation and the painted intensity.
    const auto* g = std::get_if<GouraudPaint>(&paint);
    return g != nullptr && !Same(g->interpolated, g->intensity);
}

// kBlinnPhong always adds specular light. kLitSide uses Phong reflection but adds specular only on
// the lit side. Every other case uses the default LightingModel{}.
constexpr LightingModel kBlinnPhong{ReflectionModel::BlinnPhong, SpecularSide::Always};
constexpr LightingModel kLitSide{ReflectionModel::Phong, SpecularSide::LitSide};

// One press whose every position inside a square around the centre is probed and checked.
struct ExhaustiveCase {
    const char* name;
    Mode mode;
    Settings settings;
    bool bright;  // the lighting passes 1 somewhere: a smooth mode caps it
    // Every polygon paints within this many pixels of the centre (300, 250).
    // A smooth mode's square also takes in every pixel its trace paints:
    // Phong's extrapolated rows reach beyond the sphere.
    int32_t radius;
    // The model is passed both to the press and to the hand formulas.
    LightingModel model = {};

    // Gives googletest the case name in place of a byte dump in messages.
    friend void PrintTo(const ExhaustiveCase& c, std::ostream* out) { *out << c.name; }
};

class ProbeEveryPosition : public testing::TestWithParam<ExhaustiveCase> {};

// How many times each position is written by each polygon call of a trace,
// each drawn alone, and which call wrote it last.
struct PolygonCoverage {
    // The number of polygon calls, each drawn alone, that wrote the position.
    std::map<Position, int64_t> writes;
    // An index into the whole trace's call list, not just its polygon calls.
    std::map<Position, std::size_t> lastCall;
};

// Each Outline or Fill call is redrawn by itself in black on a surface cleared to kBackground.
// Every pixel that then holds the packed value this black leaves is counted. Calls of any other
// kind are skipped, but k still counts them, so lastCall indexes trace.Calls() directly. The count
// relies on kBackground differing from that black.
PolygonCoverage CoverageOf(const std::vector<SurfaceCall>& calls) {
    PolygonCoverage coverage;
    ImageSurface alone;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const SurfaceCall& call = calls[k];
        if (call.kind != SurfaceCall::Kind::Outline && call.kind != SurfaceCall::Kind::Fill) {
            continue;
        }
        // Clearing before every call keeps one call's black pixels from being counted again for
        // the next.
        alone.Clear(kBackground);
        const Color black{0, 0, 0};
        call.kind == SurfaceCall::Kind::Fill ? alone.Fill(call.corners, black) : alone.Outline(call.corners, black);
        const PictureView picture = alone.View();
        for (int32_t y = 0; y < picture.height; ++y) {
            const Rgb32* line = picture.Row(y);
            for (int32_t x = 0; x < picture.width; ++x) {
                if (line[x] == 0xff000000u) {
                    ++coverage.writes[{x, y}];
                    coverage.lastCall[{x, y}] = k;
                }
            }
        }
    }
    return coverage;
}

// The same press runs twice: once onto an image for the reference picture, and once onto a
// recording surface for the call trace. Every position in the square is then probed with a fresh
// press.
TEST_P(ProbeEveryPosition, AgreesWithThePictureAndTheTrace) {
    const ExhaustiveCase& c = GetParam();
    const TextTable texts = TextsOf(c.settings);
    ImageSurface plain;
    const PressRecord pressed = RecordPress(c.mode, texts, {}, plain, nullptr, nullptr, LightingView::Shaded, c.model);
    ASSERT_TRUE(pressed.Drawn());
    const Picture picture(plain.View());
    RecordingSurface trace;
    RecordPress(c.mode, texts, {}, trace, nullptr, nullptr, LightingView::Shaded, c.model);
    ShadingParameters shading = ShadingOf(pressed.values, pressed.light);
    // The case's model is set on the hand formulas' parameters, so they light with the model the
    // press used.
    shading.model = c.model;

    // Phong and Gouraud paint through Pixel calls. Flat and wireframe paint through Outline and
    // Fill polygon calls.
    const bool smooth = c.mode == Mode::Gouraud || c.mode == Mode::Phong;
    std::map<Position, int64_t> pixelCalls;
    // The square starts at radius around (300, 250) and widens to take in every Pixel call of the
    // trace. A smooth press therefore has no painted position left unprobed.
    int32_t left = 300 - c.radius, right = 300 + c.radius, top = 250 - c.radius, bottom = 250 + c.radius;
    for (const SurfaceCall& call : trace.Calls()) {
        if (call.kind == SurfaceCall::Kind::Pixel) {
            ++pixelCalls[{call.x, call.y}];
            left = std::min(left, call.x);
            right = std::max(right, call.x);
            top = std::min(top, call.y);
            bottom = std::max(bottom, call.y);
        }
    }
    // Polygon coverage is needed only for the modes that paint polygons.
    const PolygonCoverage polygons = smooth ? PolygonCoverage{} : CoverageOf(trace.Calls());
    // The two meshes are built identically from the same sphere. points supplies quad corners and
    // mesh supplies vertex normals.
    const SphereMesh points(SphereOf(pressed.values));
    const SphereMesh mesh(SphereOf(pressed.values));

    int64_t paints = 0;
    int64_t extrapolated = 0;
    int64_t capped = 0;
    ImageSurface surface;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            const Position at{x, y};
            // Each position runs a whole press. With radius 42 that is 85 * 85 = 7225 presses, or
            // more if the trace widens the square.
            const ProbeResult r = ProbeAt(c.mode, texts, {x, y}, surface, c.model);
            const Color colour = ColourAt(picture, x, y);
            paints += r.paints;
            // The press was drawn without failure, so no position may claim one.
            ASSERT_FALSE(r.failedHere);
            // A last paint exists exactly when the position was painted at least once.
            ASSERT_EQ(r.paints > 0, r.last.has_value()) << x << "," << y;
            if (smooth) {
                // The map's operator[] inserts zero for a position the trace never painted, which
                // is the count such a position must report.
                ASSERT_EQ(r.paints, pixelCalls[at]) << x << "," << y;
            } else {
                // count() is checked first because at() would throw for a position no polygon
                // wrote.
                ASSERT_EQ(r.paints, polygons.writes.count(at) ? polygons.writes.at(at) : 0)
                    << x << "," << y;
            }
            if (!r.last) {
                ASSERT_EQ(colour, kBackground) << x << "," << y;
                continue;
            }
            // The last paint decides the pixel's colour, so its intensity truncated must equal the
            // picture. Wireframe paints carry no intensity and must show kWireBlue.
            if (const std::optional<Intensity> I = IntensityOf(*r.last)) {
                ASSERT_EQ(Truncated(*I), colour) << x << "," << y;
            } else {
                ASSERT_EQ(colour, kWireBlue) << x << "," << y;
            }
            // QuadCorners is computed from the probe's ring and segment and compared with the
            // corners of the last polygon call covering the position. This ties the probe's quad
            // to the call that really set the pixel.
            if (!smooth) {
                // The last polygon that wrote the position is the probe's quad.
                const QuadIndex q = QuadOf(*r.last);
                const SurfaceCall& call = trace.Calls()[polygons.lastCall.at(at)];
                const Quad corners = QuadCorners(points, q.ring, q.segment);
                for (std::size_t k = 0; k < 4; ++k) {
                    ASSERT_EQ(corners[k].x, call.corners[k].x) << x << "," << y;
                    ASSERT_EQ(corners[k].y, call.corners[k].y) << x << "," << y;
                }
            }
            ExpectConsistent(*r.last, shading, mesh, at);
            // Only Phong paints can be extrapolated. The count is checked after the loop.
            if (const auto* phong = std::get_if<PhongPaint>(&*r.last)) {
                extrapolated += phong->weights.Extrapolated() ? 1 : 0;
            }
            capped += Capped(*r.last) ? 1 : 0;
        }
    }
    // Nothing is painted outside the square: the paints add up to the trace's
    // pixels, or to the pixels its polygons write.
    if (smooth) {
        // The total is expected to equal every call in the trace but one non-Pixel call. A painted
        // position outside the square would leave this sum short.
        EXPECT_EQ(paints, static_cast<int64_t>(trace.Calls().size()) - 1);
    } else {
        // Each polygon write is counted once per position, so the sum is every write every polygon
        // made.
        int64_t written = 0;
        for (const auto& [position, count] : polygons.writes) {
            written += count;
        }
        EXPECT_EQ(paints, written);
    }
    EXPECT_GT(paints, 0);
    // Phong's unclipped walk must extrapolate somewhere, and a bright Gouraud press must cap
    // somewhere. Otherwise the checks in ExpectConsistent for those paths were never exercised.
    if (c.mode == Mode::Phong) {
        EXPECT_GT(extrapolated, 0) << "the unclipped walk's extra rows and columns";
    }
    if (c.mode == Mode::Gouraud && c.bright) {
        EXPECT_GT(capped, 0);
    }
}

// Each case names a mode, its texts, whether it is bright, the square's radius and, for the last
// six, the lighting model.
INSTANTIATE_TEST_SUITE_P(
    Presses, ProbeEveryPosition,
    testing::Values(
        ExhaustiveCase{"phong_small", Mode::Phong, {{"r", "40"}, {"m", "10"}, {"n", "6"}}, false, 42},
        ExhaustiveCase{"phong_dense_bright", Mode::Phong,
                       {{"r", "30"}, {"m", "90"}, {"n", "60"}, {"ks", "1"}, {"kd", "1"}, {"h", "0,5"}}, true, 32},
        ExhaustiveCase{"gouraud_small", Mode::Gouraud, {{"r", "40"}, {"m", "10"}, {"n", "6"}}, false, 42},
        ExhaustiveCase{"gouraud_dense_bright", Mode::Gouraud,
                       {{"r", "30"}, {"m", "90"}, {"n", "60"}, {"ks", "1"}, {"kd", "1"}, {"h", "0,5"}}, true, 32},
        ExhaustiveCase{"flat_small", Mode::Flat, {{"r", "40"}, {"m", "10"}, {"n", "6"}}, false, 43},
        ExhaustiveCase{"flat_dense", Mode::Flat, {{"r", "30"}, {"m", "60"}, {"n", "40"}}, false, 33},
        ExhaustiveCase{"wireframe_small", Mode::Wireframe, {{"r", "40"}, {"m", "10"}, {"n", "6"}}, false, 43},
        ExhaustiveCase{"wireframe_dense", Mode::Wireframe, {{"r", "30"}, {"m", "40"}, {"n", "30"}}, false, 33},
        // The other models, on presses whose dark side shows specular light
        // where it is allowed: the light stands behind and to the right.
        ExhaustiveCase{"phong_blinn", Mode::Phong, {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"h", "20"}}, false, 42,
                       kBlinnPhong},
        ExhaustiveCase{"gouraud_blinn_bright", Mode::Gouraud,
                       {{"r", "30"}, {"m", "90"}, {"n", "60"}, {"ks", "1"}, {"kd", "1"}, {"h", "0,5"}}, true, 32,
                       kBlinnPhong},
        ExhaustiveCase{"flat_blinn", Mode::Flat, {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"h", "20"}}, false, 43,
                       kBlinnPhong},
        ExhaustiveCase{"phong_lit_side_light_behind", Mode::Phong,
                       {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"ks", "0,8"}, {"ly", "-300"}}, false, 42, kLitSide},
        ExhaustiveCase{"gouraud_lit_side_light_behind", Mode::Gouraud,
                       {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"ks", "0,8"}, {"ly", "-300"}}, false, 42, kLitSide},
        ExhaustiveCase{"flat_blinn_lit_side_light_behind", Mode::Flat,
                       {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"ks", "0,8"}, {"ly", "-300"}}, false, 43,
                       {ReflectionModel::BlinnPhong, SpecularSide::LitSide}}),
    CaseName{});


// Positions of the default sphere whose values were worked out by hand from
// the lighting formula (to six decimals).
ProbeResult DefaultProbe(Mode mode, ProbeRequest at) {
    // An empty TextTable gives the default sphere and lighting that the hand values below were
    // worked out for.
    ImageSurface surface;
    return ProbeAt(mode, TextTable(), at, surface);
}

// A copy: the result is often a temporary.
template <typename Paint>
Paint LastAs(const ProbeResult& r) {
    // Failures are nonfatal. When the paint is absent or of another kind, a default Paint comes
    // back so later expectations fail on its values instead of crashing. Callers bind const& to
    // the returned copy, which extends its life. A reference into r would dangle when r is a
    // temporary from DefaultProbe.
    EXPECT_TRUE(r.last.has_value());
    EXPECT_TRUE(r.last && std::holds_alternative<Paint>(*r.last));
    return r.last && std::holds_alternative<Paint>(*r.last) ? std::get<Paint>(*r.last) : Paint{};
}

// The tolerance of 1e-6 matches hand values written to six decimals.
void ExpectNear(const Intensity& I, double red, double green, double blue) {
    EXPECT_NEAR(I.red, red, 1e-6);
    EXPECT_NEAR(I.green, green, 1e-6);
    EXPECT_NEAR(I.blue, blue, 1e-6);
}

void ExpectNear(const Bod& b, double x, double y, double z) {
    EXPECT_NEAR(b.x, x, 1e-6);
    EXPECT_NEAR(b.y, y, 1e-6);
    EXPECT_NEAR(b.z, z, 1e-6);
}

// Every step after N.L and R.V, written out from the formula with the
// default parameters (ka 0.1, kd 0.7, ks 0.2, white light, ambient and
// specular, blue diffuse colour, h 3), floored at ambient.
void ExpectDefaultSteps(const LightingSteps& s) {
    // Power is the reflection base clamped at 0 and cubed, checked exactly. Only blue takes
    // diffuse light. At the pole, for example, NL = 0.117041 and power = 0, so blue = 0.1 + 0.7 *
    // 0.117041 = 0.181929 while red and green stay at 0.1.
    const double NL = s.reflection.NL;
    const double power = std::pow(s.reflection.base < 0 ? 0.0 : s.reflection.base, 3.0);
    EXPECT_EQ(s.power, power);
    EXPECT_TRUE(Same(s.ambient, Intensity{0.1 * 1.0, 0.1 * 1.0, 0.1 * 1.0}));
    EXPECT_TRUE(Same(s.diffuse, Intensity{(0.7 * 0.0) * NL, (0.7 * 0.0) * NL, (0.7 * 1.0) * NL}));
    EXPECT_TRUE(Same(s.specular, Intensity{(0.2 * 1.0) * power, (0.2 * 1.0) * power, (0.2 * 1.0) * power}));
    const Intensity sum{0.1 + 1.0 * (s.diffuse.red + s.specular.red), 0.1 + 1.0 * (s.diffuse.green + s.specular.green),
                        0.1 + 1.0 * (s.diffuse.blue + s.specular.blue)};
    EXPECT_TRUE(Same(s.sum, sum));
    const auto floorCap = [](double x) { return UnitCap(x < 0.1 ? 0.1 : x); };
    EXPECT_TRUE(Same(s.intensity, Intensity{floorCap(sum.red), floorCap(sum.green), floorCap(sum.blue)}));
}

// Probe (361, 259) lies in quad (5, 4) and is painted once. Red = 0.1 + 0.2 * 0.997606^3 =
// 0.298567. Blue adds 0.7 * 0.935067, giving 0.953114. Truncated, these give 76 and 243.
TEST(ProbeValues, PhongHighlight) {
    const ProbeResult r = DefaultProbe(Mode::Phong, {361, 259});
    EXPECT_EQ(r.paints, 1);
    const PhongPaint& p = LastAs<PhongPaint>(r);
    EXPECT_EQ(p.quad, (QuadIndex{5, 4}));
    ExpectNear(p.normal, 61, 134.431275, 9);
    ExpectNear(p.unitNormal, 0.412447, 0.908947, 0.060853);
    ExpectNear(p.light, 0.702247, 0.702247, 0.117041);
    EXPECT_NEAR(p.steps.reflection.NL, 0.935067, 1e-6);
    EXPECT_NEAR(p.steps.reflection.base, 0.997606, 1e-6);
    ExpectNear(p.steps.intensity, 0.298567, 0.298567, 0.953114);
    ExpectDefaultSteps(p.steps);
    EXPECT_EQ(Truncated(p.steps.intensity), Color(76, 76, 243));
    EXPECT_FALSE(p.weights.Extrapolated());
}

TEST(ProbeValues, PhongExtraRowsAndColumnsAreExtrapolated) {
    // Quad (11, 10) lies between z -144.9 and the pole at -150: the unclipped
    // walk also visits row trunc(-144.9) = -144, picture row 106, where its
    // edge weights leave 0..1; no later quad paints there.
    const ProbeResult row = DefaultProbe(Mode::Phong, {258, 106});
    // Exactly one paint means no later quad covered row 106 to replace the extrapolated one.
    EXPECT_EQ(row.paints, 1);
    const PhongPaint& extraRow = LastAs<PhongPaint>(row);
    EXPECT_EQ(extraRow.quad, (QuadIndex{11, 10}));
    EXPECT_TRUE(extraRow.weights.Extrapolated());
    EXPECT_LT(extraRow.weights.outerJ, 0);
    EXPECT_GT(extraRow.weights.innerJ, 1);
    // Near the pole the quads are narrower than a pixel: the column that
    // truncation adds takes a span weight beyond 0..1.
    const PhongPaint& extraColumn = LastAs<PhongPaint>(DefaultProbe(Mode::Phong, {293, 101}));
    EXPECT_EQ(extraColumn.quad, (QuadIndex{11, 11}));
    EXPECT_LT(extraColumn.weights.span.ofK, 0);
    EXPECT_GT(extraColumn.weights.span.ofJ, 1);
    // Row 38 of quad (4, 2) is extrapolated too, but quad (5, 2) paints it
    // again, inside its own extents.
    const ProbeResult repainted = DefaultProbe(Mode::Phong, {403, 288});
    EXPECT_EQ(repainted.paints, 2);
    EXPECT_EQ(LastAs<PhongPaint>(repainted).quad, (QuadIndex{5, 2}));
    EXPECT_FALSE(LastAs<PhongPaint>(repainted).weights.Extrapolated());
    // One row lower, at 289, only quad (4, 2) paints: normal x = 403 - 300 = 103 and z = 289 - 250
    // = 39. Red = 0.1 + 0.2 * 0.639527^3 = 0.1523, which truncates to 38. Blue adds 0.7 *
    // 0.989343, giving 0.8449, which truncates to 215.
    const PhongPaint& inside = LastAs<PhongPaint>(DefaultProbe(Mode::Phong, {403, 289}));
    EXPECT_EQ(inside.quad, (QuadIndex{4, 2}));
    ExpectNear(inside.normal, 103, 101.618113, 39);
    EXPECT_NEAR(inside.steps.reflection.NL, 0.989343, 1e-6);
    EXPECT_NEAR(inside.steps.reflection.base, 0.639527, 1e-6);
    EXPECT_EQ(Truncated(inside.steps.intensity), Color(38, 38, 215));
}

// Each case gives the expected paint count at a position, the last quad to paint it and the
// resulting colour.
TEST(ProbeValues, PhongRepaints) {
    const struct {
        const char* name;
        ProbeRequest at;
        int64_t paints;
        QuadIndex last;
        Color colour;
    } cases[] = {
        {"pole, every quad of ring 0", {300, 400}, 24, {0, 23}, Color(25, 25, 46)},
        {"centre, four quads", {300, 250}, 4, {6, 6}, Color(43, 43, 168)},
        {"right rim", {450, 250}, 1, {6, 0}, Color(25, 25, 150)},
    };
    for (const auto& c : cases) {
        const ProbeResult r = DefaultProbe(Mode::Phong, c.at);
        EXPECT_EQ(r.paints, c.paints) << c.name;
        const PhongPaint& p = LastAs<PhongPaint>(r);
        EXPECT_EQ(p.quad, c.last) << c.name;
        EXPECT_EQ(Truncated(p.steps.intensity), c.colour) << c.name;
        ExpectDefaultSteps(p.steps);
    }
    // At the pole the unit normal points straight along z. Power is 0 because the base is not
    // positive there, so red and green stay at the 0.1 floor (25) and blue is 0.181929 (46).
    const PhongPaint& pole = LastAs<PhongPaint>(DefaultProbe(Mode::Phong, {300, 400}));
    ExpectNear(pole.unitNormal, 0, 0, 1);
    EXPECT_NEAR(pole.steps.reflection.NL, 0.117041, 1e-6);
    EXPECT_EQ(pole.steps.power, 0);
    ExpectNear(pole.steps.intensity, 0.1, 0.1, 0.181929);
    // At the right rim the base is -0.702247, which the clamp turns into a power of 0.
    EXPECT_NEAR(LastAs<PhongPaint>(DefaultProbe(Mode::Phong, {450, 250})).steps.reflection.base, -0.702247, 1e-6);
}

// This is the same position and quad as Phong's inside case, but Gouraud gives red 39 instead of
// 38. The pixel's 0.845114 sits next to edge k's 0.847077, as its weight above 0.9 predicts. Edge
// j's 0.771772 lies between corners 0 and 2.
TEST(ProbeValues, GouraudCornersEdgesAndPixel) {
    const ProbeResult r = DefaultProbe(Mode::Gouraud, {403, 289});
    EXPECT_EQ(r.paints, 1);
    const GouraudPaint& g = LastAs<GouraudPaint>(r);
    EXPECT_EQ(g.quad, (QuadIndex{4, 2}));
    // Corners [4][2], [4][3], [5][2], [5][3].
    ExpectNear(g.corners[0], 0.100063, 0.100063, 0.722564);
    ExpectNear(g.corners[1], 0.115116, 0.115116, 0.758131);
    ExpectNear(g.corners[2], 0.102189, 0.102189, 0.772014);
    ExpectNear(g.corners[3], 0.154809, 0.154809, 0.847515);
    ExpectNear(g.edgeJ, 0.102179, 0.102179, 0.771772);
    ExpectNear(g.edgeK, 0.154615, 0.154615, 0.847077);
    ExpectNear(g.interpolated, 0.153248, 0.153248, 0.845114);
    EXPECT_TRUE(Same(g.intensity, g.interpolated)) << "nothing above 1 to cap";
    EXPECT_EQ(Truncated(g.intensity), Color(39, 39, 215));
    // Column 103 is the row's first: edge j+1 weighs almost everything.
    EXPECT_GT(g.weights.span.ofK, 0.9);
    EXPECT_NEAR(g.weights.span.ofK + g.weights.span.ofJ, 1, 1e-12);
}

// Gouraud paints each position once. The centre falls to quad (5, 5), while Phong's last paint
// there is (6, 6) after four paints.
TEST(ProbeValues, GouraudKnownColours) {
    const struct {
        ProbeRequest at;
        QuadIndex quad;
        Color colour;
    } cases[] = {
        {{300, 250}, {5, 5}, Color(43, 43, 168)},
        {{375, 300}, {4, 3}, Color(51, 51, 219)},
        {{420, 330}, {3, 1}, Color(25, 25, 167)},
    };
    // Each position must be painted once, by the expected quad, and give the expected colour.
    for (const auto& c : cases) {
        const ProbeResult r = DefaultProbe(Mode::Gouraud, c.at);
        EXPECT_EQ(r.paints, 1) << c.at.x << "," << c.at.y;
        EXPECT_EQ(LastAs<GouraudPaint>(r).quad, c.quad) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Truncated(LastAs<GouraudPaint>(r).intensity), c.colour) << c.at.x << "," << c.at.y;
    }
}

// The highlight position of the Phong test, lit from quad (5, 4)'s face normal instead of an
// interpolated one. It gives 75 where Phong gives 76.
TEST(ProbeValues, FlatQuads) {
    const FlatPaint& bright = LastAs<FlatPaint>(DefaultProbe(Mode::Flat, {361, 259}));
    EXPECT_EQ(bright.quad, (QuadIndex{5, 4}));
    ExpectNear(bright.faceNormal, 0.379465, 0.916109, 0.129428);
    EXPECT_NEAR(bright.steps.reflection.NL, 0.924961, 1e-6);
    EXPECT_NEAR(bright.steps.reflection.base, 0.992482, 1e-6);
    ExpectNear(bright.steps.intensity, 0.295523, 0.295523, 0.942995);
    EXPECT_EQ(Truncated(bright.steps.intensity), Color(75, 75, 240));
    ExpectDefaultSteps(bright.steps);
    // Facing the viewer, not the light: the negative diffuse term is floored.
    const FlatPaint& dark = LastAs<FlatPaint>(DefaultProbe(Mode::Flat, {250, 389}));
    EXPECT_EQ(dark.quad, (QuadIndex{1, 10}));
    EXPECT_NEAR(dark.steps.reflection.NL, -0.038514, 1e-6);
    EXPECT_LT(dark.steps.sum.blue, 0.1);
    ExpectNear(dark.steps.intensity, 0.1, 0.1, 0.1);
    ExpectDefaultSteps(dark.steps);
}

TEST(ProbeValues, WireframeOutlines) {
    // With one segment each outline is a segment of the right half circle;
    // vertex [6][0], at (450, 250), ends the outlines of quads (5, 0) and (6, 0).
    TextTable oneSegment;
    // The return value of Set is not checked here, unlike in TextsOf.
    oneSegment.Set("m", "1");
    ImageSurface surface;
    const ProbeResult vertex = ProbeAt(Mode::Wireframe, oneSegment, {450, 250}, surface);
    EXPECT_EQ(vertex.paints, 2);
    EXPECT_EQ(LastAs<WireframePaint>(vertex).quad, (QuadIndex{6, 0}));
    // No default outline passes through (361, 259), so it has no paints and no last paint.
    const ProbeResult inside = DefaultProbe(Mode::Wireframe, {361, 259});
    EXPECT_EQ(inside.paints, 0);
    EXPECT_FALSE(inside.last.has_value());
}

// For every mode in kModes, a press with a probe attached must draw a picture identical to one
// drawn without it. FirstDifference returns an empty string when nothing differs.
TEST(ProbeValues, ProbingChangesNoPixel) {
    for (Mode mode : kModes) {
        ImageSurface plain;
        // The PanelValues from make_unique lives until the end of this full expression, which
        // covers the whole press.
        Press(mode, TextTable(), *std::make_unique<PanelValues>(), plain);
        ImageSurface probed;
        Probe probe({361, 259});
        PanelValues values;
        Press(mode, TextTable(), values, probed, &probe);
        EXPECT_EQ(FirstDifference(Picture(plain.View()), Picture(probed.View())), "") << ModeName(mode);
    }
}

// A press expected to fail with a ColorError, probed at every position of a square.
struct FailureCase {
    const char* name;
    Mode mode;
    Settings settings;
    int32_t radius;  // of the square of positions probed, around (300, 250)

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class ProbeFailedPress : public testing::TestWithParam<FailureCase> {};

// Every position of a press that fails with a colour: the paints are those
// made before the failure, and only where the failure is does the probe
// say so, with the failing values.
TEST_P(ProbeFailedPress, KnowsWhatWasPaintedAndWhereItFailed) {
    const FailureCase& c = GetParam();
    const TextTable texts = TextsOf(c.settings);
    RecordingSurface trace;
    const PressRecord record = RecordPress(c.mode, texts, {}, trace);
    ASSERT_TRUE(record.failure && std::holds_alternative<ColorError>(*record.failure));
    const ColorError error = std::get<ColorError>(*record.failure);
    std::map<Position, int64_t> pixelCalls;
    for (const SurfaceCall& call : trace.Calls()) {
        // Every call creates an entry, but only Pixel calls add to the count.
        pixelCalls[{call.x, call.y}] += call.kind == SurfaceCall::Kind::Pixel ? 1 : 0;
    }
    // A flat failure names a quad: the positions its polygon would cover.
    ImageSurface alone;
    const SphereMesh points(SphereOf(record.values));
    // A flat failure names a quad by ring and segment. The other failures name a pixel column and
    // row.
    const bool flat = error.site().kind == DrawSite::Kind::MeshQuad;
    const Quad failingQuad = flat ? QuadCorners(points, error.site().a, error.site().b) : Quad{};
    if (flat) {
        alone.Fill(failingQuad, Color(0, 0, 0));
    }
    const Picture failingPolygon(alone.View());
    ImageSurface plain;
    RecordPress(c.mode, texts, {}, plain);
    const Picture picture(plain.View());

    int64_t failedAt = 0;
    ImageSurface surface;
    for (int32_t y = 250 - c.radius; y <= 250 + c.radius; ++y) {
        for (int32_t x = 300 - c.radius; x <= 300 + c.radius; ++x) {
            const Position at{x, y};
            const ProbeResult r = ProbeAt(c.mode, texts, {x, y}, surface);
            ASSERT_EQ(r.paints, pixelCalls[at]) << x << "," << y;
            // A failing flat quad counts as failing everywhere its fill covers. Elsewhere only the
            // site's own pixel counts.
            const bool failingPosition = flat ? ColourAt(failingPolygon, x, y) == Color(0, 0, 0)
                                              : error.site().a == x && error.site().b == y;
            ASSERT_EQ(r.failedHere, failingPosition) << x << "," << y;
            if (r.failedHere) {
                ++failedAt;
                ASSERT_TRUE(r.last.has_value());
                // The failing channel must hold an invalid value, and the error must report 255
                // times it bit for bit. A NaN error value is accepted whatever the channel holds.
                const Intensity I = *IntensityOf(*r.last);
                const double channel = error.channel() == ColorError::Channel::Red     ? I.red
                                       : error.channel() == ColorError::Channel::Green ? I.green
                                                                                       : I.blue;
                ASSERT_FALSE(ChannelValid(channel));
                ASSERT_TRUE(Same(255.0 * channel, error.value()) || std::isnan(error.value()));
            } else if (r.last) {
                ASSERT_EQ(Truncated(*IntensityOf(*r.last)), ColourAt(picture, x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(ColourAt(picture, x, y), kBackground) << x << "," << y;
            }
        }
    }
    // A smooth press fails at exactly one pixel. A flat press may fail at every position its quad
    // covers.
    EXPECT_GE(failedAt, 1);
    if (!flat) {
        EXPECT_EQ(failedAt, 1);
    }
}

// The no-light cases set all three light coordinates to 0. The two mid-press cases combine a
// negative ambient with a light from the left.
INSTANTIATE_TEST_SUITE_P(
    Presses, ProbeFailedPress,
    testing::Values(
        // Lit from the left with a negative ambient product: red fails where
        // the diffuse term fades, partway along row 278.
        FailureCase{"phong_mid_row", Mode::Phong,
                    {{"r", "40"}, {"ka", "-0,01"}, {"dr", "1"}, {"ag", "0"}, {"ab", "0"},
                     {"lx", "-1000"}, {"ly", "0"}, {"lz", "1000"}},
                    42},
        FailureCase{"gouraud_mid_press", Mode::Gouraud,
                    {{"r", "40"}, {"m", "10"}, {"n", "6"}, {"ka", "-0,01"}, {"dr", "1"}, {"ag", "0"},
                     {"ab", "0"}, {"lx", "-1000"}, {"ly", "0"}, {"lz", "1000"}},
                    42},
        FailureCase{"phong_no_light", Mode::Phong, {{"r", "40"}, {"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, 42},
        FailureCase{"flat_no_light", Mode::Flat,
                    {{"r", "40"}, {"m", "6"}, {"n", "4"}, {"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, 42}),
    CaseName{});

TEST(ProbeValues, FailingRunPaintsThePositionsBeforeTheFailure) {
    // Row 278 of the press above fails at column 328; the run painted 327.
    const TextTable texts = TextsOf({{"r", "40"}, {"ka", "-0,01"}, {"dr", "1"}, {"ag", "0"}, {"ab", "0"},
                                     {"lx", "-1000"}, {"ly", "0"}, {"lz", "1000"}});
    ImageSurface surface;
    // These are the same texts as phong_mid_row, and one surface serves all three probes.
    const ProbeResult failing = ProbeAt(Mode::Phong, texts, {328, 278}, surface);
    ASSERT_TRUE(failing.failedHere);
    const ProbeResult before = ProbeAt(Mode::Phong, texts, {327, 278}, surface);
    EXPECT_FALSE(before.failedHere);
    ASSERT_TRUE(before.last.has_value());
    EXPECT_EQ(QuadOf(*before.last), QuadOf(*failing.last));
    // The position just after the failure on the same row gets no paint at all.
    const ProbeResult after = ProbeAt(Mode::Phong, texts, {329, 278}, surface);
    EXPECT_EQ(after.paints, 0);
}

// FailurePixel picks a position from a failed record. ProbeAgain probes there, and the report must
// flag the failure and carry the error, for both per-pixel and per-quad failures.
TEST(ProbeReport, FailurePixelIsPinnedWhereThePressFailed) {
    const struct {
        const char* name;
        Mode mode;
        Settings settings;
    } cases[] = {
        {"phong pixel", Mode::Phong, {{"ka", "-0,1"}}},
        {"gouraud pixel", Mode::Gouraud, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}},
        {"flat quad", Mode::Flat, {{"m", "6"}, {"n", "4"}, {"lx", "0"}, {"ly", "0"}, {"lz", "0"}}},
        {"flat sliver", Mode::Flat, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        const PressRecord record = RecordPress(c.mode, TextsOf(c.settings), {}, surface);
        const std::optional<ProbeRequest> at = FailurePixel(record);
        ASSERT_TRUE(at.has_value()) << c.name;
        const ProbeReport report = ProbeAgain(record, *at);
        EXPECT_TRUE(report.result.failedHere) << c.name << " at " << at->x << "," << at->y;
        EXPECT_TRUE(report.error.has_value()) << c.name;
    }
    RecordingSurface surface;
    // Neither a press that succeeds nor one given "x" for r yields a failure pixel.
    EXPECT_FALSE(FailurePixel(RecordPress(Mode::Phong, TextTable(), {}, surface)).has_value());
    EXPECT_FALSE(FailurePixel(RecordPress(Mode::Phong, TextsOf({{"r", "x"}}), {}, surface)).has_value());
}

}  // namespace
}  // namespace velmora
