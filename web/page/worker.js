// Runs the engine off the page's thread, one request at a time. The page
// keeps at most one press waiting (engine.js), so a press never waits
// behind presses nobody will see.
/* global createVelmora */
importScripts('velmora.js');

// Says to the page that this worker can answer nothing more, and why; the
// page offers to start a new one.
function stopped(words) {
  self.postMessage({ stopped: words });
}

const ready = createVelmora().then((module) => {
  const handle = module._velmora_open();
  if (!handle) {
    throw new Error('the browser gave it no memory');
  }
  return { module, handle };
});
ready.catch((error) => {
  stopped(`the engine could not be loaded from velmora.wasm beside the page (${error?.message ?? error})`);
});

// Held for as long as this worker lives: the page, waiting for the same
// lock, is given it when the worker ends, however it ends.
if (self.navigator.locks) {
  const lock = `velmora-worker-${Date.now()}-${Math.random()}`;
  self.navigator.locks.request(lock, () => {
    self.postMessage({ lock });
    return new Promise(() => {});
  });
}

// Room for `size` bytes in the engine's memory, or a refusal in words.
function room(module, size, what) {
  const pointer = module._malloc(size);
  if (!pointer) {
    throw new EngineFailure(`the browser gives the engine no more memory (for ${what} of ${size} bytes)`);
  }
  return pointer;
}

// A failure already said in words.
class EngineFailure extends Error {}

// Calls `run` with a copy of `text` in the engine's memory.
function withText(module, text, run) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = room(module, size, 'a text');
  try {
    module.stringToUTF8(text, pointer, size);
    return run(pointer);
  } finally {
    module._free(pointer);
  }
}

function withBytes(module, bytes, run) {
  const pointer = room(module, Math.max(bytes.length, 1), 'bytes');
  try {
    module.HEAPU8.set(bytes, pointer);
    return run(pointer);
  } finally {
    module._free(pointer);
  }
}

// A copy of the bytes the engine last handed back at `pointer`.
function answerBytes(module, handle, pointer) {
  return module.HEAPU8.slice(pointer, pointer + module._velmora_answer_size(handle));
}

// The picture's canvas, handed over by the page: presses are put on it
// here, as soon as they are drawn, rather than after the page's next frame.
// Kept in memory rather than the graphics card's: every press puts a whole
// picture, which then needs no copy to the card's memory first.
function takeCanvas(engine, canvas) {
  engine.canvas = canvas;
  engine.context = canvas.getContext('2d', { willReadFrequently: true });
}

// Keeps the engine's last picture as the one on screen, fits it to `space`
// (device and CSS pixels, from the page) by the engine's rule and puts it
// on the canvas, straight from the engine's memory; says how it fits and
// when it was put, in milliseconds since 1970: a clock the page shares.
function putPicture(engine, space, keep = true) {
  const { module, handle, canvas, context } = engine;
  if (keep) {
    module._velmora_keep_shown(handle);
  }
  const fit = JSON.parse(module.UTF8ToString(module._velmora_fit(handle, space.width, space.height,
    space.logicalWidth, space.logicalHeight)));
  // The pointer first: the engine may grow its memory to make the pixels.
  const pointer = module._velmora_fitted_pixels(handle);
  const width = module._velmora_fitted_width(handle);
  const height = module._velmora_fitted_height(handle);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  if (width > 0 && height > 0) {
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
  }
  return { fit, drawnAt: performance.timeOrigin + performance.now() };
}

function setTexts(engine, texts) {
  const { module, handle } = engine;
  texts.forEach((text, index) => {
    withText(module, text, (pointer) => module._velmora_set_text(handle, index, pointer));
  });
}

