/*
 * Turns setup text into a Setup and back. ReadSetup first checks the whole text for size and UTF-8
 * and drops a leading byte order mark, then passes each line to a SetupReader. The reader splits
 * the line at "=", unquotes the value and dispatches on the name to the mode, description, steps,
 * reflection, specular or box handlers; each handler refuses a second occurrence through
 * FirstTime, and the first refusal ends the read. WriteSetup builds the commented file, using
 * Entry to quote any text that would not read back exactly. ReadSetup and WhyNotWritable both
 * measure WriteSetup's output against kMaxSetupBytes, so whatever opens can be saved and opened
 * again.
 */
#include "text/Setup.h"

#include "text/QuoteText.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace velmora {

namespace {

// Removed only at the very start of the text, and only after the whole text has passed the UTF-8
// check.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kModeKey = "mode";
constexpr std::string_view kDescriptionKey = "description";
constexpr std::string_view kReflectionKey = "reflection";
constexpr std::string_view kSpecularKey = "specular";
constexpr std::string_view kStepsKey = "steps";

// Only space and tab count as blanks; a carriage return or form feed is not trimmed, and Line
// refuses it as a control.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// C0 controls and DEL only; bytes 0x80 and above are not controls here, so multi-byte UTF-8
// passes.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Returns a view into the same buffer, so the result lives only as long as `text`.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Where the first byte that is not part of UTF-8 text stands, or npos.
std::size_t FirstNonUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = ReadUtf8(text.substr(at));
        if (!c.valid) {
            return at;
        }
        at += c.length;
    }
    return std::string_view::npos;
}

// Two uppercase digits plus the terminator fit the three bytes; byte 0x1B gives "1B".
std::string Hex(unsigned char byte) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    return digits;
}

// Returns -1 for any other character, which Unquoted tests to refuse a short \x escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

struct ValueReading {
    std::string text;
    std::string error;  // empty when read
};

// The text between the quotes of `quoted`, which starts with a quote.
ValueReading Unquoted(std::string_view quoted) {
    ValueReading reading;
    // Starts at 1 to skip the opening quote; the first unescaped quote ends the text, and anything
    // after it is refused.
    for (std::size_t k = 1; k < quoted.size(); ++k) {
        const char c = quoted[k];
        if (c == '"') {
            if (k + 1 != quoted.size()) {
                reading.error = "nothing may follow the closing quote";
            }
            return reading;
        }
        if (c != '\\') {
            reading.text += c;
            continue;
        }
        // A backslash as the last byte reads as '\0', which reaches the default case and is
        // refused; the added 1 steps over the escape letter.
        const char escape = k + 1 < quoted.size() ? quoted[k + 1] : '\0';
        k += 1;
        switch (escape) {
        case '"': reading.text += '"'; continue;
        case '\\': reading.text += '\\'; continue;
        case 'n': reading.text += '\n'; continue;
        case 'r': reading.text += '\r'; continue;
        case 't': reading.text += '\t'; continue;
        case 'x': {
            // Both digits must be present: "\x4" is refused, while "\x41" gives 4 * 16 + 1 = 65.
            // The byte may be any value, including one that is not UTF-8, which ReadLine can still
            // refuse.
            const int high = k + 1 < quoted.size() ? HexDigit(quoted[k + 1]) : -1;
            const int low = k + 2 < quoted.size() ? HexDigit(quoted[k + 2]) : -1;
            if (high < 0 || low < 0) {
                reading.error = "\\x needs two hexadecimal digits";
                return reading;
            }
            reading.text += static_cast<char>(high * 16 + low);
            k += 2;
            continue;
        }
        default:
            reading.error = "unknown escape after \\; use \\\" \\\\ \\n \\r \\t or \\xHH";
            return reading;
        }
    }
    // Reached when the loop runs out, for example for a lone quote or "\"abc".
    reading.error = "the quoted text has no closing quote";
    return reading;
}

