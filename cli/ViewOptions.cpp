/*
 * Declares the command-line options that choose what a render writes of its press: view kind,
 * difference modes and lighting model, gain, series variation and overlays. ReadViewOptions reads
 * them from a parsed QCommandLineParser into ViewSettings and returns the first refusal as text,
 * or an empty string. It first settles the view kind, then refuses options that belong to another
 * view, then reads each value in turn. Once the mode is known, ModeRefusedBy checks it against the
 * view, and ViewHelp supplies the views section of the help.
 */
#include "cli/ViewOptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include "desktop/QtText.h"
#include "desktop/SeriesWords.h"
#include "cli/RenderCommandLine.h"

namespace velmora {

namespace {

// Joins the name of every row in a table with the separator. The option descriptions and error
// messages use it, so the names they list come from the same tables that parse them.
template <typename Table>
QString NamesOf(const Table& table, const QString& separator) {
    QStringList names;
    for (const auto& row : table) {
        names << ToQString(row.name);
    }
    return names.join(separator);
}

// The result of ModelNamed is stored even when it names no model, and the error is then returned.
QString ReadDifferenceModel(const QString& text, ViewSettings& settings) {
    settings.secondModel = ModelNamed(text.trimmed().toStdString());
    if (!settings.secondModel) {
        return QStringLiteral("--diff-model %1: give a reflection model (%2), then optionally a comma and where "
                              "specular light falls (%3)")
            .arg(Quoted(text), NamesOf(kReflectionTable, QStringLiteral(" or ")),
                 NamesOf(kSpecularTable, QStringLiteral(" or ")));
    }
    return QString();
}

// Lists kGains in their table order. It is used both in the --gain description and in its error
// message.
QString GainNames() {
    QStringList gains;
    for (int gain : kGains) {
        gains << QString::number(gain);
    }
    return gains.join(QStringLiteral(", "));
}

// Both parts are trimmed, so "gouraud, phong" is accepted. One name, three names or an unknown
// name leave settings untouched and return the message.
QString ReadDifference(const QString& text, ViewSettings& settings) {
    const QStringList modes = text.split(QLatin1Char(','));
    const std::optional<Mode> first = modes.size() == 2 ? ModeNamed(modes[0].trimmed().toStdString()) : std::nullopt;
    const std::optional<Mode> second = modes.size() == 2 ? ModeNamed(modes[1].trimmed().toStdString()) : std::nullopt;
    if (!first || !second) {
        return QStringLiteral("--diff %1: give two modes as A,B, each %2")
            .arg(Quoted(text), ToQString(ModeWords()));
    }
    settings.first = *first;
    settings.second = *second;
    return QString();
}

QString ReadGain(const QString& text, ViewSettings& settings) {
    bool number = false;
    const int gain = text.toInt(&number);
    // A text that is not a whole number, or a number GainAllowed rejects, gets a message listing
    // every allowed gain.
    if (!number || !GainAllowed(gain)) {
        return QStringLiteral("--gain %1: use %2").arg(Quoted(text), GainNames());
    }
    settings.gain = gain;
    return QString();
}

// Each --overlay occurrence may hold a comma list, and every name sets its bit by the overlay's
// enum value, so a repeated name changes nothing. At the first unknown name the function returns,
// and the bits set before it stay set.
QString ReadOverlays(const QStringList& texts, ViewSettings& settings) {
    for (const QString& text : texts) {
        for (const QString& name : text.split(QLatin1Char(','))) {
            const std::optional<Overlay> overlay = OverlayNamed(name.trimmed().toStdString());
            if (!overlay) {
                return QStringLiteral("--overlay %1: use %2")
                    .arg(Quoted(name), NamesOf(kOverlayTable, QStringLiteral(", ")));
            }
            settings.overlays.set(static_cast<std::size_t>(*overlay));
        }
    }
    return QString();
}

}  // namespace

// The descriptions are built from the view, gain, series and overlay tables, so the help lists
// what those tables accept.
ViewOptions::ViewOptions()
    : view(QStringLiteral("view"), QStringLiteral("What to write: %1.").arg(NamesOf(kViewTable, QStringLiteral(", "))),
           QStringLiteral("VIEW")),
      diff(QStringLiteral("diff"), QStringLiteral("The two modes of --view diff (default gouraud,phong)."),
           QStringLiteral("A,B")),
      diffModel(QStringLiteral("diff-model"),
                QStringLiteral("The lighting model of --view diff's mode B, as REFLECTION[,SPECULAR] (default: the "
                               "one of mode A): so one mode can be set against itself."),
                QStringLiteral("MODEL")),
      gain(QStringLiteral("gain"), QStringLiteral("How much brighter --view diff shows the difference: %1 (default %2).")
                                       .arg(GainNames())
                                       .arg(kDefaultGain),
           QStringLiteral("G")),
      vary(QStringLiteral("vary"),
           QStringLiteral("What --view series varies: a box's short name or reflection or specular, and 2 to %1 "
                          "values, one picture each.")
               .arg(kSeriesMaxValues),
           QStringLiteral("NAME=V1,V2,...")),
      overlay(QStringLiteral("overlay"),
              QStringLiteral("Draw over the picture: %1; repeatable.").arg(NamesOf(kOverlayTable, QStringLiteral(","))),
              QStringLiteral("LIST")) {}

// An explicit --view decides the kind. --diff alone implies the difference view, so "--diff
// gouraud,phong" needs no --view, while "--view grid --diff gouraud,phong" is refused below.
QString ReadViewOptions(const QCommandLineParser& parser, const ViewOptions& options, ViewSettings& settings) {
    if (parser.isSet(options.view)) {
        const std::optional<ViewKind> kind = ViewNamed(parser.value(options.view).toStdString());
        if (!kind) {
            return QStringLiteral("unknown view %1; use %2")
                .arg(Quoted(parser.value(options.view)), NamesOf(kViewTable, QStringLiteral(", ")));
        }
        settings.kind = *kind;
    } else if (parser.isSet(options.diff)) {
        settings.kind = ViewKind::Difference;
    }
    if ((parser.isSet(options.diff) || parser.isSet(options.diffModel) || parser.isSet(options.gain)) &&
        settings.kind != ViewKind::Difference) {
        return QStringLiteral("--diff, --diff-model and --gain go with --view diff");
    }
    // --vary is required exactly when the view is series. Comparing the two bools catches both a
    // missing --vary and a stray one.
    if (parser.isSet(options.vary) != (settings.kind == ViewKind::Series)) {
        return settings.kind == ViewKind::Series
                   ? QStringLiteral("--view series needs --vary NAME=V1,V2,...: the box or model choice to vary "
                                    "and its values, e.g. --vary h=3,10,30")
                   : QStringLiteral("--vary goes with --view series");
    }
    QString error;
    // The values are read in a fixed order: vary, diff, diff-model, gain, overlays. Each step runs
    // only while no error has been found, so the first refusal is returned. Overlays are always
    // read; with none given the list is empty and no error arises.
    if (parser.isSet(options.vary)) {
        const QString text = parser.value(options.vary);
        error = ReadSeries(QStringLiteral("--vary %1").arg(Quoted(text)), text, settings.vary);
    }
    if (error.isEmpty() && parser.isSet(options.diff)) {
        error = ReadDifference(parser.value(options.diff), settings);
    }
    if (error.isEmpty() && parser.isSet(options.diffModel)) {
        error = ReadDifferenceModel(parser.value(options.diffModel), settings);
    }
    if (error.isEmpty() && parser.isSet(options.gain)) {
        error = ReadGain(parser.value(options.gain), settings);
    }
    if (error.isEmpty()) {
        error = ReadOverlays(parser.values(options.overlay), settings);
    }
    return error;
}

// Views flagged looksInside refuse any mode whose FindMode entry has no rule. The message lists
// only the lit modes.
QString ModeRefusedBy(ViewKind kind, Mode mode) {
    const ViewInfo& info = InfoOf(kind);
    if (info.looksInside && !FindMode(mode)->rule) {
        return QStringLiteral("--view %1 looks inside the lighting: use --mode %2")
            .arg(ToQString(info.name), ToQString(ModeWords(ModeSet::Lit)));
    }
    return QString();
}

// This is fixed text that HelpText appends last.
QString ViewHelp() {
    return QStringLiteral(
        "\nViews (--view; the default, press, is the press's own picture):\n"
        "  grid      the four modes side by side, 1248 x 1088: wireframe and flat above,\n"
        "            gouraud and phong below (no --mode needed)\n"
        "  diff      per pixel the largest channel difference d between modes A and B\n"
        "            (--diff A,B), shown as grey min(255, G * d) (--gain G); over pixels\n"
        "            both painted, the count that differ and the largest d, and the count\n"
        "            painted by one mode only, are written to standard error;\n"
        "            --diff-model lights B with another model: --diff phong,phong\n"
        "            --diff-model blinn-phong shows what Blinn-Phong changes\n"
        "  ambient, diffuse, specular\n"
        "            one term of the lighting alone, the other two taken as zero\n"
        "  clipping  the picture tinted where a channel was cut at 1 (red), lifted to the\n"
        "            ambient floor (yellow) or had N.L clamped at 0 (green)\n"
        "  series    one mode pressed once for each value of one setting, the pictures\n"
        "            side by side, each labelled with its value: --vary NAME=V1,V2,...\n"
        "            names a box by its short name (h=3,10,30,100) or the model\n"
        "            (reflection=phong,blinn-phong; specular=always,lit-side); 2 to 8\n"
        "            values, separated by \";\" when one has a decimal comma (ks=0,2;0,6)\n"
        "Overlays (--overlay) are drawn over the written picture only, never into the\n"
        "trace: mesh (edges of the visible quads), normals (vertex normals), light\n"
        "(the light direction from the centre; dashed when behind), brightest (the\n"
        "brightest painted pixel; on diff, the largest d among pixels both painted).\n");
}

}  // namespace velmora
