#include "window/InspectorText.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <variant>

#include "desktop/QtText.h"
#include "geometry/Numbers.h"

namespace velmora {

namespace {

// The decimal comma of the panel's own texts.
QString Comma(QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(',')); }

QString Fixed3(double value) { return Comma(QString::number(value, 'f', 3)); }

QString Vector(const Bod& b) { return QStringLiteral("(%1; %2; %3)").arg(Decimal(b.x), Decimal(b.y), Decimal(b.z)); }

QString Channels(const Intensity& I) {
    return QStringLiteral("(%1; %2; %3)").arg(Decimal(I.red), Decimal(I.green), Decimal(I.blue));
}

QString QuadWords(QuadIndex q) { return QStringLiteral("quad %1,%2").arg(q.ring).arg(q.segment); }

// One colour channel: its name and where its parameters and steps live.
struct Channel {
    const char* name;
    double Intensity::*step;
    double PanelValues::*ambient;
    double PanelValues::*diffuse;
    double PanelValues::*specular;
    double PanelValues::*light;
};

constexpr std::array<Channel, 3> kChannels = {{
    {"red", &Intensity::red, &PanelValues::ar, &PanelValues::dr, &PanelValues::sr, &PanelValues::lr},
    {"green", &Intensity::green, &PanelValues::ag, &PanelValues::dg, &PanelValues::sg, &PanelValues::lg},
    {"blue", &Intensity::blue, &PanelValues::ab, &PanelValues::db, &PanelValues::sb, &PanelValues::lb},
}};

// 255 · I and the truncation that makes the channel, or why none is made.
QString ToChannelLine(double intensity) {
    const double scaled = numbers::kChannelScale * intensity;
    const QString product = QStringLiteral("  255 · I = %1").arg(Decimal(scaled));
    if (!ChannelValid(intensity)) {
        return product + QStringLiteral("  →  no channel: outside 0 to 255, the press fails here");
    }
    return product + QStringLiteral("  →  %1 (truncated)").arg(ChannelOf(intensity));
}

QString Applied(bool applied) { return applied ? QStringLiteral("applied") : QStringLiteral("not needed"); }

// "R·V", or "N·H" under Blinn-Phong.
QString BaseName(ReflectionModel model) {
    return model == ReflectionModel::BlinnPhong ? QStringLiteral("N·H") : QStringLiteral("R·V");
}

// The specular base and its power, as the press's model forms them.
QStringList PowerLines(const LightingSteps& s, const PanelValues& v, const Bod& half) {
    const double base = s.reflection.base;
    QStringList lines;
    if (s.model.reflection == ReflectionModel::BlinnPhong) {
        lines << QStringLiteral("H = (L + V) / |L + V| = %1  (Blinn-Phong)").arg(Vector(half))
              << QStringLiteral("N·H = %1").arg(Decimal(base));
    } else {
        lines << QStringLiteral("R = 2 (N·L) N − L, made unit;  R·V = %1").arg(Decimal(base));
    }
    if (s.powerZeroed) {
        lines << QStringLiteral("power = 0: N·L = %1 ≤ 0, and specular light falls on the lit side only")
                     .arg(Decimal(s.reflection.NL));
    } else {
        lines << QStringLiteral("power = max(%1, 0)^h = %2^%3 = %4")
                     .arg(BaseName(s.model.reflection), Decimal(base < 0 ? 0.0 : base), Decimal(v.h), Decimal(s.power));
    }
    return lines;
}

// The lighting of one normal, channel by channel (flat and Phong).
QStringList LightingLines(const LightingSteps& s, const PanelValues& v, bool floorAtAmbient, const Bod& half) {
    QStringList lines;
    const double NL = s.reflection.NL;
    lines << QStringLiteral("N·L = %1").arg(Decimal(NL)) << PowerLines(s, v, half);
    for (const Channel& c : kChannels) {
        const QString name = QString::fromLatin1(c.name);
        const double sum = s.sum.*c.step;
        const double floor = s.ambient.*c.step;
        const double floored = floorAtAmbient && sum < floor ? floor : sum;
        lines << QString() << name
              << QStringLiteral("  ambient  = ka · ambient %1 = %2 · %3 = %4")
                     .arg(name, Decimal(v.ka), Decimal(v.*c.ambient), Decimal(s.ambient.*c.step))
              << QStringLiteral("  diffuse  = (kd · diffuse %1) · N·L = (%2 · %3) · %4 = %5")
                     .arg(name, Decimal(v.kd), Decimal(v.*c.diffuse), Decimal(NL), Decimal(s.diffuse.*c.step))
              << QStringLiteral("  specular = (ks · specular %1) · power = (%2 · %3) · %4 = %5")
                     .arg(name, Decimal(v.ks), Decimal(v.*c.specular), Decimal(s.power), Decimal(s.specular.*c.step))
              << QStringLiteral("  sum      = ambient + light %1 · (diffuse + specular) = %2 + %3 · (%4 + %5) = %6")
                     .arg(name, Decimal(floor), Decimal(v.*c.light), Decimal(s.diffuse.*c.step),
                          Decimal(s.specular.*c.step), Decimal(sum))
              << QStringLiteral("  floor at ambient %1: %2;  cap at 1: %3  →  I = %4")
                     .arg(Decimal(floor), Applied(floorAtAmbient && sum < floor), Applied(floored > 1),
                          Decimal(s.intensity.*c.step))
              << ToChannelLine(s.intensity.*c.step);
    }
    return lines;
}

// Where the position lies in its quad's walk, in picture pixels.
QStringList WeightLines(const WalkWeights& w, QuadIndex q) {
    QStringList lines;
    lines << QStringLiteral("Along edge j:   ring %1 corner × %2 + ring %3 corner × %4")
                 .arg(q.ring + 1)
                 .arg(Decimal(w.outerJ))
                 .arg(q.ring)
                 .arg(Decimal(w.innerJ))
          << QStringLiteral("Along edge j+1: ring %1 corner × %2 + ring %3 corner × %4")
                 .arg(q.ring + 1)
                 .arg(Decimal(w.outerK))
                 .arg(q.ring)
                 .arg(Decimal(w.innerK));
    if (w.span.edgesMeet) {
        lines << QStringLiteral("Across the row: the edges meet; the pixel takes edge j's value");
    } else {
        lines << QStringLiteral("Across the row, from x %1 (edge j+1) to x %2 (edge j): edge j+1 × %3 + edge j × %4")
                     .arg(Decimal(w.positionK + numbers::kCentreX), Decimal(w.positionJ + numbers::kCentreX),
                          Decimal(w.span.ofK), Decimal(w.span.ofJ));
    }
    if (w.Extrapolated()) {
        lines << QString()
              << QStringLiteral(
                     "This position lies outside the quad: a weight above lies outside 0 to 1, so the value is "
                     "extrapolated beyond the quad's corners. The Phong walk does not cut rows and columns to the "
                     "quad's exact extents; it also visits the row or column that truncation toward zero adds at "
                     "an end. On a dense mesh a quad is a fraction of a pixel high or wide, so that extra row or "
                     "column can lie many quad sizes away and the normal is extrapolated far. A later quad often "
                     "paints over it, but not always.");
    }
    return lines;
}

// "  N·L 0,935  R·V 0,998", or N·H under Blinn-Phong.
QString ReflectionWords(const LightingSteps& s) {
    return QStringLiteral("  N·L %1  %2 %3")
        .arg(Fixed3(s.reflection.NL), BaseName(s.model.reflection), Fixed3(s.reflection.base));
}

QStringList PaintLines(const WireframePaint& p, const PanelValues&, LightingModel) {
    return {QStringLiteral("Outline of %1, the last outline through this pixel.").arg(QuadWords(p.quad)),
            QStringLiteral("The wireframe lights nothing: every outline is drawn in blue (0, 0, 255).")};
}

QStringList PaintLines(const FlatPaint& p, const PanelValues& v, LightingModel) {
    QStringList lines{QStringLiteral("The filled polygon of %1 covered this pixel last; the whole quad has one colour.")
                          .arg(QuadWords(p.quad)),
                      QStringLiteral("Face normal N (unit) = %1").arg(Vector(p.faceNormal)),
                      QStringLiteral("Light direction L = %1").arg(Vector(p.light))};
    return lines + LightingLines(p.steps, v, true, p.half);
}

QStringList PaintLines(const PhongPaint& p, const PanelValues& v, LightingModel) {
    QStringList lines{QStringLiteral("Normal interpolated in %1:").arg(QuadWords(p.quad))};
    lines << WeightLines(p.weights, p.quad) << QString() << QStringLiteral("P = %1").arg(Vector(p.normal))
          << QStringLiteral("N = P / |P| = P / %1 = %2").arg(Decimal(Norm(p.normal)), Vector(p.unitNormal))
          << QStringLiteral("Light direction L = %1").arg(Vector(p.light));
    return lines + LightingLines(p.steps, v, true, p.half);
}

QStringList PaintLines(const GouraudPaint& p, const PanelValues&, LightingModel model) {
    const QuadIndex q = p.quad;
    const std::array<QString, 4> names = {QStringLiteral("[%1][%2]").arg(q.ring).arg(q.segment),
                                          QStringLiteral("[%1][%2]").arg(q.ring).arg(q.segment + 1),
                                          QStringLiteral("[%1][%2]").arg(q.ring + 1).arg(q.segment),
                                          QStringLiteral("[%1][%2]").arg(q.ring + 1).arg(q.segment + 1)};
    QStringList lines{
        QStringLiteral("Corners of %1, lit with N·L and %2 clamped at 0, capped at 1 (red; green; blue):")
            .arg(QuadWords(q), BaseName(model.reflection))};
    if (model.specular == SpecularSide::LitSide) {
        lines << QStringLiteral("  (no specular light at a corner whose N·L ≤ 0: lit side only)");
    }
    for (std::size_t k = 0; k < 4; ++k) {
        lines << QStringLiteral("  %1 = %2").arg(names[k], Channels(p.corners[k]));
    }
    lines << WeightLines(p.weights, q);
    const WalkWeights& w = p.weights;
    for (const Channel& c : kChannels) {
        const auto at = [&c](const Intensity& I) { return I.*c.step; };
        lines << QString() << QString::fromLatin1(c.name)
              << QStringLiteral("  E(j)   = %1 · %2 + %3 · %4 = %5;  floor at %6: %7")
                     .arg(Decimal(w.outerJ), Decimal(at(p.corners[2])), Decimal(w.innerJ), Decimal(at(p.corners[0])),
                          Decimal(at(p.rawEdgeJ)), Decimal(min(at(p.corners[2]), at(p.corners[0]))),
                          Applied(at(p.rawEdgeJ) != at(p.edgeJ)))
              << QStringLiteral("  E(j+1) = %1 · %2 + %3 · %4 = %5;  floor at %6: %7")
                     .arg(Decimal(w.outerK), Decimal(at(p.corners[3])), Decimal(w.innerK), Decimal(at(p.corners[1])),
                          Decimal(at(p.rawEdgeK)), Decimal(min(at(p.corners[3]), at(p.corners[1]))),
                          Applied(at(p.rawEdgeK) != at(p.edgeK)))
              << QStringLiteral("  pixel  = %1 · %2 + %3 · %4 = %5;  floor at %6: %7")
                     .arg(Decimal(w.span.ofK), Decimal(at(p.edgeK)), Decimal(w.span.ofJ), Decimal(at(p.edgeJ)),
                          Decimal(at(p.rawPixel)), Decimal(min(at(p.edgeJ), at(p.edgeK))),
                          Applied(at(p.rawPixel) != at(p.interpolated)))
              << QStringLiteral("  cap at 1: %1  →  I = %2")
                     .arg(Applied(at(p.interpolated) != at(p.intensity)), Decimal(at(p.intensity)))
              << ToChannelLine(at(p.intensity));
    }
    return lines;
}

}  // namespace

