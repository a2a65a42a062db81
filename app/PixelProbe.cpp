/*
 * Ties the picture area, the panel and the status line together. Hovering shows the pixel's
 * position and colour at once, then asks one worker for a summary line. Clicking or stepping pins
 * a pixel and asks a second worker for the inspector's report. Each answer comes back with the
 * press record it was asked about. It is shown only while that record is still the latest and the
 * pixel is still the hovered or pinned one, so late answers are dropped. Each finished press
 * refreshes the record, pins the failed pixel if there is one, and asks again for the pinned and
 * hovered pixels.
 */
#include "app/PixelProbe.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

#include "app/Form1.h"
#include "app/Inspector.h"
#include "app/InspectorText.h"
#include "app/PictureBox.h"
#include "geometry/Numbers.h"

namespace velmora {

namespace {

ProbeRequest RequestAt(QPoint p) { return ProbeRequest{p.x(), p.y()}; }

QPoint Clamped(QPoint p) {
    // Clamping keeps a pin on the picture. For example, stepping left from (0, 5) gives (−1, 5),
    // which becomes (0, 5) again.
    return QPoint(std::clamp(p.x(), 0, numbers::kPictureWidth - 1), std::clamp(p.y(), 0, numbers::kPictureHeight - 1));
}

}  // namespace

PixelProbe::PixelProbe(Form1& form, QStatusBar& status, QWidget& window)
    : QObject(&window),
      form_(form),
      picture_(form.PictureArea()),
      window_(window),
      hoverWorker_(this, [this](const auto& record, const auto& report) { HoverAnswered(record, report); }),
      pinWorker_(this, [this](const auto& record, const auto& report) { PinAnswered(record, report); }) {
    status_ = new QLabel(&status);
    status_->setObjectName(QStringLiteral("probeStatus"));
    // Stretch 1 gives the label the status bar's spare width, so long summary lines are not cut
    // short early.
    status.addWidget(status_, 1);
    connect(&picture_, &PictureBox::Hovered, this, [this](QPoint p) { Hover(p); });
    connect(&picture_, &PictureBox::Left, this, [this] { Leave(); });
    connect(&picture_, &PictureBox::Clicked, this, [this](QPoint p) { Pin(p); });
    connect(&picture_, &PictureBox::Stepped, this, [this](QPoint d) { Step(d); });
    connect(&form_, &Form1::Pressed, this, [this] { Pressed(); });
}

QString PixelProbe::StatusText() const { return status_->text(); }

void PixelProbe::Hover(QPoint position) {
    hovered_ = position;
    // Read from the picture as shown, so position and colour appear even before any press record
    // exists.
    const QColor colour = form_.Picture().pixelColor(position);
    // The position and colour at once; what made it when the probe answers.
    status_->setText(QStringLiteral("(%1, %2)  %3 %4 %5")
                         .arg(position.x())
                         .arg(position.y())
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue()));
    // Before the first press there is no record to ask about, so only the position and colour
    // show.
    if (record_) {
        hoverWorker_.Ask(record_, RequestAt(position));
    }
}

void PixelProbe::Leave() {
    hovered_.reset();
    status_->clear();
}

void PixelProbe::Pin(QPoint position) {
    pinned_ = Clamped(position);
    picture_.Mark(pinned_, failed_);
    ShowInspector();
    if (record_) {
        pinWorker_.Ask(record_, RequestAt(*pinned_));
    } else {
        inspector_->ShowNothingYet(*pinned_);
    }
}

void PixelProbe::Step(QPoint delta) {
    // Steps only move an existing pin; with nothing pinned, an arrow key does nothing.
    if (pinned_) {
        Pin(*pinned_ + delta);
    }
}

void PixelProbe::Pressed() {
    record_ = form_.LastPress();
    failed_.reset();
    // Relies on the form having a last press whenever Pressed fires. A failure pixel takes over
    // the pin, so the inspector opens where the press failed.
    if (const std::optional<ProbeRequest> failure = FailurePixel(*record_)) {
        failed_ = QPoint(failure->x, failure->y);
        pinned_ = failed_;
    }
    picture_.Mark(pinned_, failed_);
    if (pinned_) {
        // Pinning again asks the new record about the same pixel, since answers for the old record
        // are now ignored.
        Pin(*pinned_);
    }
    if (hovered_) {
        Hover(*hovered_);
    }
}

void PixelProbe::ShowInspector() {
    // The inspector is made once, on the first pin, with the window as parent. It is placed 8
    // pixels to the right of the window's frame.
    if (inspector_ == nullptr) {
        inspector_ = new Inspector(&window_);
        connect(inspector_, &Inspector::Stepped, this, [this](QPoint d) { Step(d); });
        inspector_->move(window_.frameGeometry().topRight() + QPoint(8, 0));
    }
    inspector_->show();
    inspector_->raise();
}

void PixelProbe::HoverAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report) {
    // The records are compared by pointer, so an answer for any earlier press is ignored even when
    // its pixel matches.
    if (record == record_ && hovered_ == QPoint(report.result.pixel.x, report.result.pixel.y)) {
        status_->setText(SummaryLine(report));
    }
}

void PixelProbe::PinAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report) {
    if (record == record_ && pinned_ == QPoint(report.result.pixel.x, report.result.pixel.y)) {
        inspector_->Show(report, record->values);
    }
}

}  // namespace velmora
