/*
 * Defines the panel's constant tables: eight group captions and 22 boxes, with a compile-time
 * check that each box names a real caption. A read walks the boxes in table order. Each text is
 * converted by the box's kind and stored through a member pointer into PanelValues, or into one
 * axis of the light position. The first refused text throws ConversionError, and values stored
 * before it stay stored. TextTable keeps one text per box, indexed by the box's place in the
 * table; FindBox and ParseAssignment resolve a box by control name or alias. SphereOf and
 * ShadingOf copy the read values into the geometry and lighting inputs.
 */
#include "text/Parameters.h"

#include "geometry/Numbers.h"

namespace velmora {

namespace {

using V = PanelValues;

// Each builder fills only the member pointer that its kind uses, leaves the other null and sets
// lightAxis to -1, so ReadBox can choose where to store from the kind and the axis alone.
constexpr ParameterBox Real(std::string_view box, std::string_view alias, std::string_view name,
                            std::string_view group, std::string_view place, std::string_view text, double V::*field) {
    return {box, alias, name, group, place, text, BoxKind::Real, field, nullptr, -1};
}

constexpr ParameterBox Count(std::string_view box, std::string_view alias, std::string_view name,
                             std::string_view place, std::string_view text, int32_t V::*field) {
    return {box, alias, name, "sphere", place, text, BoxKind::Count, nullptr, field, -1};
}

// A light axis is stored nowhere in PanelValues: both pointers stay null, and axis 0, 1 or 2 picks
// x, y or z of the Bod that ReadBox fills.
constexpr ParameterBox Light(std::string_view box, std::string_view alias, std::string_view name,
                             std::string_view place, std::string_view text, int axis) {
    return {box, alias, name, "light position", place, text, BoxKind::LightAxis, nullptr, nullptr, axis};
}

}  // namespace

constexpr std::array<ParameterGroup, kGroupCount> kParameterGroups = {{
    {"label3", "sphere", "The sphere's radius in pixels and how finely the mesh divides it."},
    {"label4", "coefficients s,d,a", "How strongly the specular, diffuse and ambient terms count."},
    {"label2", "light color", "Colours run from 0 to 1."},
    {"label7", "specular color", "Colours run from 0 to 1."},
    {"label10", "diffuse color", "Colours run from 0 to 1."},
    {"label5", "ambient color", "Colours run from 0 to 1."},
    {"label1", "light position",
     "Only the direction from the sphere's centre counts, not the distance. x points right, z down the "
     "picture, y toward you."},
    {"label6", "h", "The specular exponent: higher gives a smaller, sharper highlight."},
}};

// All boxes, in the order in which a full read takes them.
constexpr std::array<ParameterBox, kBoxCount> kParameterBoxes = {{
    Real("textBox1", "r", "sphere radius", "sphere", "radius", "150", &V::r),
    Count("textBox2", "m", "segments around", "segments", "24", &V::m),
    Count("textBox3", "n", "rings from pole to pole", "rings", "12", &V::n),
    Real("textBox18", "ks", "specular coefficient", "coefficients s,d,a", "s", "0,2", &V::ks),
    Real("textBox17", "kd", "diffuse coefficient", "coefficients s,d,a", "d", "0,7", &V::kd),
    Real("textBox16", "ka", "ambient coefficient", "coefficients s,d,a", "a", "0,1", &V::ka),
    Real("textBox7", "lr", "light colour red", "light color", "red", "1", &V::lr),
    Real("textBox8", "lg", "light colour green", "light color", "green", "1", &V::lg),
    Real("textBox9", "lb", "light colour blue", "light color", "blue", "1", &V::lb),
    Real("textBox12", "sr", "specular colour red", "specular color", "red", "1", &V::sr),
    Real("textBox11", "sg", "specular colour green", "specular color", "green", "1", &V::sg),
    Real("textBox10", "sb", "specular colour blue", "specular color", "blue", "1", &V::sb),
    Real("textBox15", "dr", "diffuse colour red", "diffuse color", "red", "0", &V::dr),
    Real("textBox14", "dg", "diffuse colour green", "diffuse color", "green", "0", &V::dg),
    Real("textBox13", "db", "diffuse colour blue", "diffuse color", "blue", "1", &V::db),
    Real("textBox21", "ar", "ambient colour red", "ambient color", "red", "1", &V::ar),
    Real("textBox20", "ag", "ambient colour green", "ambient color", "green", "1", &V::ag),
    Real("textBox19", "ab", "ambient colour blue", "ambient color", "blue", "1", &V::ab),
    Light("textBox4", "lx", "light direction x", "x", "300", 0),
    Light("textBox5", "ly", "light direction y", "y", "300", 1),
    Light("textBox6", "lz", "light direction z", "z", "50", 2),
    Real("textBox22", "h", "specular exponent", "h", "exponent", "3", &V::h),
}};

namespace {

// Every box stands under one of the captions.
constexpr bool EveryBoxInAGroup() {
    for (const ParameterBox& box : kParameterBoxes) {
        bool found = false;
        for (const ParameterGroup& group : kParameterGroups) {
            found = found || group.caption == box.group;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
// A box whose group string matches no caption stops compilation instead of leaving the box without
// a group.
static_assert(EveryBoxInAGroup(), "a box names a group caption that is not in kParameterGroups");

}  // namespace

const ParameterBox* FindBox(std::string_view name) {
    for (const ParameterBox& box : kParameterBoxes) {
        // The first box in table order whose control name or alias matches wins; a name that
        // matches nothing gives null.
        if (box.box == name || box.alias == name) {
            return &box;
        }
    }
    return nullptr;
}

namespace {

// Converts one box and stores its value; the light axes go to `light`.
void ReadBox(const ParameterBox& box, const BoxTexts& texts, PanelValues& values, Bod& light) {
    std::string text = texts.Text(box.box);
    if (box.kind == BoxKind::Count) {
        // The throw comes before the store, so a refused text leaves the box's previous value in
        // place.
        const CountReading reading = ReadCount(text, numbers::kMaxCount);
        if (reading.refusal != Refusal::None) {
            throw ConversionError(box, std::move(text), reading.refusal);
        }
        values.*box.count = reading.value;
        return;
    }
    const RealReading reading = ReadReal(text);
    if (reading.refusal != Refusal::None) {
        throw ConversionError(box, std::move(text), reading.refusal);
    }
    // Count boxes have already returned, and every Real box has lightAxis -1, so only the three
    // light boxes take these branches.
    if (box.lightAxis == 0) {
        light.x = reading.value;
    } else if (box.lightAxis == 1) {
        light.y = reading.value;
    } else if (box.lightAxis == 2) {
        light.z = reading.value;
    } else {
        values.*box.real = reading.value;
    }
}

// The first three table entries are radius, segments and rings; reordering kParameterBoxes would
// change what ReadSphereParameters reads.
constexpr std::size_t kSphereBoxes = 3;

}  // namespace

void ReadSphereParameters(const BoxTexts& texts, PanelValues& values) {
    // The sphere boxes never write the light, so this Bod exists only to satisfy ReadBox's
    // signature.
    Bod unused{0, 0, 0};
    for (std::size_t k = 0; k < kSphereBoxes; ++k) {
        ReadBox(kParameterBoxes[k], texts, values, unused);
    }
}

Bod ReadAllParameters(const BoxTexts& texts, PanelValues& values) {
    // Each of the three axis boxes overwrites its coordinate; if any box throws first, no light is
    // returned at all.
    Bod light{0, 0, 0};
    for (const ParameterBox& box : kParameterBoxes) {
        ReadBox(box, texts, values, light);
    }
    return light;
}

TextTable::TextTable() {
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        texts_[k] = std::string(kParameterBoxes[k].defaultText);
    }
}

// Each box is fetched by its control name, so a TextTable copied from another TextTable compares
// equal to it.
TextTable::TextTable(const BoxTexts& texts) {
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        texts_[k] = texts.Text(kParameterBoxes[k].box);
    }
}

// A control name and its alias resolve to the same slot, so setting either one replaces the same
// text.
bool TextTable::Set(std::string_view name, std::string text) {
    const ParameterBox* box = FindBox(name);
    if (box == nullptr) {
        return false;
    }
    texts_[IndexOf(*box)] = std::move(text);
    return true;
}

// An unknown name gives an empty string rather than an error.
std::string TextTable::Text(std::string_view boxName) const {
    const ParameterBox* box = FindBox(boxName);
    return box == nullptr ? std::string() : texts_[IndexOf(*box)];
}

// The result is only meaningful for a box that lives inside kParameterBoxes, such as one returned
// by FindBox.
std::size_t IndexOf(const ParameterBox& box) { return static_cast<std::size_t>(&box - kParameterBoxes.data()); }

Assignment ParseAssignment(std::string_view assignment) {
    // The split is at the first '=', so the text may itself contain '=': "r=1=2" gives box r with
    // the text "1=2".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return Assignment{nullptr, {}, "expected NAME=TEXT"};
    }
    const ParameterBox* box = FindBox(assignment.substr(0, equals));
    if (box == nullptr) {
        return Assignment{nullptr, {}, "no box has that name; use a name such as textBox1 or r"};
    }
    // The error stays empty on success; the text is taken as written, with no trimming and no
    // conversion yet.
    return Assignment{box, std::string(assignment.substr(equals + 1)), {}};
}

SphereSize SphereOf(const PanelValues& values) { return SphereSize{values.r, values.m, values.n}; }

// Every PanelValues field except the sphere's r, m and n is copied, and the light comes from the
// caller, since PanelValues keeps no light position.
ShadingParameters ShadingOf(const PanelValues& v, Bod light) {
    ShadingParameters p;
    p.ks = v.ks, p.kd = v.kd, p.ka = v.ka;
    p.lr = v.lr, p.lg = v.lg, p.lb = v.lb;
    p.sr = v.sr, p.sg = v.sg, p.sb = v.sb;
    p.dr = v.dr, p.dg = v.dg, p.db = v.db;
    p.ar = v.ar, p.ag = v.ag, p.ab = v.ab;
    p.light = light;
    p.h = v.h;
    return p;
}

}  // namespace velmora
