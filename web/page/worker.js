// Runs the engine off the page's thread. One request at a time; the page
// sends the next only when this one has answered (engine.js), so a press
// never waits behind presses nobody will see.
/* global createVelmora */
importScripts('velmora.js');

const ready = createVelmora().then((module) => {
  const handle = module._velmora_open();
  return { module, handle };
});

// Calls `run` with a copy of `text` in the engine's memory.
function withText(module, text, run) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  try {
    module.stringToUTF8(text, pointer, size);
    return run(pointer);
  } finally {
    module._free(pointer);
  }
}

function withBytes(module, bytes, run) {
  const pointer = module._malloc(Math.max(bytes.length, 1));
  try {
    module.HEAPU8.set(bytes, pointer);
    return run(pointer);
  } finally {
    module._free(pointer);
  }
}

function setTexts(engine, texts) {
  const { module, handle } = engine;
  texts.forEach((text, index) => {
    withText(module, text, (pointer) => module._velmora_set_text(handle, index, pointer));
  });
}

const WIDTH = 624;
const HEIGHT = 544;

const requests = {
  table({ module, handle }) {
    return { table: JSON.parse(module.UTF8ToString(module._velmora_table(handle))) };
  },

  // A press; with `live`, one that draws only when every box it reads
  // converts, and otherwise names the box that does not.
  press(engine, { mode, texts, live }) {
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
    const pointer = module._velmora_pixels(handle);
    const pixels = module.HEAPU8.slice(pointer, pointer + WIDTH * HEIGHT * 4);
    return {
      drawn,
      milliseconds,
      message: module.UTF8ToString(module._velmora_message(handle)),
      refusedBox: module._velmora_refused_box(handle),
      pixels,
      transfer: [pixels.buffer],
    };
  },

  probe(engine, { mode, texts, x, y }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    const json = module.UTF8ToString(module._velmora_probe(handle, mode, x, y));
    return { probe: JSON.parse(json), json };
  },

  setupText(engine, { mode, texts }) {
    const { module, handle } = engine;
    setTexts(engine, texts);
    return { text: module.UTF8ToString(module._velmora_setup_text(handle, mode)) };
  },

  readSetup({ module, handle }, { bytes, file }) {
    const answer = withText(module, file, (name) =>
      withBytes(module, bytes, (pointer) => module._velmora_read_setup(handle, pointer, bytes.length, name)));
    return { setup: JSON.parse(module.UTF8ToString(answer)) };
  },
};

self.onmessage = async (event) => {
  const { id, kind } = event.data;
  const engine = await ready;
  let answer;
  try {
    answer = requests[kind](engine, event.data);
  } catch (error) {
    answer = { failed: String(error) };
  }
  const transfer = answer.transfer || [];
  delete answer.transfer;
  self.postMessage({ id, ...answer }, transfer);
};
