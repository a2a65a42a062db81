#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "window/Dialogs.h"
#include "window/SetupReader.h"
#include "text/Setup.h"

namespace velmora {

class Form1;
class MainWindow;

// What the window does with setups and pictures: open, save, export and
// copy them, reset the boxes, and open files dropped on the window. Every
// failure is told in one sentence naming the file; a refused file changes
// nothing. The menus (Menus.h) call these.
class SetupActions final : public QObject {
    Q_OBJECT

public:
    explicit SetupActions(MainWindow& window);

    // Replaces the file dialogs and message boxes, for tests.
    void SetDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }
    const Dialogs& Ask() const { return dialogs_; }

    // Asks for a file, starting in the folder used last (remembered between
    // runs), and remembers the folder of the answer. Empty when cancelled.
    QString ChooseFile(FileQuestion question);

    // Replaces the reading of setup files, for tests.
    void SetFileReader(SetupReader::Read read);

    // Opens a setup file or a PNG that Velmora wrote. The file is read off
    // the window's thread: the boxes fill, or the refusal is said, once it
    // is read; a file opened meanwhile overtakes it.
    void Open(const QString& path);
    // Whether a file being opened is still being read.
    bool Reading() const { return reader_->Reading(); }
    // Saves the boxes' texts and the mode of the picture shown.
    void Save(const QString& path);
    // Writes the picture shown, a PNG with the setup that drew it.
    void Export(const QString& path);
    void CopyPicture();
    // Copies a velmora-render command line that draws the picture shown.
    void CopyCommand();

    // Fills the boxes, draws the setup's mode if it names one, and shows
    // the setup's description or, without one, where it came from.
    void Apply(const Setup& setup, const QString& from);
    // The same for a lesson, whose description and steps the lesson pane
    // shows in full.
    void ApplyLesson(const Setup& lesson, const QString& title);
    // Every box back to its default text.
    void ResetAll();

    // Takes a file dropped anywhere on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& Panel();
    // Shows a sentence in the status line until the next one.
    void Say(const QString& text);
    // False, telling the user, when no press has drawn a picture yet.
    bool PictureDrawn();
    int ShownScale();
    // What Open does with the file once it is read.
    void Opened(const QString& path, const SetupReader::Loaded& loaded);

    MainWindow& window_;
    Dialogs dialogs_;
    SetupReader* reader_ = nullptr;  // a child of this object
    // The description of the setup opened last, kept with what is saved.
    std::string description_;
    std::string steps_;
};

}  // namespace velmora
