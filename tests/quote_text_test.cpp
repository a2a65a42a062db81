/*
 * Checks two quoting helpers against tables. QuoteText must turn any byte string into a one-line,
 * double-quoted form. ShellWord's output is fed to real sh and bash to show that a word reaches
 * the program intact and runs nothing. Each shell case writes a script into a fresh temporary
 * folder, runs it through popen, and then looks at what printf printed and at any files left
 * behind. The last test applies the same shell check to a whole line from RenderCommand, after
 * cutting off the program name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/QuoteText.h"
#include "views/RenderCommand.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

// One table case: name is the case's label, text goes to QuoteText, and shown is the exact
// expected result, surrounding quotes included.
struct QuoteRow {
    const char* name;
    std::string text;
    std::string shown;
};

class Quoting : public testing::TestWithParam<QuoteRow> {};

TEST_P(Quoting, ShowsTheTextSafelyOnOneLine) {
    const QuoteRow row = GetParam();
    EXPECT_EQ(QuoteText(row.text), row.shown);
}

// Appends piece `times` times; a count of zero or less gives an empty string. It builds runs of
// multibyte or escaped pieces, which std::string(n, c) cannot make.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) {
        text += piece;
    }
    return text;
}

// A quoted text: `inner` between quotes, then what follows them.
std::string Quoted(const std::string& inner, const char* after = "\"") {
    std::string shown = "\"";
    shown += inner;
    shown += after;
    return shown;
}

// Goes after the first 32 characters of an over-long text. It carries the closing quote itself, so
// Quoted's `after` then holds only the character count.
constexpr const char* kEllipsis = "\xe2\x80\xa6\"";

INSTANTIATE_TEST_SUITE_P(
    Table, Quoting,
    testing::Values(
        QuoteRow{"plain", "bleu", "\"bleu\""},
        QuoteRow{"empty", "", "\"\""},
        QuoteRow{"letters_beyond_ascii", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5 \xf0\x9f\x98\x80",
                 "\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5 \xf0\x9f\x98\x80\""},
        QuoteRow{"newline", "1\n2", "\"1\\n2\""},
        QuoteRow{"carriage_return_and_tab", "1\r\t2", "\"1\\r\\t2\""},
        QuoteRow{"clear_screen", "\x1b[2J\x1b[H", "\"\\x1b[2J\\x1b[H\""},
        QuoteRow{"nul_and_delete", std::string("a\0b\x7f", 4), "\"a\\x00b\\x7f\""},
        QuoteRow{"c1_control", "\xc2\x85\xc2\x9b", "\"\\u0085\\u009b\""},
        QuoteRow{"right_to_left_override", "\xe2\x80\xae" "001", "\"\\u202e001\""},
        QuoteRow{"isolate_and_zero_width", "\xe2\x81\xa6\xe2\x80\x8b\xef\xbb\xbf", "\"\\u2066\\u200b\\ufeff\""},
        QuoteRow{"line_separator", "1\xe2\x80\xa8" "2", "\"1\\u20282\""},
        QuoteRow{"tag_character", "\xf3\xa0\x81\x81", "\"\\U000e0041\""},
        QuoteRow{"backslash", "1\\n", "\"1\\\\n\""},
        QuoteRow{"stray_byte", "1\xff" "2", "\"1\\xff2\""},
        QuoteRow{"cut_short", "\xe2\x82", "\"\\xe2\\x82\""},
        QuoteRow{"overlong", "\xc0\xaf", "\"\\xc0\\xaf\""},
        QuoteRow{"surrogate", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        QuoteRow{"beyond_unicode", "\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        QuoteRow{"at_the_limit", std::string(32, '7'), Quoted(std::string(32, '7'))},
        QuoteRow{"one_beyond", std::string(33, '7'), Quoted(std::string(32, '7') + kEllipsis, " (33 characters)")},
        QuoteRow{"very_long", std::string(131072, '1'),
                 Quoted(std::string(32, '1') + kEllipsis, " (131072 characters)")},
        QuoteRow{"long_counted_in_characters", Repeated("\xc3\xa9", 40),
                 Quoted(Repeated("\xc3\xa9", 32) + kEllipsis, " (40 characters)")},
        QuoteRow{"long_run_of_newlines", std::string(100, '\n'),
                 Quoted(Repeated("\\n", 32) + kEllipsis, " (100 characters)")}),
    CaseName{});


// What a shell prints for `script`, run in an empty folder of its own, and
// the files it left there besides the script.
struct ShellRun {
    // Everything the script wrote to standard output; standard error is not captured.
    std::string printed;
    // Names of the folder's entries other than the script, so any file a word's command managed to
    // create shows up here.
    std::vector<std::string> filesLeft;
};

// mkdtemp replaces the XXXXXX in place, so afterwards folder holds the real path. The temporary
// ofstream is closed at the end of its statement, before popen starts the shell. The folder is
// removed before returning, so each run starts empty.
ShellRun RunShell(const char* shell, const std::string& script) {
    std::string folder = (std::filesystem::temp_directory_path() / "velmora-shell-XXXXXX").string();
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    std::ofstream(folder + "/script") << script << "\n";
    ShellRun run;
    if (FILE* pipe = popen(("cd " + folder + " && " + shell + " ./script").c_str(), "r")) {
        char buffer[4096];
        // Reads until fread returns 0 at the end of the output; pclose then waits for the shell to
        // finish.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            run.printed.append(buffer, n);
        }
        pclose(pipe);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "script") {
            run.filesLeft.push_back(entry.path().filename().string());
        }
    }
    std::filesystem::remove_all(folder);
    return run;
}

// word goes through ShellWord and must come back from printf byte for byte.
struct ShellRow {
    const char* name;
    std::string word;
};

class ShellWords : public testing::TestWithParam<ShellRow> {};

// The word, quoted, reaches the program as one argument, byte for byte, and
// nothing in it runs: not in sh, not in bash.
TEST_P(ShellWords, ReachTheProgramAsTheyAreAndRunNothing) {
    const ShellRow row = GetParam();
    for (const char* shell : {"sh", "bash"}) {
        // printf reuses its format for each argument, so a word split in two would print two
        // bracket pairs, and an empty word prints [].
        const ShellRun run = RunShell(shell, "printf '[%s]' " + ShellWord(row.word));
        EXPECT_EQ(run.printed, "[" + row.word + "]") << shell;
        // gtest streams the message only when the expectation fails, so front() is reached only
        // when the list is not empty.
        EXPECT_TRUE(run.filesLeft.empty()) << shell << " left " << run.filesLeft.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellWords,
    testing::Values(ShellRow{"plain_kept", "h=3,10,30"},
                    ShellRow{"empty", ""},
                    ShellRow{"command_substitution", "h=3,10,$(touch pwned)"},
                    ShellRow{"substitution_without_blanks", "r=$(id)${HOME}"},
                    ShellRow{"backquotes", "r=`touch pwned`"},
                    ShellRow{"single_quotes", "lx='; touch pwned; echo '"},
                    ShellRow{"double_quotes_and_dollar", "lx=\"$(touch pwned)\"${HOME}$1"},
                    ShellRow{"separators", "ks=0,2;0,6 && touch pwned | cat & touch pwned2"},
                    ShellRow{"newline", "lx=1\ntouch pwned"},
                    ShellRow{"redirection", "r=1>pwned<x"},
                    ShellRow{"glob_and_tilde", "~/* ? [a] {a,b}"},
                    ShellRow{"backslashes", "a\\b\\"},
                    ShellRow{"history_and_comment", "!! #x"},
                    ShellRow{"control_and_right_to_left", "\x1b[2J\t\r\xe2\x80\xae" "1"},
                    ShellRow{"blank_at_the_ends", " 1 "}),
    CaseName{});

// Every word of a copied command is quoted: a series whose values came
// from a stranger's link runs only the program, with the words it was given.
TEST(RenderCommandLine, QuotesTheViewsWordsAndTheTexts) {
    ViewSettings view;
    view.kind = ViewKind::Series;
    // One value of the varied h is a command substitution, and lx below holds a backquoted command
    // and a lone single quote; both kinds of word must come out quoted.
    view.vary = Variation{"h", {"3", "10", "$(touch pwned)"}};
    TextTable texts;
    texts.Set("lx", "`touch pwned2`'");
    const std::string line = RenderCommand(Mode::Phong, texts, view, 1, "picture.png");
    // rfind at position 0 tests that the line starts with the program name, which the next step
    // cuts off so the rest becomes printf's arguments.
    ASSERT_EQ(line.rfind("velmora-render ", 0), 0U) << line;
    for (const char* shell : {"sh", "bash"}) {
        const ShellRun run = RunShell(shell, "printf '[%s]' " + line.substr(std::string("velmora-render ").size()));
        // Each bracket is one argument, so this text fixes both the order of the options and that
        // no word was split or expanded.
        EXPECT_EQ(run.printed,
                  "[--mode][phong][--view][series][--vary][h=3,10,$(touch pwned)][--set][lx=`touch pwned2`'][--output]"
                  "[picture.png]")
            << shell;
        EXPECT_TRUE(run.filesLeft.empty()) << shell;
    }
}

}  // namespace
}  // namespace velmora
