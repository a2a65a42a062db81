// The views as a user gets them: made from presses of the unchanged
// renderers, never drawing into a press's picture or its trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "views/ClippingMap.h"
#include "press/Messages.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "surface/RecolourSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/CaseName.h"
#include "tests/PictureCompare.h"
#include "press/ProbeReport.h"
#include "views/ViewPicture.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// Each name must be accepted by Set; a refused one fails the test with the name shown, but the
// table is still returned so the rest of the test runs.
TextTable TextsWith(const Settings& settings) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    return texts;
}

// The picture of one press, alone, as the window or velmora-render draws it.
Picture PressPicture(Mode mode, const TextTable& texts, LightingView lighting = LightingView::Shaded) {
    // A fresh surface per call, so nothing drawn by an earlier press can show through.
    ImageSurface surface;
    RecordPress(mode, texts, {}, surface, nullptr, nullptr, lighting);
    return Picture(surface.View());
}

// The view, with the trace of its presses.
ViewPicture TracedView(const ViewSettings& view, Mode mode, const TextTable& texts, ImageSurface& surface,
                       std::string& trace) {
    // The recording surface is handed to MakeView as its tracer, while the caller's surface still
    // receives the drawing; the caller can then inspect what the view's first press drew there.
    RecordingSurface tracing;
    ViewScratch scratch;
    ViewPicture shown = MakeView(view, mode, texts, {}, surface, scratch, &tracing);
    // Cleared first, so the string holds only this view's calls and two traces can be compared
    // whole.
    trace.clear();
    for (const SurfaceCall& call : tracing.Calls()) {
        // One newline-ended line per surface call, so equal strings mean the same calls in the
        // same order.
        trace += TraceLine(call) + "\n";
    }
    return shown;
}

// A new surface and scratch on every call keep separate views from sharing any picture; with a
// trace string it takes the traced path instead.
ViewPicture ViewOf(const ViewSettings& view, Mode mode, const TextTable& texts, std::string* trace = nullptr) {
    ImageSurface surface;
    if (trace != nullptr) {
        return TracedView(view, mode, texts, surface, *trace);
    }
    ViewScratch scratch;
    return MakeView(view, mode, texts, {}, surface, scratch);
}

// Only the kind is set, so tests that start from here rely on the ViewSettings defaults for first,
// second, gain and overlays.
ViewSettings ViewKindOf(ViewKind kind) {
    ViewSettings view;
    view.kind = kind;
    return view;
}

// Wireframe top left, flat top right, gouraud bottom left, phong bottom right.
PixelArea QuadrantOf(Mode mode) {
    // Indexed by the mode's integer value, so this order must match the Mode enumerators: Gouraud,
    // for example, is index 2 and gets {0, 544, 624, 544}, the lower left quarter.
    const PixelArea places[] = {{0, 0, 624, 544}, {624, 0, 624, 544}, {0, 544, 624, 544}, {624, 544, 624, 544}};
    return places[static_cast<int>(mode)];
}

// Cuts the quadrant's 624 by 544 pixels out of the grid picture.
Picture Quadrant(ViewPicture& grid, Mode mode) {
    const PixelArea area = QuadrantOf(mode);
    return PartOf(grid.picture, area.x, area.y, area.width, area.height);
}

TEST(GridView, EachQuadrantIsItsPressPixelForPixel) {
    // The default sphere, and one that overflows its quadrant on every side.
    for (const Settings& settings : {Settings{}, Settings{{"r", "320"}, {"m", "7"}}}) {
        const TextTable texts = TextsWith(settings);
        // The mode passed here does not pick what the grid shows: every mode gets its own
        // quadrant.
        ViewPicture shown = ViewOf(ViewKindOf(ViewKind::FourModes), Mode::Phong, texts);
        ASSERT_EQ(shown.picture.Width(), kGridWidth);
        ASSERT_EQ(shown.picture.Height(), kGridHeight);
        ASSERT_EQ(shown.presses.size(), kModeCount);
        for (Mode mode : kModes) {
            // With r = 320 the sphere spills past 624 by 544, so a quadrant equal to the lone
            // press also shows the spill was cut at the quadrant's edge rather than drawn into a
            // neighbour.
            EXPECT_EQ(FirstDifference(PressPicture(mode, texts), Quadrant(shown, mode)), "") << ModeName(mode);
        }
        EXPECT_EQ(shown.FirstFailed(), nullptr);
    }
}

