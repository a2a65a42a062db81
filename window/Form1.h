#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "window/PressRunner.h"
#include "text/Parameters.h"
#include "press/Press.h"
#include "views/Views.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class MessageArea;
class PictureBox;

// The panel: the picture area, the four buttons, the 22 parameter boxes
// under their eight labels, and words when a press fails.
//
// A button draws its mode; from then on every edit that leaves the mode's
// boxes readable draws it again (live redraw), and Enter in a box does so
// whenever asked. Presses run off the GUI thread, newest first. A picture
// that no longer matches the boxes is shown dimmed, with a note.
class Form1 final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 848;
    static constexpr int kClientHeight = 557;

    Form1();

    // The values the last presses read; kept between presses.
    const PanelValues& Values() const { return values_; }
    // The picture as the picture area shows it.
    const QImage& Picture() const;
    // Why the last press failed, or which box does not read yet; empty
    // otherwise.
    QString Message() const;
    // The press whose picture is on screen; null before the first.
    std::shared_ptr<const PressRecord> LastPress() const { return lastPress_; }
    // Every press of the picture on screen, in the order made (the grid's
    // in mode order), and the view it shows; empty before the first.
    const std::vector<std::shared_ptr<const PressRecord>>& ShownPresses() const { return shownPresses_; }
    const ViewSettings& ShownView() const { return shownView_; }
    PictureBox& PictureArea() { return *pictureBox1; }
    // A press has been asked for and its picture has not arrived.
    bool Busy() const { return runner_.Busy(); }
    // What runs the presses, to watch them.
    PressRunner& Runner() { return runner_; }
    bool PictureStale() const;
    // What the status line says of the picture on screen.
    const QString& Status() const { return status_; }

    // Live redraw on (the default) or off; off, an edit only marks the
    // picture stale.
    void SetLiveRedraw(bool on);
    bool LiveRedraw() const { return live_; }

    // Every box's text as it stands.
    TextTable Texts() const;
    // Puts the texts into the boxes as if typed: with live redraw, the mode
    // on screen is drawn again from them.
    void SetTexts(const TextTable& texts);
    // Presses the mode's button; its picture arrives later (Pressed).
    void PressButton(Mode mode);

    // Shows every later press in `view` (the View menu's choice), and the
    // current mode again at once (the grid and the difference at once even
    // before any button).
    void ShowView(const ViewSettings& view);
    // Draws the view on screen again when it carries words (captions, a
    // legend): they are written in the interface's font, which has changed.
    void RelabelView();
    const ViewSettings& View() const { return view_; }

    // Lights every later press with `model` (the Model menu's choice), and
    // draws the current mode again at once.
    void SetModel(LightingModel model);
    LightingModel Model() const { return model_; }

signals:
    void ModelChanged(velmora::LightingModel model);

    void StatusChanged(const QString& status);
    // A press ended and its picture is shown. LastPress() is the press the
    // picture shows; for a view of several presses, the first that failed,
    // or else the first.
    void Pressed();

private:
    struct ControlRow;
    static const std::array<ControlRow, 35> kControls;

    void InitializeComponent();
    QWidget* CreateControl(const ControlRow& row);
    // Keyboard focus moves in the order of the tab indexes.
    void FollowTabIndexes(const std::array<QWidget*, 35>& created);
    void CreateMessageArea();
    void ConnectBoxes();
    void button1_Click();
    void button2_Click();
    void button3_Click();
    void button4_Click();
    void ButtonPressed(Mode mode);
    // Asks for a press of `mode` with the boxes as they are now.
    void Submit(Mode mode, bool focusRefusedBox);
    void BoxEdited();
    // Nothing asked for so far is drawn or shown.
    void CancelPresses();
    void RedrawCurrent();
    void MoveLight(QPoint picturePoint);
    void ShowResult(const PressResult& result);
    void ShowRefusal(const ConversionError& error);
    void ShowMessage(const QString& text);
    void CheckShownMode();
    // Dims the picture when the boxes have changed since it was drawn; the
    // note names `refusal`'s box when that is why it was not redrawn.
    void MarkStale(const std::optional<ConversionError>& refusal);

    PanelValues values_;
    // The mode the buttons last asked for: what live redraw and Enter draw.
    std::optional<Mode> current_;
    std::shared_ptr<const PressRecord> lastPress_;
    std::vector<std::shared_ptr<const PressRecord>> shownPresses_;
    ViewSettings shownView_;
    bool live_ = true;
    // A button or Enter asked for the newest press: a refused box takes the focus.
    bool focusRefusedBox_ = false;
    QString status_;
    // What the picture area shows of each press (the View menu's choice).
    ViewSettings view_;
    // What the shaded modes light with (the Model menu's choice).
    LightingModel model_;

    PictureBox* pictureBox1 = nullptr;
    QPushButton *button1 = nullptr, *button2 = nullptr, *button3 = nullptr, *button4 = nullptr;
    QLineEdit *textBox1 = nullptr, *textBox2 = nullptr, *textBox3 = nullptr, *textBox4 = nullptr,
              *textBox5 = nullptr, *textBox6 = nullptr, *textBox7 = nullptr, *textBox8 = nullptr,
              *textBox9 = nullptr, *textBox10 = nullptr, *textBox11 = nullptr, *textBox12 = nullptr,
              *textBox13 = nullptr, *textBox14 = nullptr, *textBox15 = nullptr, *textBox16 = nullptr,
              *textBox17 = nullptr, *textBox18 = nullptr, *textBox19 = nullptr, *textBox20 = nullptr,
              *textBox21 = nullptr, *textBox22 = nullptr;
    QLabel *label1 = nullptr, *label2 = nullptr, *label3 = nullptr, *label4 = nullptr, *label5 = nullptr,
           *label6 = nullptr, *label7 = nullptr, *label10 = nullptr;
    // Not one of the form's 35 controls: where a failed press is explained.
    MessageArea* message_ = nullptr;
    // Declared last, so destroyed first: closing stops the press drawing.
    PressRunner runner_;
};

}  // namespace velmora
