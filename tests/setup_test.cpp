// Setup files: strict reading, writing that reads back exactly.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "press/Messages.h"
#include "text/Setup.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

// velmora::Setup is spelt out: inside a test body gtest reserves the bare name.

velmora::Setup Read(std::string_view text) {
    // ReadSetup yields either a Setup or a SetupError. A refusal marks the test failed with the
    // described error, but a default Setup is still returned, so the caller's own comparisons run
    // and report too.
    auto result = ReadSetup(text);
    if (auto* error = std::get_if<SetupError>(&result)) {
        ADD_FAILURE() << "refused: " << Describe(*error);
        return {};
    }
    return std::get<velmora::Setup>(result);
}

// A setup that differs from the defaults only in the given boxes.
velmora::Setup With(std::initializer_list<std::pair<const char*, const char*>> texts, std::optional<Mode> mode = {},
           std::string description = {}) {
    // Starts from a default Setup, so every box not listed keeps its default text. Set's result is
    // checked, so a misspelt box name in a test fails with that name instead of quietly leaving
    // the default in place.
    velmora::Setup setup;
    for (const auto& [name, text] : texts) {
        EXPECT_TRUE(setup.texts.Set(name, text)) << name;
    }
    // Mode and description are always assigned, empty when not given. An empty optional and an
    // empty string are what a file without mode or description lines reads back as, and the
    // SetupReading cases rely on that when they compare with With(...).
    setup.mode = mode;
    setup.description = std::move(description);
    return setup;
}

// No texts are passed to With, so the result differs from a default Setup only in its lighting
// model and, if given, its mode.
velmora::Setup WithModel(ReflectionModel reflection, SpecularSide specular, std::optional<Mode> mode = {}) {
    velmora::Setup setup = With({}, mode);
    setup.model = LightingModel{reflection, specular};
    return setup;
}

// One RoundTrip case: the name labels the case, and the text is put into every box.
struct OddText {
    std::string name;
    std::string text;
};

class RoundTrip : public testing::TestWithParam<OddText> {};

// Every box holds the odd text: written, then read, it comes back byte for byte.
TEST_P(RoundTrip, RestoresEveryTextExactly) {
    // The same text goes into every box in kParameterBoxes, so the written file holds it once per
    // box and each copy must survive writing and reading.
    velmora::Setup setup;
    for (const ParameterBox& box : kParameterBoxes) {
        setup.texts.Set(box.box, GetParam().text);
    }
    // A mode and a description are set too, so their lines are written alongside the boxes and the
    // whole-Setup comparison at the end covers them.
    setup.mode = Mode::Gouraud;
    setup.description = "odd texts";
    const std::string written = WriteSetup(setup);
    const velmora::Setup back = Read(written);
    // Box by box first: a mismatch names the box and prints the whole written file, which the
    // single Setup comparison below would not show.
    for (std::size_t k = 0; k < kBoxCount; ++k) {
        EXPECT_EQ(back.texts.At(k), GetParam().text) << kParameterBoxes[k].box << " in\n" << written;
    }
    EXPECT_EQ(back, setup);
}

// These are texts the reader would otherwise trim, split or refuse: blanks at the ends, quotes,
// backslashes, a hash, an equals sign, line breaks, control bytes and bytes that are not UTF-8.
// The HostileSetup cases refuse raw control characters and non-UTF-8 bytes, so these come back
// only if WriteSetup writes them in a form the reader decodes, such as the quoted escapes of
// quoted_with_escapes. The control_bytes text is built with an explicit length of 4, so its NUL
// byte and the z after it are kept.
INSTANTIATE_TEST_SUITE_P(
    OddButValidTexts, RoundTrip,
    testing::Values(OddText{"decimal_comma", "0,25"}, OddText{"decimal_point", "0.25"},
                    OddText{"exponent", "1e-3"}, OddText{"exponent_with_comma", "2,5E+2"},
                    OddText{"blank_inside", "1 5"}, OddText{"leading_blank", " 150"},
                    OddText{"trailing_blank", "150 "}, OddText{"tabs_at_both_ends", "\t0,2\t"},
                    OddText{"only_blanks", "   "}, OddText{"empty", ""}, OddText{"quoted", "\"150\""},
                    OddText{"quote_inside", "1\"5"}, OddText{"backslashes", "\\n\\"},
                    OddText{"hash", "# not a comment"}, OddText{"equals", "a = b"},
                    OddText{"newline", "1\n2"}, OddText{"carriage_return", "1\r"},
                    OddText{"control_bytes", std::string("\x01\x7f\0z", 4)},
                    OddText{"arabic_digits", "\u0663\u066b\u0665"}, OddText{"no_break_spaces", "\u00a0150\u00a0"},
                    OddText{"direction_override", "\u202e051"}, OddText{"byte_order_mark", "\xEF\xBB\xBF" "1"},
                    OddText{"not_utf8", "\xff\xfe"}, OddText{"cut_utf8", "1\xC3"}),
    CaseName());

