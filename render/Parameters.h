#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "geometry/Bod.h"
#include "geometry/SphereMesh.h"
#include "render/ShadingParameters.h"
#include "render/TextToNumber.h"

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

// One text box of the panel.
struct ParameterBox {
    std::string_view box;          // control name, "textBox1" ... "textBox22"
    std::string_view defaultText;  // written with a decimal comma
    std::string_view group;        // the label above the box's group
    std::string_view place;        // the box's place in its group
    std::string_view alias;        // a short name for the command line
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
    // False when no box has that name or alias.
    bool Set(std::string_view name, std::string text);
    std::string Text(std::string_view boxName) const override;

private:
    std::array<std::string, kBoxCount> texts_;
};

SphereSize SphereOf(const PanelValues& values);
ShadingParameters ShadingOf(const PanelValues& values, Bod light);

}  // namespace velmora
