/*
 * Turns each kind of failed press into the one line a user reads, and explains an empty picture
 * from the press's values. Describe has one overload per failure kind; the Failure overload picks
 * one by std::visit, and the PressRecord overload puts LikelyCause's guess before the words for a
 * colour error. The helpers in the anonymous namespace give the wording of a refusal, a channel
 * and a drawing site.
 */
#include "press/Messages.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "geometry/Numbers.h"
#include "press/ColourCause.h"
#include "text/QuoteText.h"
#include "text/Setup.h"

namespace velmora {

namespace {

std::string Reason(Refusal refusal) {
    switch (refusal) {
    case Refusal::Empty: return "empty; a number is needed";
    case Refusal::NotANumber: return "not a number";
    case Refusal::NotWhole: return "not a whole number";
    case Refusal::OutOfRange: return "out of range";
    // The limit in the message is printed from numbers::kMaxCount, so it follows that constant.
    case Refusal::AboveLimit:
        return "more than the mesh can hold (at most " + std::to_string(numbers::kMaxCount) + ")";
    case Refusal::None: break;
    }
    return "refused";
}

const char* ChannelName(ColorError::Channel channel) {
    switch (channel) {
    case ColorError::Channel::Red: return "red";
    case ColorError::Channel::Green: return "green";
    case ColorError::Channel::Blue: return "blue";
    }
    // Reached only by a Channel value outside the three named ones.
    return "?";
}

std::string Where(DrawSite site) {
    switch (site.kind) {
    case DrawSite::Kind::Pixel:
        return "at pixel (" + std::to_string(site.a) + ", " + std::to_string(site.b) + ")";
    case DrawSite::Kind::MeshQuad:
        return "at quad (ring " + std::to_string(site.a) + ", segment " + std::to_string(site.b) + ")";
    case DrawSite::Kind::Unknown: break;
    }
    return "";
}

}  // namespace

std::string BoxLabel(const ParameterBox& box) {
    // A group that its one box fills, or the lone h box, is named by its group alone; any other
    // box gets its group and then its place.
    if (box.group == box.place || box.group == "h") {
        return std::string(box.group);
    }
    return std::string(box.group) + ", " + std::string(box.place);
}

std::string Describe(const ConversionError& error) {
    const std::string start = std::string(error.box().name) + ": " + Reason(error.refusal());
    // An empty text has nothing to quote back.
    if (error.refusal() == Refusal::Empty) {
        return start;
    }
    return start + ": " + QuoteText(error.text());
}

std::string Describe(const ColorError& error) {
    const std::string channel = ChannelName(error.channel());
    std::string what = channel + " intensity is not a number";
    // A NaN has no number worth printing; any other value, say 300.5, reads "red intensity × 255 =
    // 300.5, outside 0 to 255", with %.6g keeping it short.
    if (!std::isnan(error.value())) {
        char value[32];
        std::snprintf(value, sizeof value, "%.6g", error.value());
        what = channel + " intensity × 255 = " + value + ", outside 0 to 255";
    }
    return "the lighting gives a colour out of range " + Where(error.site()) + ": " + what;
}

std::string Describe(const OutOfMemory&) {
    return "not enough memory for this mesh; try fewer segments or rings";
}

std::string Describe(const WriteFailure& error) {
    return "cannot write \"" + EscapeText(error.file) + "\": " + error.reason;
}

std::string Describe(const SetupError& error) {
    // Without a file name the setup itself is named; a line of 0 or less means the whole file is
    // at fault, so no line number follows.
    std::string described = error.file.empty() ? std::string("setup") : EscapeText(error.file);
    if (error.line > 0) {
        described += ':';
        described += std::to_string(error.line);
    }
    return described + ": " + error.reason;
}

std::string Describe(const Failure& failure) {
    return std::visit([](const auto& error) { return Describe(error); }, failure);
}

std::string Describe(const PressRecord& record) {
    if (!record.failure) {
        return {};
    }
    const auto* colour = std::get_if<ColorError>(&*record.failure);
    const std::string cause = colour != nullptr ? LikelyCause(*colour, record) : std::string();
    const std::string words = Describe(*record.failure);
    // A found cause leads, joined to the failure's words by a semicolon; without one the plain
    // words stand alone.
    return cause.empty() ? words : cause + "; " + words;
}

std::string WhyNothingPainted(const PressRecord& record) {
    if (!record.Drawn()) {
        return {};
    }
    const double radius = SphereOf(record.values).r;
    // A zero radius is explained whatever the mode; a negative one only for gouraud and phong.
    if (radius == 0) {
        return "the sphere radius is 0, so the sphere has no size";
    }
    // The rings then run upward: the quads that face the viewer span no
    // rows, and the others are skipped as facing away.
    if (radius < 0 && (record.mode == Mode::Gouraud || record.mode == Mode::Phong)) {
        return "the sphere radius is negative, which turns the mesh inside out, and " +
               std::string(FindMode(record.mode)->name) + " draws no quad of it";
    }
    return {};
}

}  // namespace velmora
