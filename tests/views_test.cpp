// The views as a user gets them: made from presses of the unchanged
// renderers, never drawing into a press's picture or its trace.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "desktop/OutputFile.h"
#include "views/ProbeReport.h"
#include "desktop/TraceSurface.h"
#include "desktop/ViewImage.h"
#include "views/ViewPicture.h"
#include "render/ClippingMap.h"
#include "render/Press.h"
#include "surface/ImageSurface.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

TextTable TextsWith(const Settings& settings) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    return texts;
}

// The picture of one press, alone, as the window or velmora-render draws it.
QImage PressPicture(Mode mode, const TextTable& texts, LightingView lighting = LightingView::Shaded) {
    ImageSurface surface;
    RecordPress(mode, texts, {}, surface, nullptr, nullptr, lighting);
    return surface.Image().copy();
}

// The view's picture with its labels written on it, as the front ends show it.
QImage ImageOf(const ViewPicture& shown) { return ViewImage(shown.picture, shown.labels); }

// The view, with the trace of its presses written to a file and read back.
ViewPicture TracedView(const ViewSettings& view, Mode mode, const TextTable& texts, ImageSurface& surface,
                       std::string& trace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace"));
    OutputFile file(path);
    EXPECT_TRUE(file.Open());
    TraceSurface tracing(file, nullptr);
    ViewScratch scratch;
    ViewPicture shown = MakeView(view, mode, texts, {}, surface, scratch, &tracing);
    EXPECT_TRUE(file.Finish());
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    trace = written.readAll().toStdString();
    return shown;
}

ViewPicture ViewOf(const ViewSettings& view, Mode mode, const TextTable& texts, std::string* trace = nullptr) {
    ImageSurface surface;
    if (trace != nullptr) {
        return TracedView(view, mode, texts, surface, *trace);
    }
    ViewScratch scratch;
    return MakeView(view, mode, texts, {}, surface, scratch);
}

ViewSettings ViewKindOf(ViewKind kind) {
    ViewSettings view;
    view.kind = kind;
    return view;
}

// Wireframe top left, flat top right, gouraud bottom left, phong bottom right.
QImage Quadrant(const QImage& grid, Mode mode) {
    const QPoint places[] = {{0, 0}, {624, 0}, {0, 544}, {624, 544}};
    const QPoint place = places[static_cast<int>(mode)];
    return grid.copy(place.x(), place.y(), 624, 544);
}

TEST(GridView, EachQuadrantIsItsPressPixelForPixel) {
    // The default sphere, and one that overflows its quadrant on every side.
    for (const Settings& settings : {Settings{}, Settings{{"r", "320"}, {"m", "7"}}}) {
        const TextTable texts = TextsWith(settings);
        const ViewPicture shown = ViewOf(ViewKindOf(ViewKind::FourModes), Mode::Phong, texts);
        ASSERT_EQ(ImageOf(shown).size(), QSize(kGridWidth, kGridHeight));
        ASSERT_EQ(shown.presses.size(), kModeCount);
        for (Mode mode : kModes) {
            EXPECT_EQ(Quadrant(ImageOf(shown), mode), PressPicture(mode, texts)) << ModeName(mode);
        }
        EXPECT_EQ(shown.FirstFailed(), nullptr);
    }
}

TEST(GridView, FailedPressShowsItsMessageInItsQuadrant) {
    // The wireframe reads only the sphere: it draws; the lit modes refuse h.
    const TextTable texts = TextsWith({{"h", "abc"}});
    const ViewPicture shown = ViewOf(ViewKindOf(ViewKind::FourModes), Mode::Phong, texts);
    EXPECT_EQ(Quadrant(ImageOf(shown), Mode::Wireframe), PressPicture(Mode::Wireframe, texts));
    ASSERT_NE(shown.FirstFailed(), nullptr);
    EXPECT_EQ(shown.FirstFailed()->mode, Mode::Flat);
    for (Mode mode : {Mode::Flat, Mode::Gouraud, Mode::Phong}) {
        const QImage quadrant = Quadrant(ImageOf(shown), mode);
        const QImage pressed = PressPicture(mode, texts);
        // The message stands in a box at the top; below it the press's picture.
        EXPECT_NE(quadrant.copy(0, 0, 624, 40), pressed.copy(0, 0, 624, 40)) << ModeName(mode);
        EXPECT_EQ(quadrant.copy(0, 80, 624, 464), pressed.copy(0, 80, 624, 464)) << ModeName(mode);
    }
}

// d = the largest channel difference, shown as min(255, gain * d), written
// out pixel by pixel from the two presses' pictures.
QImage DifferenceByHand(const QImage& a, const QImage& b, int gain, int& differing, int& largest) {
    QImage out(a.size(), QImage::Format_RGB32);
    differing = 0;
    largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            const int grey = std::min(255, gain * d);
            out.setPixel(x, y, qRgb(grey, grey, grey));
            differing += d > 0 ? 1 : 0;
            largest = std::max(largest, d);
        }
    }
    return out;
}