TEST(GridView, FailedPressHasItsMessageInItsQuadrant) {
    // The wireframe reads only the sphere: it draws; the lit modes refuse h.
    const TextTable texts = TextsWith({{"h", "abc"}});
    ViewPicture shown = ViewOf(ViewKindOf(ViewKind::FourModes), Mode::Phong, texts);
    // Wireframe draws, so the first failure in mode order is Flat.
    ASSERT_NE(shown.FirstFailed(), nullptr);
    EXPECT_EQ(shown.FirstFailed()->mode, Mode::Flat);
    // The words are the front end's to write; the picture holds each press's own.
    std::vector<PixelArea> messageAreas;
    // All three lit presses refuse the same text, so each message has to carry the same
    // description as the first failure.
    for (const ViewMessage& message : shown.labels.messages) {
        messageAreas.push_back(message.area);
        EXPECT_NE(message.text.find(Describe(*shown.FirstFailed())), std::string::npos) << message.text;
    }
    // One message per failed press, in mode order and on its own quadrant; the wireframe quadrant
    // gets none.
    EXPECT_EQ(messageAreas, (std::vector<PixelArea>{QuadrantOf(Mode::Flat), QuadrantOf(Mode::Gouraud),
                                                    QuadrantOf(Mode::Phong)}));
    for (Mode mode : kModes) {
        // The failed quadrants must still equal their lone presses, so the messages are labels
        // kept beside the picture, never painted into it.
        EXPECT_EQ(FirstDifference(PressPicture(mode, texts), Quadrant(shown, mode)), "") << ModeName(mode);
    }
}

// Where one press painted: white on black.
Picture PaintedBy(Mode mode, const TextTable& texts) {
    // The recolouring surface wraps the image surface, so whatever the press paints arrives as
    // white on the black start colour.
    ImageSurface surface;
    RecolourSurface marks(surface, Color(0, 0, 0), Color(255, 255, 255));
    // The press is drawn through the wrapper, so the plain surface ends up holding only where the
    // press painted.
    RecordPress(mode, texts, {}, marks);
    return Picture(surface.View());
}

// The expected result of a difference view, worked out here by hand.
struct ByHand {
    Picture picture;
    int differing = 0;      // among pixels painted by both
    int largest = 0;        // among pixels painted by both
    int largestOfAll = 0;   // over every pixel, the outline ring included
    // Pixels painted by exactly one of the two presses.
    int paintedByOne = 0;
};

// d = the largest channel difference, shown as min(255, gain * d), written
// out pixel by pixel from the two presses' pictures.
ByHand DifferenceByHand(Mode first, Mode second, const TextTable& texts, int gain) {
    const Picture a = PressPicture(first, texts);
    const Picture b = PressPicture(second, texts);
    const Picture inA = PaintedBy(first, texts);
    const Picture inB = PaintedBy(second, texts);
    // A pixel left black in a PaintedBy picture was not painted by that press.
    const uint32_t unpainted = ToPixel(Color(0, 0, 0));
    // The expected picture is the first press's size; the second press is read at the same
    // coordinates.
    ByHand out{Picture(a.Width(), a.Height(), 0)};
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t x = 0; x < a.Width(); ++x) {
            const Color p = ColorOf(a.At(x, y));
            const Color q = ColorOf(b.At(x, y));
            // The largest of the three channel gaps: for example (200,100,50) against (180,130,50)
            // gives max(20,30,0) = 30.
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            // Scaled by the gain and capped: 30 at gain 16 is 480, shown as 255, so the value fits
            // the byte.
            const auto grey = static_cast<uint8_t>(std::min(255, gain * d));
            out.picture.Row(y)[x] = ToPixel(Color(grey, grey, grey));
            const bool byA = inA.At(x, y) != unpainted;
            const bool byB = inB.At(x, y) != unpainted;
            // Taken over every pixel, including those only one press painted, so the outline ring
            // can set it.
            out.largestOfAll = std::max(out.largestOfAll, d);
            // Counts a pixel when exactly one of the two presses painted it.
            out.paintedByOne += byA != byB ? 1 : 0;
            // Only pixels both presses painted feed the counts the view reports.
            if (byA && byB) {
                out.differing += d > 0 ? 1 : 0;
                out.largest = std::max(out.largest, d);
            }
        }
    }
    return out;
}

