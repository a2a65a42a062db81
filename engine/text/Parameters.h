#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "geometry/Bod.h"
#include "geometry/SphereMesh.h"
#include "lighting/ShadingParameters.h"
#include "text/TextToNumber.h"

namespace velmora {

// The values the presses read from the panel. They start at zero and keep
// their last values between presses. The light position is not kept: each
// shaded press reads it afresh.
struct PanelValues {
    double r = 0;
    int32_t m = 0;
    int32_t n = 0;
    double ks = 0, kd = 0, ka = 0;
    double lr = 0, lg = 0, lb = 0;
    double sr = 0, sg = 0, sb = 0;
    double dr = 0, dg = 0, db = 0;
    double ar = 0, ag = 0, ab = 0;
    double h = 0;
};

// What a box's text becomes.
enum class BoxKind {
    Real,       // a real number, stored in PanelValues
    Count,      // a whole number of segments or rings, stored in PanelValues
    LightAxis,  // one coordinate of the light position, read afresh by each shaded press
};

// One of the eight captions above the boxes.
struct ParameterGroup {
    std::string_view label;    // control name, "label1"
    std::string_view caption;  // as the panel shows it, "light position"
    std::string_view hint;     // what a learner needs to know about the group's boxes
};

inline constexpr int kGroupCount = 8;
extern const std::array<ParameterGroup, kGroupCount> kParameterGroups;

// One text box of the panel.
struct ParameterBox {
    std::string_view box;          // control name, "textBox1" ... "textBox22"
    std::string_view alias;        // a short name for the command line and setup files
    std::string_view name;         // its plain name in words, "sphere radius"
    std::string_view group;        // the caption above the box's group
    std::string_view place;        // the box's place in its group
    std::string_view defaultText;  // written with a decimal comma
    BoxKind kind;
    double PanelValues::*real;     // where a real value is stored
    int32_t PanelValues::*count;   // where a count is stored
    int lightAxis;                 // 0, 1, 2 for the light position; -1 otherwise
};

inline constexpr int kBoxCount = 22;

// All boxes, in the order in which a full read takes them.
extern const std::array<ParameterBox, kBoxCount> kParameterBoxes;

// The box of the given control name or alias, or nullptr.
const ParameterBox* FindBox(std::string_view name);

// Gives the current text of a box by its control name.
class BoxTexts {
public:
    virtual ~BoxTexts() = default;
    virtual std::string Text(std::string_view boxName) const = 0;
};

// A box's text was refused. Carries the box and the text as typed.
class ConversionError : public std::exception {
public:
    ConversionError(const ParameterBox& box, std::string text, Refusal refusal)
        : box_(&box), text_(std::move(text)), refusal_(refusal) {}

    const ParameterBox& box() const { return *box_; }
    const std::string& text() const { return text_; }
    Refusal refusal() const { return refusal_; }

    const char* what() const noexcept override { return "text refused"; }

private:
    const ParameterBox* box_;
    std::string text_;
    Refusal refusal_;
};

// Reads textBox1 .. textBox3 into r, m, n, storing each value as soon as its
// text converts; throws ConversionError at the first refused box.
void ReadSphereParameters(const BoxTexts& texts, PanelValues& values);

// Reads all 22 boxes in table order the same way and returns the light
// position, which is stored nowhere else.
Bod ReadAllParameters(const BoxTexts& texts, PanelValues& values);

// Box texts held in a table, starting at the default texts.
class TextTable final : public BoxTexts {
public:
    TextTable();
    // A copy of every box's text as `texts` gives it now.
    explicit TextTable(const BoxTexts& texts);
    // False when no box has that name or alias.
    bool Set(std::string_view name, std::string text);
    std::string Text(std::string_view boxName) const override;
    // The text of the box at `index` in kParameterBoxes.
    const std::string& At(std::size_t index) const { return texts_[index]; }

    friend bool operator==(const TextTable& a, const TextTable& b) { return a.texts_ == b.texts_; }

private:
    std::array<std::string, kBoxCount> texts_;
};

// The index of a box in kParameterBoxes.
std::size_t IndexOf(const ParameterBox& box);

// "NAME=TEXT": a box by control name or alias, and the text it is to hold.
struct Assignment {
    const ParameterBox* box = nullptr;  // null when refused
    std::string text;
    std::string_view error;  // why it was refused, in words
};
Assignment ParseAssignment(std::string_view assignment);

SphereSize SphereOf(const PanelValues& values);
ShadingParameters ShadingOf(const PanelValues& values, Bod light);

}  // namespace velmora
