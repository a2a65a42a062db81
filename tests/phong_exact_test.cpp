// The Phong press against the plainest press there is: every paint lit on
// its own through pow, in walk order, on one thread. Whatever the press does
// to be fast (colours decided from bounds on the power, pow called apart,
// each position lit once from its last paint, bands on several threads),
// the picture, and the failure with everything drawn before it, must be the
// same bit for bit.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/Numbers.h"
#include "modes/Modes.h"
#include "modes/PhongWalk.h"
#include "modes/PlotRow.h"
#include "surface/ImageSurface.h"
#include "surface/Picture.h"

namespace velmora {
namespace {

// Used as an exponent in the table and among the wild values. SameValue counts any two NaNs as
// equal, so a NaN in a ColorError still matches.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both the pixels and the error are compared. When a press throws, the picture keeps whatever was
// filled before the throw.
struct Outcome {
    Picture picture;
    std::optional<ColorError> error;
};

// A picture in memory; whether it says that only the picture counts is the
// test's choice.
class PixelPicture final : public Surface {
public:
    // Starts filled with the background colour at the full picture size, the same start
    // ThreadedPress gives the image surface by clearing it.
    explicit PixelPicture(bool onlyPicture)
        : picture_(numbers::kPictureWidth, numbers::kPictureHeight, ToPixel(kBackground)), onlyPicture_(onlyPicture) {}

    void Clear(Color color) override { picture_.FillWith(ToPixel(color)); }
    // These two draw nothing here, so only Clear and FillPixel reach the picture.
    void Outline(const Quad&, Color) override {}
    void Fill(const Quad&, Color) override {}
    // Pixels outside the picture are dropped, not wrapped or clamped.
    void FillPixel(int32_t x, int32_t y, Color color) override {
        if (x >= 0 && y >= 0 && x < numbers::kPictureWidth && y < numbers::kPictureHeight) {
            picture_.Row(y)[x] = ToPixel(color);
        }
    }
    // The press reads this. The same case is run with both answers and must give the same picture
    // and error.
    bool KeepsOnlyPicture() const override { return onlyPicture_; }