TEST(DifferenceView, IsTheFormulaAppliedToTheTwoPictures) {
    const TextTable texts = TextsWith({{"h", "10"}});
    // Two pairs, so both the Gouraud against Phong and the Flat against Gouraud differences are
    // checked.
    const std::pair<Mode, Mode> pairs[] = {{Mode::Gouraud, Mode::Phong}, {Mode::Flat, Mode::Gouraud}};
    for (const auto& [first, second] : pairs) {
        for (int gain : kGains) {
            ViewSettings view = ViewKindOf(ViewKind::Difference);
            view.first = first;
            view.second = second;
            view.gain = gain;
            // The mode given here is not one of the two compared; first and second choose the
            // presses.
            const ViewPicture shown = ViewOf(view, Mode::Wireframe, texts);
            const ByHand expected = DifferenceByHand(first, second, texts, gain);
            EXPECT_EQ(FirstDifference(expected.picture, shown.picture), "") << ModeName(first) << " - " << ModeName(second) << " x" << gain;
            ASSERT_TRUE(shown.difference.has_value());
            EXPECT_EQ(shown.difference->differing, expected.differing);
            EXPECT_EQ(shown.difference->largest, expected.largest);
            // The view's three counts must match the hand-made ones for every pair and gain.
            EXPECT_EQ(shown.difference->paintedByOne, expected.paintedByOne);
        }
    }
}

// Cases where the outline ring held the largest d: measured over every
// pixel, each said "the largest by 230" whatever the exponent.
struct RingCase {
    // Used by CaseName to name each test instance.
    const char* name;
    Mode first, second;
    // The exponent text, given as box h.
    const char* h;
};

class DifferenceBeside : public testing::TestWithParam<RingCase> {};

// The view's largest difference must be measured only where both presses painted, not over the
// ring as well.
TEST_P(DifferenceBeside, TheRingIsCountedApart) {
    const RingCase& c = GetParam();
    const TextTable texts = TextsWith({{"h", c.h}});
    ViewSettings view = ViewKindOf(ViewKind::Difference);
    view.first = c.first;
    view.second = c.second;
    // Brightest is switched on so the view puts its mark at the largest difference.
    view.overlays.set(static_cast<std::size_t>(Overlay::Brightest));
    const ViewPicture shown = ViewOf(view, Mode::Phong, texts);
    // The view's own gain is passed, so the hand-made picture uses the same scale.
    const ByHand expected = DifferenceByHand(c.first, c.second, texts, view.gain);
    // A case where both rules give the same number could not tell them apart, so it is refused
    // here.
    ASSERT_NE(expected.largest, expected.largestOfAll) << "a case where the two rules agree";
    ASSERT_TRUE(shown.difference.has_value());
    EXPECT_EQ(shown.difference->largest, expected.largest);
    EXPECT_EQ(shown.difference->differing, expected.differing);
    EXPECT_EQ(shown.difference->paintedByOne, expected.paintedByOne);
    // The summary says "16 times as bright", so this only passes if the default gain is 16.
    EXPECT_NE(shown.summary.find(": " + std::to_string(expected.differing) + " pixels differ, the largest by " +
                                 std::to_string(expected.largest) + " of 255; " +
                                 std::to_string(expected.paintedByOne) + " pixels painted by one mode only; shown 16 "
                                 "times as bright"),
              std::string::npos)
        << shown.summary;
    // The mark stands on the pixel of the largest d, painted by both.
    const DifferenceCount& count = *shown.difference;
    const Picture inA = PaintedBy(c.first, texts);
    const Picture inB = PaintedBy(c.second, texts);
    // Checked before it is used as a coordinate below.
    ASSERT_GE(count.largestX, 0);
    // The marked pixel must have been painted by both presses.
    EXPECT_NE(inA.At(count.largestX, count.largestY), ToPixel(Color(0, 0, 0)));
    EXPECT_NE(inB.At(count.largestX, count.largestY), ToPixel(Color(0, 0, 0)));
    const Color a = ColorOf(PressPicture(c.first, texts).At(count.largestX, count.largestY));
    const Color b = ColorOf(PressPicture(c.second, texts).At(count.largestX, count.largestY));
    // Recomputing d at the marked pixel must give the reported largest difference.
    EXPECT_EQ(std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())}),
              expected.largest);
    // The same view with every overlay cleared, to compare against.
    ViewSettings unmarked = view;
    unmarked.overlays.reset();
    const Picture plain = ViewOf(unmarked, Mode::Phong, texts).picture;
    // The cross hair's right arm, 8 pixels right of the marked pixel.
    EXPECT_NE(shown.picture.At(count.largestX + 8, count.largestY), plain.At(count.largestX + 8, count.largestY))
        << "no mark at the largest difference";
}

