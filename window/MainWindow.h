#pragma once

#include <QMainWindow>

class QLabel;
class QMenu;
class QScrollArea;

namespace velmora {

class ColourSwatches;
class Form1;
class LessonPane;
class PictureBox;
class PixelProbe;
class StatusMessage;

// The program's top-level window: the menu bar above the panel, the panel
// (Form1, its 35 controls where they always stand) in a scroll area that
// only scrolls when the screen is too small for it, and a status line below
// that tells what the picture shows.
class MainWindow final : public QMainWindow {
public:
    MainWindow();

    Form1& Panel() { return *form_; }
    PixelProbe& Probe() { return *probe_; }
    // The status line's one message.
    StatusMessage& Status() { return *status_; }
    // Beside the panel while a lesson is on.
    LessonPane& Lesson() { return *lesson_; }
    // Right of the panel, the picture as large as the room allows (whole
    // factors; any factor in full screen); the whole window with the panel hidden.
    PictureBox& Stage() { return *stage_; }
    // Full screen, and the panel shown or hidden (View menu, F11, F9).
    void SetFullScreen(bool on);
    void SetPanelShown(bool shown);
    // The interface's text one point larger or smaller (Ctrl+plus, Ctrl+minus);
    // the panel keeps its own, which its controls are sized for.
    void ChangeFontSize(int points);

    // The menu of that title, made on first use and put in its place on the
    // bar, whichever feature asks first: "F&ile", "&Edit", "&View", "&Lessons",
    // "&Help".
    QMenu& Menu(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddViewMenu();
    // View ▸ Colours…: the colour swatches beside the window.
    void AddColoursEntry();
    void ShowColours();
    void AddPresentationMenu();
    // As small as the whole panel, or as the screen where that is smaller:
    // there the panel scrolls instead of being cut off.
    void FitToScreen();

    Form1* form_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PixelProbe* probe_ = nullptr;
    LessonPane* lesson_ = nullptr;
    ColourSwatches* colours_ = nullptr;
    PictureBox* stage_ = nullptr;
    StatusMessage* status_ = nullptr;
};

}  // namespace velmora
