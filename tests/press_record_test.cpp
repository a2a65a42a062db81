// What a press reports about itself, the mode table and NAME=TEXT.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <string>
#include <variant>

#include "press/Messages.h"
#include "press/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

// One press and what it should come to. `failureIndex` is compared with the alternative index the
// Failure variant holds, so kRefused and kColour below must match that variant's order of
// alternatives.
struct RecordCase {
    const char* name;
    Mode mode;
    const char* box;  // set to `text` before the press; null for none
    const char* text;
    std::size_t failureIndex;  // index in Failure; variant_npos when drawn
    const char* words;         // a part of the description
};

class Recorded : public testing::TestWithParam<RecordCase> {};

// The record repeats the mode and the text table it was given, whether or not the press drew. A
// failure is present exactly when the case expects one. When it is, its alternative must be the
// expected one, and `words` must occur somewhere in its description.
TEST_P(Recorded, OutcomeAndWords) {
    const RecordCase& c = GetParam();
    TextTable texts;
    if (c.box != nullptr) {
        ASSERT_TRUE(texts.Set(c.box, c.text));
    }
    RecordingSurface surface;
    // PanelValues{} is the starting set of values. A box that is refused falls back on what this
    // holds.
    const PressRecord record = RecordPress(c.mode, texts, PanelValues{}, surface);
    EXPECT_EQ(record.mode, c.mode);
    EXPECT_EQ(record.texts, texts);
    // Comparing with variant_npos turns the "drawn" marker into false, so one field says both
    // whether a failure is expected and which one.
    ASSERT_EQ(record.failure.has_value(), c.failureIndex != std::variant_npos);
    if (record.failure) {
        EXPECT_EQ(record.failure->index(), c.failureIndex);
        EXPECT_NE(Describe(*record.failure).find(c.words), std::string::npos) << Describe(*record.failure);
    }
}

// variant_npos is never a real alternative index, so it can mark a press that drew without
// failing.
constexpr std::size_t kDrawn = std::variant_npos;
constexpr std::size_t kRefused = 0;
constexpr std::size_t kColour = 1;

// The same bad kd text passes under Wireframe, which does not read the lighting boxes, but is
// refused under Flat. A ka of -1 reads as a number and only fails later, as a colour out of range
// under Gouraud.
INSTANTIATE_TEST_SUITE_P(
    Press, Recorded,
    testing::Values(RecordCase{"phong_drawn", Mode::Phong, nullptr, "", kDrawn, ""},
                    RecordCase{"wireframe_ignores_lighting", Mode::Wireframe, "kd", "x", kDrawn, ""},
                    RecordCase{"flat_refuses_kd", Mode::Flat, "kd", "x", kRefused, "diffuse coefficient: not a number"},
                    RecordCase{"gouraud_colour_error", Mode::Gouraud, "ka", "-1", kColour, "out of range"}),
    CaseName{});

// Decimal commas are read: "-7,5" gives -7.5. Boxes left unset keep their default texts, so m
// stays 24 and the light's x stays 300.
TEST(Recorded, ValuesAndLightAsRead) {
    TextTable texts;
    texts.Set("lz", "-7,5");
    texts.Set("h", "12");
    RecordingSurface surface;
    const PressRecord record = RecordPress(Mode::Flat, texts, PanelValues{}, surface);
    ASSERT_TRUE(record.Drawn());
    EXPECT_EQ(record.values.h, 12.0);
    EXPECT_EQ(record.values.m, 24);
    EXPECT_EQ(record.light.x, 300.0);
    EXPECT_EQ(record.light.z, -7.5);
}

// A refused box keeps the value of the press before, as the window shows.
TEST(Recorded, RefusedBoxKeepsEarlierValue) {
    PanelValues before;
    before.kd = 0.25;
    TextTable texts;
    // An empty text is refused rather than read as zero, so kd falls back on the 0.25 in `before`.
    texts.Set("kd", "");
    RecordingSurface surface;
    const PressRecord record = RecordPress(Mode::Phong, texts, before, surface);
    ASSERT_FALSE(record.Drawn());
    EXPECT_EQ(record.values.kd, 0.25);
    EXPECT_EQ(record.values.ks, 0.2);  // read before kd
}

// Mode::Count is one past the real modes. The press throws before it touches the surface, so not
// even the clear is recorded.
TEST(Recorded, NoSuchModeIsRefusedBeforeDrawing) {
    RecordingSurface surface;
    EXPECT_THROW(RecordPress(Mode::Count, TextTable(), PanelValues{}, surface), std::invalid_argument);
    EXPECT_TRUE(surface.Calls().empty());
}

// Each table entry's name maps back to its own mode. An unknown name gives nullopt and Count has
// an empty name. Each lit mode carries the rule that decides how a negative N.L is treated.
TEST(ModeTable, NamesRoundTripAndRules) {
    for (const ModeInfo& info : kModeTable) {
        EXPECT_EQ(ModeNamed(info.name), info.mode) << info.name;
    }
    EXPECT_EQ(ModeNamed("toon"), std::nullopt);
    EXPECT_EQ(ModeName(Mode::Count), "");
    EXPECT_EQ(RuleOf(Mode::Flat), ShadingVariant::FloorAtAmbient);
    EXPECT_EQ(RuleOf(Mode::Gouraud), ShadingVariant::ClampDiffuse);
    EXPECT_EQ(RuleOf(Mode::Phong), ShadingVariant::FloorAtAmbient);
}