// CaseName names each instance after its RingCase name.
INSTANTIATE_TEST_SUITE_P(Cases, DifferenceBeside,
                         testing::Values(RingCase{"gouraud_phong_broad_highlight", Mode::Gouraud, Mode::Phong, "3"},
                                         RingCase{"gouraud_phong_default", Mode::Gouraud, Mode::Phong, "10"},
                                         RingCase{"gouraud_phong_narrow_highlight", Mode::Gouraud, Mode::Phong, "100"},
                                         RingCase{"flat_phong", Mode::Flat, Mode::Phong, "10"}),
                         CaseName{});

// Before, the ring's 230 stood for every exponent; measured where both
// painted, the exponent moves the largest difference.
TEST(DifferenceView, TheExponentMovesTheLargest) {
    // One largest difference for each of three exponents, using the view's default pair of modes.
    std::vector<int> largest;
    for (const char* h : {"3", "10", "100"}) {
        ViewSettings view = ViewKindOf(ViewKind::Difference);
        largest.push_back(ViewOf(view, Mode::Phong, TextsWith({{"h", h}})).difference->largest);
    }
    std::sort(largest.begin(), largest.end());
    // After sorting, unique returns end only when no two neighbours are equal, so all three values
    // must differ.
    EXPECT_EQ(std::unique(largest.begin(), largest.end()), largest.end()) << testing::PrintToString(largest);
}

TEST(DifferenceView, OfAModeWithItselfIsBlack) {
    for (Mode mode : kModes) {
        ViewSettings view = ViewKindOf(ViewKind::Difference);
        // A press against itself must differ nowhere.
        view.first = view.second = mode;
        // At gain 64 any difference of 1 would show as grey 64, far from black.
        view.gain = 64;
        const ViewPicture shown = ViewOf(view, Mode::Phong, TextTable());
        // The whole picture is black at the full press size, so no outline or mark is drawn
        // either.
        const Picture black(numbers::kPictureWidth, numbers::kPictureHeight, ToPixel(Color(0, 0, 0)));
        EXPECT_EQ(FirstDifference(black, shown.picture), "") << ModeName(mode);
        EXPECT_EQ(shown.difference->differing, 0);
        EXPECT_EQ(shown.difference->largest, 0);
    }
}

TEST(TermViews, ShowTheSamePressHandingOnOneTerm) {
    const std::pair<ViewKind, LightingView> views[] = {{ViewKind::Ambient, LightingView::Ambient},
                                                       {ViewKind::Diffuse, LightingView::Diffuse},
                                                       {ViewKind::Specular, LightingView::Specular}};
    // Each term view must be the plain Gouraud press drawn with just that lighting term.
    for (const auto& [kind, lighting] : views) {
        const ViewPicture shown = ViewOf(ViewKindOf(kind), Mode::Gouraud, TextTable());
        EXPECT_EQ(FirstDifference(PressPicture(Mode::Gouraud, TextTable(), lighting), shown.picture), "");
        // A term view holds one press, and that press records which term it showed.
        ASSERT_EQ(shown.presses.size(), 1u);
        EXPECT_EQ(shown.presses.front().view, lighting);
    }
}

// The shaded press's probe at a pixel gives every term the term views show:
// each view's pixel is that term alone, capped at 1, made a colour.
TEST(TermViews, FollowFromTheProbesValuesAtThosePixels) {
    // Decimal commas; db = 2 is high enough that some terms can pass 1 and need capping.
    const TextTable texts = TextsWith({{"lr", "0,8"}, {"db", "2"}, {"ks", "0,6"}});
    // Pixels spread over the sphere, including some facing away from the light.
    const ProbeRequest pixels[] = {{361, 259}, {300, 250}, {403, 289}, {420, 330}, {200, 250}, {310, 390}};
    // Flat and Phong are used because their probe results carry the separate lighting steps.
    for (Mode mode : {Mode::Flat, Mode::Phong}) {
        ImageSurface surface;
        const PressRecord shaded = RecordPress(mode, texts, {}, surface);
        const PanelValues& v = shaded.values;
        // The light's colour from the panel, which scales the diffuse and specular terms below.
        const Intensity light{v.lr, v.lg, v.lb};
        const Picture ambient = PressPicture(mode, texts, LightingView::Ambient);
        const Picture diffuse = PressPicture(mode, texts, LightingView::Diffuse);
        const Picture specular = PressPicture(mode, texts, LightingView::Specular);
        for (const ProbeRequest at : pixels) {
            // Runs the shaded press again for this one pixel and reports its last paint.
            const ProbeReport report = ProbeAgain(shaded, at);
            ASSERT_TRUE(report.result.last.has_value()) << ModeName(mode) << " " << at.x << "," << at.y;
            // Picks the mode's paint record from the probe's result.
            const LightingSteps s = mode == Mode::Flat ? std::get<FlatPaint>(*report.result.last).steps
                                                       : std::get<PhongPaint>(*report.result.last).steps;
            // Under the floor rule the diffuse step keeps a negative N.L; alone, it is clamped at 0.
            const bool lit = s.reflection.NL > 0;
            // Each diffuse channel is the light times that channel's diffuse step, or 0 where N.L
            // is not positive.
            const Intensity diffuseAlone{light.red * (lit ? s.diffuse.red : 0.0),
                                         light.green * (lit ? s.diffuse.green : 0.0),
                                         light.blue * (lit ? s.diffuse.blue : 0.0)};
            // The specular term is taken as reported, scaled by the light, with no N.L test.
            const Intensity specularAlone{light.red * s.specular.red, light.green * s.specular.green,
                                          light.blue * s.specular.blue};
            const auto colourAt = [&at](const Picture& picture) { return ColorOf(picture.At(at.x, at.y)); };
            // The ambient term is compared as reported, not scaled by the light.
            EXPECT_EQ(colourAt(ambient), ToColor(Capped(s.ambient))) << ModeName(mode) << " " << at.x << "," << at.y;
            EXPECT_EQ(colourAt(diffuse), ToColor(Capped(diffuseAlone))) << ModeName(mode) << " " << at.x << "," << at.y;
            // Capping matters where light times term passes 1: 0,8 times 1,5 gives 1,2, shown as
            // 1.
            EXPECT_EQ(colourAt(specular), ToColor(Capped(specularAlone)))
                << ModeName(mode) << " " << at.x << "," << at.y;
        }
    }
}

