/*
 * Holds an offscreen RGBA8 framebuffer the size of the picture, bound with its viewport set at
 * construction so that later draws land in it. Clear fills it, ReadBack waits for drawing and
 * copies every pixel into pixels_, and Painted counts the copied pixels that differ from a
 * background. A context must be current throughout, and Painted sees only what the last ReadBack
 * copied.
 */
#include "bench/GlPicture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "bench/GlContext.h"
#include "geometry/Numbers.h"

namespace velmora {

namespace {

constexpr int32_t kWidth = numbers::kPictureWidth;
constexpr int32_t kHeight = numbers::kPictureHeight;

}  // namespace

// Four bytes per pixel, allocated once so ReadBack can write straight into the vector.
GlPicture::GlPicture() : pixels_(static_cast<std::size_t>(kWidth) * kHeight * 4) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // Both objects are deleted here because a throwing constructor never runs the destructor.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        throw GlUnavailable("a 624 x 544 RGBA8 framebuffer could not be made");
    }
    glViewport(0, 0, kWidth, kHeight);
    // RGBA rows are already a multiple of four bytes, so read-back rows carry no padding and fill
    // pixels_ exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

GlPicture::~GlPicture() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
}

void GlPicture::Clear(Color background) const {
    // Channels 0 to 255 become 0 to 1; alpha is always 1.
    glClearColor(background.red() / 255.0f, background.green() / 255.0f, background.blue() / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlPicture::ReadBack() {
    glFinish();
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

int64_t GlPicture::Painted(Color background) const {
    int64_t painted = 0;
    for (std::size_t k = 0; k < pixels_.size(); k += 4) {
        // Each comparison adds 0 or 1, and the alpha byte k + 3 is skipped: against background (0,
        // 0, 0), pixel (0, 0, 1, 255) counts 1.
        painted += pixels_[k] != background.red() || pixels_[k + 1] != background.green() ||
                   pixels_[k + 2] != background.blue();
    }
    return painted;
}

}  // namespace velmora
