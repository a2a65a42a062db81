// Stopping a press from another thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "press/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

// Counts drawing calls, a row of pixels as one, and sets the press's flag
// during call number `cancelAt` (never when 0).
class CancellingSurface final : public Surface {
public:
    // Holds the control by reference, so the control must outlive the surface; the tests create
    // both in the same scope.
    CancellingSurface(PressControl& control, std::size_t cancelAt) : control_(control), cancelAt_(cancelAt) {}
    void Clear(Color) override { Count(); }
    void Outline(const Quad&, Color) override { Count(); }
    void Fill(const Quad&, Color) override { Count(); }
    void FillPixel(int32_t, int32_t, Color) override { Count(); }
    // A whole row of pixels counts as one call, just like a single pixel.
    void FillPixels(int32_t, int32_t, std::span<const Color>) override { Count(); }
    std::size_t calls = 0;

private:
    // Increments first, then compares, so the flag is set during the call that brings the count to
    // `cancelAt`: with 2, the second call sets it. With 0 the count is never 0 after an increment,
    // so the flag stays unset.
    void Count() {
        if (++calls == cancelAt_) {
            control_.cancelled = true;
        }
    }
    PressControl& control_;
    std::size_t cancelAt_;
};

class PressCancel : public testing::TestWithParam<Mode> {};

// Expecting exactly `cancelAt` calls means the press makes no drawing call after the one that set
// the flag. Each mode must also draw at least 40 calls for the last case.
TEST_P(PressCancel, EndsAtTheNextDrawingCall) {
    for (std::size_t cancelAt : {1u, 2u, 40u}) {
        PressControl control;
        CancellingSurface surface(control, cancelAt);
        const PressRecord record = RecordPress(GetParam(), TextTable(), {}, surface, nullptr, &control);
        EXPECT_TRUE(record.cancelled);
        EXPECT_FALSE(record.Drawn());
        EXPECT_FALSE(record.failure.has_value());
        EXPECT_EQ(surface.calls, cancelAt);
    }
}

// A flag that is already set stops the press before its first drawing call.
TEST_P(PressCancel, FlagSetBeforehandDrawsNothing) {
    PressControl control;
    control.cancelled = true;
    CancellingSurface surface(control, 0);
    EXPECT_TRUE(RecordPress(GetParam(), TextTable(), {}, surface, nullptr, &control).cancelled);
    EXPECT_EQ(surface.calls, 0u);
}

// With the flag never set, the watched press makes the same number of calls as a plain press with
// default panel values.
TEST_P(PressCancel, FlagNeverSetDrawsTheWholePicture) {
    PressControl control;
    RecordingSurface watched;
    const PressRecord record = RecordPress(GetParam(), TextTable(), {}, watched, nullptr, &control);
    EXPECT_TRUE(record.Drawn());
    RecordingSurface plain;
    PanelValues values;
    Press(GetParam(), TextTable(), values, plain);
    EXPECT_EQ(watched.Calls().size(), plain.Calls().size());
}

INSTANTIATE_TEST_SUITE_P(Modes, PressCancel, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& row) { return std::string(ModeName(row.param)); });

TEST(FirstRefusal, NamesTheFirstBoxTheModeWouldRefuse) {
    const struct {
        const char* name;
        Mode mode;
        std::vector<std::pair<const char*, const char*>> settings;
        const char* refused;  // null: nothing refused
    } cases[] = {
        {"defaults", Mode::Phong, {}, nullptr},
        {"half typed radius", Mode::Flat, {{"r", "-"}}, "textBox1"},
        {"first of two in read order", Mode::Gouraud, {{"h", "x"}, {"kd", "0,"}, {"ks", "0,2,"}}, "textBox18"},
        {"wireframe reads only the sphere", Mode::Wireframe, {{"h", "x"}}, nullptr},
        {"wireframe count", Mode::Wireframe, {{"n", "1,5"}}, "textBox3"},
    };
    // The cases check that the refusal follows the mode's own reading order, not the order in
    // which the settings are listed.
    for (const auto& c : cases) {
        TextTable texts;
        // Boxes that are not listed keep whatever a fresh TextTable holds.
        for (const auto& [box, text] : c.settings) {
            texts.Set(box, text);
        }
        const std::optional<ConversionError> refusal = FirstRefusal(c.mode, texts);
        if (c.refused == nullptr) {
            EXPECT_FALSE(refusal.has_value()) << c.name;
        } else {
            // ASSERT ends the test here rather than dereference an empty refusal below.
            ASSERT_TRUE(refusal.has_value()) << c.name;
            EXPECT_EQ(refusal->box().box, c.refused) << c.name;
        }
    }
}

}  // namespace
}  // namespace velmora