// The probe reads a term view's own press: the intensity it reports is the
// one the view's pixel was made from, not the model's.
TEST(TermViews, TheProbeReadsTheViewsPress) {
    for (LightingView lighting : {LightingView::Ambient, LightingView::Diffuse, LightingView::Specular}) {
        ImageSurface surface;
        // The press is drawn with the term's lighting, not shaded.
        const PressRecord record = RecordPress(Mode::Gouraud, TextTable(), {}, surface, nullptr, nullptr, lighting);
        const ProbeReport report = ProbeAgain(record, {361, 259});
        ASSERT_TRUE(report.result.last.has_value());
        // The probe's intensity, made a colour, must equal the pixel the press drew at that same
        // point.
        EXPECT_EQ(ToColor(std::get<GouraudPaint>(*report.result.last).intensity),
                  ColorOf(surface.View().Row(259)[361]));
    }
}

TEST(ClippingView, TintsWhereAClampActedAndKeepsTheRest) {
    // A saturating blue: the lit side is cut at 1, the far side lifted to
    // the ambient floor.
    const TextTable texts = TextsWith({{"db", "255"}});
    const Picture shaded = PressPicture(Mode::Phong, texts);
    const ViewPicture shown = ViewOf(ViewKindOf(ViewKind::Clipping), Mode::Phong, texts);
    // The clipping view holds two presses.
    ASSERT_EQ(shown.presses.size(), 2u);
    const Color cut = ColorOf(shown.picture.At(400, 250));     // facing the light
    const Color lifted = ColorOf(shown.picture.At(170, 250));  // facing away
    // The shaded press has saturated blue at the lit pixel, so a clamp acted there.
    EXPECT_EQ(ColorOf(shaded.At(400, 250)).blue(), 255);
    EXPECT_GT(cut.red(), 120) << "half way to the red of the cut";
    EXPECT_GT(lifted.green(), 100) << "half way to the yellow of the floor";
    EXPECT_GT(lifted.red(), 100);
    // A pixel outside the sphere keeps its shaded colour, untinted.
    EXPECT_EQ(shown.picture.At(600, 20), shaded.At(600, 20)) << "no press painted there";
    // Gouraud clamps NL at its corners; its map says so where it did.
    const ViewPicture gouraud = ViewOf(ViewKindOf(ViewKind::Clipping), Mode::Gouraud, TextTable());
    const Color clamped = ColorOf(gouraud.picture.At(170, 250));
    // The far side is tinted toward yellow, green well above red, where Gouraud's corner clamp
    // acted.
    EXPECT_GT(clamped.green(), clamped.red() + 50);
    // At defaults the lit Gouraud pixel needed no clamp and keeps the shaded press's colour.
    EXPECT_EQ(gouraud.picture.At(400, 250), PressPicture(Mode::Gouraud, TextTable()).At(400, 250));
}

