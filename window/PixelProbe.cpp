/*
 * Turns the picture box's pointer and key signals into probes. TargetAt maps each shown position
 * to the press record and position that drew it, and a worker is asked about that. The answer is
 * used only if it still matches the stored hover or pin target. Hover results go to the status
 * line through Say; pins go to an Inspector window made on the first pin. Pressed runs after each
 * new picture: it clears old targets, places the failure mark and asks again for the pin and the
 * hover.
 */
#include "window/PixelProbe.h"


#include <algorithm>
#include <vector>

#include "desktop/QtText.h"
#include "window/Form1.h"
#include "window/Inspector.h"
#include "window/InspectorText.h"
#include "window/PictureBox.h"
#include "window/StatusMessage.h"
#include "window/ToolPlacement.h"
#include "geometry/Numbers.h"
#include "views/Views.h"

namespace velmora {

namespace {

ProbeRequest RequestAt(QPoint p) { return ProbeRequest{p.x(), p.y()}; }

// The view whose press the probe reads, in words; empty for a press's own
// picture, overlays or not.
std::string ViewRead(const ViewSettings& view, Mode mode) {
    if (view.kind == ViewKind::Press) {
        return std::string();
    }
    ViewSettings read = view;
    // Overlays are left out of the words, so the same press reads the same with or without them.
    read.overlays.reset();
    return ViewSetup(read, mode);
}

// The same, for the press `record` of the view's `presses`: in a series
// led by the value of its picture, "h = 30 in series h=3,30 of phong".
std::string ViewRead(const ViewSettings& view, const std::vector<std::shared_ptr<const PressRecord>>& presses,
                     const PressRecord& record) {
    std::string words = ViewRead(view, record.mode);
    if (view.kind == ViewKind::Series) {
        // The record is found by identity, and its index picks the series value; a record not
        // among the first values.size() presses keeps the plain words.
        for (std::size_t k = 0; k < presses.size() && k < view.vary.values.size(); ++k) {
            if (presses[k].get() == &record) {
                return ValueLabel(view.vary, k) + " in " + words;
            }
        }
    }
    return words;
}

QPoint Clamped(QPoint p, QSize size) {
    // Arrow steps past an edge stop on the edge: at width 640, (639, 5) plus (10, 0) is clamped
    // back to (639, 5).
    return QPoint(std::clamp(p.x(), 0, size.width() - 1), std::clamp(p.y(), 0, size.height() - 1));
}

// Which of a view's presses failed first; the first when none did.
std::size_t FirstFailedOf(const std::vector<std::shared_ptr<const PressRecord>>& presses) {
    for (std::size_t k = 0; k < presses.size(); ++k) {
        if (presses[k]->failure) {
            return k;
        }
    }
    return 0;
}

QString Capitalised(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

// shownSize_ starts at the current picture's size, so the first Pressed clears the pin only if the
// size really changed.
PixelProbe::PixelProbe(Form1& form, StatusMessage& status, QWidget& window)
    : QObject(&window),
      form_(form),
      picture_(form.PictureArea()),
      window_(window),
      status_(status),
      shownSize_(form.Picture().size()),
      hoverWorker_(this, [this](const auto& record, const auto& answer) { HoverAnswered(record, answer); }),
      pinWorker_(
          this, [this](const auto& record, const auto& answer) { PinAnswered(record, answer); }, true) {
    connect(&picture_, &PictureBox::Hovered, this, [this](QPoint p) { Hover(p); });
    connect(&picture_, &PictureBox::Left, this, [this] { Leave(); });
    connect(&picture_, &PictureBox::Clicked, this, [this](QPoint p) { Pin(p); });
    connect(&picture_, &PictureBox::Stepped, this, [this](QPoint d) { Step(d); });
    connect(&picture_, &PictureBox::Unpinned, this, [this] { Unpin(); });
    connect(&form_, &Form1::Pressed, this, [this] { Pressed(); });
}

void PixelProbe::Say(const QString& text) {
    said_ = text;
    status_.SetProbe(text);
}

std::optional<PixelProbe::Target> PixelProbe::TargetAt(QPoint shown) const {
    const auto& presses = form_.ShownPresses();
    if (presses.empty()) {
        return std::nullopt;
    }
    if (form_.ShownView().kind == ViewKind::Series && presses.size() > 1) {
        // The picture of the value under the pointer, at the same place of its own.
        const auto index = static_cast<std::size_t>(shown.x() / numbers::kPictureWidth);
        if (index >= presses.size()) {
            return std::nullopt;
        }
        return Target{presses[index], QPoint(shown.x() % numbers::kPictureWidth, shown.y())};
    }
    if (form_.ShownView().kind != ViewKind::FourModes) {
        return Target{presses.front(), shown};
    }
    // The grid: the quadrant's press, at the same place of its picture.
    const QPoint inside(shown.x() % numbers::kPictureWidth, shown.y() % numbers::kPictureHeight);
    for (const auto& record : presses) {
        const GridPlace place = GridPlaceOf(record->mode);
        if (shown - inside == QPoint(place.x, place.y)) {
            return Target{record, inside};
        }
    }
    return std::nullopt;
}

QString PixelProbe::ReadsWords(const PressRecord& record) const {
    QString words = Capitalised(ToQString(FindMode(record.mode)->title));
    const ViewSettings& view = form_.ShownView();
    if (view.kind == ViewKind::Press) {
        return words + QStringLiteral(", the press's own picture");
    }
    if (view.kind == ViewKind::FourModes) {
        return words + QStringLiteral(", its quadrant of all four modes");
    }
    if (view.kind == ViewKind::Series) {
        const auto& presses = form_.ShownPresses();
        for (std::size_t k = 0; k < presses.size() && k < view.vary.values.size(); ++k) {
            if (presses[k].get() == &record) {
                return words + QStringLiteral(", the picture of %1 in the series")
                                   .arg(QString::fromStdString(ValueLabel(view.vary, k)));
            }
        }
    }
    // Other views, and a series record not found among its values.
    return words + QStringLiteral(", read for the view ") + QString::fromStdString(ViewRead(view, record.mode));
}

void PixelProbe::Hover(QPoint position) {
    hovered_ = position;
    // The colour comes from the picture on screen at once, without waiting for a worker.
    const QColor colour = form_.Picture().pixelColor(position);
    // The position and colour at once; what made it when the probe answers.
    Say(QStringLiteral("(%1, %2)  %3 %4 %5")
                         .arg(position.x())
                         .arg(position.y())
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue()));
    // The target is kept so HoverAnswered can tell an answer for this position from one for an
    // older position.
    hoverTarget_ = TargetAt(position);
    if (hoverTarget_) {
        hoverWorker_.Ask(hoverTarget_->record, RequestAt(hoverTarget_->pixel));
    }
}

void PixelProbe::Leave() {
    hovered_.reset();
    // With the target gone, answers still on their way are dropped.
    hoverTarget_.reset();
    Say(QString());
}

void PixelProbe::Pin(QPoint position) {
    pinned_ = Clamped(position, form_.Picture().size());
    picture_.Mark(pinned_, failed_);
    // Shown before asking, so inspector_ is set by the time PinAnswered or ShowNothingYet uses it.
    ShowInspector();
    pinTarget_ = TargetAt(*pinned_);
    if (pinTarget_) {
        pinWorker_.Ask(pinTarget_->record, RequestAt(pinTarget_->pixel));
    } else {
        // No shown press drew this position.
        inspector_->ShowNothingYet(*pinned_);
    }
}

void PixelProbe::Unpin() {
    pinned_.reset();
    pinTarget_.reset();
    // The failure mark stays; only the pin goes.
    picture_.Mark(pinned_, failed_);
    if (inspector_ != nullptr) {
        inspector_->Clear(QStringLiteral("Click the picture to pin a pixel; the arrow keys move it."));
    }
}

void PixelProbe::Step(QPoint delta) {
    // Arrow keys do nothing until a pixel is pinned.
    if (pinned_) {
        Pin(*pinned_ + delta);
    }
}

void PixelProbe::Pressed() {
    failed_.reset();
    hoverTarget_.reset();
    // The targets refer to the old presses; clearing them drops any answer still on its way for
    // them.
    pinTarget_.reset();
    // A picture of another size (the grid and back): its positions are
    // other places, so the pin goes.
    if (form_.Picture().size() != shownSize_) {
        shownSize_ = form_.Picture().size();
        pinned_.reset();
        hovered_.reset();
        if (inspector_ != nullptr) {
            inspector_->Clear(QStringLiteral("The picture changed size: click it to pin a pixel."));
        }
    }
    if (const std::shared_ptr<const PressRecord> failed = form_.LastPress()) {
        // FailurePixel is in the failed press's own picture; it is moved to where that picture is
        // shown: its quadrant in the grid, its place in a series.
        if (const std::optional<ProbeRequest> failure = FailurePixel(*failed)) {
            QPoint at(failure->x, failure->y);
            if (form_.ShownView().kind == ViewKind::FourModes) {
                const GridPlace place = GridPlaceOf(failed->mode);
                at += QPoint(place.x, place.y);
            }
            if (form_.ShownView().kind == ViewKind::Series) {
                // The series offset is that of the first failed press among those shown, or of the
                // first press when none failed.
                at += QPoint(SeriesPlaceOf(FirstFailedOf(form_.ShownPresses())), 0);
            }
            failed_ = at;
            // The failing pixel is pinned, replacing any earlier pin.
            pinned_ = failed_;
        }
    }
    picture_.Mark(pinned_, failed_);
    // Pin and Hover run again so both are read from the new presses; Pin also shows the Inspector.
    if (pinned_) {
        Pin(*pinned_);
    }
    if (hovered_) {
        Hover(*hovered_);
    }
}

void PixelProbe::ShowInspector() {
    if (inspector_ == nullptr) {
        inspector_ = new Inspector(&window_);
        connect(inspector_, &Inspector::Stepped, this, [this](QPoint d) { Step(d); });
        PlaceToolWindowOf(*inspector_, window_, form_);
    }
    inspector_->show();
    inspector_->raise();
}

void PixelProbe::HoverAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeAnswer& answer) {
    const ProbeReport& report = answer.report;
    // Only an answer for the current target's record and pixel is shown; answers for an earlier
    // hover are dropped.
    if (hovered_ && hoverTarget_ && record == hoverTarget_->record &&
        hoverTarget_->pixel == QPoint(report.result.pixel.x, report.result.pixel.y)) {
        ProbeReport read = report;
        read.view = ViewRead(form_.ShownView(), form_.ShownPresses(), *record);
        // The position on screen, which in the grid is not the press's.
        read.result.pixel = ProbeRequest{hovered_->x(), hovered_->y()};
        Say(SummaryLine(read));
    }
}

void PixelProbe::PinAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeAnswer& answer) {
    const ProbeReport& report = answer.report;
    if (!pinned_ || !pinTarget_ || record != pinTarget_->record ||
        pinTarget_->pixel != QPoint(report.result.pixel.x, report.result.pixel.y)) {
        return;
    }
    ProbeReport read = report;
    read.view = ViewRead(form_.ShownView(), form_.ShownPresses(), *record);
    InspectorReading reading;
    // The reading points at locals and at the record's values, so it is valid only during this
    // call to Show.
    reading.report = &read;
    reading.values = &record->values;
    reading.inModes = answer.inModes;
    // The on-screen colour is taken at the shown position, while the report is for the press's own
    // position, which differs in the grid and in a series.
    reading.onScreen = form_.Picture().pixelColor(*pinned_);
    reading.reads = ReadsWords(*record);
    inspector_->Show(reading);
}

}  // namespace velmora
