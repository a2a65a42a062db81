#include "window/NumberStep.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <cstdint>
#include <string>

#include "geometry/Numbers.h"
#include "text/TextToNumber.h"

namespace velmora {

namespace {

// A number as typed: sign, digits with the decimal mark taken out, how many
// of them follow the mark, and the exponent part left as it was.
struct Written {
    bool plus = false;
    bool negative = false;
    std::string digits;
    std::size_t decimals = 0;
    char mark = 0;  // ',' or '.', 0 when none was typed
    std::string exponent;
};

// Only for texts that read as numbers: the shape is known to be
// [sign] digits [mark digits] [e exponent], digits on at least one side.
Written Split(const std::string& text) {
    Written w;
    std::size_t k = 0;
    if (text[k] == '+' || text[k] == '-') {
        w.plus = text[k] == '+';
        w.negative = text[k] == '-';
        ++k;
    }
    for (; k < text.size() && text[k] != 'e' && text[k] != 'E'; ++k) {
        if (text[k] == ',' || text[k] == '.') {
            w.mark = text[k];
        } else {
            w.digits += text[k];
            w.decimals += w.mark != 0 ? 1 : 0;
        }
    }
    w.exponent = text.substr(k);
    return w;
}

std::string Joined(const Written& w, int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() <= w.decimals) {
        digits.insert(0, w.decimals + 1 - digits.size(), '0');
    }
    std::string text = value < 0 ? "-" : (w.plus ? "+" : "");
    text += digits.substr(0, digits.size() - w.decimals);
    if (w.mark != 0) {
        text += w.mark;
        text += digits.substr(digits.size() - w.decimals);
    }
    return text + w.exponent;
}

bool ReadsAs(const std::string& text, BoxKind kind) {
    return kind == BoxKind::Count ? ReadCount(text, numbers::kMaxCount).refusal == Refusal::None
                                  : ReadReal(text).refusal == Refusal::None;
}

// More digits than a 64-bit whole number holds for certain.
constexpr std::size_t kMostDigits = 18;

}  // namespace

QString StepNumber(const QString& text, int steps, BoxKind kind) {
    const std::string typed = text.trimmed().toStdString();
    if (!ReadsAs(typed, kind)) {
        return text;
    }
    const Written w = Split(typed);
    if (w.digits.empty() || w.digits.size() > kMostDigits) {
        return text;
    }
    int64_t value = std::stoll(w.digits) * (w.negative ? -1 : 1) + steps;
    if (kind == BoxKind::Count && value > numbers::kMaxCount) {
        value = numbers::kMaxCount;
    }
    const std::string stepped = Joined(w, value);
    return ReadsAs(stepped, kind) ? QString::fromStdString(stepped) : text;
}

void NumberNudger::Watch(QLineEdit& box) { box.installEventFilter(this); }

bool NumberNudger::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const ParameterBox* parameter = box != nullptr ? FindBox(box->objectName().toStdString()) : nullptr;
    if (parameter == nullptr) {
        return false;
    }
    int steps = 0;
    Qt::KeyboardModifiers modifiers;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        steps = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
        modifiers = key->modifiers();
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Some platforms turn a wheel with Shift held into a sideways one.
        const QPoint delta = wheel->angleDelta();
        wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
        steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
        wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
        modifiers = wheel->modifiers();
        if (steps == 0) {
            return true;
        }
    }
    if (steps == 0) {
        return false;
    }
    const int size = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    const QString stepped = StepNumber(box->text(), steps * size, parameter->kind);
    if (stepped != box->text()) {
        box->selectAll();
        box->insert(stepped);
    }
    return true;
}

}  // namespace velmora
