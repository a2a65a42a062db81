/*
 * Adapts the engine's RenderCommand to Qt strings: the output path goes in as a std::string, and
 * the command line comes back as a QString.
 */
#include "window/RenderCommand.h"

#include "desktop/QtText.h"
#include "views/RenderCommand.h"

namespace velmora {

QString RenderCommand(Mode mode, const TextTable& texts, const ViewSettings& view, int scale, const QString& output,
                      LightingModel model) {
    return ToQString(velmora::RenderCommand(mode, texts, view, scale, output.toStdString(), model));
}

}  // namespace velmora
