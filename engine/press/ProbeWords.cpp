/*
 * Turns a probe report into text for a front end: a one-line summary, and a step-by-step
 * explanation that shows each formula with the press's own numbers. DecimalText and Fixed3 format
 * numbers with a decimal comma, and std::visit sends the last paint to the PaintLines overload for
 * its kind. Flat and Phong share LightingLines, which walks the three channels through the
 * kChannels table of member pointers. Gouraud and Phong share WeightLines for the interpolation
 * weights. Lines are gathered in a vector and joined with newlines at the end.
 */
#include "press/ProbeWords.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "geometry/Numbers.h"

namespace velmora {

namespace {

using Lines = std::vector<std::string>;

// The decimal comma of the panel's own texts.
std::string Comma(std::string text) {
    // Every '.' becomes ','; the texts passed here come from printf number formats, so only the
    // decimal point changes.
    for (char& c : text) {
        c = c == '.' ? ',' : c;
    }
    return text;
}

std::string Printed(const char* format, int digits, double value) {
    // The first call only measures the text. The second writes it into a buffer of exactly that
    // size, and the extra byte leaves room for the terminating null that snprintf writes.
    const int size = std::snprintf(nullptr, 0, format, digits, value);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, digits, value);
    return text;
}

// A zero of either sign prints as "0,000"; 0.93548 gives "0,935".
std::string Fixed3(double value) { return Comma(Printed("%.*f", 3, value == 0 ? 0.0 : value)); }

std::string Vector(const Bod& b) {
    return std::string("(") + DecimalText(b.x) + "; " + DecimalText(b.y) + "; " + DecimalText(b.z) + ")";
}

std::string Channels(const Intensity& I) {
    return std::string("(") + DecimalText(I.red) + "; " + DecimalText(I.green) + "; " + DecimalText(I.blue) + ")";
}

std::string QuadWords(QuadIndex q) { return "quad " + std::to_string(q.ring) + "," + std::to_string(q.segment); }

// One colour channel: its name and where its parameters and steps live.
struct Channel {
    const char* name;
    // Pointers to members let one loop read the same channel both from the steps' Intensity values
    // and from the panel's ambient, diffuse, specular and light parameters.
    double Intensity::*step;
    double PanelValues::*ambient;
    double PanelValues::*diffuse;
    double PanelValues::*specular;
    double PanelValues::*light;
};

// One entry for each channel, in the order red, green, blue that every breakdown follows.
constexpr std::array<Channel, 3> kChannels = {{
    {"red", &Intensity::red, &PanelValues::ar, &PanelValues::dr, &PanelValues::sr, &PanelValues::lr},
    {"green", &Intensity::green, &PanelValues::ag, &PanelValues::dg, &PanelValues::sg, &PanelValues::lg},
    {"blue", &Intensity::blue, &PanelValues::ab, &PanelValues::db, &PanelValues::sb, &PanelValues::lb},
}};

// 255 · I and the truncation that makes the channel, or why none is made.
std::string ToChannelLine(double intensity) {
    // The product is shown whether or not the channel is valid, so an out-of-range value still
    // shows how far off it is.
    const double scaled = numbers::kChannelScale * intensity;
    const std::string product = "  255 · I = " + DecimalText(scaled);
    if (!ChannelValid(intensity)) {
        return product + "  →  no channel: outside 0 to 255, the press fails here";
    }
    return product + "  →  " + std::to_string(ChannelOf(intensity)) + " (truncated)";
}

std::string Applied(bool applied) { return applied ? "applied" : "not needed"; }

// "R·V", or "N·H" under Blinn-Phong.
std::string BaseName(ReflectionModel model) { return model == ReflectionModel::BlinnPhong ? "N·H" : "R·V"; }

void Append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// The specular base and its power, as the press's model forms them.
Lines PowerLines(const LightingSteps& s, const PanelValues& v, const Bod& half) {
    const double base = s.reflection.base;
    Lines lines;
    // Blinn-Phong shows the half vector and N·H; the other model shows R·V. Both read the same
    // base value.
    if (s.model.reflection == ReflectionModel::BlinnPhong) {
        lines.push_back("H = (L + V) / |L + V| = " + Vector(half) + "  (Blinn-Phong)");
        lines.push_back("N·H = " + DecimalText(base));
    } else {
        lines.push_back("R = 2 (N·L) N − L, made unit;  R·V = " + DecimalText(base));
    }
    if (s.powerZeroed) {
        lines.push_back("power = 0: N·L = " + DecimalText(s.reflection.NL) +
                        " ≤ 0, and specular light falls on the lit side only");
    } else {
        // A negative base is shown as 0, as the max in the formula clamps it.
        lines.push_back("power = max(" + BaseName(s.model.reflection) + ", 0)^h = " +
                        DecimalText(base < 0 ? 0.0 : base) + "^" + DecimalText(v.h) + " = " + DecimalText(s.power));
    }
    return lines;
}

// The lighting of one normal, channel by channel (flat and Phong).
Lines LightingLines(const LightingSteps& s, const PanelValues& v, bool floorAtAmbient, const Bod& half) {
    const double NL = s.reflection.NL;
    Lines lines{"N·L = " + DecimalText(NL)};
    Append(lines, PowerLines(s, v, half));
    for (const Channel& c : kChannels) {
        const std::string name = c.name;
        const double sum = s.sum.*c.step;
        const double floor = s.ambient.*c.step;
        // The floor is the channel's ambient term: when flooring is on and the sum falls below it,
        // the sum is raised to it. For example, a sum of 0,05 with an ambient of 0,1 gives 0,1,
        // reported as "applied".
        const double floored = floorAtAmbient && sum < floor ? floor : sum;
        Append(lines, {
            "",
            name,
            "  ambient  = ka · ambient " + name + " = " + DecimalText(v.ka) + " · " + DecimalText(v.*c.ambient) +
                " = " + DecimalText(s.ambient.*c.step),
            "  diffuse  = (kd · diffuse " + name + ") · N·L = (" + DecimalText(v.kd) + " · " +
                DecimalText(v.*c.diffuse) + ") · " + DecimalText(NL) + " = " + DecimalText(s.diffuse.*c.step),
            "  specular = (ks · specular " + name + ") · power = (" + DecimalText(v.ks) + " · " +
                DecimalText(v.*c.specular) + ") · " + DecimalText(s.power) + " = " + DecimalText(s.specular.*c.step),
            "  sum      = ambient + light " + name + " · (diffuse + specular) = " + DecimalText(floor) + " + " +
                DecimalText(v.*c.light) + " · (" + DecimalText(s.diffuse.*c.step) + " + " +
                DecimalText(s.specular.*c.step) + ") = " + DecimalText(sum),
            "  floor at ambient " + DecimalText(floor) + ": " + Applied(floorAtAmbient && sum < floor) +
                ";  cap at 1: " + Applied(floored > 1) + "  →  I = " + DecimalText(s.intensity.*c.step),
            ToChannelLine(s.intensity.*c.step),
        });
    }
    return lines;
}

// "ring 5 corner × 0,25 + ring 4 corner × 0,75"
std::string EdgeWeights(QuadIndex q, double outer, double inner) {
    // Outer weights belong to ring q.ring + 1 and inner weights to ring q.ring; for ring 4 the
    // text reads "ring 5 corner × … + ring 4 corner × …".
    return "ring " + std::to_string(q.ring + 1) + " corner × " + DecimalText(outer) + " + ring " +
           std::to_string(q.ring) + " corner × " + DecimalText(inner);
}

// Where the position lies in its quad's walk, in picture pixels.
Lines WeightLines(const WalkWeights& w, QuadIndex q) {
    Lines lines{"Along edge j:   " + EdgeWeights(q, w.outerJ, w.innerJ),
                "Along edge j+1: " + EdgeWeights(q, w.outerK, w.innerK)};
    // When the edges meet, the row has no span to blend, so the span weights are not shown.
    if (w.span.edgesMeet) {
        lines.push_back("Across the row: the edges meet; the pixel takes edge j's value");
    } else {
        // The edge positions are offset by kCentreX before they are shown as picture x.
        lines.push_back("Across the row, from x " + DecimalText(w.positionK + numbers::kCentreX) + " (edge j+1) to x " +
                        DecimalText(w.positionJ + numbers::kCentreX) + " (edge j): edge j+1 × " +
                        DecimalText(w.span.ofK) + " + edge j × " + DecimalText(w.span.ofJ));
    }
    // The note follows the weights only when the walk reports extrapolation.
    if (w.Extrapolated()) {
        Append(lines, {"",
                       "This position lies outside the quad: a weight above lies outside 0 to 1, so the value is "
                       "extrapolated beyond the quad's corners. The Phong walk does not cut rows and columns to the "
                       "quad's exact extents; it also visits the row or column that truncation toward zero adds at "
                       "an end. On a dense mesh a quad is a fraction of a pixel high or wide, so that extra row or "
                       "column can lie many quad sizes away and the normal is extrapolated far. A later quad often "
                       "paints over it, but not always."});
    }
    return lines;
}

// "  N·L 0,935  R·V 0,998", or N·H under Blinn-Phong.
std::string ReflectionWords(const LightingSteps& s) {
    return "  N·L " + Fixed3(s.reflection.NL) + "  " + BaseName(s.model.reflection) + " " + Fixed3(s.reflection.base);
}

// The unnamed parameters give all four overloads the same signature, so the generic visit in
// ProbeExplanation can call any of them.
Lines PaintLines(const WireframePaint& p, const PanelValues&, LightingModel) {
    return {"Outline of " + QuadWords(p.quad) + ", the last outline through this pixel.",
            "The wireframe lights nothing: every outline is drawn in blue (0, 0, 255)."};
}

Lines PaintLines(const FlatPaint& p, const PanelValues& v, LightingModel) {
    Lines lines{"The filled polygon of " + QuadWords(p.quad) + " covered this pixel last; the whole quad has one colour.",
                "Face normal N (unit) = " + Vector(p.faceNormal), "Light direction L = " + Vector(p.light)};
    // Flat and Phong both pass true, so the floor at ambient is checked for both.
    Append(lines, LightingLines(p.steps, v, true, p.half));
    return lines;
}

Lines PaintLines(const PhongPaint& p, const PanelValues& v, LightingModel) {
    Lines lines{"Normal interpolated in " + QuadWords(p.quad) + ":"};
    Append(lines, WeightLines(p.weights, p.quad));
    Append(lines, {"", "P = " + Vector(p.normal),
                   "N = P / |P| = P / " + DecimalText(Norm(p.normal)) + " = " + Vector(p.unitNormal),
                   "Light direction L = " + Vector(p.light)});
    Append(lines, LightingLines(p.steps, v, true, p.half));
    return lines;
}

// "  E(j)   = 0,5 · 0,1 + 0,5 · 0,2 = 0,15;  floor at 0,1: not needed"
struct Blend {
    const char* name;
    double outerWeight, outer, innerWeight, inner;
    double raw, floor, kept;  // the blend, its floor, and what the walk kept of it
};

std::string BlendLine(const Blend& b) {
    return std::string(b.name) + " = " + DecimalText(b.outerWeight) + " · " + DecimalText(b.outer) + " + " +
           DecimalText(b.innerWeight) + " · " + DecimalText(b.inner) + " = " + DecimalText(b.raw) + ";  floor at " +
           DecimalText(b.floor) + ": " + Applied(b.raw != b.kept);
}

Lines PaintLines(const GouraudPaint& p, const PanelValues&, LightingModel model) {
    const QuadIndex q = p.quad;
    const auto corner = [](int32_t ring, int32_t segment) {
        return std::string("[") + std::to_string(ring) + "][" + std::to_string(segment) + "]";
    };
    // The corners are named by ring and segment in the order p.corners holds them: 0 and 1 on ring
    // q.ring, 2 and 3 on ring q.ring + 1, with corners 1 and 3 at segment + 1.
    const std::array<std::string, 4> names = {corner(q.ring, q.segment), corner(q.ring, q.segment + 1),
                                              corner(q.ring + 1, q.segment), corner(q.ring + 1, q.segment + 1)};
    Lines lines{"Corners of " + QuadWords(q) + ", lit with N·L and " + BaseName(model.reflection) +
                " clamped at 0, capped at 1 (red; green; blue):"};
    if (model.specular == SpecularSide::LitSide) {
        lines.push_back("  (no specular light at a corner whose N·L ≤ 0: lit side only)");
    }
    for (std::size_t k = 0; k < 4; ++k) {
        lines.push_back("  " + names[k] + " = " + Channels(p.corners[k]));
    }
    Append(lines, WeightLines(p.weights, q));
    const WalkWeights& w = p.weights;
    for (const Channel& c : kChannels) {
        // Reads the current channel from any Intensity.
        const auto at = [&c](const Intensity& I) { return I.*c.step; };
        Append(lines, {
            "",
            c.name,
            BlendLine({"  E(j)  ", w.outerJ, at(p.corners[2]), w.innerJ, at(p.corners[0]), at(p.rawEdgeJ),
                       min(at(p.corners[2]), at(p.corners[0])), at(p.edgeJ)}),
            BlendLine({"  E(j+1)", w.outerK, at(p.corners[3]), w.innerK, at(p.corners[1]), at(p.rawEdgeK),
                       min(at(p.corners[3]), at(p.corners[1])), at(p.edgeK)}),
            BlendLine({"  pixel ", w.span.ofK, at(p.edgeK), w.span.ofJ, at(p.edgeJ), at(p.rawPixel),
                       min(at(p.edgeJ), at(p.edgeK)), at(p.interpolated)}),
            "  cap at 1: " + Applied(at(p.interpolated) != at(p.intensity)) + "  →  I = " + DecimalText(at(p.intensity)),
            ToChannelLine(at(p.intensity)),
        });
    }
    return lines;
}

// Newlines go between lines only, so the text has no trailing newline, and an empty list gives an
// empty text.
std::string Joined(const Lines& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += (k > 0 ? "\n" : "") + lines[k];
    }
    return text;
}