QString Decimal(double value, int digits) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
    }
    return Comma(QString::number(value, 'g', digits));
}

QString SummaryLine(const ProbeReport& report) {
    const ProbeResult& r = report.result;
    const Color c = report.colour;
    QString line =
        QStringLiteral("(%1, %2)  %3 %4 %5").arg(r.pixel.x).arg(r.pixel.y).arg(c.red()).arg(c.green()).arg(c.blue());
    if (!report.view.empty()) {
        line = QString::fromStdString(report.view) + QStringLiteral(":  ") + line;
    }
    if (!r.last) {
        return line +
               (report.error ? QStringLiteral("  not painted (the press failed)") : QStringLiteral("  not painted"));
    }
    line += QStringLiteral("  ") + QuadWords(std::visit([](const auto& p) { return p.quad; }, *r.last));
    if (const auto* phong = std::get_if<PhongPaint>(&*r.last)) {
        line += ReflectionWords(phong->steps);
        line += phong->weights.Extrapolated() ? QStringLiteral("  extrapolated") : QString();
    } else if (const auto* flat = std::get_if<FlatPaint>(&*r.last)) {
        line += ReflectionWords(flat->steps);
    } else if (const auto* gouraud = std::get_if<GouraudPaint>(&*r.last)) {
        const Intensity& I = gouraud->intensity;
        line += QStringLiteral("  I %1 %2 %3").arg(Fixed3(I.red), Fixed3(I.green), Fixed3(I.blue));
    }
    if (r.paints > 1) {
        line += QStringLiteral("  painted %1 times").arg(r.paints);
    }
    if (r.failedHere) {
        line += QStringLiteral("  colour out of range here");
    }
    return line;
}

