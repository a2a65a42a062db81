#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <vector>

#include "press/Press.h"
#include "window/PressThread.h"
#include "views/ViewPicture.h"
#include "views/Views.h"
#include "surface/ImageSurface.h"

namespace velmora {

// One press to run: the mode and a copy of the panel at the moment it was
// asked for.
struct PressRequest {
    Mode mode = Mode::Wireframe;
    TextTable texts;
    PanelValues values;  // as the last press shown left them
    ViewSettings view;   // what is shown of the press
    LightingModel model;  // what the shaded modes light with
};

// What the press thread tells of each press it runs, for whoever watches
// it: `began` as it starts, with the flag that stops it; `ended` as it ends,
// `cancelled` when it stopped before its end. Both run on the press thread.
struct PressWatch {
    std::function<void(const PressRequest& request, const PressControl& control)> began;
    std::function<void(bool cancelled)> ended;
};

// A press that ran to its end, drawn or failed.
struct PressResult {
    quint64 generation = 0;
    PressRecord record;  // of a view of several presses: the first that failed, or else the first
    std::vector<PressRecord> presses;  // every press of the view, in the order made (the grid's in mode order)
    QImage picture;
    std::vector<ViewCaption> captions;  // written in the picture: the grid's modes, a series' values
    QString view;        // what the view shows, in words; empty for a press's own picture
    ViewSettings settings;  // the view the picture shows
    double milliseconds = 0;   // the press alone (or all of a view's): texts to finished picture
    qint64 paintedPixels = 0;  // pixels of the picture not in the background colour
    // Why the press could not run at all (an exception from below it, such
    // as threads the system refused), in words; then there is no picture.
    QString error;
};

// Runs presses off the GUI thread, newest first: a new request drops the one
// waiting and stops the one drawing, whose picture is never delivered. Only
// the picture of the newest request arrives, through Finished, on the
// thread that owns the runner.
class PressRunner final : public QObject {
    Q_OBJECT

public:
    explicit PressRunner(QObject* parent = nullptr);
    ~PressRunner() override;

    void Submit(PressRequest request);
    // Stops everything asked for so far; nothing arrives until the next Submit.
    void CancelAll();
    // A press has been asked for and its picture has not arrived.
    bool Busy() const { return busy_; }
    // Presses submitted from now on are reported to `watch`.
    void Watch(PressWatch watch) { watch_ = std::move(watch); }

signals:
    void Finished(const velmora::PressResult& result);

private:
    // On the press thread: the press, and what is said when it throws.
    void Run(quint64 generation, const PressWatch& watch, const PressRequest& request, const PressControl& control);
    void Fail(quint64 generation, const PressRequest& request, const QString& why);
    void Deliver(const PressResult& result);

    quint64 newest_ = 0;
    bool busy_ = false;
    PressWatch watch_;
    // Drawn on by the press thread alone, press after press, so that its
    // worker threads start once; a picture handed on is a copy, which the
    // next press leaves as it is. The same for what views draw on besides.
    ImageSurface surface_;
    ViewScratch scratch_;
    // Declared last, so destroyed first: the press drawing stops before the
    // rest of the runner goes.
    PressThread thread_;
};

}  // namespace velmora