    const Picture& Pixels() const { return picture_; }

private:
    Picture picture_;
    bool onlyPicture_;
};

// The press as first written: pow and the whole lighting for every paint.
Outcome PlainPress(SphereSize size, const ShadingParameters& p) {
    // Answers false, so the plain press is compared with a surface that takes every call.
    PixelPicture out(false);
    const SphereMesh mesh(size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    std::optional<ColorError> error;
    try {
        // The walk gives runs of pixels along a row, with the three normal components interpolated
        // for each pixel. The quad index is not needed for the plain lighting.
        WalkPhongRows(mesh, lv.view, kPictureRows, [&](const RowRun& run, QuadIndex) {
            for (int32_t k = 0; k < run.count; ++k) {
                // The interpolated normal is renormalised for every pixel before reflecting; the
                // fast press must match this rounding bit for bit.
                const Bod N = Unit(Bod{run.values[0][k], run.values[1][k], run.values[2][k]});
                const Intensity I = Intensities(terms, Reflect(N, lv, p.model.reflection), ShadingVariant::FloorAtAmbient);
                const int32_t x = run.first + k;
                // x and run.y are relative to the sphere's centre. PixelSite takes these centred
                // values, and they are what a ColorError reports as its site, while the pixel is
                // written after shifting to picture coordinates.
                out.FillPixel(x + numbers::kCentreX, run.y + numbers::kCentreY, ToColor(I, PixelSite(x, run.y)));
            }
        });
    } catch (const ColorError& e) {
        error = e;
    }
    return Outcome{out.Pixels(), error};
}

// The real press on the in-memory picture, with the surface answering onlyPicture as asked.
Outcome FastPress(SphereSize size, const ShadingParameters& p, bool onlyPicture) {
    PixelPicture out(onlyPicture);
    std::optional<ColorError> error;
    try {
        DrawPhong(size, p, out, nullptr);
    } catch (const ColorError& e) {
        error = e;
    }
    return Outcome{out.Pixels(), error};
}

// The same image surface is reused across cases, so it is cleared first; otherwise an earlier
// case's pixels would remain where this one draws nothing.
Outcome ThreadedPress(SphereSize size, const ShadingParameters& p, ImageSurface& image) {
    image.Clear(kBackground);
    std::optional<ColorError> error;
    try {
        DrawPhong(size, p, image, nullptr);
    } catch (const ColorError& e) {
        error = e;
    }
    // The rows are copied into a Picture of their own, because the view shows the image surface,
    // which the next case redraws.
    const PictureView view = image.View();
    Picture copy(view.width, view.height, 0);
    for (int32_t y = 0; y < view.height; ++y) {
        std::copy_n(view.Row(y), view.width, copy.Row(y));
    }
    return Outcome{copy, error};
}

// Compares bits, so 0.0 and -0.0 differ. The second test is true only when both are NaN (a != a
// holds only for NaN), whatever their payloads.
bool SameValue(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (a != a && b != b); }

// Empty when equal; else what differs.
std::string Differences(const Outcome& got, const Outcome& want) {
    std::ostringstream out;
    if (got.error.has_value() != want.error.has_value()) {
        out << (want.error ? "the press should have failed; " : "the press should not have failed; ");
    } else if (got.error) {
        const ColorError& g = *got.error;
        const ColorError& w = *want.error;
        if (g.channel() != w.channel() || !SameValue(g.value(), w.value()) || g.site().a != w.site().a ||
            g.site().b != w.site().b || g.site().kind != w.site().kind) {
            out << "failed at (" << g.site().a << ", " << g.site().b << ") with " << g.value() << " instead of ("
                << w.site().a << ", " << w.site().b << ") with " << w.value() << "; ";
        }
    }
    // Every differing pixel is counted, but only the first in row order is reported, in hex.
    int differing = 0;
    for (int32_t y = 0; y < numbers::kPictureHeight; ++y) {
        for (int32_t x = 0; x < numbers::kPictureWidth; ++x) {
            if (got.picture.At(x, y) != want.picture.At(x, y)) {
                if (differing == 0) {
                    out << "first differing pixel (" << x << ", " << y << ") " << std::hex << got.picture.At(x, y)
                        << " instead of " << want.picture.At(x, y) << std::dec << "; ";
                }
                ++differing;
            }
        }
    }
    if (differing > 0) {
        out << differing << " pixels differ";
    }
    return out.str();
}

struct PressCase {
    std::string name;
    SphereSize size;
    ShadingParameters p;
};

// Precision 17 prints every double with enough significant digits to read back exactly, so a
// random case can be rebuilt from the failure message.
std::string Describe(const PressCase& c) {
    std::ostringstream out;
    out.precision(17);
    const ShadingParameters& p = c.p;
    out << c.name << ": r " << c.size.r << ", m " << c.size.m << ", n " << c.size.n << ", h " << p.h << ", ks "
        << p.ks << ", kd " << p.kd << ", ka " << p.ka << ", light colour " << p.lr << " " << p.lg << " " << p.lb
        << ", specular " << p.sr << " " << p.sg << " " << p.sb << ", diffuse " << p.dr << " " << p.dg << " " << p.db
        << ", ambient " << p.ar << " " << p.ag << " " << p.ab << ", light (" << p.light.x << ", " << p.light.y
        << ", " << p.light.z << "), " << ModelTitle(p.model);
    return out.str();
}

// The plain press, and the press on a surface that records calls, one that
// keeps only its picture, and the image surface on four threads.
void ExpectSameAsPlain(const PressCase& c, ImageSurface& image) {
    // The plain press runs once. The fast press on both surfaces and the threaded image press are
    // each compared with it.
    const Outcome want = PlainPress(c.size, c.p);
    EXPECT_EQ(Differences(FastPress(c.size, c.p, false), want), "") << "every call: " << Describe(c);
    EXPECT_EQ(Differences(FastPress(c.size, c.p, true), want), "") << "only the picture: " << Describe(c);
    EXPECT_EQ(Differences(ThreadedPress(c.size, c.p, image), want), "") << "four threads: " << Describe(c);
}

// Starts from default ShadingParameters and applies one change. The captureless lambdas in the
// table convert to this function pointer.
PressCase With(std::string name, SphereSize size, void (*change)(ShadingParameters&)) {
    PressCase c{std::move(name), size, {}};
    change(c.p);
    return c;
}

// r, m and n as printed by Describe. kDense is far past kDenseEnough, which sits just past the
// size noted beside it.
constexpr SphereSize kDefault{250, 24, 12};
constexpr SphereSize kDense{250, 1500, 1500};
constexpr SphereSize kDenseEnough{250, 130, 130};  // past the size where the last paints are kept

class PlainPhong : public testing::TestWithParam<PressCase> {};

TEST_P(PlainPhong, SamePictureAndFailure) {
    // Four threads, as the failure message in ExpectSameAsPlain says.
    ImageSurface image(4);
    ExpectSameAsPlain(GetParam(), image);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PlainPhong,
    testing::Values(
        With("defaults", kDefault, [](ShadingParameters&) {}),
        With("exponent_zero", kDefault, [](ShadingParameters& p) { p.h = 0; }),
        With("exponent_largest_bounded", kDefault, [](ShadingParameters& p) { p.h = 4096, p.ks = 0.9; }),
        With("exponent_past_bounds", kDefault, [](ShadingParameters& p) { p.h = 4097; }),
        With("exponent_fraction", kDefault, [](ShadingParameters& p) { p.h = 2.5; }),
        With("exponent_nan", kDefault, [](ShadingParameters& p) { p.h = kNaN; }),
        With("exponent_negative", kDefault, [](ShadingParameters& p) { p.h = -2; }),
        With("light_without_direction", kDefault, [](ShadingParameters& p) { p.light = {0, 0, 0}; }),
        With("negative_ambient_fails", kDefault, [](ShadingParameters& p) { p.ka = -0.1; }),
        With("saturated_on_every_channel", kDefault, [](ShadingParameters& p) { p.ks = 300, p.kd = 300; }),
        With("dark_highlight_only", kDefault, [](ShadingParameters& p) { p.ka = 0, p.kd = 0, p.h = 200; }),
        With("infinite_specular", kDefault, [](ShadingParameters& p) { p.ks = HUGE_VAL; }),
        With("huge_specular_dark_light", kDefault, [](ShadingParameters& p) { p.ks = 1e308, p.lr = 0; }),
        With("huge_radius", {1e200, 24, 12}, [](ShadingParameters&) {}),
        With("tiny_radius", {1e-200, 24, 12}, [](ShadingParameters&) {}),
        With("negative_radius", {-250, 24, 12}, [](ShadingParameters&) {}),
        With("dense_defaults", kDense, [](ShadingParameters&) {}),
        With("dense_exponent_300", kDense, [](ShadingParameters& p) { p.h = 300; }),
        With("dense_negative_ambient_fails", kDense, [](ShadingParameters& p) { p.ka = -0.1; }),
        With("dense_enough_fraction", kDenseEnough, [](ShadingParameters& p) { p.h = 7.25; }),
        With("dense_enough_huge_radius", {1e200, 130, 130}, [](ShadingParameters&) {}),
        With("dense_enough_tiny_radius", {1e-160, 130, 130}, [](ShadingParameters&) {}),
        With("dense_enough_light_without_direction", kDenseEnough,
             [](ShadingParameters& p) { p.light = {0, 0, 0}; }),
        With("dense_enough_infinite_light_colour", kDenseEnough, [](ShadingParameters& p) { p.lg = HUGE_VAL; }),
        With("blinn_phong", kDefault, [](ShadingParameters& p) { p.model.reflection = ReflectionModel::BlinnPhong; }),
        With("lit_side", kDefault, [](ShadingParameters& p) { p.model.specular = SpecularSide::LitSide; }),
        With("lit_side_light_behind", kDefault,
             [](ShadingParameters& p) { p.model.specular = SpecularSide::LitSide, p.light = {0, -10, 40}; }),
        With("dense_enough_blinn_phong_lit_side", kDenseEnough,
             [](ShadingParameters& p) {
                 // As in the other lambdas, the comma joins two assignments in one statement, so
                 // both the model and the light change.
                 p.model = {ReflectionModel::BlinnPhong, SpecularSide::LitSide}, p.light = {30, -10, 40};
             }),
        // L + V is zero, so H is NaN and so is every specular term.
        With("dense_enough_blinn_phong_light_opposite_viewer", kDenseEnough,
             [](ShadingParameters& p) { p.model.reflection = ReflectionModel::BlinnPhong, p.light = {0, -5, 0}; }),
        With("dense_blinn_phong_exponent_300", kDense,
             [](ShadingParameters& p) { p.model.reflection = ReflectionModel::BlinnPhong, p.h = 300; })),
    CaseName{});

// Parameters drawn at random, most of them in the range a lesson uses and
// some far outside it.
class RandomPresses {
public:
    // About 30% of cases are wild: every coefficient and colour then comes from Wild, otherwise
    // from [0, 1]. The exponent is whole or real with equal odds, and in 5% of cases it is
    // replaced by NaN or -1.5. Each helper call advances random_, so changing the order of draws
    // changes every later case.
    PressCase Next(int index) {
        const bool wild = Chance(0.3);
        PressCase c{"random_" + std::to_string(index), {Radius(), Count(), Count()}, {}};
        ShadingParameters& p = c.p;
        p.h = Chance(0.5) ? static_cast<double>(Whole(0, 300)) : Uniform(0, 300);
        for (double* coefficient : {&p.ks, &p.kd, &p.ka}) {
            *coefficient = wild ? Wild() : Uniform(0, 1);
        }
        for (double* colour : {&p.lr, &p.lg, &p.lb, &p.sr, &p.sg, &p.sb, &p.dr, &p.dg, &p.db, &p.ar, &p.ag, &p.ab}) {
            *colour = wild ? Wild() : Uniform(0, 1);
        }
        p.light = Chance(0.05) ? Bod{0, 0, 0} : Bod{Uniform(-500, 500), Uniform(-500, 500), Uniform(-500, 500)};
        if (Chance(0.05)) {
            p.h = Chance(0.5) ? kNaN : -1.5;
        }
        // Each of the four reflection and side combinations is equally likely.
        p.model = {Chance(0.5) ? ReflectionModel::Phong : ReflectionModel::BlinnPhong,
                   Chance(0.5) ? SpecularSide::Always : SpecularSide::LitSide};
        return c;
    }

private:
    bool Chance(double odds) { return std::uniform_real_distribution<double>(0, 1)(random_) < odds; }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int32_t Whole(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
    // One count in ten falls in 128 to 140, around kDenseEnough's 130; the rest in 1 to 40.
    int32_t Count() { return Chance(0.1) ? Whole(128, 140) : Whole(1, 40); }
    double Radius() {
        if (Chance(0.1)) {
            // Includes zero and a negative radius along with huge and tiny ones.
            const double radii[] = {1e5, 1e150, 1e200, 0, -250, 1e-200};
            return radii[Whole(0, 5)];
        }
        return Uniform(1, 400);
    }
    double Wild() {
        if (Chance(0.1)) {
            // Includes -0.0, infinity and NaN, which reach the coefficients and colours.
            const double values[] = {0.0, -0.0, 1e300, -1e300, 255.0, HUGE_VAL, kNaN};
            return values[Whole(0, 6)];
        }
        return Uniform(-0.5, 2);
    }

    // A fixed seed, so the same 300 cases run every time.
    std::mt19937_64 random_{0x5eed};
};

TEST(PlainPhong, RandomPressesSamePictureAndFailure) {
    ImageSurface image(4);
    RandomPresses presses;
    for (int k = 0; k < 300; ++k) {
        const PressCase c = presses.Next(k);
        ExpectSameAsPlain(c, image);
        // Stops at the first case with a failure, and Describe names that case so it can be
        // rebuilt.
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace velmora
