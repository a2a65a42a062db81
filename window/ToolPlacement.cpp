#include "window/ToolPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace velmora {

namespace {

constexpr int kGap = 8;
constexpr int kTitleBar = 30;
constexpr int kNarrowest = 160;  // a tool window narrower than this is of no use

// The first place from the top of column `x` down where `size` meets none of `taken`.
std::optional<QRect> FirstFree(const QRect& screen, int x, int top, QSize size, const QList<QRect>& taken) {
    QRect place(QPoint(x, top), size);
    for (;;) {
        if (place.bottom() > screen.bottom()) {
            return std::nullopt;
        }
        const auto in = std::find_if(taken.begin(), taken.end(), [&place](const QRect& r) { return r.intersects(place); });
        if (in == taken.end()) {
            return place;
        }
        place.moveTop(in->bottom() + 1 + kGap);
    }
}

}  // namespace

QRect PlaceToolWindow(const QRect& screen, const QRect& main, const QRect& panel, QSize size,
                      const QList<QRect>& taken) {
    size = size.boundedTo(screen.size());
    const int columns[] = {main.right() + 1 + kGap, main.left() - kGap - size.width(), screen.right() + 1 - size.width()};
    for (const int x : columns) {
        if (x < screen.left() || x + size.width() - 1 > screen.right()) {
            continue;
        }
        const QRect across(x, panel.top(), size.width(), std::max(panel.height(), 1));
        if (across.intersects(panel)) {
            continue;
        }
        const int top = std::clamp(main.top(), screen.top(), screen.bottom());
        for (const int from : {top, screen.top()}) {
            if (const std::optional<QRect> place = FirstFree(screen, x, from, size, taken)) {
                return *place;
            }
        }
    }
    // Narrower, it may fit right of the panel.
    const int room = screen.right() - panel.right() - kGap;
    if (room >= kNarrowest && room < size.width()) {
        return PlaceToolWindow(screen, main, panel, QSize(room, size.height()), taken);
    }
    // Nowhere free: at the screen's top-right corner, on the screen at least.
    return QRect(QPoint(screen.right() + 1 - size.width(), screen.top()), size);
}

void PlaceToolWindowOf(QWidget& tool, const QWidget& main, const QWidget& panel) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) {
        return;
    }
    QList<QRect> taken;
    for (const QWidget* other : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &tool && other->isWindow() && other->isVisible()) {
            taken.push_back(other->frameGeometry());
        }
    }
    // Before it is first shown its frame is not known: its title bar allowed for.
    const QSize frame = tool.isVisible() ? tool.frameGeometry().size() : tool.size() + QSize(0, kTitleBar);
    const QRect panelOnScreen(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    const QRect place =
        PlaceToolWindow(screen->availableGeometry(), main.frameGeometry(), panelOnScreen, frame, taken);
    tool.resize(place.size() - (frame - tool.size()));
    tool.move(place.topLeft());
}

}  // namespace velmora
