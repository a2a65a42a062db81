#include "window/PixelProbe.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

#include "window/Form1.h"
#include "window/Inspector.h"
#include "window/InspectorText.h"
#include "window/PictureBox.h"
#include "geometry/Numbers.h"
#include "render/Views.h"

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
    read.overlays.reset();
    return ViewSetup(read, mode);
}

// The grid shows four presses at half size: no one press to read.
bool ReadsOnePress(const Form1& form) { return form.View().kind != ViewKind::FourModes; }

const QString kGridWords =
    QStringLiteral("All four modes: the probe reads one press; choose another view in the View menu to read a pixel");

QPoint Clamped(QPoint p) {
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
    if (!ReadsOnePress(form_)) {
        status_->setText(kGridWords);
        return;
    }
    const QColor colour = form_.Picture().pixelColor(position);
    // The position and colour at once; what made it when the probe answers.
    status_->setText(QStringLiteral("(%1, %2)  %3 %4 %5")
                         .arg(position.x())
                         .arg(position.y())
                         .arg(colour.red())
                         .arg(colour.green())
                         .arg(colour.blue()));
    if (record_) {
        hoverWorker_.Ask(record_, RequestAt(position));
    }
}

void PixelProbe::Leave() {
    hovered_.reset();
    status_->clear();
}

void PixelProbe::Pin(QPoint position) {
    if (!ReadsOnePress(form_)) {
        status_->setText(kGridWords);
        return;
    }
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
    if (pinned_) {
        Pin(*pinned_ + delta);
    }
}

void PixelProbe::Pressed() {
    record_ = form_.LastPress();
    failed_.reset();
    if (!ReadsOnePress(form_)) {
        pinned_.reset();
        picture_.Mark(pinned_, failed_);
        return;
    }
    if (const std::optional<ProbeRequest> failure = FailurePixel(*record_)) {
        failed_ = QPoint(failure->x, failure->y);
        pinned_ = failed_;
    }
    picture_.Mark(pinned_, failed_);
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
        inspector_->move(window_.frameGeometry().topRight() + QPoint(8, 0));
    }
    inspector_->show();
    inspector_->raise();
}

void PixelProbe::HoverAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report) {
    if (record == record_ && hovered_ == QPoint(report.result.pixel.x, report.result.pixel.y)) {
        ProbeReport read = report;
        read.view = ViewRead(form_.View(), record->mode);
        status_->setText(SummaryLine(read));
    }
}

void PixelProbe::PinAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report) {
    if (record == record_ && pinned_ == QPoint(report.result.pixel.x, report.result.pixel.y)) {
        ProbeReport read = report;
        read.view = ViewRead(form_.View(), record->mode);
        inspector_->Show(read, record->values);
    }
}

}  // namespace velmora