const requests = {
  table({ module, handle }) {
    return { table: JSON.parse(module.UTF8ToString(module._velmora_table(handle))) };
  },

  canvas(engine, { canvas }) {
    takeCanvas(engine, canvas);
    return {};
  },

  // A press, put on the canvas; with `live`, one that draws only when every
  // box it reads converts, and otherwise names the box that does not and
  // leaves the canvas as it is.
  press(engine, { mode, texts, live, space }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    if (live) {
      const refusal = JSON.parse(module.UTF8ToString(module._velmora_refusal(handle, mode)));
      if (refusal) {
        return { refused: refusal };
      }
    }
    const started = performance.now();
    const drawn = module._velmora_press(handle, mode) === 1;
    const milliseconds = performance.now() - started;
    const width = module._velmora_width(handle);
    const height = module._velmora_height(handle);
    const { fit, drawnAt } = putPicture(engine, space);
    return {
      fit,
      drawn,
      milliseconds,
      width,
      height,
      painted: module._velmora_painted(handle),
      message: module.UTF8ToString(module._velmora_message(handle)),
      varyRefusal: engine.varyRefusal ?? '',
      refusedBox: module._velmora_refused_box(handle),
      labels: JSON.parse(module.UTF8ToString(module._velmora_labels(handle))),
      drawnAt,
    };
  },

  // The colour each swatch shows for these texts, or null.
  swatches(engine, { texts }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    return { colours: JSON.parse(module.UTF8ToString(module._velmora_swatch_colours(handle))) };
  },

  // The picture on the canvas fitted again, to a space of a new size.
  fit(engine, { space }) {
    return putPicture(engine, space, false);
  },

  // The mean time of `count` presses one after another, in milliseconds,
  // as a benchmark times a press: nothing drawn on the canvas, and the
  // worker never idle between two of them.
  timePresses(engine, { mode, texts, count }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    const started = performance.now();
    for (let k = 0; k < count; k += 1) {
      module._velmora_press(handle, mode);
    }
    return { milliseconds: (performance.now() - started) / count };
  },

  // The picture on the canvas at its own size, one pixel a picture pixel,
  // as R, G, B, A bytes.
  shownPixels({ module, handle }) {
    const pointer = module._velmora_kept_pixels(handle);
    const width = module._velmora_kept_width(handle);
    const height = module._velmora_kept_height(handle);
    const pixels = new Uint8ClampedArray(module.HEAPU8.slice(pointer, pointer + width * height * 4).buffer);
    return { width, height, pixels, transfer: [pixels.buffer] };
  },

  // What the canvas shows, as R, G, B, A bytes.
  canvasPixels({ canvas, context }) {
    const { width, height } = canvas;
    const pixels = context.getImageData(0, 0, width, height).data;
    return { width, height, pixels, transfer: [pixels.buffer] };
  },

  // A copy of the press's picture as the engine draws it, not put on the
  // canvas, which may already show a newer press.
  pixels(engine, { mode, texts }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    module._velmora_press(handle, mode);
    const width = module._velmora_width(handle);
    const height = module._velmora_height(handle);
    const pointer = module._velmora_pixels(handle);
    const pixels = new Uint8ClampedArray(module.HEAPU8.slice(pointer, pointer + width * height * 4).buffer);
    return { width, height, pixels, transfer: [pixels.buffer] };
  },

  probe(engine, { mode, texts, x, y, everyMode = false }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    const json = module.UTF8ToString(module._velmora_probe(handle, mode, x, y, everyMode ? 1 : 0));
    const words = JSON.parse(module.UTF8ToString(module._velmora_probe_words(handle)));
    return { probe: JSON.parse(json), json, words };
  },

  // The velmora-render line that draws the press and view, quoted by the engine.
  command(engine, { mode, texts }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    return { command: module.UTF8ToString(module._velmora_command(handle, mode)) };
  },

  // The setup file's text, or why it is not written: Export's words.
  setupText(engine, { mode, texts }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    const refusal = module.UTF8ToString(module._velmora_export_refusal(handle, mode));
    if (refusal) {
      return { refusal };
    }
    return { text: module.UTF8ToString(module._velmora_setup_text(handle, mode)) };
  },

  // Texts from outside, each as the engine's messages quote one.
  quote({ module, handle }, { texts }) {
    const encoder = new TextEncoder();
    return {
      quoted: texts.map((text) => {
        const bytes = encoder.encode(text);
        return withBytes(module, bytes, (pointer) => module.UTF8ToString(module._velmora_quote(handle, pointer, bytes.length)));
      }),
    };
  },

  // A PNG of the press, carrying its setup, its rows those of `rgba` (its
  // picture with the view's words written over it by the page); or why it
  // is not written.
  async exportPng(engine, { mode, texts, rgba }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    const refusal = module.UTF8ToString(module._velmora_export_refusal(handle, mode));
    if (refusal) {
      return { refusal };
    }
    module._velmora_press(handle, mode);
    const rows = withBytes(module, rgba, (pointer) =>
      answerBytes(module, handle, module._velmora_picture_rows(handle, pointer, rgba.length)));
    if (rows.length === 0) {
      return { refusal: 'the picture on the page is not the size of the press shown' };
    }
    const compressed = new Uint8Array(await new Response(
      new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
    const png = withBytes(module, compressed, (pointer) =>
      answerBytes(module, handle, module._velmora_picture_file(handle, mode, pointer, compressed.length)));
    return { png, transfer: [png.buffer] };
  },

  lesson({ module, handle }, { index }) {
    return { setup: JSON.parse(module.UTF8ToString(module._velmora_lesson(handle, index))) };
  },

  // The start of a file (the page reads no more than the engine may need)
  // and the file's whole size.
  readSetup({ module, handle }, { bytes, size, file }) {
    const answer = withText(module, file, (name) =>
      withBytes(module, bytes, (pointer) => module._velmora_read_setup(handle, pointer, bytes.length, size, name)));
    return { setup: JSON.parse(module.UTF8ToString(answer)) };
  },
};

// Requests run one after another, each to its end: one that waits (an
// export, for the browser's deflate) holds the texts and the picture it
// set until it is done.
let done = ready;

async function answer(engine, data) {
  const { module, handle } = engine;
  try {
    if (data.model) {
      module._velmora_set_model(handle, data.model.reflection, data.model.specular);
    }
    if (data.view) {
      const v = data.view;
      module._velmora_set_view(handle, v.kind, v.first, v.second, v.secondReflection, v.secondSpecular, v.gain,
        v.overlays);
      engine.varyRefusal = withText(module, v.vary, (words) =>
        module.UTF8ToString(module._velmora_set_vary(handle, words)));
    }
    if (data.notes) {
      withText(module, data.notes.description, (description) => withText(module, data.notes.steps,
        (steps) => module._velmora_set_notes(handle, description, steps)));
    }
    const answered = await requests[data.kind](engine, data);
    const failure = module.UTF8ToString(module._velmora_failure(handle));
    return failure ? { failed: failure } : answered;
  } catch (error) {
    return { failed: failureWords(engine, error) };
  }
}

// What went wrong, in words: the engine's own when it kept them.
function failureWords({ module, handle }, error) {
  const failure = module.UTF8ToString(module._velmora_failure(handle));
  if (failure) {
    return failure;
  }
  if (error instanceof EngineFailure) {
    return error.message;
  }
  if (error instanceof WebAssembly.RuntimeError) {
    // The module stopped part way: nothing it holds can be trusted again.
    const words = `the engine stopped part way (${error.message})`;
    stopped(words);
    return words;
  }
  return `the page's worker failed (${error?.message ?? 'an error without words'})`;
}

self.onmessage = (event) => {
  done = done.then(async (engine) => {
    const { transfer = [], ...answered } = await answer(engine, event.data);
    self.postMessage({ id: event.data.id, ...answered }, transfer);
    return engine;
  });
};
