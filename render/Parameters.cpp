/*
 * Builds the table of the 22 panel boxes and turns their texts into PanelValues and a light
 * position. Each entry names one destination: a double member, an int32_t member, or a light axis,
 * and ReadBox picks among them. FindBox resolves a control name or alias to an entry, and
 * TextTable uses that entry's index to keep one text per box. Reads throw ConversionError at the
 * first refused text, and boxes read before it keep their new values.
 */
#include "render/Parameters.h"

#include "geometry/Numbers.h"

namespace velmora {

namespace {

using V = PanelValues;

// Each maker fills exactly one destination and leaves the others nullptr or -1; ReadBox depends on
// that to choose where the value goes.
constexpr ParameterBox Real(std::string_view box, std::string_view text, std::string_view group,
                            std::string_view place, std::string_view alias, double V::*field) {
    return {box, text, group, place, alias, field, nullptr, -1};
}

constexpr ParameterBox Count(std::string_view box, std::string_view text, std::string_view place,
                             std::string_view alias, int32_t V::*field) {
    return {box, text, "sphere", place, alias, nullptr, field, -1};
}

constexpr ParameterBox Light(std::string_view box, std::string_view text, std::string_view place,
                             std::string_view alias, int axis) {
    return {box, text, "light position", place, alias, nullptr, nullptr, axis};
}

}  // namespace

// Order matters: ReadSphereParameters reads the first kSphereBoxes entries by index, so r, m and n
// must stay first. A full read also stops at the first refused box in this order.
const std::array<ParameterBox, kBoxCount> kParameterBoxes = {{
    Real("textBox1", "150", "sphere", "radius", "r", &V::r),
    Count("textBox2", "24", "segments", "m", &V::m),
    Count("textBox3", "12", "rings", "n", &V::n),
    Real("textBox18", "0,2", "coefficients s,d,a", "s", "ks", &V::ks),
    Real("textBox17", "0,7", "coefficients s,d,a", "d", "kd", &V::kd),
    Real("textBox16", "0,1", "coefficients s,d,a", "a", "ka", &V::ka),
    Real("textBox7", "1", "light color", "red", "lr", &V::lr),
    Real("textBox8", "1", "light color", "green", "lg", &V::lg),
    Real("textBox9", "1", "light color", "blue", "lb", &V::lb),
    Real("textBox12", "1", "specular color", "red", "sr", &V::sr),
    Real("textBox11", "1", "specular color", "green", "sg", &V::sg),
    Real("textBox10", "1", "specular color", "blue", "sb", &V::sb),
    Real("textBox15", "0", "diffuse color", "red", "dr", &V::dr),
    Real("textBox14", "0", "diffuse color", "green", "dg", &V::dg),
    Real("textBox13", "1", "diffuse color", "blue", "db", &V::db),
    Real("textBox21", "1", "ambient color", "red", "ar", &V::ar),
    Real("textBox20", "1", "ambient color", "green", "ag", &V::ag),
    Real("textBox19", "1", "ambient color", "blue", "ab", &V::ab),
    Light("textBox4", "300", "x", "lx", 0),
    Light("textBox5", "300", "y", "ly", 1),
    Light("textBox6", "50", "z", "lz", 2),
    Real("textBox22", "3", "h", "exponent", "h", &V::h),
}};

// Checks the control name and the alias in one pass over the table, so the first entry in table
// order that matches either one wins.
const ParameterBox* FindBox(std::string_view name) {
    for (const ParameterBox& box : kParameterBoxes) {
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
    // Count boxes are tested first; their text goes through ReadCount with numbers::kMaxCount as
    // the limit, not through ReadReal.
    if (box.count != nullptr) {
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
    // A lightAxis of -1 falls through to the real member; light boxes write only to `light` and
    // leave `values` untouched.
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

constexpr std::size_t kSphereBoxes = 3;

}  // namespace

void ReadSphereParameters(const BoxTexts& texts, PanelValues& values) {
    // None of the first three boxes is a light box, so this vector is never written and only fills
    // ReadBox's parameter.
    Bod unused{0, 0, 0};
    for (std::size_t k = 0; k < kSphereBoxes; ++k) {
        ReadBox(kParameterBoxes[k], texts, values, unused);
    }
}

Bod ReadAllParameters(const BoxTexts& texts, PanelValues& values) {
    // Each axis is overwritten by its own box, so a successful read returns all three typed
    // values.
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

bool TextTable::Set(std::string_view name, std::string text) {
    const ParameterBox* box = FindBox(name);
    if (box == nullptr) {
        return false;
    }
    // FindBox returns a pointer into kParameterBoxes, so the pointer difference is the box's
    // index, which is also its slot in texts_.
    texts_[static_cast<std::size_t>(box - kParameterBoxes.data())] = std::move(text);
    return true;
}

std::string TextTable::Text(std::string_view boxName) const {
    const ParameterBox* box = FindBox(boxName);
    // An unknown name gives an empty string rather than a default text.
    return box == nullptr ? std::string() : texts_[static_cast<std::size_t>(box - kParameterBoxes.data())];
}

SphereSize SphereOf(const PanelValues& values) { return SphereSize{values.r, values.m, values.n}; }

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
