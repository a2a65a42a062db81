#pragma once

#include <QDialog>

#include <functional>

#include "views/Series.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmora {

// View ▸ Series…: which box or model choice a series varies, and its
// values. Not modal, so that nothing waits on it; OK hands the series on
// once its values read, or says in the dialog why they do not.
class SeriesDialog final : public QDialog {
public:
    using Chosen = std::function<void(const Variation&)>;
    SeriesDialog(QWidget* parent, const Variation& current, Chosen chosen);

    void accept() override;

private:
    // A model choice offers all its names; a box keeps what was typed.
    void NameChosen();

    QComboBox* name_;
    QLineEdit* values_;
    QLabel* error_;
    bool choiceShown_ = false;  // the values are a model choice's names
    Chosen chosen_;
};

}  // namespace velmora
