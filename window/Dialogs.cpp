/*
 * Builds the window's Dialogs from the toolkit: file choosers described by a small table of
 * captions, filters and suffixes, a plain-text warning box and a rich-text information box. Each
 * callable captures the parent widget and runs its dialog modally.
 */
#include "window/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace velmora {

namespace {

// One file question as the dialog needs it: title, filter list, default suffix, and whether it
// saves rather than opens.
struct Question {
    QString caption;
    QString filters;
    QString suffix;  // added to a name typed without one
    bool save;
};

Question Describe(FileQuestion question) {
    switch (question) {
    case FileQuestion::OpenSetup:
        return {QStringLiteral("Open setup"),
                QStringLiteral("Setups and Velmora pictures (*.velmora *.png);;All files (*)"), QString(), false};
    case FileQuestion::SaveSetup:
        return {QStringLiteral("Save setup"), QStringLiteral("Setups (*.velmora)"), QStringLiteral("velmora"), true};
    case FileQuestion::ExportPicture:
        return {QStringLiteral("Export picture"),
                QStringLiteral("PNG picture with its setup (*.png);;JPEG picture (*.jpg *.jpeg);;"
                               "BMP picture (*.bmp);;PPM picture (*.ppm)"),
                QStringLiteral("png"), true};
    }
    // A value outside the enum gets an empty caption and filters and opens rather than saves.
    return {};
}

QString ChooseFile(QWidget* parent, FileQuestion which, const QString& folder) {
    const Question question = Describe(which);
    QFileDialog dialog(parent, question.caption, folder, question.filters);
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Saving "scene" as a setup gives "scene.velmora"; an open question has an empty suffix, so
    // nothing is added.
    dialog.setDefaultSuffix(question.suffix);
    // Cancelling, or accepting with nothing selected, gives an empty string, the Dialogs contract
    // for a cancelled choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().first();
}

}  // namespace

Dialogs StandardDialogs(QWidget* parent) {
    Dialogs dialogs;
    dialogs.chooseFile = [parent](FileQuestion question, const QString& folder) {
        return ChooseFile(parent, question, folder);
    };
    dialogs.warn = [parent](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);  // a file name is never markup
        box.exec();
    };
    dialogs.inform = [parent](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        // Information is shown as rich text, unlike warn, which keeps its text plain.
        box.setTextFormat(Qt::RichText);
        box.exec();
    };
    return dialogs;
}

}  // namespace velmora