// A series view reading its variation from words.
ViewSettings SeriesOf(const char* words) {
    ViewSettings view = ViewKindOf(ViewKind::Series);
    const VariationRead read = ReadVariation(words);
    // A refused reading fails the test but leaves an empty Variation so the test can go on.
    EXPECT_TRUE(read.variation.has_value()) << words;
    view.vary = read.variation.value_or(Variation{});
    return view;
}

// Series pictures sit side by side, each 624 wide: index 2 starts at x = 1248.
Picture Place(ViewPicture& series, std::size_t index) {
    return PartOf(series.picture, static_cast<int32_t>(index) * 624, 0, 624, 544);
}

struct SeriesCase {
    const char* name;
    // The words the series is read from.
    const char* vary;
    Mode mode;
    // Each value's plain press, left to right.
    std::vector<std::pair<Settings, LightingModel>> presses;
    // The caption each picture should carry, left to right.
    std::vector<std::string> captions;
};

class SeriesView : public testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesView, EachPictureIsThePlainPressOfItsValueInOrder) {
    const SeriesCase& c = GetParam();
    // The panel holds h = 30 and r = 200: the series changes only its own box.
    const TextTable panel = TextsWith({{"h", "30"}, {"r", "200"}});
    ViewPicture shown = ViewOf(SeriesOf(c.vary), c.mode, panel);
    // One 624 by 544 place per value, side by side.
    ASSERT_EQ(shown.picture.Width(), static_cast<int32_t>(c.presses.size()) * 624);
    ASSERT_EQ(shown.picture.Height(), 544);
    ASSERT_EQ(shown.presses.size(), c.presses.size());
    EXPECT_EQ(shown.FirstFailed(), nullptr);
    std::vector<std::string> captions;
    for (std::size_t k = 0; k < c.presses.size(); ++k) {
        TextTable texts = panel;
        for (const auto& [name, text] : c.presses[k].first) {
            // The value replaces the panel's text for its box; h = 30 and r = 200 stay unless the
            // value names them.
            texts.Set(name, text);
        }
        ImageSurface surface;
        // The lighting model is passed too, for series that vary the model rather than a box.
        RecordPress(c.mode, texts, {}, surface, nullptr, nullptr, LightingView::Shaded, c.presses[k].second);
        EXPECT_EQ(FirstDifference(Picture(surface.View()), Place(shown, k)), "") << "value " << k;
        // Each part's area is the place it was drawn in.
        EXPECT_EQ(shown.parts[k].area, (PixelArea{static_cast<int32_t>(k) * 624, 0, 624, 544}));
        captions.push_back(shown.labels.captions[k].text);
    }
    EXPECT_EQ(captions, c.captions);
}

const LightingModel kPhong{};
// Blinn-Phong reflection, specular light always.
const LightingModel kBlinn{ReflectionModel::BlinnPhong, SpecularSide::Always};
// Phong reflection, specular light on the lit side only.
const LightingModel kLitSide{ReflectionModel::Phong, SpecularSide::LitSide};