// The text after "=": as written, or unquoted.
ValueReading ValueOf(std::string_view written) {
    const std::string_view value = Trimmed(written);
    // Only a value whose first non-blank byte is a quote is unquoted, so a"b is kept as written,
    // inner quote and all.
    if (!value.empty() && value.front() == '"') {
        return Unquoted(value);
    }
    return ValueReading{std::string(value), {}};
}

// "phong or blinn-phong": the names of a table's rows.
template <typename Table>
std::string Choices(const Table& table) {
    std::string words;
    // Rows a, b and c give "a, b or c"; one row gives its name alone, and an empty table gives "".
    for (std::size_t k = 0; k < table.size(); ++k) {
        words += (k == 0 ? "" : k + 1 == table.size() ? " or " : ", ") + std::string(table[k].name);
    }
    return words;
}

// Reads one setup line after line, remembering where each name was given.
class SetupReader {
public:
    // A zero entry means the box has not been given yet; zero cannot clash with a real line, since
    // numbering starts at 1.
    SetupReader() { firstLine_.fill(0); }

    // False with `error_` set when the line is refused.
    bool Line(std::string_view line, int number) {
        // Only one trailing carriage return is dropped, so "\r\r" still leaves one to be refused
        // as a control below.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);  // a file written on Windows
        }
        // Checked on the raw line, before trimming and unquoting; tab is the only control allowed
        // here, and any other must be written as an escape inside quotes.
        for (char c : line) {
            if (IsControl(static_cast<unsigned char>(c)) && c != '\t') {
                return Refuse(number, "a control character (byte " + Hex(static_cast<unsigned char>(c)) +
                                          "); write it as \\x" + Hex(static_cast<unsigned char>(c)) +
                                          " inside double quotes");
            }
        }
        const std::string_view content = Trimmed(line);
        // A comment needs '#' as its first non-blank byte; in "r = #1" the '#' belongs to the
        // text.
        if (content.empty() || content.front() == '#') {
            return true;
        }
        // The first "=" splits the line, so later ones stay in the text, as in "x = a=b".
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            return Refuse(number, "a line needs the form \"name = text\"");
        }
        const std::string_view name = Trimmed(content.substr(0, equals));
        // A quoting fault is reported before the name is checked, even when the name is unknown.
        ValueReading value = ValueOf(content.substr(equals + 1));
        if (!value.error.empty()) {
            return Refuse(number, value.error);
        }
        if (name == kModeKey) {
            return ReadMode(value.text, number);
        }
        if (name == kDescriptionKey) {
            return ReadLine("description", descriptionLine_, setup_.description, std::move(value.text), number);
        }
        if (name == kStepsKey) {
            return ReadLine("steps", stepsLine_, setup_.steps, std::move(value.text), number);
        }
        if (name == kReflectionKey) {
            return ReadReflection(value.text, number);
        }
        if (name == kSpecularKey) {
            return ReadSpecular(value.text, number);
        }
        // Any other name, an empty one included, is treated as a box name.
        return ReadBox(name, std::move(value.text), number);
    }

    Setup& Result() { return setup_; }
    SetupError& Error() { return error_; }

