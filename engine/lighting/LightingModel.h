#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// How the specular term measures how near the reflected light comes to the
// viewer. Chosen apart from the mode: each shaded mode lights its normals
// with whichever is chosen. `Count` only sizes the table.
enum class ReflectionModel : uint8_t {
    Phong,       // R.V: the light reflected about N, made unit, against the view
    BlinnPhong,  // N.H: the normal against H, the unit halfway vector of L and V
    Count,
};

// Where the specular term may light. `Count` only sizes the table.
enum class SpecularSide : uint8_t {
    Always,   // wherever the specular base is above zero, also where N.L <= 0
    LitSide,  // only where N.L > 0 (or NaN): the power is taken as 0 elsewhere
    Count,
};

// The two choices a press lights with. The defaults are the pictures the
// panel has always drawn.
struct LightingModel {
    ReflectionModel reflection = ReflectionModel::Phong;
    SpecularSide specular = SpecularSide::Always;

    bool IsDefault() const { return *this == LightingModel{}; }
    friend bool operator==(const LightingModel&, const LightingModel&) = default;
};

// One choice of the model. A new choice is one row here and its arithmetic
// in Illumination.h.
struct ReflectionChoice {
    ReflectionModel model;
    std::string_view name;   // the setup file's and command line's word, "blinn-phong"
    std::string_view title;  // in prose and menus, "Blinn-Phong"
    std::string_view base;   // the specular base as the probe names it, "NH"
};

struct SpecularChoice {
    SpecularSide side;
    std::string_view name;   // "lit-side"
    std::string_view title;  // "Specular on the lit side only"
};

inline constexpr std::size_t kReflectionCount = static_cast<std::size_t>(ReflectionModel::Count);
inline constexpr std::size_t kSpecularCount = static_cast<std::size_t>(SpecularSide::Count);

inline constexpr std::array<ReflectionChoice, kReflectionCount> kReflectionTable = {{
    {ReflectionModel::Phong, "phong", "Phong", "RV"},
    {ReflectionModel::BlinnPhong, "blinn-phong", "Blinn-Phong", "NH"},
}};

inline constexpr std::array<SpecularChoice, kSpecularCount> kSpecularTable = {{
    {SpecularSide::Always, "always", "Specular light always"},
    {SpecularSide::LitSide, "lit-side", "Specular light on the lit side only"},
}};

constexpr bool ModelTablesComplete() {
    for (std::size_t k = 0; k < kReflectionCount; ++k) {
        if (static_cast<std::size_t>(kReflectionTable[k].model) != k || kReflectionTable[k].name.empty()) {
            return false;
        }
    }
    for (std::size_t k = 0; k < kSpecularCount; ++k) {
        if (static_cast<std::size_t>(kSpecularTable[k].side) != k || kSpecularTable[k].name.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(ModelTablesComplete(), "every choice needs one row of its table, in enum order");

constexpr const ReflectionChoice& InfoOf(ReflectionModel model) {
    return kReflectionTable[static_cast<std::size_t>(model)];
}
constexpr const SpecularChoice& InfoOf(SpecularSide side) { return kSpecularTable[static_cast<std::size_t>(side)]; }

constexpr std::optional<ReflectionModel> ReflectionNamed(std::string_view name) {
    for (const ReflectionChoice& row : kReflectionTable) {
        if (row.name == name) {
            return row.model;
        }
    }
    return std::nullopt;
}

constexpr std::optional<SpecularSide> SpecularNamed(std::string_view name) {
    for (const SpecularChoice& row : kSpecularTable) {
        if (row.name == name) {
            return row.side;
        }
    }
    return std::nullopt;
}

// The model in words: "Phong", "Blinn-Phong", "Phong, specular on the lit
// side only".
std::string ModelTitle(LightingModel model);

// Reads ModelWords back: a reflection's name, then optionally a comma and a
// specular side's name; none when either is not a name of its table.
std::optional<LightingModel> ModelNamed(std::string_view words);

// The model as the command line and views name it: "blinn-phong",
// "phong,lit-side", "blinn-phong,always"; the specular side only when it is
// not the default.
std::string ModelWords(LightingModel model);

}  // namespace velmora