// kPhong is default-built, so these cases only pass if the default model is Phong reflection with
// specular light always.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesView,
    testing::Values(
        SeriesCase{"exponent", "h=3,10,100", Mode::Phong,
                   {{{{"h", "3"}}, kPhong}, {{{"h", "10"}}, kPhong}, {{{"h", "100"}}, kPhong}},
                   {"h = 3", "h = 10", "h = 100"}},
        SeriesCase{"decimal_comma", "ks=0,2;0,9", Mode::Gouraud,
                   {{{{"ks", "0,2"}}, kPhong}, {{{"ks", "0,9"}}, kPhong}},
                   {"ks = 0,2", "ks = 0,9"}},
        SeriesCase{"by_control_name", "textBox1=60,120", Mode::Flat,
                   {{{{"r", "60"}}, kPhong}, {{{"r", "120"}}, kPhong}},
                   {"r = 60", "r = 120"}},
        SeriesCase{"reflection", "reflection=blinn-phong,phong", Mode::Phong,
                   {{{}, kBlinn}, {{}, kPhong}},
                   {"Blinn-Phong", "Phong"}},
        SeriesCase{"specular", "specular=always,lit-side", Mode::Gouraud,
                   {{{}, kPhong}, {{}, kLitSide}},
                   {"Specular light always", "Specular light on the lit side only"}}),
    [](const testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

TEST(SeriesView, ARefusedValueFailsItsOwnPictureAndSaysWhich) {
    // The middle value is refused by the h box while the other two draw.
    ViewPicture shown = ViewOf(SeriesOf("h=10;1,5e;30"), Mode::Phong, TextTable());
    ASSERT_EQ(shown.presses.size(), 3u);
    EXPECT_FALSE(shown.presses[0].failure);
    EXPECT_TRUE(shown.presses[1].failure);
    EXPECT_FALSE(shown.presses[2].failure);
    ASSERT_EQ(shown.labels.messages.size(), 1u);
    // The one message sits on the second picture's place, the one whose value failed.
    EXPECT_EQ(shown.labels.messages[0].area, (PixelArea{624, 0, 624, 544}));
    // The message starts with the box and value and quotes the refused text.
    EXPECT_EQ(shown.labels.messages[0].text.rfind("h = 1,5e: ", 0), 0u) << shown.labels.messages[0].text;
    EXPECT_NE(shown.labels.messages[0].text.find("\"1,5e\""), std::string::npos) << shown.labels.messages[0].text;
}

struct VariationCase {
    const char* name;
    const char* words;
    VariationProblem problem;
    // The split values, checked only when the reading succeeds.
    std::vector<std::string> values;  // when read
};

class ReadingVariations : public testing::TestWithParam<VariationCase> {};

TEST_P(ReadingVariations, SplitsOrRefuses) {
    const VariationCase& c = GetParam();
    const VariationRead read = ReadVariation(c.words);
    EXPECT_EQ(read.problem, c.problem);
    if (c.problem == VariationProblem::None) {
        ASSERT_TRUE(read.variation.has_value());
        EXPECT_EQ(read.variation->values, c.values);
        // Written back, it reads as the same series.
        const VariationRead again = ReadVariation(VariationWords(*read.variation));
        ASSERT_TRUE(again.variation.has_value()) << VariationWords(*read.variation);
        EXPECT_EQ(*again.variation, *read.variation);
    } else {
        // A refused reading carries no variation at all.
        EXPECT_FALSE(read.variation.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingVariations,
    testing::Values(
        VariationCase{"commas", "h=3,10,30", VariationProblem::None, {"3", "10", "30"}},
        VariationCase{"decimal_commas", "ks=0,2;0,6", VariationProblem::None, {"0,2", "0,6"}},
        VariationCase{"points_and_commas", "ks=0.2;0,6;1", VariationProblem::None, {"0.2", "0,6", "1"}},
        VariationCase{"eight", "m=1,2,3,4,5,6,7,8", VariationProblem::None, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        VariationCase{"nine", "m=1,2,3,4,5,6,7,8,9", VariationProblem::TooManyValues, {}},
        VariationCase{"one", "h=3", VariationProblem::TooFewValues, {}},
        VariationCase{"one_decimal_comma", "ks=0,2;", VariationProblem::None, {"0,2", ""}},
        VariationCase{"no_equals", "h", VariationProblem::NoName, {}},
        VariationCase{"no_name", "=1,2", VariationProblem::NoName, {}},
        VariationCase{"unknown_box", "q=1,2", VariationProblem::UnknownName, {}},
        VariationCase{"models", "reflection=phong,blinn-phong", VariationProblem::None, {"phong", "blinn-phong"}},
        VariationCase{"unknown_model", "reflection=phong,blinn", VariationProblem::UnknownChoice, {}},
        VariationCase{"side_in_reflection", "reflection=phong,lit-side", VariationProblem::UnknownChoice, {}}),
    [](const testing::TestParamInfo<VariationCase>& info) { return std::string(info.param.name); });

TEST(SeriesView, ItsWordsCarryWhatItVaries) {
    const ViewSettings view = SeriesOf("ks=0,2;0,6");
    // The view's description names the series words and the mode.
    EXPECT_EQ(ViewSetup(view, Mode::Phong), "series ks=0,2;0,6 of phong");
    // The same view as command-line arguments, varying words included.
    EXPECT_EQ(ViewArguments(view, Mode::Phong),
              (std::vector<std::string>{"--mode", "phong", "--view", "series", "--vary", "ks=0,2;0,6"}));
}

TEST(GridView, EachQuadrantIsCaptionedWithItsMode) {
    const ViewPicture shown = ViewOf(ViewKindOf(ViewKind::FourModes), Mode::Phong, TextTable());
    // One caption per mode.
    ASSERT_EQ(shown.labels.captions.size(), kModeCount);
    for (const ViewCaption& caption : shown.labels.captions) {
        // Each caption's text is a mode name, which gives the quadrant it must sit on.
        const Mode mode = *ModeNamed(caption.text);
        EXPECT_EQ(caption.area, QuadrantOf(mode)) << caption.text;
    }
}

TEST(Overlays, LeaveThePressPictureAndTraceUnchanged) {
    // Every view kind and every overlay are tried.
    for (const ViewInfo& info : kViewTable) {
        std::string plainTrace;
        const ViewPicture without = ViewOf(ViewKindOf(info.kind), Mode::Phong, TextTable(), &plainTrace);
        // A non-empty plain trace rules out both traces being empty.
        EXPECT_FALSE(plainTrace.empty()) << info.name;
        for (const OverlayInfo& overlay : kOverlayTable) {
            ViewSettings overlaid = ViewKindOf(info.kind);
            overlaid.overlays.set(static_cast<std::size_t>(overlay.overlay));
            ImageSurface surface;
            std::string trace;
            const ViewPicture with = TracedView(overlaid, Mode::Phong, TextTable(), surface, trace);
            // An overlay adds no surface calls: the trace is the same as without it.
            EXPECT_EQ(trace, plainTrace) << info.name << ", " << overlay.name;
            // The overlay must still change the view's picture.
            EXPECT_NE(FirstDifference(without.picture, with.picture), "") << info.name << ", " << overlay.name << " is drawn";
            // The check of the caller's surface below does not apply to the grid.
            if (info.kind == ViewKind::FourModes) {
                continue;
            }
            // The view's first press drew on the surface it was given.
            const Mode firstMode = info.kind == ViewKind::Difference ? overlaid.first : Mode::Phong;
            // The clipping view's first press is shaded; the others use their view's lighting.
            const LightingView lighting = info.kind == ViewKind::Clipping ? LightingView::Shaded : info.lighting;
            // The caller's surface holds just the first press, so overlays are drawn only into the
            // view's picture.
            EXPECT_EQ(FirstDifference(PressPicture(firstMode, TextTable(), lighting), Picture(surface.View())), "")
                << info.name << ", " << overlay.name;
        }
    }
}

// One surface and one scratch are shared by two views made in turn.
TEST(ViewScratch, APictureStillShownIsNeverDrawnOver) {
    ImageSurface surface;
    ViewScratch scratch;
    for (ViewKind kind : {ViewKind::Difference, ViewKind::Clipping, ViewKind::FourModes}) {
        const ViewPicture shown = MakeView(ViewKindOf(kind), Mode::Gouraud, TextTable(), {}, surface, scratch);
        // A copy of the first picture, to compare against after the second view is made.
        const Picture kept = shown.picture;
        ViewSettings other = ViewKindOf(kind);
        other.first = Mode::Flat;
        const ViewPicture next = MakeView(other, Mode::Phong, TextsWith({{"r", "90"}}), {}, surface, scratch);
        // The first view's picture is unchanged after the next view used the same scratch.
        EXPECT_EQ(FirstDifference(kept, shown.picture), "") << InfoOf(kind).name;
        // The next view really differs, so an unchanged first picture is not just equal by chance.
        EXPECT_NE(FirstDifference(kept, next.picture), "") << InfoOf(kind).name;
    }
}

// The sum of the three channels, used as a pixel's brightness.
int Sum(Rgb32 pixel) {
    const Color c = ColorOf(pixel);
    return c.red() + c.green() + c.blue();
}

TEST(Overlays, BrightestMarksTheBrightestPaintedPixel) {
    // Default settings with only the Brightest overlay switched on.
    ViewSettings view;
    view.overlays.set(static_cast<std::size_t>(Overlay::Brightest));
    std::string trace;  // traced, as velmora-render --trace does
    const ViewPicture marked = ViewOf(view, Mode::Phong, TextTable(), &trace);
    const Picture plain = PressPicture(Mode::Phong, TextTable());
    // At the defaults no sphere pixel is white, the background's colour.
    const Picture& shown = marked.picture;
    int brightest = 0;
    int32_t left = plain.Width(), right = -1, top = plain.Height(), bottom = -1;
    for (int32_t y = 0; y < plain.Height(); ++y) {
        for (int32_t x = 0; x < plain.Width(); ++x) {
            // Background pixels are skipped when finding the brightest.
            if (plain.At(x, y) != ToPixel(kBackground)) {
                brightest = std::max(brightest, Sum(plain.At(x, y)));
            }
            // The box around every pixel the mark changed.
            if (plain.At(x, y) != shown.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "nothing marked";
    // The mark stays small, under 30 pixels wide.
    EXPECT_LT(right - left + 1, 30);
    // The box's centre is the marked pixel: a box from x 350 to 372 is centred on 361, which must
    // be as bright as the brightest painted pixel.
    EXPECT_EQ(Sum(plain.At((left + right) / 2, (top + bottom) / 2)), brightest);
}

}  // namespace
}  // namespace velmora
