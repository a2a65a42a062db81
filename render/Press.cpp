/*
 * Carries out one press of a mode's button: it finds the mode's table entry, clears the surface,
 * reads the boxes that entry asks for, then draws. RecordPress does the same on copies of the
 * texts and values, and keeps a conversion, colour or memory failure in its record instead of
 * throwing it.
 */
#include "render/Press.h"

#include <new>
#include <stdexcept>

#include "render/Renderers.h"

namespace velmora {

// A linear search of kModeTable; a name that matches no entry gives nullopt.
std::optional<Mode> ModeNamed(std::string_view name) {
    for (const ModeInfo& info : kModeTable) {
        if (info.name == name) {
            return info.mode;
        }
    }
    return std::nullopt;
}

namespace {

// A mode with no table entry throws invalid_argument, which RecordPress does not catch.
const ModeInfo& InfoOf(Mode mode) {
    const ModeInfo* info = FindMode(mode);
    if (info == nullptr) {
        throw std::invalid_argument("no such mode");
    }
    return *info;
}

// Reads what the mode needs; the light position only when it reads all boxes.
Bod ReadFor(const ModeInfo& info, const BoxTexts& texts, PanelValues& values) {
    if (info.reads == BoxesRead::Sphere) {
        ReadSphereParameters(texts, values);
        return Bod{0, 0, 0};
    }
    return ReadAllParameters(texts, values);
}

}  // namespace

void Press(Mode mode, const BoxTexts& texts, PanelValues& values, Surface& surface, Probe* probe) {
    const ModeInfo& info = InfoOf(mode);
    // Because the clear comes before the reading, a refused box leaves only the background.
    surface.Clear(kBackground);
    const Bod light = ReadFor(info, texts, values);
    info.draw(SphereOf(values), ShadingOf(values, light), surface, probe);
}

PressRecord RecordPress(Mode mode, const BoxTexts& texts, const PanelValues& values, Surface& surface,
                        Probe* probe) {
    PressRecord record;
    record.mode = mode;
    record.texts = TextTable(texts);
    record.values = values;
    try {
        const ModeInfo& info = InfoOf(mode);
        surface.Clear(kBackground);
        // Reads into the record's copy, so the caller's values stay as they were passed.
        record.light = ReadFor(info, record.texts, record.values);
        info.draw(SphereOf(record.values), ShadingOf(record.values, record.light), surface, probe);
    } catch (const ConversionError& error) {
        record.failure = error;
    } catch (const ColorError& error) {
        record.failure = error;
    } catch (const std::bad_alloc&) {
        record.failure = OutOfMemory{};
    }
    return record;
}

}  // namespace velmora
