/*
 * Defines the out-of-line [[noreturn]] thrower that ToChannel calls when a channel fails.
 */
#include "render/Illumination.h"

namespace velmora {

void ThrowColorError(ColorError::Channel channel, double value, DrawSite site) {
    throw ColorError(channel, value, site);
}

}  // namespace velmora