// Walks the written file line by line. A line starting "# " that holds a colon sets the current
// group to the words between "# " and the colon. Other comment lines and blank lines are skipped.
// Any other line contributes the name before " =". Each name found in the box table must sit under
// that box's group, and the names must run description, mode, then every box by alias in table
// order.
TEST(SetupWriting, ListsEveryBoxInPanelOrderUnderItsGroup) {
    const std::string written = WriteSetup(With({{"h", "50"}}, Mode::Phong, "a lesson"));
    std::istringstream lines(written);
    std::string line;
    std::vector<std::string> names;
    std::string group;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0) {
            if (line.find(':') != std::string::npos) {
                group = line.substr(2, line.find(':') - 2);
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // With no " =" in the line, find gives npos and substr takes the whole line as the name,
        // so a malformed line still shows up in the comparison below.
        const std::string name = line.substr(0, line.find(" ="));
        names.push_back(name);
        if (const ParameterBox* box = FindBox(name)) {
            EXPECT_EQ(group, box->group) << line;
        }
    }
    // Every box is listed, not only h: ks was never set, yet its default 0,2 must appear as a line
    // of its own, as checked below.
    std::vector<std::string> expected = {"description", "mode"};
    for (const ParameterBox& box : kParameterBoxes) {
        expected.emplace_back(box.alias);
    }
    EXPECT_EQ(names, expected);
    EXPECT_NE(written.find("\nh = 50\n"), std::string::npos);
    EXPECT_NE(written.find("\nks = 0,2\n"), std::string::npos);
    EXPECT_NE(written.find("\nmode = phong\n"), std::string::npos);
}

TEST(SetupWriting, DefaultsWithoutModeOrDescription) {
    // A default Setup writes neither a mode nor a description line, and reading that output gives
    // a default Setup again. Leaving those lines out is therefore how an absent mode and an empty
    // description are kept.
    const std::string written = WriteSetup(velmora::Setup{});
    EXPECT_EQ(written.find("\nmode ="), std::string::npos);
    EXPECT_EQ(written.find("\ndescription ="), std::string::npos);
    EXPECT_EQ(Read(written), velmora::Setup{});
}

// Only a model other than the default is written; each choice reads back.
TEST(SetupWriting, ModelLinesOnlyWhenNotTheDefault) {
    // Every reflection and specular pair from the two tables is tried. A reflection line with the
    // table's name appears only when the choice is not Phong, a specular line only when it is not
    // Always, and each pair reads back unchanged.
    for (const ReflectionChoice& reflection : kReflectionTable) {
        for (const SpecularChoice& specular : kSpecularTable) {
            const velmora::Setup setup = WithModel(reflection.model, specular.side, Mode::Flat);
            const std::string written = WriteSetup(setup);
            EXPECT_EQ(written.find("\nreflection = " + std::string(reflection.name) + "\n") != std::string::npos,
                      reflection.model != ReflectionModel::Phong)
                << written;
            EXPECT_EQ(written.find("\nspecular = " + std::string(specular.name) + "\n") != std::string::npos,
                      specular.side != SpecularSide::Always)
                << written;
            EXPECT_EQ(Read(written), setup);
        }
    }
    EXPECT_EQ(WriteSetup(velmora::Setup{}).find("reflection"), std::string::npos);
}

TEST(SetupWriting, StepsSaveAndReadBack) {
    velmora::Setup lesson = With({{"h", "80"}}, Mode::Gouraud, "Where is the highlight?");
    lesson.steps = "press gouraud; then phong";
    const std::string written = WriteSetup(lesson);
    EXPECT_NE(written.find("\nsteps = press gouraud; then phong\n"), std::string::npos) << written;
    EXPECT_EQ(Read(written), lesson);
}