// The lists in messages and help: one break in the joining would read
// "wireframe, flat, gouraud, or phong" everywhere at once.
TEST(ModeTable, WordsNameEachSetInTableOrder) {
    // With no set given, every mode is listed. The last two are joined by "or" with no comma
    // before it.
    EXPECT_EQ(ModeWords(), "wireframe, flat, gouraud or phong");
    EXPECT_EQ(ModeWords(ModeSet::Lit), "flat, gouraud or phong");
    EXPECT_EQ(ModeWords(ModeSet::Unlit), "wireframe");
}

// `box` is the control name the input should resolve to, whether the input used an alias such as
// "kd" or the control name itself.
struct AssignmentCase {
    const char* name;
    const char* input;
    const char* box;  // null when refused
    const char* text;
};

class Assignments : public testing::TestWithParam<AssignmentCase> {};

// The input splits at its first '='. The name must match an alias or control name exactly, blanks
// included. Everything after that '=' is kept as the text, blanks and further '=' signs included.
// A refused input leaves box null and gives a nonempty error.
TEST_P(Assignments, Parse) {
    const AssignmentCase& c = GetParam();
    const Assignment parsed = ParseAssignment(c.input);
    if (c.box == nullptr) {
        EXPECT_EQ(parsed.box, nullptr);
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    ASSERT_NE(parsed.box, nullptr) << parsed.error;
    // parsed.box points at the table entry; its `box` field holds the control name, such as
    // "textBox17" for the alias "kd".
    EXPECT_EQ(parsed.box->box, c.box);
    EXPECT_EQ(parsed.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Assignments,
    testing::Values(AssignmentCase{"alias", "kd=0,5", "textBox17", "0,5"},
                    AssignmentCase{"control_name", "textBox22=3", "textBox22", "3"},
                    AssignmentCase{"empty_text", "r=", "textBox1", ""},
                    AssignmentCase{"second_equals_is_text", "r==1", "textBox1", "=1"},
                    AssignmentCase{"blanks_kept", "r= 1 ", "textBox1", " 1 "},
                    AssignmentCase{"no_equals", "r", nullptr, ""},
                    AssignmentCase{"unknown_name", "radius=1", nullptr, ""},
                    AssignmentCase{"name_with_blank", "r =1", nullptr, ""}),
    CaseName{});

// Each failure kind, built here once, must describe itself as a nonempty single line. Only the
// write failure's exact wording is pinned down.
TEST(FailureWords, EveryKindIsOneLine) {
    const Failure failures[] = {
        ConversionError(kParameterBoxes[0], "x", Refusal::NotANumber),
        ColorError(ColorError::Channel::Blue, -2.5, DrawSite{DrawSite::Kind::Pixel, 3, 4}),
        OutOfMemory{},
        WriteFailure{"out.png", "No space left on device"},
    };
    for (const Failure& failure : failures) {
        const std::string words = Describe(failure);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words.find('\n'), std::string::npos) << words;
    }
    EXPECT_EQ(Describe(failures[3]), "cannot write \"out.png\": No space left on device");
}

// The steps the lighting forms are the terms of its sum, in its grouping.
TEST(LightingSteps, SumIsAmbientPlusLightTimesTerms) {
    // Default parameters except lr = 0.5. Reflection{-0.25, 0.75} gives N.L = -0.25 and R.V =
    // 0.75, so with the default h of 3 the power is 0.75³. The diffuse blue term is 0.7 × 1.0 ×
    // -0.25 = -0.175. FloorAtAmbient keeps N.L signed, so this negative term drags the blue sum
    // below the ambient 0.1, and the floor lifts it back.
    ShadingParameters p;
    p.lr = 0.5;
    const LightingTerms terms = TermsOf(p);
    const LightingSteps s = Light(terms, Reflection{-0.25, 0.75}, ShadingVariant::FloorAtAmbient);
    EXPECT_EQ(s.reflection.NL, -0.25);
    EXPECT_EQ(s.power, std::pow(0.75, 3.0));
    EXPECT_EQ(s.diffuse.blue, (0.7 * 1.0) * -0.25);
    EXPECT_EQ(s.sum.red, 0.1 * 1.0 + 0.5 * (s.diffuse.red + s.specular.red));
    EXPECT_EQ(s.intensity.blue, 0.1);  // the negative diffuse term pulls blue under its floor
    // ClampDiffuse clamps N.L at zero, which cancels the diffuse term, and the sum is used as the
    // intensity with no floor.
    const LightingSteps c = Light(terms, Reflection{-0.25, 0.75}, ShadingVariant::ClampDiffuse);
    EXPECT_EQ(c.diffuse.blue, 0.0);
    EXPECT_EQ(c.intensity.blue, c.sum.blue);
}

}  // namespace
}  // namespace velmora
