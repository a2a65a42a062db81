#pragma once

#include <QObject>

#include <array>

#include "views/Views.h"

class QAction;
class QActionGroup;
class QMenu;

namespace velmora {

class Form1;

// The View menu's entries for looking at presses: the press's own picture,
// all four modes, the difference of two modes (with its modes and gain), one
// lighting term alone, the clipping map, a series of one setting's values
// (asked in a dialog), and the overlays. Every choice shows
// the panel's current mode again in the chosen view; the status line says
// what is shown.
class ViewMenu final : public QObject {
public:
    ViewMenu(QMenu& menu, Form1& form);

private:
    void AddViews(QMenu& menu);
    void AddDifferenceChoices(QMenu& menu);
    void AddOverlays(QMenu& menu);
    // Each overlay's entry as the view shown calls it.
    void NameOverlays();
    // A checkable entry named `objectName`, in `group` when given; `choose`
    // changes the settings when it is chosen.
    QAction* AddChoice(QMenu& menu, QActionGroup* group, const QString& objectName, const QString& title,
                       void (*choose)(ViewSettings&, int), int value);
    void Choose(void (*choose)(ViewSettings&, int), int value);
    // Asks what the series varies; shows it once answered, or checks the
    // view shown again when cancelled.
    void AskSeries();
    void CheckShownView(const ViewSettings& view);

    Form1& form_;
    QActionGroup* views_ = nullptr;
    std::array<QAction*, kOverlayCount> overlays_{};
};

}  // namespace velmora
