/*
 * Builds a dialog whose combo box lists every parameter box by alias and name, then the two model
 * choices, each item carrying as data the name a series uses. The values line starts from the
 * current variation, or from a default series when there is none. Choosing a model choice fills
 * the line with all of that choice's names, and leaving one for a box puts the default series
 * back. OK reads the name and values together as one "name=values" text through ReadSeries. A
 * failure shows in a red label and keeps the dialog open; success closes it and hands the
 * variation to the callback.
 */
#include "window/SeriesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

#include "desktop/QtText.h"
#include "desktop/SeriesWords.h"

namespace velmora {

namespace {

// Offered as the starting values when no series is set, and as the placeholder of an emptied line.
constexpr char kFirstSeries[] = "3,10,30,100";

// Joins the name of every row in table order, separated by commas, so a model choice's names can
// stand as a series.
template <typename Table>
QString AllNames(const Table& table) {
    QStringList names;
    for (const auto& row : table) {
        names << ToQString(row.name);
    }
    return names.join(u',');
}

// A model choice's names as a series of them, or empty for a box.
QString ChoiceNames(const QString& name) {
    if (name == ToQString(kReflectionName)) {
        return AllNames(kReflectionTable);
    }
    if (name == ToQString(kSpecularName)) {
        return AllNames(kSpecularTable);
    }
    // Any other name is a parameter box's alias, which has no fixed list of values.
    return QString();
}

}  // namespace

SeriesDialog::SeriesDialog(QWidget* parent, const Variation& current, Chosen chosen)
    : QDialog(parent), name_(new QComboBox(this)), values_(new QLineEdit(this)), error_(new QLabel(this)),
      chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("seriesDialog"));
    setWindowTitle(QStringLiteral("Series"));
    name_->setObjectName(QStringLiteral("seriesName"));
    values_->setObjectName(QStringLiteral("seriesValues"));
    error_->setObjectName(QStringLiteral("seriesError"));
    for (const ParameterBox& box : kParameterBoxes) {
        name_->addItem(QStringLiteral("%1 (%2)").arg(ToQString(box.alias), ToQString(box.name)),
                       ToQString(box.alias));
    }
    name_->addItem(QStringLiteral("reflection (the reflection model)"), ToQString(kReflectionName));
    name_->addItem(QStringLiteral("specular (where specular light falls)"), ToQString(kSpecularName));
    const bool none = current.values.empty();
    // With no values set, the box aliased "h" is chosen; otherwise the variation's own name is
    // chosen. findData gives -1 for an unlisted name, which leaves no item chosen.
    name_->setCurrentIndex(name_->findData(none ? QStringLiteral("h") : QString::fromStdString(current.name)));
    // Records whether the starting values are a choice's names, so that NameChosen knows they can
    // be replaced rather than kept.
    choiceShown_ = !ChoiceNames(name_->currentData().toString()).isEmpty();
    const std::string words = VariationWords(current);
    // VariationWords gives the series as name=values, and everything after the first '=' is the
    // values alone.
    values_->setText(none ? QString::fromLatin1(kFirstSeries)
                          : QString::fromStdString(words.substr(words.find('=') + 1)));
    values_->setPlaceholderText(QString::fromLatin1(kFirstSeries));
    values_->setToolTip(QStringLiteral("2 to %1 values, one picture each, separated by \",\"; by \";\" when a value "
                                       "has a decimal comma (0,2;0,6)")
                            .arg(kSeriesMaxValues));
    values_->setMinimumWidth(260);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #a00000"));
    error_->hide();
    connect(name_, &QComboBox::currentIndexChanged, this, [this] { NameChosen(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SeriesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SeriesDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Vary"), name_);
    form->addRow(QStringLiteral("V&alues"), values_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(error_);
    layout->addWidget(buttons);
}

void SeriesDialog::NameChosen() {
    // Choice to choice replaces the names, choice to box restores the default series, and box to
    // box keeps what was typed.
    const QString names = ChoiceNames(name_->currentData().toString());
    if (!names.isEmpty()) {
        values_->setText(names);
    } else if (choiceShown_) {
        values_->setText(QString::fromLatin1(kFirstSeries));
    }
    choiceShown_ = !names.isEmpty();
}

void SeriesDialog::accept() {
    const QString name = name_->currentData().toString();
    Variation variation;
    // Values are checked as the whole "name=values" text, so that the dialog and a typed series go
    // through the same reading.
    const QString error = ReadSeries(QStringLiteral("Values for %1").arg(name), name + u'=' + values_->text().trimmed(),
                                     variation);
    if (!error.isEmpty()) {
        error_->setText(error + u'.');
        error_->show();
        return;
    }
    // The dialog is already closed when the callback runs.
    QDialog::accept();
    chosen_(variation);
}

}  // namespace velmora