TEST(DifferenceView, IsTheFormulaAppliedToTheTwoPictures) {
    const TextTable texts = TextsWith({{"h", "10"}});
    const std::pair<Mode, Mode> pairs[] = {{Mode::Gouraud, Mode::Phong}, {Mode::Flat, Mode::Gouraud}};
    for (const auto& [first, second] : pairs) {
        for (int gain : kGains) {
            ViewSettings view = ViewKindOf(ViewKind::Difference);
            view.first = first;
            view.second = second;
            view.gain = gain;
            const ViewPicture shown = ViewOf(view, Mode::Wireframe, texts);
            int differing = 0;
            int largest = 0;
            const QImage expected =
                DifferenceByHand(PressPicture(first, texts), PressPicture(second, texts), gain, differing, largest);
            EXPECT_EQ(ImageOf(shown), expected) << ModeName(first) << " - " << ModeName(second) << " x" << gain;
            ASSERT_TRUE(shown.difference.has_value());
            EXPECT_EQ(shown.difference->differing, differing);
            EXPECT_EQ(shown.difference->largest, largest);
        }
    }
}

TEST(DifferenceView, OfAModeWithItselfIsBlack) {
    for (Mode mode : kModes) {
        ViewSettings view = ViewKindOf(ViewKind::Difference);
        view.first = view.second = mode;
        view.gain = 64;
        const ViewPicture shown = ViewOf(view, Mode::Phong, TextTable());
        QImage black(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_EQ(ImageOf(shown), black) << ModeName(mode);
        EXPECT_EQ(shown.difference->differing, 0);
        EXPECT_EQ(shown.difference->largest, 0);
    }
}

TEST(TermViews, ShowTheSamePressHandingOnOneTerm) {
    const std::pair<ViewKind, LightingView> views[] = {{ViewKind::Ambient, LightingView::Ambient},
                                                       {ViewKind::Diffuse, LightingView::Diffuse},
                                                       {ViewKind::Specular, LightingView::Specular}};
    for (const auto& [kind, lighting] : views) {
        const ViewPicture shown = ViewOf(ViewKindOf(kind), Mode::Gouraud, TextTable());
        EXPECT_EQ(ImageOf(shown), PressPicture(Mode::Gouraud, TextTable(), lighting));
        ASSERT_EQ(shown.presses.size(), 1u);
        EXPECT_EQ(shown.presses.front().view, lighting);
    }
}

// The shaded press's probe at a pixel gives every term the term views show:
// each view's pixel is that term alone, capped at 1, made a colour.
TEST(TermViews, FollowFromTheProbesValuesAtThosePixels) {
    const TextTable texts = TextsWith({{"lr", "0,8"}, {"db", "2"}, {"ks", "0,6"}});
    const ProbeRequest pixels[] = {{361, 259}, {300, 250}, {403, 289}, {420, 330}, {200, 250}, {310, 390}};
    for (Mode mode : {Mode::Flat, Mode::Phong}) {
        ImageSurface surface;
        const PressRecord shaded = RecordPress(mode, texts, {}, surface);
        const PanelValues& v = shaded.values;
        const Intensity light{v.lr, v.lg, v.lb};
        const QImage ambient = PressPicture(mode, texts, LightingView::Ambient);
        const QImage diffuse = PressPicture(mode, texts, LightingView::Diffuse);
        const QImage specular = PressPicture(mode, texts, LightingView::Specular);
        for (const ProbeRequest at : pixels) {
            const ProbeReport report = ProbeAgain(shaded, at);
            ASSERT_TRUE(report.result.last.has_value()) << ModeName(mode) << " " << at.x << "," << at.y;
            const LightingSteps s = mode == Mode::Flat ? std::get<FlatPaint>(*report.result.last).steps
                                                       : std::get<PhongPaint>(*report.result.last).steps;
            // Under the floor rule the diffuse step keeps a negative N.L; alone, it is clamped at 0.
            const bool lit = s.reflection.NL > 0;
            const Intensity diffuseAlone{light.red * (lit ? s.diffuse.red : 0.0),
                                         light.green * (lit ? s.diffuse.green : 0.0),
                                         light.blue * (lit ? s.diffuse.blue : 0.0)};
            const Intensity specularAlone{light.red * s.specular.red, light.green * s.specular.green,
                                          light.blue * s.specular.blue};
            const auto colourAt = [&at](const QImage& picture) {
                const QColor c = picture.pixelColor(at.x, at.y);
                return Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                             static_cast<uint8_t>(c.blue()));
            };
            EXPECT_EQ(colourAt(ambient), ToColor(Capped(s.ambient))) << ModeName(mode) << " " << at.x << "," << at.y;
            EXPECT_EQ(colourAt(diffuse), ToColor(Capped(diffuseAlone))) << ModeName(mode) << " " << at.x << "," << at.y;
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
        const PressRecord record = RecordPress(Mode::Gouraud, TextTable(), {}, surface, nullptr, nullptr, lighting);
        const ProbeReport report = ProbeAgain(record, {361, 259});
        ASSERT_TRUE(report.result.last.has_value());
        const QColor shown = surface.Image().pixelColor(361, 259);
        EXPECT_EQ(ToColor(std::get<GouraudPaint>(*report.result.last).intensity),
                  Color(static_cast<uint8_t>(shown.red()), static_cast<uint8_t>(shown.green()),
                        static_cast<uint8_t>(shown.blue())));
    }
}

TEST(ClippingView, TintsWhereAClampActedAndKeepsTheRest) {
    // A saturating blue: the lit side is cut at 1, the far side lifted to
    // the ambient floor.
    const TextTable texts = TextsWith({{"db", "255"}});
    const QImage shaded = PressPicture(Mode::Phong, texts);
    const ViewPicture shown = ViewOf(ViewKindOf(ViewKind::Clipping), Mode::Phong, texts);
    ASSERT_EQ(shown.presses.size(), 2u);
    const QColor cut = ImageOf(shown).pixelColor(400, 250);  // facing the light
    const QColor lifted = ImageOf(shown).pixelColor(170, 250);  // facing away
    EXPECT_EQ(shaded.pixelColor(400, 250).blue(), 255);
    EXPECT_GT(cut.red(), 120) << "half way to the red of the cut";
    EXPECT_GT(lifted.green(), 100) << "half way to the yellow of the floor";
    EXPECT_GT(lifted.red(), 100);
    EXPECT_EQ(ImageOf(shown).pixelColor(600, 20), shaded.pixelColor(600, 20)) << "no press painted there";
    // Gouraud clamps NL at its corners; its map says so where it did.
    const ViewPicture gouraud = ViewOf(ViewKindOf(ViewKind::Clipping), Mode::Gouraud, TextTable());
    const QColor clamped = ImageOf(gouraud).pixelColor(170, 250);
    EXPECT_GT(clamped.green(), clamped.red() + 50);
    EXPECT_EQ(ImageOf(gouraud).pixelColor(400, 250), PressPicture(Mode::Gouraud, TextTable()).pixelColor(400, 250));
}

TEST(Overlays, LeaveThePressPictureAndTraceUnchanged) {
    for (const ViewInfo& info : kViewTable) {
        std::string plainTrace;
        const ViewPicture without = ViewOf(ViewKindOf(info.kind), Mode::Phong, TextTable(), &plainTrace);
        EXPECT_FALSE(plainTrace.empty()) << info.name;
        for (const OverlayInfo& overlay : kOverlayTable) {
            ViewSettings overlaid = ViewKindOf(info.kind);
            overlaid.overlays.set(static_cast<std::size_t>(overlay.overlay));
            ImageSurface surface;
            std::string trace;
            const ViewPicture with = TracedView(overlaid, Mode::Phong, TextTable(), surface, trace);
            EXPECT_EQ(trace, plainTrace) << info.name << ", " << overlay.name;
            EXPECT_NE(ImageOf(with), ImageOf(without)) << info.name << ", " << overlay.name << " is drawn";
            if (info.kind == ViewKind::FourModes) {
                continue;
            }
            // The view's first press drew on the surface it was given.
            const Mode firstMode = info.kind == ViewKind::Difference ? overlaid.first : Mode::Phong;
            const LightingView lighting = info.kind == ViewKind::Clipping ? LightingView::Shaded : info.lighting;
            EXPECT_EQ(surface.Image(), PressPicture(firstMode, TextTable(), lighting)) << info.name << ", " << overlay.name;
        }
    }
}

TEST(ViewScratch, APictureStillShownIsNeverDrawnOver) {
    ImageSurface surface;
    ViewScratch scratch;
    for (ViewKind kind : {ViewKind::Difference, ViewKind::Clipping, ViewKind::FourModes}) {
        const ViewPicture shown = MakeView(ViewKindOf(kind), Mode::Gouraud, TextTable(), {}, surface, scratch);
        const QImage kept = ImageOf(shown);
        ViewSettings other = ViewKindOf(kind);
        other.first = Mode::Flat;
        const ViewPicture next = MakeView(other, Mode::Phong, TextsWith({{"r", "90"}}), {}, surface, scratch);
        EXPECT_EQ(ImageOf(shown), kept) << InfoOf(kind).name;
        EXPECT_NE(ImageOf(next), kept) << InfoOf(kind).name;
    }
}

int Sum(QColor c) { return c.red() + c.green() + c.blue(); }

TEST(Overlays, BrightestMarksTheBrightestPaintedPixel) {
    ViewSettings view;
    view.overlays.set(static_cast<std::size_t>(Overlay::Brightest));
    std::string trace;  // traced, as velmora-render --trace does
    const ViewPicture marked = ViewOf(view, Mode::Phong, TextTable(), &trace);
    const QImage plain = PressPicture(Mode::Phong, TextTable());
    // At the defaults no sphere pixel is white, the background's colour.
    const QImage shown = ImageOf(marked);
    int brightest = 0;
    QRect changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != qRgb(255, 255, 255)) {
                brightest = std::max(brightest, Sum(plain.pixelColor(x, y)));
            }
            if (plain.pixel(x, y) != shown.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LT(changed.width(), 30);
    EXPECT_EQ(Sum(plain.pixelColor(changed.center())), brightest);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    // Words in pictures need the toolkit's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