// A file name in "FILE:LINE: reason" is whole, with what a terminal would obey escaped.
TEST(SetupMessages, NameTheFileWholeAndOnOneLine) {
    const std::string folder = "/home/teacher/lessons/week 3/";
    // A folder with a blank in its name is kept whole in the form FILE:LINE: reason.
    EXPECT_EQ(Describe(SetupError{folder + "highlight.velmora", 4, "why"}), folder + "highlight.velmora:4: why");
    EXPECT_EQ(Describe(SetupError{"a\nb\x1b[2J.velmora", 0, "why"}), "a\\nb\\x1b[2J.velmora: why");
}

// One SetupReading case: its name, the file's text, and the Setup it must read as.
struct Reading {
    std::string name;
    std::string file;
    velmora::Setup expected;
};

class SetupReading : public testing::TestWithParam<Reading> {};

TEST_P(SetupReading, Reads) { EXPECT_EQ(Read(GetParam().file), GetParam().expected); }

// These files must be accepted. Names may be aliases or control names (textBox18 reads into ks,
// textBox1 into r). Blanks around the name and text are dropped. CRLF line ends and a leading byte
// order mark are allowed. A hash starts a comment only as a line's first non-blank character.
// Naming the default model gives a default Setup. exactly_64_KiB is 7 bytes of "r = 2\n#" plus
// kMaxSetupBytes - 7 x's, so exactly kMaxSetupBytes bytes are accepted.
INSTANTIATE_TEST_SUITE_P(
    ValidFiles, SetupReading,
    testing::Values(
        Reading{"empty_file_gives_the_defaults", "", velmora::Setup{}},
        Reading{"boxes_left_out_keep_their_defaults", "h = 50\nks = 0,6\n", With({{"h", "50"}, {"ks", "0,6"}})},
        Reading{"control_names", "textBox18 = 0,6\ntextBox1=90", With({{"ks", "0,6"}, {"r", "90"}})},
        Reading{"blanks_around_name_and_text", "  r\t=  150  \n", With({{"r", "150"}})},
        Reading{"windows_line_ends", "r = 1\r\nm = 2\r\n", With({{"r", "1"}, {"m", "2"}})},
        Reading{"byte_order_mark", "\xEF\xBB\xBF# from Notepad\nr = 1\n", With({{"r", "1"}})},
        Reading{"hash_inside_a_text", "r = 1 # radius", With({{"r", "1 # radius"}})},
        Reading{"indented_comment", "   # r = 5\n\t\n", velmora::Setup{}},
        Reading{"empty_text", "r =", With({{"r", ""}})},
        Reading{"equals_inside_a_text", "r = a=b", With({{"r", "a=b"}})},
        Reading{"quoted_with_escapes", "r = \" 1\\t\\\"\\x41\\\\ \"", With({{"r", " 1\t\"A\\ "}})},
        Reading{"mode_and_description", "description = Watch the highlight.\nmode = gouraud\nh = 50",
                With({{"h", "50"}}, Mode::Gouraud, "Watch the highlight.")},
        Reading{"reflection_and_specular", "mode = phong\nreflection = blinn-phong\nspecular = lit-side\n",
                WithModel(ReflectionModel::BlinnPhong, SpecularSide::LitSide, Mode::Phong)},
        Reading{"specular_alone", "specular = lit-side", WithModel(ReflectionModel::Phong, SpecularSide::LitSide)},
        Reading{"defaults_named", " reflection =\tphong \nspecular = always", velmora::Setup{}},
        Reading{"steps_kept_as_one_line", "steps = press gouraud; then phong\nmode = gouraud",
                [] {
                    // An immediately called lambda builds the expected Setup, as With has no
                    // parameter for the steps.
                    velmora::Setup lesson = With({}, Mode::Gouraud);
                    lesson.steps = "press gouraud; then phong";
                    return lesson;
                }()},
        Reading{"exactly_64_KiB", "r = 2\n#" + std::string(kMaxSetupBytes - 7, 'x'), With({{"r", "2"}})}),
    CaseName());

// Concatenates text the given number of times; zero or fewer times gives an empty string.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int k = 0; k < times; ++k) {
        repeated += text;
    }
    return repeated;
}

struct Hostile {
    std::string name;
    std::string file;
    int line;           // the line the message names; 0 for the whole file
    std::string words;  // expected in the reason
};

class HostileSetup : public testing::TestWithParam<Hostile> {};

