#include "window/Inspector.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <variant>

#include "desktop/QtText.h"
#include "press/ProbeReport.h"
#include "window/InspectorText.h"
#include "window/PictureBox.h"
#include "window/SpecularPlot.h"

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("Inspector");

QString Rgb(Color c) { return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()); }
QString Rgb(const QColor& c) { return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()); }

// One line per mode: the colour its press gives the pixel, the mode read marked.
QString ColourLines(const InspectorReading& reading) {
    QStringList lines{QStringLiteral("On screen here: %1").arg(Rgb(reading.onScreen))};
    for (const ModeInfo& info : kModeTable) {
        const std::optional<Color>& colour = reading.inModes[static_cast<std::size_t>(info.mode)];
        lines << QStringLiteral("  %1 %2%3")
                     .arg(ToQString(info.name) + QLatin1Char(':'), -10)
                     .arg(colour ? Rgb(*colour) : QStringLiteral("…"))
                     .arg(info.mode == reading.report->mode ? QStringLiteral("   ← read below") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// The specular base (R·V, or N·H under Blinn-Phong) at the pixel where one
// base made it: flat and Phong.
std::optional<double> ReflectionAt(const ProbeReport& report) {
    if (!report.result.last) {
        return std::nullopt;
    }
    if (const auto* phong = std::get_if<PhongPaint>(&*report.result.last)) {
        return phong->steps.reflection.base;
    }
    if (const auto* flat = std::get_if<FlatPaint>(&*report.result.last)) {
        return flat->steps.reflection.base;
    }
    return std::nullopt;
}

}  // namespace

Inspector::Inspector(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Inspector"));
    setWindowTitle(kTitle);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("inspectorHeading"));
    colours_ = new QLabel(this);
    colours_->setObjectName(QStringLiteral("inspectorColours"));
    colours_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    colours_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plot_ = new SpecularPlot(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("inspectorText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The arrow keys move the pin, not a text cursor.
    text_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    auto* beside = new QHBoxLayout;
    beside->addWidget(colours_, 0, Qt::AlignTop);
    beside->addWidget(plot_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(beside);
    layout->addWidget(text_, 1);
    Clear(QStringLiteral("Click the picture to pin a pixel; the arrow keys move it."));
    resize(680, 640);
}

void Inspector::Show(const InspectorReading& reading) {
    const ProbeReport& report = *reading.report;
    setWindowTitle(kTitle + QStringLiteral(" — ") + reading.reads);
    heading_->setText(SummaryLine(report));
    onScreen_ = reading.onScreen;
    pressColour_ = QColor(report.colour.red(), report.colour.green(), report.colour.blue());
    colours_->setText(ColourLines(reading));
    for (std::size_t k = 0; k < kModeCount; ++k) {
        const std::optional<Color>& c = reading.inModes[k];
        inModes_[k] = c ? QColor(c->red(), c->green(), c->blue()) : QColor();
    }
    plot_->setVisible(FindMode(report.mode)->rule.has_value());
    plot_->Plot(reading.values->h, ReflectionAt(report));
    text_->setPlainText(Explanation(report, *reading.values));
}

void Inspector::ShowNothingYet(QPoint pinned) {
    Clear(QStringLiteral("(%1, %2)").arg(pinned.x()).arg(pinned.y()));
    text_->setPlainText(QStringLiteral("No press yet: press a button, and this pixel is explained."));
}

void Inspector::Clear(const QString& why) {
    setWindowTitle(kTitle);
    heading_->setText(why);
    onScreen_ = QColor();
    pressColour_ = QColor();
    colours_->clear();
    inModes_.fill(QColor());
    plot_->hide();
    text_->clear();
}

QString Inspector::Heading() const { return heading_->text(); }

QString Inspector::Text() const { return text_->toPlainText(); }

QColor Inspector::InMode(Mode mode) const { return inModes_[static_cast<std::size_t>(mode)]; }

QString Inspector::Colours() const { return colours_->text(); }

void Inspector::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<QPoint> step = ArrowStep(event->key())) {
        emit Stepped(*step);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
