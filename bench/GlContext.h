#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// OpenGL could not be had here: no EGL display, no context, no renderer of
// the kind asked for. The message is one sentence for the user.
class GlUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asks Mesa for its CPU renderer, llvmpipe, whatever the machine offers.
// Must run before the first EGL call: Mesa reads these once it loads.
void ForceCpuRenderer();

// A headless OpenGL 3.3 core context on Mesa's surfaceless platform, current
// on the calling thread, drawing with `threads` rasteriser threads.
// llvmpipe reads LP_NUM_THREADS only when its display starts, so each
// context starts the display afresh and ends it again: one context at a time.
class GlContext {
public:
    // Throws GlUnavailable.
    explicit GlContext(int threads);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    int Threads() const { return threads_; }
    // GL_RENDERER and GL_VERSION, as the driver words them.
    std::string Renderer() const;
    std::string Version() const;

private:
    int threads_;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
};

// llvmpipe's rasteriser threads running in this process now, by their names.
int RunningRasteriserThreads();

}  // namespace velmora