// A refusal must come with the expected line and words. ReadSetup is given only text, so a file
// name is set here, letting Describe's prefix be checked: "lesson.velmora:N: ", or
// "lesson.velmora: " when the line is 0.
TEST_P(HostileSetup, RefusedAtItsLine) {
    auto result = ReadSetup(GetParam().file);
    ASSERT_TRUE(std::holds_alternative<SetupError>(result));
    SetupError error = std::get<SetupError>(result);
    EXPECT_EQ(error.line, GetParam().line) << error.reason;
    EXPECT_NE(error.reason.find(GetParam().words), std::string::npos) << error.reason;
    error.file = "lesson.velmora";
    const std::string where =
        GetParam().line == 0 ? "lesson.velmora: " : "lesson.velmora:" + std::to_string(GetParam().line) + ": ";
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Describe(error).rfind(where, 0), 0u) << Describe(error);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, HostileSetup,
    testing::Values(
        Hostile{"line_without_equals", "r = 1\nradius 150\n", 2, "\"name = text\""},
        Hostile{"unknown_name", "# c\nradius = 150", 2, "no box is named \"radius\""},
        Hostile{"name_in_other_case", "R = 150", 1, "no box is named \"R\""},
        Hostile{"no_name", "r = 1\n = 150", 2, "a name is needed"},
        Hostile{"repeated_name", "r = 1\nm = 3\nr = 2", 3, "r (textBox1) is given twice (first on line 1)"},
        Hostile{"alias_and_control_name", "ks = 1\n\ntextBox18 = 2", 3, "given twice (first on line 1)"},
        Hostile{"repeated_mode", "mode = flat\nmode = flat", 2, "mode is given twice"},
        Hostile{"repeated_description", "description = a\ndescription = a", 2, "description is given twice"},
        Hostile{"repeated_steps", "steps = a\nsteps = b", 2, "steps is given twice"},
        Hostile{"steps_with_a_control_character", "steps = \"a\\x1b[2Jb\"", 1, "the steps are one line"},
        Hostile{"unknown_mode", "r = 1\nmode = sepia", 2, "no mode is named \"sepia\""},
        Hostile{"unknown_reflection", "reflection = blinn", 1,
                "no reflection model is named \"blinn\"; use phong or blinn-phong"},
        Hostile{"unknown_specular", "r = 1\nspecular = never", 2, "specular takes always or lit-side, not \"never\""},
        Hostile{"repeated_reflection", "reflection = phong\nreflection = blinn-phong", 2, "reflection is given twice"},
        Hostile{"mode_with_capital", "mode = Phong", 1, "no mode is named \"Phong\""},
        Hostile{"long_mode_of_odd_bytes", "mode = \"" + std::string(30, 'x') + Repeated("\\xff", 20) + "\"", 1,
                "no mode is named \"" + std::string(30, 'x') + "\\xff\\xff…\" (50 characters)"},
        Hostile{"long_name", std::string(300, 'n') + " = 1", 1,
                "no box is named \"" + std::string(32, 'n') + "…\" (300 characters)"},
        Hostile{"unclosed_quote", "r = \"150", 1, "no closing quote"},
        Hostile{"text_after_quote", "r = \"150\" 2", 1, "nothing may follow"},
        Hostile{"unknown_escape", "r = \"\\q\"", 1, "unknown escape"},
        Hostile{"short_hex_escape", "r = \"\\x4\"", 1, "two hexadecimal digits"},
        Hostile{"control_character", "r = 1\n\nm = 2\x01", 3, "control character (byte 01)"},
        Hostile{"nul_byte", std::string("r = 1\0", 6), 1, "byte 00"},
        Hostile{"lone_carriage_return", "r = 1\r2\n", 1, "byte 0D"},
        Hostile{"description_of_two_lines", "description = \"a\\nb\"", 1, "one line"},
        Hostile{"latin1_byte", "r = 1\nks = 0,5\xb0\n", 2, "not UTF-8"},
        Hostile{"overlong_slash", "\n\nr = \xC0\xAF", 3, "not UTF-8"},
        Hostile{"surrogate", "r = \xED\xA0\x80", 1, "not UTF-8"},
        Hostile{"past_last_code_point", "r = \xF4\x90\x80\x80", 1, "not UTF-8"},
        Hostile{"cut_sequence_at_end", "r = \xE2\x82", 1, "not UTF-8"},
        Hostile{"one_byte_over_64_KiB", "#" + std::string(kMaxSetupBytes, 'x'), 0, "larger than 64 KiB"}),
    CaseName());

}  // namespace
}  // namespace velmora
