#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// The files the window asks for.
enum class FileQuestion { OpenSetup, SaveSetup, ExportPicture };

// Everything the window's menus ask of the user or tell them. Tests put in
// their own answers, so that no modal dialog waits for a person.
struct Dialogs {
    // The file the user chose, starting in `folder`; empty when cancelled.
    std::function<QString(FileQuestion question, const QString& folder)> chooseFile;
    // A failure in one sentence.
    std::function<void(const QString& text)> warn;
    // Information under a title, as rich text (shortcuts, About).
    std::function<void(const QString& title, const QString& text)> inform;
};

// The toolkit's file dialogs and message boxes over `parent`.
Dialogs StandardDialogs(QWidget* parent);

}  // namespace velmora
