/*
 * Carries out the window's file and picture commands on the main window's panel and status line.
 * Opening goes through a SetupReader: Open announces the read and asks the reader, whose answer
 * reaches Opened, which either warns of an error or passes the setup to Apply. Apply ends any
 * lesson, fills the panel's texts and model, restores a saved view and presses the mode. Save,
 * Export and both copy commands read back from the panel, and the last three act only once a press
 * has drawn a picture. description_ and steps_ carry the opened setup's text into the next save or
 * export.
 */
#include "window/SetupActions.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>

#include <algorithm>

#include "window/Form1.h"
#include "window/LessonPane.h"
#include "window/MainWindow.h"
#include "window/PictureBox.h"
#include "desktop/PictureFile.h"
#include "desktop/RepeatPixels.h"
#include "window/RenderCommand.h"
#include "window/StatusMessage.h"
#include "desktop/SetupFile.h"
#include "press/Messages.h"
#include "modes/Modes.h"
#include "views/Views.h"
#include "desktop/QtText.h"
#include "text/QuoteText.h"

namespace velmora {

namespace {

// QSettings key holding the folder that ChooseFile starts in.
constexpr char kLastFolderKey[] = "files/lastFolder";

// A fresh QSettings on the same organisation and application names for each call, so every call
// reads and writes the same store.
QSettings Settings() { return QSettings(QStringLiteral("Velmora"), QStringLiteral("velmora")); }

QString Words(const std::string& text) { return QString::fromStdString(text); }

// Text from outside (a file name, a lesson's description) as a message shows
// it: control and direction characters escaped, nothing cut.
QString Escaped(const QString& text) { return QString::fromStdString(EscapeText(text.toStdString())); }

// The one local file a drag carries, or empty.
QString DraggedFile(const QMimeData* data) {
    // Only a single URL that is a local file counts. Several files, a remote URL or no data give
    // empty, and the event then goes on to the widget.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) {
        return QString();
    }
    return data->urls().first().toLocalFile();
}

// One of the menus' shortcuts, which win over a box's own keys.
bool IsMenuShortcut(const MainWindow& window, const QKeySequence& keys) {
    const QList<QAction*> actions = window.menuBar()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&keys](const QAction* action) {
        // Compares against every action under the menu bar; actions without a shortcut are
        // skipped.
        return !action->shortcut().isEmpty() && action->shortcut() == keys;
    });
}

}  // namespace

SetupActions::SetupActions(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("setupActions"));
    // Standard file dialogs and message boxes, until SetDialogs replaces them.
    dialogs_ = StandardDialogs(&window);
    window.setAcceptDrops(true);
    // Each line edit is filtered as well as the window, because drags and key presses reach the
    // widget under them first. Only the edits that exist when this constructor runs are covered.
    window.installEventFilter(this);
    // The boxes take dragged text themselves; a dragged file is ours.
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        box->installEventFilter(this);
    }
    // Reads with LoadSetup by default; the reader has to exist before the first Open.
    SetFileReader(&LoadSetup);
}

void SetupActions::SetFileReader(SetupReader::Read read) {
    // Replacing the reader drops any answer the old one still owes, since its destructor stops
    // further posts; the new one starts with no requests.
    delete reader_;
    reader_ = new SetupReader(
        this, [this](const QString& path, const SetupReader::Loaded& loaded) { Opened(path, loaded); },
        std::move(read));
}

Form1& SetupActions::Panel() { return window_.Panel(); }

void SetupActions::Say(const QString& text) {
    window_.Status().Say(text);
}

QString SetupActions::ChooseFile(FileQuestion question) {
    // Starts in the home folder until a file has been chosen at least once.
    const QString folder = Settings().value(QString::fromLatin1(kLastFolderKey), QDir::homePath()).toString();
    const QString chosen = dialogs_.chooseFile(question, folder);
    if (!chosen.isEmpty()) {
        // The folder is remembered only for a chosen file; a cancel leaves the setting as it was.
        Settings().setValue(QString::fromLatin1(kLastFolderKey), QFileInfo(chosen).absolutePath());
    }
    return chosen;
}

void SetupActions::Open(const QString& path) {
    // The file name comes from outside, so it is escaped before it is shown.
    Say(QStringLiteral("Reading %1…").arg(Escaped(QFileInfo(path).fileName())));
    reader_->Ask(path);
}

void SetupActions::Opened(const QString& path, const SetupReader::Loaded& loaded) {
    if (const auto* error = std::get_if<SetupError>(&loaded)) {
        // An error clears the "Reading…" line before the warning, and the panel stays untouched.
        Say(QString());
        dialogs_.warn(Words(Describe(*error)));
        return;
    }
    Apply(std::get<Setup>(loaded), QFileInfo(path).fileName());
}

void SetupActions::Apply(const Setup& setup, const QString& from) {
    window_.Lesson().EndLesson();
    description_ = setup.description;
    steps_ = setup.steps;
    Panel().SetTexts(setup.texts);
    Panel().SetModel(setup.model);
    // A picture of a view shows that view again; a setup file keeps the view on screen.
    const std::optional<ShownView> shown = setup.shownView.empty() ? std::nullopt : ReadViewSetup(setup.shownView);
    if (shown) {
        Panel().ShowView(shown->view);
    }
    // A restored view's own mode wins over the setup's mode; with neither, nothing is pressed.
    const std::optional<Mode> mode = shown && shown->mode ? shown->mode : setup.mode;
    if (mode) {
        Panel().PressButton(*mode);
    }
    // With a saved view, the message says whether it came back, giving ViewNotRestored's reason
    // when it did not; the description is not shown then.
    if (!setup.shownView.empty()) {
        Say(shown ? QStringLiteral("Opened %1, shown as it was saved: %2.")
                        .arg(Escaped(from), Escaped(QString::fromStdString(setup.shownView)))
                  : QStringLiteral("Opened %1: it %2.")
                        .arg(Escaped(from), QString::fromStdString(ViewNotRestored(setup.shownView))));
        return;
    }
    Say(setup.description.empty() ? QStringLiteral("Opened %1.").arg(Escaped(from))
                                  : Escaped(QString::fromStdString(setup.description)));
}

