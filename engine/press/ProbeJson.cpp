/*
 * Builds the probe report's JSON by hand. Each value is formatted to its JSON text first, then
 * gathered as ordered key/text pairs that ObjectText lays out with two-space indentation.
 * ProbeJson collects the top-level members, and std::visit picks the LastMembers overload for the
 * kind of the last paint, whose members become a nested object. AddSteps appends the lighting
 * steps that flat and Phong paints share, and JsonString quotes every key and string.
 */
#include "press/ProbeJson.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "geometry/NumberText.h"

namespace velmora {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

namespace {

// Members of an object in order: the key and the value's JSON text.
using Members = std::vector<std::pair<std::string_view, std::string>>;

// JSON has no NaN or infinity, so these become strings; every other value takes ShortestNumber's
// text.
std::string Number(double value) {
    if (std::isnan(value)) {
        return "\"nan\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"inf\"" : "\"-inf\"";
    }
    return ShortestNumber(value);
}

// The opening bracket alone has size 1, so only items after the first are preceded by ", "; {"1",
// "2"} gives "[1, 2]".
std::string List(std::initializer_list<std::string> items) {
    std::string out = "[";
    for (const std::string& item : items) {
        out += (out.size() > 1 ? ", " : "") + item;
    }
    return out + ']';
}

std::string Whole(int64_t value) { return std::to_string(value); }
std::string Triple(const Bod& b) { return List({Number(b.x), Number(b.y), Number(b.z)}); }
std::string Triple(const Intensity& I) { return List({Number(I.red), Number(I.green), Number(I.blue)}); }
std::string QuadText(QuadIndex quad) { return List({Whole(quad.ring), Whole(quad.segment)}); }

// Members go one to a line, indent + 2 spaces in, with a comma after each but the last and the
// closing brace at `indent`. With indent 0 and one member ("paints", "3") the text is "{\n
// \"paints\": 3\n}". The nested object is laid out with indent 2, so its closing brace lines up
// with the outer keys.
std::string ObjectText(const Members& members, int indent) {
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    std::string out = "{\n";
    for (std::size_t k = 0; k < members.size(); ++k) {
        out += inner + JsonString(members[k].first) + ": " + members[k].second + (k + 1 < members.size() ? ",\n" : "\n");
    }
    return out + std::string(static_cast<std::size_t>(indent), ' ') + '}';
}

// The lighting of one normal, from N.L on, as Phong and flat share it.
// Blinn-Phong's base is N.H, with H the same for the whole press.
void AddSteps(Members& members, const LightingSteps& s, const Bod& half) {
    members.emplace_back("NL", Number(s.reflection.NL));
    if (s.model.reflection == ReflectionModel::BlinnPhong) {
        members.emplace_back("half", Triple(half));
    }
    // The base's key comes from the reflection model's info, so it follows the model, as the half
    // vector above does.
    members.emplace_back(InfoOf(s.model.reflection).base, Number(s.reflection.base));
    members.emplace_back("power", Number(s.power));
    // Without the zeroed flag the key is absent rather than false.
    if (s.powerZeroed) {
        members.emplace_back("power_zeroed", JsonString("N.L <= 0: specular light falls on the lit side only"));
    }
    members.insert(members.end(), {{"ambient", Triple(s.ambient)},
                                   {"diffuse", Triple(s.diffuse)},
                                   {"specular", Triple(s.specular)},
                                   {"sum", Triple(s.sum)},
                                   {"intensity", Triple(s.intensity)}});
}

// A wireframe paint lights nothing, so only its quad is reported.
Members LastMembers(const WireframePaint& paint) { return {{"quad", QuadText(paint.quad)}}; }

Members LastMembers(const FlatPaint& paint) {
    Members members{{"quad", QuadText(paint.quad)}, {"face_normal", Triple(paint.faceNormal)}};
    AddSteps(members, paint.steps, paint.half);
    return members;
}

Members LastMembers(const GouraudPaint& paint) {
    const auto& c = paint.corners;
    return {{"quad", QuadText(paint.quad)},
            {"corners", List({Triple(c[0]), Triple(c[1]), Triple(c[2]), Triple(c[3])})},
            {"interpolated", Triple(paint.interpolated)},
            {"intensity", Triple(paint.intensity)}};
}

Members LastMembers(const PhongPaint& paint) {
    Members members{{"quad", QuadText(paint.quad)},
                    {"normal", Triple(paint.normal)},
                    {"unit_normal", Triple(paint.unitNormal)},
                    {"light", Triple(paint.light)}};
    AddSteps(members, paint.steps, paint.half);
    return members;
}

}  // namespace

std::string ProbeJson(const ProbeReport& report) {
    const ProbeResult& r = report.result;
    const Color c = report.colour;
    // Members are appended in the order the JSON shows them; the optional view and model keys come
    // right after "mode".
    Members members{{"mode", JsonString(ModeName(report.mode))}};
    if (!report.view.empty()) {
        members.emplace_back("view", JsonString(report.view));
    }
    if (!report.model.IsDefault()) {
        members.emplace_back("reflection", JsonString(InfoOf(report.model.reflection).name));
        members.emplace_back("specular", JsonString(InfoOf(report.model.specular).name));
    }
    members.insert(members.end(), {
                    {"pixel", List({Whole(r.pixel.x), Whole(r.pixel.y)})},
                    {"colour", List({Whole(c.red()), Whole(c.green()), Whole(c.blue())})},
                    {"paints", Whole(r.paints)},
                    {"last", "null"}});
    if (r.last) {
        // members.back() is still "last" here, as nothing is appended in between; the generic
        // lambda lets std::visit call the LastMembers overload for the paint's type.
        members.back().second =
            ObjectText(std::visit([](const auto& paint) { return LastMembers(paint); }, *r.last), 2);
    }
    if (report.error) {
        members.emplace_back("error", JsonString(*report.error));
    }
    return ObjectText(members, 0) + '\n';
}

}  // namespace velmora
