#include "window/Form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <numeric>
#include <string>
#include <variant>

#include "desktop/QtText.h"
#include "window/MessageArea.h"
#include "window/NumberStep.h"
#include "window/PanelNames.h"
#include "window/PictureBox.h"
#include "window/StatusLine.h"
#include "geometry/Numbers.h"
#include "press/Messages.h"
#include "modes/Modes.h"
#include "views/Series.h"

namespace velmora {

// One control: the field it lives in (whose type gives its kind), its place
// and size in client pixels and its tab index. Captions and default texts
// come from the mode and parameter tables, by control name.
struct Form1::ControlRow {
    const char* name;
    std::variant<PictureBox* Form1::*, QPushButton* Form1::*, QLineEdit* Form1::*, QLabel* Form1::*> field;
    int x, y, width, height;
    int tabIndex;
    const char* unused;
};

const std::array<Form1::ControlRow, 35> Form1::kControls = {{
    {"pictureBox1", &Form1::pictureBox1, 8, 8, 624, 544, 0, ""},
    {"button1", &Form1::button1, 640, 368, 96, 40, 1, ""},
    {"button2", &Form1::button2, 640, 416, 96, 40, 2, ""},
    {"textBox1", &Form1::textBox1, 640, 24, 96, 20, 3, ""},
    {"textBox2", &Form1::textBox2, 640, 56, 96, 20, 4, ""},
    {"textBox3", &Form1::textBox3, 640, 88, 96, 20, 5, ""},
    {"textBox4", &Form1::textBox4, 640, 136, 96, 20, 6, ""},
    {"textBox5", &Form1::textBox5, 640, 168, 96, 20, 7, ""},
    {"textBox6", &Form1::textBox6, 640, 200, 96, 20, 8, ""},
    {"button3", &Form1::button3, 640, 464, 96, 40, 9, ""},
    {"button4", &Form1::button4, 640, 512, 96, 40, 10, ""},
    {"textBox7", &Form1::textBox7, 744, 136, 96, 20, 11, ""},
    {"textBox8", &Form1::textBox8, 744, 168, 96, 20, 12, ""},
    {"label1", &Form1::label1, 640, 120, 100, 16, 13, ""},
    {"label2", &Form1::label2, 744, 120, 100, 16, 14, ""},
    {"textBox9", &Form1::textBox9, 744, 200, 96, 20, 16, ""},
    {"textBox10", &Form1::textBox10, 640, 304, 96, 20, 22, ""},
    {"label7", &Form1::label7, 640, 224, 100, 16, 20, ""},
    {"textBox11", &Form1::textBox11, 640, 272, 96, 20, 19, ""},
    {"textBox12", &Form1::textBox12, 640, 240, 96, 20, 18, ""},
    {"textBox13", &Form1::textBox13, 744, 304, 96, 20, 28, ""},
    {"label10", &Form1::label10, 744, 224, 100, 16, 26, ""},
    {"textBox14", &Form1::textBox14, 744, 272, 96, 20, 25, ""},
    {"textBox15", &Form1::textBox15, 744, 240, 96, 20, 24, ""},
    {"label3", &Form1::label3, 640, 8, 100, 16, 29, ""},
    {"textBox16", &Form1::textBox16, 744, 88, 96, 20, 33, ""},
    {"label4", &Form1::label4, 744, 8, 100, 16, 32, ""},
    {"textBox17", &Form1::textBox17, 744, 56, 96, 20, 31, ""},
    {"textBox18", &Form1::textBox18, 744, 24, 96, 20, 30, ""},
    {"textBox19", &Form1::textBox19, 744, 408, 96, 20, 37, ""},
    {"label5", &Form1::label5, 744, 328, 100, 16, 36, ""},
    {"textBox20", &Form1::textBox20, 744, 376, 96, 20, 35, ""},
    {"textBox21", &Form1::textBox21, 744, 344, 96, 20, 34, ""},
    {"label6", &Form1::label6, 640, 328, 100, 16, 39, ""},
    {"textBox22", &Form1::textBox22, 640, 344, 96, 20, 38, ""},
}};

namespace {

// The free room below "ambient color": a failed press is explained there,
// so no dialog has to be dismissed before the user carries on.
constexpr QRect kMessageArea(744, 440, 100, 112);

// The panel's texts as the window's boxes hold them at this moment.
class FormTexts final : public BoxTexts {
public:
    explicit FormTexts(const QWidget& form) : form_(form) {}
    std::string Text(std::string_view boxName) const override {
        const auto* box = form_.findChild<QLineEdit*>(ToQString(boxName));
        return box == nullptr ? std::string() : box->text().toStdString();
    }

private:
    const QWidget& form_;
};

// The text a control starts with: a box's default text, a button's mode, a
// label's group caption.
QString InitialText(std::string_view control) {
    if (const ParameterBox* box = FindBox(control)) {
        return ToQString(box->defaultText);
    }
    for (const ModeInfo& mode : kModeTable) {
        if (mode.button == control) {
            return ToQString(mode.name);
        }
    }
    for (const ParameterGroup& group : kParameterGroups) {
        if (group.label == control) {
            return ToQString(group.caption);
        }
    }
    return QString();
}

// The label of the series value that a press of `result` refused ("h = x"),
// or empty when no press refused the box the series varies: then the box on
// screen holds the text to mend.
std::string RefusedSeriesValue(const PressResult& result) {
    const ViewSettings& view = result.settings;
    const ParameterBox* varied = view.kind == ViewKind::Series ? VariedBox(view.vary) : nullptr;
    for (std::size_t k = 0; varied != nullptr && k < result.presses.size() && k < view.vary.values.size(); ++k) {
        if (const auto& failure = result.presses[k].failure) {
            const auto* refusal = std::get_if<ConversionError>(&*failure);
            return refusal != nullptr && &refusal->box() == varied ? ValueLabel(view.vary, k) : std::string();
        }
    }
    return std::string();
}

}  // namespace

Form1::Form1() {
    InitializeComponent();
    NamePanel(*this);
    ConnectBoxes();
    connect(&runner_, &PressRunner::Finished, this, &Form1::ShowResult);
    connect(pictureBox1, &PictureBox::LightDragged, this, &Form1::MoveLight);
}

void Form1::InitializeComponent() {
    std::array<QWidget*, kControls.size()> created{};
    for (std::size_t k = 0; k < kControls.size(); ++k) {
        created[k] = CreateControl(kControls[k]);
    }
    FollowTabIndexes(created);
    connect(button1, &QPushButton::clicked, this, [this] { button1_Click(); });
    connect(button2, &QPushButton::clicked, this, [this] { button2_Click(); });
    connect(button3, &QPushButton::clicked, this, [this] { button3_Click(); });
    connect(button4, &QPushButton::clicked, this, [this] { button4_Click(); });
    CreateMessageArea();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(kClientWidth, kClientHeight);
    button1->setFocus();
}

// Every box redraws as it is edited and on Enter, and steps its number with
// the arrow keys and the wheel. A mode button stays checked while its
// picture is on screen, and Enter presses a focused button as Space does.
void Form1::ConnectBoxes() {
    auto* nudger = new NumberNudger(this);
    for (const ParameterBox& box : kParameterBoxes) {
        auto* edit = findChild<QLineEdit*>(ToQString(box.box));
        connect(edit, &QLineEdit::textEdited, this, &Form1::BoxEdited);
        connect(edit, &QLineEdit::returnPressed, this, &Form1::RedrawCurrent);
        nudger->Watch(*edit);
    }
    for (const ModeInfo& mode : kModeTable) {
        auto* button = findChild<QPushButton*>(ToQString(mode.button));
        button->setCheckable(true);
        button->setAutoDefault(true);
    }
}

QWidget* Form1::CreateControl(const ControlRow& row) {
    // The field's type says which kind of control the row is.
    QWidget* widget = std::visit(
        [this, &row](auto field) -> QWidget* {
            using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(this->*field)>>;
            Widget* made = nullptr;
            if constexpr (std::is_same_v<Widget, PictureBox>) {
                made = new PictureBox(this);
            } else {
                made = new Widget(InitialText(row.name), this);
            }
            this->*field = made;
            return made;
        },
        row.field);
    widget->setObjectName(QString::fromUtf8(row.name));
    widget->setGeometry(row.x, row.y, row.width, row.height);
    return widget;
}

void Form1::FollowTabIndexes(const std::array<QWidget*, 35>& created) {
    std::array<std::size_t, kControls.size()> byTab{};
    std::iota(byTab.begin(), byTab.end(), std::size_t{0});
    std::sort(byTab.begin(), byTab.end(),
              [](std::size_t a, std::size_t b) { return kControls[a].tabIndex < kControls[b].tabIndex; });
    // Labels and the picture area take no focus and are passed by.
    QWidget* previous = nullptr;
    for (std::size_t k : byTab) {
        QWidget* widget = created[k];
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous != nullptr) {
                setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
}

void Form1::CreateMessageArea() {
    message_ = new MessageArea(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setGeometry(kMessageArea);
}

void Form1::button1_Click() { ButtonPressed(Mode::Wireframe); }
void Form1::button2_Click() { ButtonPressed(Mode::Flat); }
void Form1::button3_Click() { ButtonPressed(Mode::Gouraud); }
void Form1::button4_Click() { ButtonPressed(Mode::Phong); }

const QImage& Form1::Picture() const { return pictureBox1->Picture(); }

QString Form1::Message() const { return message_->Text(); }

TextTable Form1::Texts() const { return TextTable(FormTexts(*this)); }

void Form1::SetTexts(const TextTable& texts) {
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        findChild<QLineEdit*>(ToQString(kParameterBoxes[k].box))->setText(QString::fromStdString(texts.At(k)));
    }
    BoxEdited();
}

void Form1::PressButton(Mode mode) { ButtonPressed(mode); }

bool Form1::PictureStale() const { return pictureBox1->Stale(); }

void Form1::SetLiveRedraw(bool on) {
    live_ = on;
    if (live_) {
        BoxEdited();
    }
}

void Form1::ButtonPressed(Mode mode) {
    // A click checks the button at once; it stays checked only once its
    // picture is on screen.
    CheckShownMode();
    Submit(mode, true);
}

void Form1::Submit(Mode mode, bool focusRefusedBox) {
    current_ = mode;
    focusRefusedBox_ = focusRefusedBox;
    runner_.Submit(PressRequest{mode, TextTable(FormTexts(*this)), values_, view_, model_});
    pictureBox1->SetBusy(true);
}

void Form1::ShowView(const ViewSettings& view) {
    view_ = view;
    if (current_) {
        Submit(*current_, false);
    } else if (!ViewNeedsMode(view.kind)) {
        // The grid and the difference need no button pressed first.
        Submit(Mode::Phong, false);
    } else {
        const std::string_view title = InfoOf(view.kind).title;
        status_ = QStringLiteral("Press a button to see its ") + ToQString(title).toLower();
        emit StatusChanged(status_);
    }
}

void Form1::RelabelView() {
    if (view_.kind != ViewKind::Press && (current_ || !ViewNeedsMode(view_.kind))) {
        ShowView(view_);
    }
}

void Form1::SetModel(LightingModel model) {
    if (model == model_) {
        return;
    }
    model_ = model;
    emit ModelChanged(model);
    if (current_ || !ViewNeedsMode(view_.kind)) {
        ShowView(view_);
    }
}

void Form1::RedrawCurrent() {
    if (current_) {
        Submit(*current_, true);
    }
}

void Form1::BoxEdited() {
    if (!current_) {
        return;
    }
    if (!live_) {
        MarkStale(std::nullopt);
        return;
    }
    // A half-typed number: the last picture stays, marked, and the box keeps
    // the focus while its name is given.
    if (std::optional<ConversionError> refusal = FirstRefusal(*current_, FormTexts(*this))) {
        CancelPresses();
        ShowMessage(QString::fromStdString(Describe(*refusal)));
        MarkStale(refusal);
        return;
    }
    // Back to the texts on screen (a character typed and taken back): the
    // picture matches again, and a press for the texts between is moot.
    if (lastPress_ && lastPress_->texts == TextTable(FormTexts(*this))) {
        CancelPresses();
        ShowMessage(QString::fromStdString(Describe(*lastPress_)));
        MarkStale(std::nullopt);
        return;
    }
    Submit(*current_, false);
}

void Form1::CancelPresses() {
    runner_.CancelAll();
    pictureBox1->SetBusy(false);
}

// Light x and z from a point of the picture, in mesh units; y stays. A
// point of the grid or a series is the same point of its own picture.
void Form1::MoveLight(QPoint picturePoint) {
    if (shownView_.kind == ViewKind::FourModes || shownView_.kind == ViewKind::Series) {
        picturePoint = QPoint(picturePoint.x() % numbers::kPictureWidth, picturePoint.y() % numbers::kPictureHeight);
    }
    const auto setText = [this](std::string_view alias, int value) {
        findChild<QLineEdit*>(ToQString(FindBox(alias)->box))->setText(QString::number(value));
    };
    setText("lx", picturePoint.x() - numbers::kCentreX);
    setText("lz", picturePoint.y() - numbers::kCentreY);
    BoxEdited();
}

void Form1::ShowResult(const PressResult& result) {
    pictureBox1->SetBusy(false);
    if (!result.error.isEmpty()) {
        // Nothing was drawn: the last picture stays, and the panel with it.
        ShowMessage(QStringLiteral("The %1 could not be drawn: %2.")
                        .arg(ToQString(FindMode(result.record.mode)->title), result.error));
        status_ = QStringLiteral("Not drawn: %1").arg(result.error);
        emit StatusChanged(status_);
        return;
    }
    lastPress_ = std::make_shared<const PressRecord>(result.record);
    shownPresses_.clear();
    for (const PressRecord& record : result.presses) {
        shownPresses_.push_back(std::make_shared<const PressRecord>(record));
    }
    shownView_ = result.settings;
    values_ = result.record.values;
    pictureBox1->Show(result.picture, result.captions);
    const std::string seriesValue = RefusedSeriesValue(result);
    const QString message = QString::fromStdString(Describe(result.record));
    ShowMessage(seriesValue.empty() ? message : QString::fromStdString(seriesValue) + " in the series: " + message);
    if (result.record.failure && focusRefusedBox_ && seriesValue.empty()) {
        if (const auto* refusal = std::get_if<ConversionError>(&*result.record.failure)) {
            ShowRefusal(*refusal);
        }
    }
    CheckShownMode();
    MarkStale(std::nullopt);
    status_ = StatusText(result);
    emit StatusChanged(status_);
    emit Pressed();
}

void Form1::CheckShownMode() {
    for (const ModeInfo& info : kModeTable) {
        // The grid and the difference show modes of their own choosing.
        findChild<QPushButton*>(ToQString(info.button))
            ->setChecked(ViewNeedsMode(view_.kind) && lastPress_ && lastPress_->mode == info.mode);
    }
}

void Form1::MarkStale(const std::optional<ConversionError>& refusal) {
    if (!lastPress_ || lastPress_->texts == TextTable(FormTexts(*this))) {
        pictureBox1->SetStale(QString());
    } else if (refusal) {
        pictureBox1->SetStale(QStringLiteral("Not redrawn while %1 does not read: see the message below "
                                             "\"ambient color\".")
                                  .arg(ToQString(refusal->box().name)));
    } else {
        pictureBox1->SetStale(QStringLiteral("The boxes have changed: press Enter or a button to redraw."));
    }
}

void Form1::ShowRefusal(const ConversionError& error) {
    if (auto* box = findChild<QLineEdit*>(ToQString(error.box().box))) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void Form1::ShowMessage(const QString& text) { message_->SetText(text); }

}  // namespace velmora
