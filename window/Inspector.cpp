/*
 * Builds and fills the Inspector tool window: a heading, a fixed-width block of the pixel's
 * colours, a specular plot beside it and a read-only text breakdown below. Show fills every part
 * from one reading, while Clear and ShowNothingYet empty the stored colours and hide the plot. The
 * accessors read back what was last put into the widgets. Arrow keys are not handled here:
 * keyPressEvent turns them into Stepped offsets, and whatever holds the pin moves it.
 */
#include "window/Inspector.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "desktop/QtText.h"
#include "press/ProbeReport.h"
#include "views/InspectorReading.h"
#include "window/InspectorText.h"
#include "window/PictureBox.h"
#include "window/SpecularPlot.h"

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("Inspector");

}  // namespace

// Qt::Tool makes this a tool window belonging to `parent`, not a child drawn inside it.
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
    // The window itself takes the keyboard focus, since the text cannot, so keyPressEvent sees the
    // arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    auto* beside = new QHBoxLayout;
    beside->addWidget(colours_, 0, Qt::AlignTop);
    beside->addWidget(plot_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(beside);
    layout->addWidget(text_, 1);
    // It starts in the cleared state: plot hidden, colours invalid, only the hint showing.
    Clear(QStringLiteral("Click the picture to pin a pixel; the arrow keys move it."));
    resize(680, 640);
}

void Inspector::Show(const InspectorReading& reading) {
    // reading.report and reading.values must not be null; both are dereferenced with no check.
    const ProbeReport& report = *reading.report;
    setWindowTitle(kTitle + QStringLiteral(" — ") + reading.reads);
    heading_->setText(SummaryLine(report));
    onScreen_ = reading.onScreen;
    pressColour_ = QColor(report.colour.red(), report.colour.green(), report.colour.blue());
    // QColor channels lie in 0 to 255, so narrowing them to uint8_t loses nothing.
    const Color screen(static_cast<uint8_t>(reading.onScreen.red()), static_cast<uint8_t>(reading.onScreen.green()),
                       static_cast<uint8_t>(reading.onScreen.blue()));
    colours_->setText(ToQString(ModeColourLines(screen, reading.inModes, report.mode)));
    for (std::size_t k = 0; k < kModeCount; ++k) {
        const std::optional<Color>& c = reading.inModes[k];
        // A mode whose colour is not known is stored as an invalid QColor, and InMode returns it
        // as is.
        inModes_[k] = c ? QColor(c->red(), c->green(), c->blue()) : QColor();
    }
    // The plot shows only for modes whose table entry has a rule, but it is given a new curve
    // either way. FindMode's result is dereferenced, so report.mode must be in the mode table.
    plot_->setVisible(FindMode(report.mode)->rule.has_value());
    plot_->Plot(SpecularCurveOf(report, reading.values->h, 180));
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

// The mode's underlying value is the index, so it must be below kModeCount.
QColor Inspector::InMode(Mode mode) const { return inModes_[static_cast<std::size_t>(mode)]; }

QString Inspector::Colours() const { return colours_->text(); }

void Inspector::keyPressEvent(QKeyEvent* event) {
    // ArrowStep decides which keys and modifiers count as a step; any other key goes on to
    // QWidget's default handling.
    if (const std::optional<QPoint> step = ArrowStep(event->key(), event->modifiers())) {
        emit Stepped(*step);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
