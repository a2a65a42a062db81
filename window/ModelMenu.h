#pragma once

#include <QObject>

class QActionGroup;
class QMenu;

namespace velmora {

class Form1;
struct LightingModel;

// The Model menu: the reflection model (Phong, Blinn-Phong) and where
// specular light falls (always, the lit side only), one entry for each row
// of the model's tables, chosen apart from the mode. A choice draws the
// current mode again; the entries follow the model a setup brings.
class ModelMenu final : public QObject {
public:
    ModelMenu(QMenu& menu, Form1& form);

private:
    void Show(const LightingModel& model);

    Form1& form_;
    QActionGroup* reflections_ = nullptr;
    QActionGroup* sides_ = nullptr;
};

}  // namespace velmora
