/*
 * Adds the View menu's entries for looking at presses to an existing menu. Each entry is a
 * checkable action that carries a plain function and an int; when triggered, Choose copies the
 * form's current ViewSettings, applies that function, re-checks the view entry for the resulting
 * kind and passes the copy to form_.ShowView. The Series entry carries no function and opens a
 * dialog instead. The views_ group and the overlays_ array are filled while the menu is built and
 * read later, so the constructor must add them before the first aboutToShow can call NameOverlays.
 */
#include "window/ViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "window/Form1.h"
#include "window/SeriesDialog.h"
#include "desktop/QtText.h"
#include "views/Views.h"

namespace velmora {

namespace {

// The int is the cast of info.kind made in AddViews, so casting it back gives that same kind.
void ChooseView(ViewSettings& view, int kind) { view.kind = static_cast<ViewKind>(kind); }

void ChooseFirst(ViewSettings& view, int mode) {
    // Picking a mode for A also switches to the difference view, so the choice is seen at once.
    view.kind = ViewKind::Difference;
    view.first = static_cast<Mode>(mode);
}

void ChooseSecond(ViewSettings& view, int mode) {
    view.kind = ViewKind::Difference;
    view.second = static_cast<Mode>(mode);
}

// The models B may be lit by, numbered reflection by reflection, each with
// every specular side; -1 is A's own model.
LightingModel ModelNumbered(int number) {
    // The division picks the reflection and the remainder picks the specular side: with three
    // sides, number 7 is reflection 2 with side 1. The number must lie from 0 up to the reflection
    // count times the side count.
    const auto sides = static_cast<int>(kSpecularCount);
    return LightingModel{kReflectionTable[static_cast<std::size_t>(number / sides)].model,
                         kSpecularTable[static_cast<std::size_t>(number % sides)].side};
}

void ChooseSecondModel(ViewSettings& view, int number) {
    view.kind = ViewKind::Difference;
    // The "The model of A" entry carries -1, which clears the override instead of indexing the
    // tables.
    view.secondModel = number < 0 ? std::nullopt : std::optional<LightingModel>(ModelNumbered(number));
}

void ChooseGain(ViewSettings& view, int gain) {
    view.kind = ViewKind::Difference;
    view.gain = gain;
}

// This flips the bit instead of setting it, so it relies on the entry's check and the bit
// agreeing; AddOverlays starts both from the same settings.
void ToggleOverlay(ViewSettings& view, int overlay) { view.overlays.flip(static_cast<std::size_t>(overlay)); }

}  // namespace

// The menu is this object's parent, so it is deleted with the menu, and the groups and actions it
// makes are deleted along with it.
ViewMenu::ViewMenu(QMenu& menu, Form1& form) : QObject(&menu), form_(form) {
    menu.addSeparator();
    AddViews(menu);
    AddDifferenceChoices(*menu.addMenu(QStringLiteral("Difference &settings")));
    menu.addSeparator();
    AddOverlays(menu);
    // An overlay may mark something else on the view now shown.
    connect(&menu, &QMenu::aboutToShow, this, &ViewMenu::NameOverlays);
}

void ViewMenu::NameOverlays() {
    // Every overlay in the table must already have its slot filled by AddOverlays, or this
    // dereferences a null entry.
    for (const OverlayInfo& info : kOverlayTable) {
        overlays_[static_cast<std::size_t>(info.overlay)]->setText(ToQString(OverlayTitle(info, form_.View().kind)));
    }
}

void ViewMenu::AddViews(QMenu& menu) {
    // The group is exclusive, so checking one view's entry unchecks the one shown before.
    views_ = new QActionGroup(this);
    for (const ViewInfo& info : kViewTable) {
        // Series gets no choose function, so triggering it changes nothing by itself; the
        // connection below asks first.
        QAction* action = AddChoice(menu, views_, QStringLiteral("view_") + ToQString(info.name), ToQString(info.title),
                                    info.kind == ViewKind::Series ? nullptr : &ChooseView, static_cast<int>(info.kind));
        action->setChecked(info.kind == form_.View().kind);
        if (info.kind == ViewKind::Series) {
            connect(action, &QAction::triggered, this, [this] { AskSeries(); });
        }
    }
}

void ViewMenu::AddDifferenceChoices(QMenu& menu) {
    const ViewSettings& view = form_.View();
    // Both sides share one loop. Each side has its own group, so the A and B checks exclude each
    // other only within their own side.
    const struct {
        const char* section;
        const char* prefix;
        void (*choose)(ViewSettings&, int);
        Mode chosen;
    } sides[] = {{"First mode (A)", "diff_first_", &ChooseFirst, view.first},
                 {"Second mode (B)", "diff_second_", &ChooseSecond, view.second}};
    for (const auto& side : sides) {
        menu.addSection(QString::fromUtf8(side.section));
        auto* group = new QActionGroup(this);
        for (const ModeInfo& mode : kModeTable) {
            QAction* action = AddChoice(menu, group, QString::fromUtf8(side.prefix) + ToQString(mode.name),
                                        ToQString(mode.name), side.choose, static_cast<int>(mode.mode));
            action->setChecked(mode.mode == side.chosen);
        }
    }
    menu.addSection(QStringLiteral("Second mode (B) lit by"));
    auto* models = new QActionGroup(this);
    AddChoice(menu, models, QStringLiteral("diff_model_same"), QStringLiteral("The model of A"), &ChooseSecondModel, -1)
        ->setChecked(!view.secondModel);
    // This walks the same numbering that ModelNumbered decodes, so each entry's number gives back
    // its own model.
    for (int number = 0; number < static_cast<int>(kReflectionCount * kSpecularCount); ++number) {
        const LightingModel model = ModelNumbered(number);
        QAction* action = AddChoice(menu, models, QStringLiteral("diff_model_") + QString::fromStdString(ModelWords(model)),
                                    QString::fromStdString(ModelTitle(model)), &ChooseSecondModel, number);
        // When no model is set, the optional compares unequal to every model, and only the "same"
        // entry stays checked.
        action->setChecked(view.secondModel == model);
    }
    menu.addSection(QStringLiteral("Shown brighter by"));
    auto* gains = new QActionGroup(this);
    // Each gain is both the value the entry sets and the number shown after the multiplication
    // sign.
    for (int gain : kGains) {
        QAction* action = AddChoice(menu, gains, QStringLiteral("gain_%1").arg(gain),
                                    QStringLiteral("\u00d7%1").arg(gain), &ChooseGain, gain);
        action->setChecked(gain == view.gain);
    }
}

void ViewMenu::AddOverlays(QMenu& menu) {
    for (const OverlayInfo& info : kOverlayTable) {
        // With no group, the overlays are independent checkboxes, and any number of them may be
        // on.
        QAction* action =
            AddChoice(menu, nullptr, QStringLiteral("overlay_") + ToQString(info.name),
                      ToQString(OverlayTitle(info, form_.View().kind)), &ToggleOverlay, static_cast<int>(info.overlay));
        action->setChecked(form_.View().overlays.test(static_cast<std::size_t>(info.overlay)));
        overlays_[static_cast<std::size_t>(info.overlay)] = action;
    }
}

QAction* ViewMenu::AddChoice(QMenu& menu, QActionGroup* group, const QString& objectName, const QString& title,
                             void (*choose)(ViewSettings&, int), int value) {
    QAction* action = menu.addAction(title);
    action->setObjectName(objectName);
    action->setCheckable(true);
    if (group != nullptr) {
        group->addAction(action);
    }
    if (choose != nullptr) {
        // The lambda keeps its own copy of the function and the value, so one slot serves every
        // entry.
        connect(action, &QAction::triggered, this, [this, choose, value] { Choose(choose, value); });
    }
    return action;
}

void ViewMenu::Choose(void (*choose)(ViewSettings&, int), int value) {
    // Changes go to a copy, so the form's settings change only through ShowView.
    ViewSettings view = form_.View();
    choose(view, value);
    // Choosing the difference's modes or gain shows the difference.
    CheckShownView(view);
    form_.ShowView(view);
}

void ViewMenu::CheckShownView(const ViewSettings& view) {
    for (QAction* action : views_->actions()) {
        // The view entry is found by the same "view_" plus name that AddViews gave it.
        if (action->objectName() == QStringLiteral("view_") + ToQString(InfoOf(view.kind).name)) {
            action->setChecked(true);
        }
    }
}

void ViewMenu::AskSeries() {
    // Checked only once there is a series to show.
    CheckShownView(form_.View());
    // The callback reads form_.View() when the answer comes, not when the dialog opens, so changes
    // made in between are kept.
    auto* dialog = new SeriesDialog(form_.window(), form_.View().vary, [this](const Variation& vary) {
        ViewSettings view = form_.View();
        view.kind = ViewKind::Series;
        view.vary = vary;
        CheckShownView(view);
        form_.ShowView(view);
    });
    // The dialog is deleted when it closes, and open() returns at once without waiting for an
    // answer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace velmora