private:
    bool Refuse(int number, std::string reason) {
        error_.line = number;
        error_.reason = std::move(reason);
        return false;
    }

    // True the first time `what` is given; refuses it the second time.
    bool FirstTime(std::string_view what, int& first, int number) {
        if (first != 0) {
            return Refuse(number, std::string(what) + " is given twice (first on line " + std::to_string(first) + ")");
        }
        first = number;
        return true;
    }

    bool ReadMode(const std::string& text, int number) {
        if (!FirstTime("mode", modeLine_, number)) {
            return false;
        }
        setup_.mode = ModeNamed(text);
        if (!setup_.mode) {
            return Refuse(number, "no mode is named " + QuoteText(text) + "; use " + ModeWords());
        }
        return true;
    }

    bool ReadReflection(const std::string& text, int number) {
        if (!FirstTime("reflection", reflectionLine_, number)) {
            return false;
        }
        const std::optional<ReflectionModel> model = ReflectionNamed(text);
        if (!model) {
            return Refuse(number,
                          "no reflection model is named " + QuoteText(text) + "; use " + Choices(kReflectionTable));
        }
        setup_.model.reflection = *model;
        return true;
    }

    bool ReadSpecular(const std::string& text, int number) {
        if (!FirstTime("specular", specularLine_, number)) {
            return false;
        }
        const std::optional<SpecularSide> side = SpecularNamed(text);
        if (!side) {
            return Refuse(number, "specular takes " + Choices(kSpecularTable) + ", not " + QuoteText(text));
        }
        setup_.model.specular = *side;
        return true;
    }

    // A line of words for people: the description, the steps.
    bool ReadLine(const std::string& what, int& first, std::string& into, std::string text, int number) {
        if (!FirstTime(what, first, number)) {
            return false;
        }
        // Builds "the steps are" or "a description is" for the refusals below.
        const std::string article = what == "steps" ? "the steps are" : "a " + what + " is";
        // Checked after unquoting, so a quoted "\n", "\t" or "\x1b" is refused here, and so is a
        // raw tab, since IsControl counts it.
        for (char c : text) {
            if (IsControl(static_cast<unsigned char>(c))) {
                return Refuse(number, article + " one line without control characters");
            }
        }
        // Catches bytes that are not UTF-8 and were written as quoted \xHH escapes; ReadSetup's
        // own check sees only the ASCII of the escape.
        if (FirstNonUtf8(text) != std::string_view::npos) {
            return Refuse(number, article + " UTF-8 text");
        }
        into = std::move(text);
        return true;
    }

    bool ReadBox(std::string_view name, std::string text, int number) {
        if (name.empty()) {
            return Refuse(number, "a name is needed before \"=\"");
        }
        const ParameterBox* box = FindBox(name);
        if (box == nullptr) {
            return Refuse(number, "no box is named " + QuoteText(name) +
                                      "; use a short name such as r, ks or lx, or a control name such as textBox1");
        }
        // The first line is kept per box index rather than per written name, so two different
        // names that find the same box count as giving it twice.
        const std::string what = std::string(box->alias) + " (" + std::string(box->box) + ")";
        if (!FirstTime(what, firstLine_[IndexOf(*box)], number)) {
            return false;
        }
        setup_.texts.Set(box->box, std::move(text));
        return true;
    }

    Setup setup_;
    SetupError error_;
    std::array<int, kBoxCount> firstLine_{};
    int modeLine_ = 0;
    int descriptionLine_ = 0;
    int reflectionLine_ = 0;
    int specularLine_ = 0;
    int stepsLine_ = 0;
};

int LineOf(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t k = 0; k < offset; ++k) {
        line += text[k] == '\n' ? 1 : 0;
    }
    return line;
}

