#include "press/Press.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "modes/Renderers.h"
#include "surface/ConcurrentDrawing.h"

namespace velmora {

namespace {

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

// Ends a press that has been cancelled; never leaves RecordPress.
struct PressCancelled {};

class StoppableConcurrent;

// Hands every drawing call on to `inner`, unless the press has been
// cancelled: then the call ends the press instead. Threads that share the
// press check the same flag at each of their calls.
class StoppableSurface final : public Surface {
public:
    StoppableSurface(Surface& inner, const PressControl& control);
    ~StoppableSurface() override;

    void Clear(Color color) override {
        Check();
        inner_.Clear(color);
    }
    void Outline(const Quad& corners, Color pen) override {
        Check();
        inner_.Outline(corners, pen);
    }
    void Fill(const Quad& corners, Color color) override {
        Check();
        inner_.Fill(corners, color);
    }
    void FillPixel(int32_t x, int32_t y, Color color) override {
        Check();
        inner_.FillPixel(x, y, color);
    }
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override {
        Check();
        inner_.FillPixels(firstX, y, colors);
    }
    // Draws nothing: answered whatever the flag says.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override {
        return inner_.Covers(corners, call, x, y);
    }
    bool KeepsOnlyPicture() const override { return inner_.KeepsOnlyPicture(); }
    // The inner surface's threads, their polygon calls stoppable too.
    ConcurrentDrawing* Concurrent() override;

    void Check() const {
        if (control_.cancelled.load(std::memory_order_relaxed)) {
            throw PressCancelled{};
        }
    }

private:
    Surface& inner_;
    const PressControl& control_;
    std::unique_ptr<StoppableConcurrent> concurrent_;
};

// The inner surface's way of splitting a press, each call checking the flag first.
class StoppableConcurrent final : public ConcurrentDrawing {
public:
    StoppableConcurrent(ConcurrentDrawing& inner, const StoppableSurface& stop) : inner_(inner), stop_(stop) {}

    WorkerPool& Workers() override { return inner_.Workers(); }
    void Restart() override { inner_.Restart(); }
    void OutlineRows(const Quad& corners, Color pen, RowBand rows) override {
        stop_.Check();
        inner_.OutlineRows(corners, pen, rows);
    }
    void FillRows(const Quad& corners, Color color, RowBand rows) override {
        stop_.Check();
        inner_.FillRows(corners, color, rows);
    }

private:
    ConcurrentDrawing& inner_;
    const StoppableSurface& stop_;
};

StoppableSurface::StoppableSurface(Surface& inner, const PressControl& control) : inner_(inner), control_(control) {}

StoppableSurface::~StoppableSurface() = default;

ConcurrentDrawing* StoppableSurface::Concurrent() {
    ConcurrentDrawing* inner = inner_.Concurrent();
    if (inner == nullptr) {
        return nullptr;
    }
    concurrent_ = std::make_unique<StoppableConcurrent>(*inner, *this);
    return concurrent_.get();
}

}  // namespace

void Press(Mode mode, const BoxTexts& texts, PanelValues& values, Surface& surface, Probe* probe,
           LightingModel model) {
    const ModeInfo& info = InfoOf(mode);
    surface.Clear(kBackground);
    const Bod light = ReadFor(info, texts, values);
    ShadingParameters shading = ShadingOf(values, light);
    shading.model = model;
    info.draw(SphereOf(values), shading, surface, probe);
}

PressRecord RecordPress(Mode mode, const BoxTexts& texts, const PanelValues& values, Surface& surface,
                        Probe* probe, const PressControl* control, LightingView view, LightingModel model) {
    PressRecord record;
    record.mode = mode;
    record.texts = TextTable(texts);
    record.values = values;
    record.view = view;
    record.model = model;
    const PressControl never;
    StoppableSurface target(surface, control != nullptr ? *control : never);
    try {
        const ModeInfo& info = InfoOf(mode);
        target.Clear(kBackground);
        record.light = ReadFor(info, record.texts, record.values);
        // Stopped before drawing anything, a press costs nothing more.
        target.Check();
        ShadingParameters shading = ShadingOf(record.values, record.light);
        shading.view = view;
        shading.model = model;
        info.draw(SphereOf(record.values), shading, target, probe);
    } catch (const PressCancelled&) {
        record.cancelled = true;
    } catch (const ConversionError& error) {
        record.failure = error;
    } catch (const ColorError& error) {
        record.failure = error;
    } catch (const std::bad_alloc&) {
        record.failure = OutOfMemory{};
    }
    return record;
}

std::optional<ConversionError> FirstRefusal(Mode mode, const BoxTexts& texts) {
    PanelValues scratch;
    try {
        ReadFor(InfoOf(mode), texts, scratch);
    } catch (const ConversionError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace velmora