std::string ColourWords(Color c) {
    return std::to_string(c.red()) + " " + std::to_string(c.green()) + " " + std::to_string(c.blue());
}

}  // namespace

// %g with `digits` significant digits switches to an exponent for very large or small values:
// 1.5e20 gives "1,5e+20" and 0.5 gives "0,5".
std::string DecimalText(double value, int digits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "∞" : "−∞";
    }
    // Zero is written without a sign, as the panel writes it, whichever zero it is.
    return Comma(Printed("%.*g", digits, value == 0 ? 0.0 : value));
}

std::string ProbeSummary(const ProbeReport& report) {
    const ProbeResult& r = report.result;
    // The position and colour come first; a view name is put in front of them, and everything else
    // is appended after.
    std::string line =
        "(" + std::to_string(r.pixel.x) + ", " + std::to_string(r.pixel.y) + ")  " + ColourWords(report.colour);
    if (!report.view.empty()) {
        line = report.view + ":  " + line;
    }
    if (!r.last) {
        // Without a paint the summary ends here, saying only whether the press failed.
        return line + (report.error ? "  not painted (the press failed)" : "  not painted");
    }
    // Every paint kind has a quad, so a generic lambda reads it.
    line += "  " + QuadWords(std::visit([](const auto& p) { return p.quad; }, *r.last));
    // Phong and flat add N·L and the base to three decimals, and Gouraud adds its final intensity
    // per channel. A wireframe paint adds nothing more.
    if (const auto* phong = std::get_if<PhongPaint>(&*r.last)) {
        line += ReflectionWords(phong->steps);
        line += phong->weights.Extrapolated() ? "  extrapolated" : "";
    } else if (const auto* flat = std::get_if<FlatPaint>(&*r.last)) {
        line += ReflectionWords(flat->steps);
    } else if (const auto* gouraud = std::get_if<GouraudPaint>(&*r.last)) {
        const Intensity& I = gouraud->intensity;
        line += "  I " + Fixed3(I.red) + " " + Fixed3(I.green) + " " + Fixed3(I.blue);
    }
    if (r.paints > 1) {
        line += "  painted " + std::to_string(r.paints) + " times";
    }
    if (r.failedHere) {
        line += "  colour out of range here";
    }
    return line;
}

