#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

namespace velmora {

struct PanelValues;
struct ProbeReport;

// A tool window beside the main one that explains the pinned pixel: every
// step of what the press computed there, as formulas with the numbers in.
// The arrow keys move the pin while it is active.
class Inspector final : public QWidget {
    Q_OBJECT

public:
    explicit Inspector(QWidget* parent);

    void Show(const ProbeReport& report, const PanelValues& values);
    // Before any press: the pinned position alone.
    void ShowNothingYet(QPoint pinned);

    QString Heading() const;
    QString Text() const;

signals:
    void Stepped(QPoint delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* heading_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace velmora
