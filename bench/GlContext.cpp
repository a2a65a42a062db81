/*
 * Sets up a headless desktop OpenGL 3.3 core context through EGL for the benchmarks, and counts
 * llvmpipe's rasteriser threads. GlContext's constructor puts the thread count in the environment
 * and opens a display: the Mesa surfaceless platform when offered, else the default display. It
 * then initialises the display, binds desktop OpenGL and makes a context current with no surface.
 * A failure throws GlUnavailable after releasing what was already made, and the destructor undoes
 * the steps in reverse order.
 */
#include "bench/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace velmora {

namespace {

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    // Only whole space-separated names match: searching for a name that is the prefix of a longer
    // one fails the ends test, and the search goes on from at + 1.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// The surfaceless platform needs no window system and no device file.
// Without it, the default display with the context made current on no
// surface at all (EGL_KHR_surfaceless_context), as the drawing goes to a
// framebuffer object anyway.
EGLDisplay OpenDisplay() {
    // With EGL_NO_DISPLAY this lists client extensions, where platform extensions appear; it may
    // return null, which HasExtension treats as no extensions.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

std::string Hex(EGLint error) {
    char text[16];
    // Sixteen bytes hold "0x", at least four hex digits and the terminator; snprintf truncates
    // rather than overrunning.
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(error));
    return text;
}

}  // namespace

void ForceCpuRenderer() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
}

GlContext::GlContext(int threads) : threads_(threads) {
    // Overwrites any value already set, so each new context's count replaces the last one's.
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    EGLDisplay display = OpenDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        throw GlUnavailable("no EGL display could be started (EGL error " + Hex(eglGetError()) + ")");
    }
    // Stored only once initialisation succeeds; the failure paths below terminate the display
    // themselves.
    display_ = display;
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        eglTerminate(display);
        throw GlUnavailable("the EGL display offers no desktop OpenGL without a surface");
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Asks for at most one config; with no match, configs stays 0 and a null config is passed to
    // eglCreateContext.
    eglChooseConfig(display, wanted, &config, 1, &configs);
    EGLContext context = eglCreateContext(display, configs > 0 ? config : nullptr, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT ||
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        // Read before the clean-up calls, which could replace the pending error.
        const EGLint error = eglGetError();
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        eglTerminate(display);
        throw GlUnavailable("no OpenGL 3.3 core context could be made (EGL error " + Hex(error) + ")");
    }
    context_ = context;
}

GlContext::~GlContext() {
    // Released from this thread before it is destroyed, so it is not left current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // Ends llvmpipe's threads with the display, so that the next context
    // starts as many as it asks for.
    eglTerminate(display_);
    // Frees the EGL state kept for the calling thread.
    eglReleaseThread();
}

// Reads from the context current on the calling thread; glGetString returns unsigned char text,
// hence the cast.
std::string GlContext::Renderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

std::string GlContext::Version() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

int RunningRasteriserThreads() {
    int count = 0;
    std::error_code error;
    // The error_code form does not throw; when /proc/self/task cannot be read, the loop runs zero
    // times and the count is 0.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // rfind from position 0 is a starts-with test, so only names that begin with "llvmpipe-"
        // count.
        if (name.rfind("llvmpipe-", 0) == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace velmora
