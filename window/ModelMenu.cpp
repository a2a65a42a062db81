/*
 * Fills the Model menu with two exclusive groups of checkable entries: one entry for each row of
 * the reflection table, then one for each row of the specular table. The shortcuts run Ctrl+1
 * onward across both groups. Choosing an entry edits the form's model. The form's ModelChanged
 * signal then calls Show, which checks the entries that match the model.
 */
#include "window/ModelMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include "desktop/QtText.h"
#include "lighting/LightingModel.h"
#include "window/Form1.h"

namespace velmora {

namespace {

// Ctrl+1, Ctrl+2, … in the menu's order, across both groups.
QKeySequence NumberKey(int index) { return QKeySequence(QStringLiteral("Ctrl+%1").arg(index + 1)); }

// A checkable entry of `group` for one row; `choose` changes the form's model.
template <typename Row, typename Choose>
void AddRows(QMenu& menu, QActionGroup& group, const Row& table, const char* prefix, int& index, Form1& form,
             Choose choose) {
    for (const auto& row : table) {
        QAction* action = menu.addAction(ToQString(row.title));
        action->setObjectName(QString::fromLatin1(prefix) + ToQString(row.name));
        action->setCheckable(true);
        // The index is shared by both calls. If the reflection table has two rows, the first
        // specular entry gets Ctrl+3.
        action->setShortcut(NumberKey(index++));
        group.addAction(action);
        // The row is captured by value, so the lambda keeps it after the loop ends.
        QObject::connect(action, &QAction::triggered, &form, [&form, choose, value = row] {
            // The whole current model is copied and only one field is changed, so a triggered
            // entry keeps the choice made in the other group.
            LightingModel model = form.Model();
            choose(model, value);
            form.SetModel(model);
        });
    }
}

}  // namespace

ModelMenu::ModelMenu(QMenu& menu, Form1& form) : QObject(&menu), form_(form) {
    reflections_ = new QActionGroup(this);
    sides_ = new QActionGroup(this);
    int index = 0;
    AddRows(menu, *reflections_, kReflectionTable, "reflection-", index, form,
            [](LightingModel& model, const ReflectionChoice& row) { model.reflection = row.model; });
    menu.addSeparator();
    AddRows(menu, *sides_, kSpecularTable, "specular-", index, form,
            [](LightingModel& model, const SpecularChoice& row) { model.specular = row.side; });
    connect(&form, &Form1::ModelChanged, this, &ModelMenu::Show);
    // Called here so the checks already match a model the form held before this menu existed.
    Show(form.Model());
}

void ModelMenu::Show(const LightingModel& model) {
    // The enum's value is used as a position in the group, so each table's rows must be in the
    // enum's order.
    reflections_->actions().at(static_cast<int>(model.reflection))->setChecked(true);
    sides_->actions().at(static_cast<int>(model.specular))->setChecked(true);
}

}  // namespace velmora
