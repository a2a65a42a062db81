// The engine's entry points for the page's worker (web/page/worker.js).
// Texts cross as UTF-8 strings the caller owns; a returned text stays valid
// until the session's next call that returns text.
#include <emscripten/emscripten.h>

#include <string>

#include "web/Session.h"

using velmora::web::Session;

namespace {

struct Handle {
    Session session;
    std::string answer;  // the text last handed back
};

const char* Answer(Handle* handle, std::string text) {
    handle->answer = std::move(text);
    return handle->answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Handle* velmora_open() { return new Handle; }

EMSCRIPTEN_KEEPALIVE const char* velmora_table(Handle* handle) { return Answer(handle, Session::Table()); }

EMSCRIPTEN_KEEPALIVE void velmora_set_text(Handle* handle, int index, const char* text) {
    handle->session.SetText(index, text);
}

EMSCRIPTEN_KEEPALIVE void velmora_set_model(Handle* handle, int reflection, int specular) {
    handle->session.SetModel(reflection, specular);
}

EMSCRIPTEN_KEEPALIVE void velmora_set_view(Handle* handle, int kind, int first, int second, int secondReflection,
                                           int secondSpecular, int gain, int overlays) {
    handle->session.SetView(kind, first, second, secondReflection, secondSpecular, gain, overlays);
}

EMSCRIPTEN_KEEPALIVE const char* velmora_set_vary(Handle* handle, const char* words) {
    return Answer(handle, handle->session.SetVary(words));
}

EMSCRIPTEN_KEEPALIVE void velmora_set_notes(Handle* handle, const char* description, const char* steps) {
    handle->session.SetNotes(description, steps);
}

EMSCRIPTEN_KEEPALIVE int velmora_press(Handle* handle, int mode) { return handle->session.Press(mode) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_pixels(Handle* handle) { return handle->session.Pixels(); }

EMSCRIPTEN_KEEPALIVE void velmora_keep_shown(Handle* handle) { handle->session.KeepShown(); }

EMSCRIPTEN_KEEPALIVE const char* velmora_fit(Handle* handle, int width, int height, int logicalWidth,
                                             int logicalHeight) {
    return Answer(handle, handle->session.Fit(width, height, logicalWidth, logicalHeight));
}

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_fitted_pixels(Handle* handle) { return handle->session.FittedPixels(); }

EMSCRIPTEN_KEEPALIVE int velmora_fitted_width(Handle* handle) { return handle->session.FittedWidth(); }

EMSCRIPTEN_KEEPALIVE int velmora_fitted_height(Handle* handle) { return handle->session.FittedHeight(); }

EMSCRIPTEN_KEEPALIVE const uint8_t* velmora_kept_pixels(Handle* handle) { return handle->session.KeptPixels(); }

EMSCRIPTEN_KEEPALIVE int velmora_kept_width(Handle* handle) { return handle->session.KeptWidth(); }

EMSCRIPTEN_KEEPALIVE int velmora_kept_height(Handle* handle) { return handle->session.KeptHeight(); }

EMSCRIPTEN_KEEPALIVE const char* velmora_swatch_colours(Handle* handle) {
    return Answer(handle, handle->session.SwatchColours());
}

EMSCRIPTEN_KEEPALIVE int velmora_painted(Handle* handle) { return handle->session.Painted(); }

EMSCRIPTEN_KEEPALIVE int velmora_width(Handle* handle) { return handle->session.Width(); }

EMSCRIPTEN_KEEPALIVE int velmora_height(Handle* handle) { return handle->session.Height(); }

EMSCRIPTEN_KEEPALIVE const char* velmora_labels(Handle* handle) { return Answer(handle, handle->session.Labels()); }

EMSCRIPTEN_KEEPALIVE const char* velmora_view_arguments(Handle* handle, int mode) {
    return Answer(handle, handle->session.ViewArguments(mode));
}

EMSCRIPTEN_KEEPALIVE const char* velmora_message(Handle* handle) { return Answer(handle, handle->session.Message()); }

EMSCRIPTEN_KEEPALIVE int velmora_refused_box(Handle* handle) { return handle->session.RefusedBox(); }

EMSCRIPTEN_KEEPALIVE const char* velmora_refusal(Handle* handle, int mode) {
    return Answer(handle, handle->session.Refusal(mode));
}

EMSCRIPTEN_KEEPALIVE const char* velmora_probe(Handle* handle, int mode, int x, int y, int everyMode) {
    return Answer(handle, handle->session.Probe(mode, x, y, everyMode != 0));
}

EMSCRIPTEN_KEEPALIVE const char* velmora_probe_words(Handle* handle) {
    return Answer(handle, handle->session.ProbeWords());
}

EMSCRIPTEN_KEEPALIVE const char* velmora_setup_text(Handle* handle, int mode) {
    return Answer(handle, handle->session.SetupText(mode));
}

// The file's bytes as they are, NUL or not: whether they are UTF-8 is the
// reader's to say.
EMSCRIPTEN_KEEPALIVE const char* velmora_read_setup(Handle* handle, const char* bytes, int size, const char* file) {
    return Answer(handle, Session::ReadSetupText(std::string_view(bytes, static_cast<std::size_t>(size)), file));
}

EMSCRIPTEN_KEEPALIVE const char* velmora_lesson(Handle* handle, int index) {
    return Answer(handle, Session::Lesson(index));
}

// The size of the text last handed back, for answers that are bytes (a
// PNG, its rows) and may hold zeros.
EMSCRIPTEN_KEEPALIVE int velmora_answer_size(Handle* handle) { return static_cast<int>(handle->answer.size()); }

EMSCRIPTEN_KEEPALIVE const char* velmora_export_refusal(Handle* handle, int mode) {
    return Answer(handle, handle->session.ExportRefusal(mode));
}

// `rgba`: the page's picture of the last press, its words written over it.
EMSCRIPTEN_KEEPALIVE const char* velmora_picture_rows(Handle* handle, const char* rgba, int size) {
    return Answer(handle, handle->session.PictureRows(std::string_view(rgba, static_cast<std::size_t>(size))));
}

EMSCRIPTEN_KEEPALIVE const char* velmora_picture_file(Handle* handle, int mode, const char* compressed, int size) {
    return Answer(handle, handle->session.PictureFile(
                              mode, std::string_view(compressed, static_cast<std::size_t>(size))));
}

}  // extern "C"
