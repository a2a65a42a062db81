#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "render/Parameters.h"
#include "render/Press.h"
#include "surface/ImageSurface.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class PictureBox;
class StaleInputFilter;

// The main window: the picture area, the four buttons, the 22 parameter
// boxes under their eight labels, and a line of words when a press fails.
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
    // Why the last press failed; empty after a press that completed.
    QString Message() const;
    // The last press; null before the first.
    std::shared_ptr<const PressRecord> LastPress() const { return lastPress_; }
    PictureBox& PictureArea() { return *pictureBox1; }

signals:
    // A press ended and its picture is shown.
    void Pressed();

private:
    struct ControlRow;
    static const std::array<ControlRow, 35> kControls;

    void InitializeComponent();
    QWidget* CreateControl(const ControlRow& row);
    // Keyboard focus moves in the order of the tab indexes.
    void FollowTabIndexes(const std::array<QWidget*, 35>& created);
    void CreateMessageArea();
    void button1_Click();
    void button2_Click();
    void button3_Click();
    void button4_Click();
    // One press of a button: draws into g and explains a failure in words.
    void RunPress(Mode mode);
    void ShowFailure(const Failure& failure);
    void ShowRefusal(const ConversionError& error);
    void ShowMessage(const QString& text);

    // The drawing surface of the picture area, kept for the window's life.
    ImageSurface g;
    PanelValues values_;
    std::shared_ptr<const PressRecord> lastPress_;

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
    QLabel* message_ = nullptr;
    // Keeps clicks made during a press from running presses of their own.
    StaleInputFilter* staleInput_ = nullptr;
};

}  // namespace velmora