QString Explanation(const ProbeReport& report, const PanelValues& values) {
    const ProbeResult& r = report.result;
    const Color c = report.colour;
    const ModeInfo* mode = FindMode(report.mode);
    QStringList lines{
        QStringLiteral("Pixel (%1, %2) of the %3 press").arg(r.pixel.x).arg(r.pixel.y).arg(ToQString(mode->title)),
        QStringLiteral("Colour %1 %2 %3; painted %4 %5.")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(r.paints)
            .arg(r.paints == 1 ? QStringLiteral("time") : QStringLiteral("times"))};
    if (!report.view.empty()) {
        lines.insert(1, QStringLiteral("Read for the view: %1.").arg(QString::fromStdString(report.view)));
    }
    if (!report.model.IsDefault()) {
        lines.insert(1, QStringLiteral("Lit by %1.").arg(QString::fromStdString(ModelTitle(report.model))));
    }
    if (report.error) {
        lines << (r.failedHere ? QStringLiteral("The press failed at this pixel: ")
                               : QStringLiteral("The press failed elsewhere: ")) +
                     QString::fromStdString(*report.error);
    }
    if (!r.last) {
        lines << QString() << QStringLiteral("Nothing was painted here: the picture keeps its background.");
        return lines.join(QLatin1Char('\n'));
    }
    if (r.paints > 1) {
        lines << QStringLiteral("Later quads paint over earlier ones; below is the last paint.");
    }
    if (r.failedHere) {
        lines << QStringLiteral("Below are the values whose colour is out of range; the press stopped there.");
    }
    lines << QString();
    lines << std::visit([&](const auto& paint) { return PaintLines(paint, values, report.model); }, *r.last);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velmora
