// The likely cause a colour error names, from the values the press read.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <string>
#include <vector>

#include "press/Messages.h"
#include "press/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

// The mode pressed and the boxes set, in order, together with the opening words the failure
// message must have.
struct Cause {
    const char* name;
    Mode mode;
    std::vector<std::pair<const char*, const char*>> settings;
    const char* cause;  // the start of the message
};

class ColourCause : public testing::TestWithParam<Cause> {};

// The press runs on a recording surface and has to fail; Describe must then name the cause first
// and still report the colour out of range.
TEST_P(ColourCause, NamedBeforeWhereTheColourFailed) {
    const Cause& c = GetParam();
    TextTable texts;
    for (const auto& [box, text] : c.settings) {
        texts.Set(box, text);
    }
    RecordingSurface surface;
    const PressRecord record = RecordPress(c.mode, texts, {}, surface);
    ASSERT_TRUE(record.failure.has_value());
    const std::string words = Describe(record);
    const std::string cause = c.cause;
    // Comparing cause.size() + 2 characters makes the cause an exact prefix followed by "; ", not
    // merely a substring.
    EXPECT_EQ(words.substr(0, cause.size() + 2), cause + "; ") << words;
    EXPECT_NE(words.find("colour out of range"), std::string::npos) << words;
}

// The cause quotes each value as typed, with surrounding blanks dropped. Red factors -0,1 and -1
// multiply to a positive value, so green is the channel named. Boxes left unset show their
// defaults, such as 300 for ly. With a comma inside a coordinate, these rows expect "; " between
// coordinates instead of ", ".
INSTANTIATE_TEST_SUITE_P(
    Table, ColourCause,
    testing::Values(
        Cause{"negative_ambient_coefficient", Mode::Phong, {{"ka", " -0,5 "}}, "ambient coefficient -0,5 makes red negative"},
        Cause{"negative_ambient_colour", Mode::Flat, {{"ag", "-1"}}, "ambient colour green -1 makes green negative"},
        Cause{"two_negative_factors_cancel_in_red", Mode::Gouraud, {{"ka", "-0,1"}, {"ar", "-1"}, {"lg", "-2"}},
              "ambient coefficient -0,1 makes green negative"},
        Cause{"negative_light_colour", Mode::Gouraud, {{"lr", "-1"}}, "light colour red -1 makes red negative"},
        Cause{"negative_diffuse_coefficient", Mode::Gouraud, {{"kd", "-1"}}, "diffuse coefficient -1 makes blue negative"},
        Cause{"negative_specular_colour", Mode::Gouraud, {{"sb", "-10"}}, "specular colour blue -10 makes blue negative"},
        Cause{"zero_light", Mode::Phong, {{"lx", "0"}, {"ly", "0,0"}, {"lz", "-0"}}, "the light (0; 0,0; -0) has no direction"},
        Cause{"far_light", Mode::Flat, {{"lx", "1e200"}, {"lz", "1e200"}},
              "the light (1e200, 300, 1e200) is too far out to give a direction"},
        Cause{"negative_exponent", Mode::Phong, {{"h", "-2"}, {"ks", "0"}},
              "a negative specular exponent -2 makes the highlight infinite"}),
    CaseName{});

// With no cause to name, the record's words must equal the failure's words alone, with no prefix.
TEST(ColourCause, NoneForAFailureItCannotExplain) {
    // Interpolated vectors too short to measure: nothing the user typed
    // but the radius, which is not one of the lighting's values.
    TextTable texts;
    // A radius of 1e-300 is the only value set here, and it is not one of the lighting's values.
    texts.Set("r", "1e-300");
    RecordingSurface surface;
    const PressRecord record = RecordPress(Mode::Phong, texts, {}, surface);
    ASSERT_TRUE(record.failure.has_value());
    EXPECT_EQ(Describe(record), Describe(*record.failure));
}

}  // namespace
}  // namespace velmora
