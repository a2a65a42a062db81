#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace velmora {

// Where a tool window of `size` (its frame) goes: within `screen` (the
// screen's available geometry), beside the main window's frame `main` —
// on its right, else its left — from its top down, below any of `taken`
// (the other tool windows) in the way; never over `taken` nor over
// `panel`. With no room beside the window it goes at the screen's right
// edge, over the stage but not over the panel. Taller than the screen, it
// is made as tall as the screen.
QRect PlaceToolWindow(const QRect& screen, const QRect& main, const QRect& panel, QSize size,
                      const QList<QRect>& taken);

// Moves and sizes `tool`, a tool window of `main`, to its place by
// PlaceToolWindow on `main`'s screen, beside `panel`, the other tool
// windows of `main` that are shown taken.
void PlaceToolWindowOf(QWidget& tool, const QWidget& main, const QWidget& panel);

}  // namespace velmora