void SetupActions::ApplyLesson(const Setup& lesson, const QString& title) {
    Apply(lesson, title);
    // Say keeps only the latest sentence, so Apply's message is replaced at once by the lesson
    // line.
    window_.Lesson().ShowLesson(title, lesson);
    Say(QStringLiteral("Lesson: %1 (read it in the lesson pane).").arg(Escaped(title)));
}

void SetupActions::Save(const QString& path) {
    // The saved mode is that of the last press; with nothing drawn, the setup names no mode.
    Setup setup{Panel().Texts(), std::nullopt, description_, steps_, Panel().Model(), {}};
    if (Panel().LastPress()) {
        setup.mode = Panel().LastPress()->mode;
    }
    if (const auto failed = SaveSetup(path, setup)) {
        dialogs_.warn(Words(Describe(*failed)));
        return;
    }
    Say(QStringLiteral("Saved the setup to %1.").arg(Escaped(path)));
}

bool SetupActions::PictureDrawn() {
    if (Panel().LastPress()) {
        return true;
    }
    dialogs_.warn(QStringLiteral("Nothing is drawn yet: press %1 first.").arg(ToQString(ModeWords())));
    return false;
}

void SetupActions::Export(const QString& path) {
    if (!PictureDrawn()) {
        return;
    }
    // The format is chosen by the path's suffix; empty means none is known, and nothing is
    // written.
    const QByteArray format = PictureFormat(path);
    if (format.isEmpty()) {
        dialogs_.warn(QStringLiteral("%1: no picture format has that suffix; use .png, .jpg, .bmp or .ppm")
                          .arg(QString::fromStdString(QuoteText(path.toStdString()))));
        return;
    }
    // The texts of the press that drew the picture, whatever the boxes hold now.
    const std::shared_ptr<const PressRecord> press = Panel().LastPress();
    // The model also comes from the press, so a model changed since the press is not recorded.
    const Setup setup{press->texts, ModeDrawnBy(Panel().View(), press->mode), description_, steps_, press->model, {}};
    // A view, rather than the press's own picture, is named in the picture too.
    const std::string view = Panel().View() == ViewSettings{} ? std::string() : ViewSetup(Panel().View(), press->mode);
    if (const auto failed = WritePicture(path, format, Panel().Picture(), setup, view)) {
        dialogs_.warn(Words(Describe(*failed)));
        return;
    }
    Say(QStringLiteral("Exported the picture to %1.").arg(Escaped(path)));
}

void SetupActions::CopyPicture() {
    if (!PictureDrawn()) {
        return;
    }
    QApplication::clipboard()->setImage(Panel().Picture());
    Say(QStringLiteral("Copied the picture."));
}

// The whole factor the picture is shown at beside the panel (or full
// screen), for a picture as large as the one on screen; 1 when it is not
// shown larger.
int SetupActions::ShownScale() {
    const PictureBox& stage = window_.Stage();
    if (!stage.isVisible() || stage.width() == 0) {
        return 1;
    }
    // The factor is truncated to a whole number and then clamped, so 2.7 gives 2 and 0.5 gives 1.
    return std::clamp(static_cast<int>(stage.Scale().Factor()), 1, kMaxScale);
}

void SetupActions::CopyCommand() {
    if (!PictureDrawn()) {
        return;
    }
    const std::shared_ptr<const PressRecord> press = Panel().LastPress();
    // Texts, mode and model come from the press, while the view and scale are those on screen; the
    // output name is always velmora.png.
    QApplication::clipboard()->setText(RenderCommand(press->mode, press->texts, Panel().ShownView(), ShownScale(),
                                                     QStringLiteral("velmora.png"), press->model));
    Say(QStringLiteral("Copied a velmora-render command that draws this picture."));
}

void SetupActions::ResetAll() {
    window_.Lesson().EndLesson();
    description_.clear();
    steps_.clear();
    // Only the texts go back to their defaults; the lighting model and the picture are left as
    // they are.
    Panel().SetTexts(TextTable());
    Say(QStringLiteral("Every box holds its default text again."));
}

bool SetupActions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A box would keep Ctrl+E (end of line on X11) from Export picture.
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        if (!IsMenuShortcut(window_, keys)) {
            break;
        }
        // Ignoring a ShortcutOverride tells Qt the edit does not want the key, and returning true
        // keeps the edit from seeing it, so the menu shortcut fires.
        event->ignore();
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // DragEnter and DragMove both have to be accepted, or the drop is refused; QDragEnterEvent
        // derives from QDragMoveEvent, so one cast serves both.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DraggedFile(drag->mimeData()).isEmpty()) {
            break;
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = DraggedFile(drop->mimeData());
        if (file.isEmpty()) {
            break;
        }
        drop->acceptProposedAction();
        // Open only starts the read; the setup is applied later, in Opened.
        Open(file);
        return true;
    }
    default:
        break;
    }
    // Anything not taken here goes on to its widget as usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