// A text that must be quoted to be read back exactly.
bool NeedsQuotes(std::string_view text) {
    // An empty text needs no quotes: Entry writes "name =", which reads back as an empty value.
    if (text.empty()) {
        return false;
    }
    // Blanks at either end would be trimmed, a leading quote would start unquoting, controls are
    // refused unquoted, and non-UTF-8 text is refused by ReadSetup.
    if (IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '"') {
        return true;
    }
    for (char c : text) {
        if (IsControl(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return FirstNonUtf8(text) != std::string_view::npos;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        const Utf8Character c = ReadUtf8(text);
        const char byte = text.front();
        // A valid multi-byte character is copied whole; everything else is written byte by byte,
        // and a byte that is not UTF-8 becomes \xHH.
        if (c.valid && c.length > 1) {
            quoted += text.substr(0, c.length);
        } else if (byte == '"') {
            quoted += "\\\"";
        } else if (byte == '\\') {
            quoted += "\\\\";
        } else if (byte == '\n') {
            quoted += "\\n";
        } else if (byte == '\r') {
            quoted += "\\r";
        } else if (byte == '\t') {
            quoted += "\\t";
        } else if (!c.valid || IsControl(static_cast<unsigned char>(byte))) {
            quoted += "\\x" + Hex(static_cast<unsigned char>(byte));
        } else {
            quoted += byte;
        }
        text.remove_prefix(c.length);
    }
    return quoted + "\"";
}

std::string Entry(std::string_view name, std::string_view text) {
    std::string line(name);
    // Leaves no trailing blank after "=" for an empty text.
    line += text.empty() ? " =" : " = ";
    line += NeedsQuotes(text) ? Quoted(text) : std::string(text);
    return line + "\n";
}

}  // namespace

SetupError SetupTooLarge() { return SetupError{{}, 0, "larger than 64 KiB; a setup is far smaller"}; }

std::variant<Setup, SetupError> ReadSetup(std::string_view text) {
    // The size check runs before any scanning, so a larger text is never walked.
    if (text.size() > kMaxSetupBytes) {
        return SetupTooLarge();
    }
    const std::size_t bad = FirstNonUtf8(text);
    if (bad != std::string_view::npos) {
        return SetupError{{}, LineOf(text, bad), "bytes that are not UTF-8 text"};
    }
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    SetupReader reader;
    int number = 1;
    // Using `<=` makes a text ending in "\n" yield a last, empty line, and an empty text yields
    // one line; a missing newline gives npos, which is clamped to the end.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!reader.Line(text.substr(start, end - start), number)) {
            return std::move(reader.Error());
        }
        start = end + 1;
    }
    // What opens must save and open again, with the comments saving adds.
    if (WriteSetup(reader.Result()).size() > kMaxSetupBytes) {
        return SetupError{{}, 0, "larger than 64 KiB once saved again with its comments; shorten the longest text"};
    }
    return std::move(reader.Result());
}

std::string WriteSetup(const Setup& setup) {
    std::string text =
        "# Velmora setup: one \"name = text\" per line, read as if typed into the box.\n"
        "# A box left out takes its default text; \"mode\" names the button to press.\n";
    if (!setup.description.empty()) {
        text += Entry(kDescriptionKey, setup.description);
    }
    if (!setup.steps.empty()) {
        text += Entry(kStepsKey, setup.steps);
    }
    if (setup.mode) {
        text += Entry(kModeKey, ModeName(*setup.mode));
    }
    // Each lighting line is written only when it differs from a default LightingModel; left out,
    // reading keeps the default.
    if (setup.model.reflection != LightingModel{}.reflection) {
        text += Entry(kReflectionKey, InfoOf(setup.model.reflection).name);
    }
    if (setup.model.specular != LightingModel{}.specular) {
        text += Entry(kSpecularKey, InfoOf(setup.model.specular).name);
    }
    // Every group gets its caption and hint, a comment listing its boxes as "alias name", and then
    // one entry for each of its boxes, whatever that box's text is.
    for (const ParameterGroup& group : kParameterGroups) {
        std::string names;
        std::string entries;
        for (const ParameterBox& box : kParameterBoxes) {
            if (box.group == group.caption) {
                names += (names.empty() ? "" : ", ") + std::string(box.alias) + " " + std::string(box.name);
                entries += Entry(box.alias, setup.texts.At(IndexOf(box)));
            }
        }
        text += "\n# " + std::string(group.caption) + ": " + std::string(group.hint) + "\n# " + names + "\n" + entries;
    }
    return text;
}

std::string WhyNotWritable(const Setup& setup) {
    // Builds the whole text only to measure it, using the same bound ReadSetup checks.
    if (WriteSetup(setup).size() <= kMaxSetupBytes) {
        return {};
    }
    return "the setup would be larger than 64 KiB, too large to open again; a box holds a very long text";
}

}  // namespace velmora