std::string ProbeExplanation(const ProbeReport& report, const PanelValues& values) {
    const ProbeResult& r = report.result;
    const ModeInfo* mode = FindMode(report.mode);
    Lines lines{"Pixel (" + std::to_string(r.pixel.x) + ", " + std::to_string(r.pixel.y) + ") of the " +
                    std::string(mode->title) + " press",
                "Colour " + ColourWords(report.colour) + "; painted " + std::to_string(r.paints) +
                    (r.paints == 1 ? " time." : " times.")};
    if (!report.view.empty()) {
        // Both lines go in at position 1: the view is inserted first and the model after it, so
        // the final order is title, lighting model, view, colour.
        lines.insert(lines.begin() + 1, "Read for the view: " + report.view + ".");
    }
    if (!report.model.IsDefault()) {
        lines.insert(lines.begin() + 1, "Lit by " + ModelTitle(report.model) + ".");
    }
    if (report.error) {
        lines.push_back((r.failedHere ? "The press failed at this pixel: " : "The press failed elsewhere: ") +
                        *report.error);
    }
    if (!r.last) {
        // With no paint there is nothing to break down, so the text ends after the header and any
        // failure line.
        Append(lines, {"", "Nothing was painted here: the picture keeps its background."});
        return Joined(lines);
    }
    if (r.paints > 1) {
        lines.push_back("Later quads paint over earlier ones; below is the last paint.");
    }
    if (r.failedHere) {
        lines.push_back("Below are the values whose colour is out of range; the press stopped there.");
    }
    lines.push_back("");
    // The visit chooses the PaintLines overload for the kind of the last paint.
    Append(lines, std::visit([&](const auto& paint) { return PaintLines(paint, values, report.model); }, *r.last));
    return Joined(lines);
}

}  // namespace velmora
