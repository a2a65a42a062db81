// The engine's entry points for the page's worker (web/page/worker.js).
// Texts cross as UTF-8 strings the caller owns; a returned text stays valid
// until the session's next call that returns text.
#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <string>
#include <type_traits>

#include "text/QuoteText.h"
#include "web/Session.h"

using velmora::web::Session;

namespace {

struct Handle {
    Session session;
    std::string answer;  // the text last handed back
    // Why the last call failed part way, or nullptr: an exception never
    // crosses into the worker, which asks for this after each request.
    const char* failure = nullptr;
};

// `call`'s result; when it throws, nothing (a null text, zero) and the
// failure kept in words.
template <typename Call>
std::invoke_result_t<Call> Guarded(Handle* handle, Call&& call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        handle->failure = "the browser gives the engine no more memory";
    } catch (const std::exception&) {
        handle->failure = "the engine met an error it cannot recover from";
    }
    if constexpr (!std::is_void_v<std::invoke_result_t<Call>>) {
        return {};
    }
}

const char* Answer(Handle* handle, std::string text) {
    handle->answer = std::move(text);
    return handle->answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Handle* velmora_open() { return new (std::nothrow) Handle; }

// Why the calls since the last asking failed, or an empty text; asking clears it.
EMSCRIPTEN_KEEPALIVE const char* velmora_failure(Handle* handle) {
    const char* failure = handle->failure;
    handle->failure = nullptr;
    return failure != nullptr ? failure : "";
}

EMSCRIPTEN_KEEPALIVE const char* velmora_table(Handle* handle) {
    return Guarded(handle, [&] { return Answer(handle, Session::Table()); });
}

EMSCRIPTEN_KEEPALIVE void velmora_set_text(Handle* handle, int index, const char* text) {
    Guarded(handle, [&] { handle->session.SetText(index, text); });
}

EMSCRIPTEN_KEEPALIVE void velmora_set_model(Handle* handle, int reflection, int specular) {
    Guarded(handle, [&] { handle->session.SetModel(reflection, specular); });
}

EMSCRIPTEN_KEEPALIVE void velmora_set_view(Handle* handle, int kind, int first, int second, int secondReflection,
                                           int secondSpecular, int gain, int overlays) {
    Guarded(handle, [&] {
        handle->session.SetView(kind, first, second, secondReflection, secondSpecular, gain, overlays);
    });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_set_vary(Handle* handle, const char* words) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.SetVary(words)); });
}

EMSCRIPTEN_KEEPALIVE void velmora_set_notes(Handle* handle, const char* description, const char* steps) {
    Guarded(handle, [&] { handle->session.SetNotes(description, steps); });
}

EMSCRIPTEN_KEEPALIVE int velmora_press(Handle* handle, int mode) {
    return Guarded(handle, [&] { return handle->session.Press(mode) ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE void velmora_keep_shown(Handle* handle) {
    Guarded(handle, [&] { handle->session.KeepShown(); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_fit(Handle* handle, int width, int height, int logicalWidth,
                                             int logicalHeight) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Fit(width, height, logicalWidth, logicalHeight)); });
}

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_fitted_pixels(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.FittedPixels(); });
}

EMSCRIPTEN_KEEPALIVE int velmora_fitted_width(Handle* handle) { return handle->session.FittedWidth(); }

EMSCRIPTEN_KEEPALIVE int velmora_fitted_height(Handle* handle) { return handle->session.FittedHeight(); }

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_kept_pixels(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.KeptPixels(); });
}

EMSCRIPTEN_KEEPALIVE int velmora_kept_width(Handle* handle) { return handle->session.KeptWidth(); }

EMSCRIPTEN_KEEPALIVE int velmora_kept_height(Handle* handle) { return handle->session.KeptHeight(); }

EMSCRIPTEN_KEEPALIVE const char* velmora_swatch_colours(Handle* handle) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.SwatchColours()); });
}

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_pixels(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.Pixels(); });
}

EMSCRIPTEN_KEEPALIVE int velmora_painted(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.Painted(); });
}

EMSCRIPTEN_KEEPALIVE int velmora_width(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.Width(); });
}

EMSCRIPTEN_KEEPALIVE int velmora_height(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.Height(); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_labels(Handle* handle) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Labels()); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_command(Handle* handle, int mode) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Command(mode)); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_message(Handle* handle) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Message()); });
}

EMSCRIPTEN_KEEPALIVE int velmora_refused_box(Handle* handle) {
    return Guarded(handle, [&] { return handle->session.RefusedBox(); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_refusal(Handle* handle, int mode) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Refusal(mode)); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_probe(Handle* handle, int mode, int x, int y, int everyMode) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.Probe(mode, x, y, everyMode != 0)); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_probe_words(Handle* handle) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.ProbeWords()); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_setup_text(Handle* handle, int mode) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.SetupText(mode)); });
}

// The start of a file of `fileSize` bytes, its bytes as they are, NUL or
// not: whether they are UTF-8 is the reader's to say.
EMSCRIPTEN_KEEPALIVE const char* velmora_read_setup(Handle* handle, const char* bytes, int size, double fileSize,
                                                   const char* file) {
    return Guarded(handle, [&] {
        const std::string_view start(bytes, static_cast<std::size_t>(size));
        return Answer(handle, Session::ReadSetupText(start, file, static_cast<std::uint64_t>(fileSize)));
    });
}

// `size` bytes of a text from outside (a link's), as the engine's messages
// quote a text: on one line, control and direction characters escaped.
EMSCRIPTEN_KEEPALIVE const char* velmora_quote(Handle* handle, const char* bytes, int size) {
    return Guarded(handle, [&] {
        return Answer(handle, velmora::QuoteText(std::string_view(bytes, static_cast<std::size_t>(size))));
    });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_lesson(Handle* handle, int index) {
    return Guarded(handle, [&] { return Answer(handle, Session::Lesson(index)); });
}

// The size of the text last handed back, for answers that are bytes (a
// PNG, its rows) and may hold zeros.
EMSCRIPTEN_KEEPALIVE int velmora_answer_size(Handle* handle) {
    return Guarded(handle, [&] { return static_cast<int>(handle->answer.size()); });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_export_refusal(Handle* handle, int mode) {
    return Guarded(handle, [&] { return Answer(handle, handle->session.ExportRefusal(mode)); });
}

// `rgba`: the page's picture of the last press, its words written over it.
EMSCRIPTEN_KEEPALIVE const char* velmora_picture_rows(Handle* handle, const char* rgba, int size) {
    return Guarded(handle, [&] {
        return Answer(handle, handle->session.PictureRows(std::string_view(rgba, static_cast<std::size_t>(size))));
    });
}

EMSCRIPTEN_KEEPALIVE const char* velmora_picture_file(Handle* handle, int mode, const char* compressed, int size) {
    return Guarded(handle, [&] {
        const std::string_view rows(compressed, static_cast<std::size_t>(size));
        return Answer(handle, handle->session.PictureFile(mode, rows));
    });
}

}  // extern "C"
