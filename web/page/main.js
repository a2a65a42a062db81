// The page: the panel, the picture and what joins them. Presses run in a
// worker (worker.js), newest first, so typing never waits for a picture.
import { Engine, Latest } from './engine.js';
import { buildPanel } from './panel.js';
import { linkHash, problemWords, readHash } from './share.js';
import { PicturePlace } from './picture.js';
import { showInspection } from './inspector.js';
import { ViewChoices, engineView, showLabels } from './views.js';
import { LessonPane } from './lessons.js';
import { labelledPixels } from './labelPicture.js';
import { Swatches } from './swatches.js';

const note = document.getElementById('note');
const message = document.getElementById('message');
const pressStatus = document.getElementById('pressStatus');
const probeStatus = document.getElementById('probeStatus');

// A stopped engine is said in the message line, with a button that starts
// a new one: given the boxes' texts, it draws the mode last pressed again.
// Without the engine's table there are no boxes yet: the page loads again.
let table = null;
let liveMode = null;
function sayStopped(reason) {
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'startAgain';
  again.textContent = 'Start again';
  again.addEventListener('click', () => {
    if (!table) {
      location.reload();
      return;
    }
    startEngine();
    message.textContent = '';
    if (liveMode !== null) {
      press(liveMode, { focus: false });
    }
  });
  message.replaceChildren(`The page cannot draw: ${reason}. `, again);
  pressStatus.textContent = 'The engine stopped.';
}

const engine = new Engine('worker.js', sayStopped);
// The worker puts each picture on the canvas itself, as soon as it is
// drawn: the page, busy with the frame after a keystroke, would show it a
// frame later. A canvas is handed over once: a new worker gets a new one.
// The page keeps the picture's size, in picture pixels.
let canvas = document.getElementById('picture');
let picture = { width: canvas.width, height: canvas.height };
function handCanvas() {
  const offscreen = canvas.transferControlToOffscreen();
  engine.request('canvas', { canvas: offscreen }, [offscreen]);
}
function startEngine() {
  engine.start();
  const fresh = canvas.cloneNode(false);
  canvas.replaceWith(fresh);
  canvas = fresh;
  handCanvas();
}
handCanvas();

// An answer of the engine. One of a stopped engine was said in the message
// line already, with Start again: its caller goes no further.
async function ask(kind, data, transfer) {
  const answer = await engine.request(kind, data, transfer);
  return answer.stopped ? new Promise(() => {}) : answer;
}

const tableAnswer = await engine.request('table');
if (!tableAnswer.table) {
  if (!tableAnswer.stopped) {
    sayStopped(tableAnswer.failed);
  }
  // Nothing can be built without the engine's table: the page waits for Start again.
  await new Promise(() => {});
}
({ table } = tableAnswer);
const { inputs, buttons } = buildPanel(document.getElementById('panel'), table);
const swatches = new Swatches(engine, table, inputs);
const frame = document.getElementById('frame');
const labelLayer = document.getElementById('labels');
// The press on the canvas fitted again whenever the stage changes size.
const fits = new Latest(engine, 'fit', (answer) => {
  if (answer.fit) {
    place.show(answer.fit, picture);
  }
  return answer.fit;
});
const place = new PicturePlace(document.getElementById('stage'), frame, labelLayer,
  (space) => {
    if (shown) {
      fits.post({ space });
    }
  });

// The lighting model: a choice of each of the engine's model tables, by row.
const modelChoices = { reflection: document.getElementById('reflection'), specular: document.getElementById('specular') };
[['reflection', table.reflections], ['specular', table.speculars]].forEach(([key, rows]) => {
  rows.forEach((row) => modelChoices[key].add(new Option(row.title, row.name)));
});
const currentModel = () => ({
  reflection: modelChoices.reflection.selectedIndex,
  specular: modelChoices.specular.selectedIndex,
});
function chooseModel(model) {
  modelChoices.reflection.selectedIndex = model.reflection;
  modelChoices.specular.selectedIndex = model.specular;
}

// The view the picture shows: chosen again, the mode last pressed is drawn again.
const views = new ViewChoices(table, () => {
  if (liveMode !== null) {
    press(liveMode, { focus: false });
  }
});

// The description and steps of the setup or lesson last opened, which a
// saved setup and an exported picture carry on.
let notes = { description: '', steps: '' };

// The press whose picture is on the canvas: its mode, texts, model and view.
let shown = null;
// The mode that edits draw again (liveMode, above): the one last pressed by a button or Enter.
let pinned = null;

const modeIndex = (name) => table.modes.findIndex((mode) => mode.name === name);
const currentTexts = () => inputs.map((input) => input.value);

function markRefused(index) {
  inputs.forEach((input, k) => input.classList.toggle('refused', k === index));
}

function setStale(words) {
  canvas.classList.toggle('stale', words !== null);
  note.hidden = words === null;
  note.textContent = words ?? '';
}

// Shows what goes with an answered press the worker has put on the canvas,
// or, for a live edit whose box does not read yet (the worker drew
// nothing), dims the last picture and names the box; a press the worker
// could not finish is said in the message line.
async function showPress(answer, request) {
  if (answer.failed) {
    message.textContent = `The picture was not drawn: ${answer.failed}.`;
    return { ok: false, message: message.textContent };
  }
  if (answer.refused) {
    markRefused(answer.refused.box);
    message.textContent = answer.refused.message;
    setStale('The picture is from before this edit: go on typing, or press Enter to see why.');
    return { ok: false, message: answer.refused.message };
  }
  picture = { width: answer.width, height: answer.height };
  place.show(answer.fit, picture);
  showLabels(labelLayer, answer.labels, answer.width, answer.height);
  shown = {
    mode: request.modeName, texts: request.texts, model: request.model, view: request.pageView,
    drawn: answer.drawn, labels: answer.labels,
  };
  setStale(null);
  swatches.follow();
  buttons.forEach((button, name) => button.setAttribute('aria-pressed', String(name === request.modeName)));
  markRefused(answer.refusedBox);
  message.textContent = [answer.varyRefusal, answer.message].filter((words) => words).join('\n');
  const timed = `${request.modeName}: ${answer.milliseconds.toFixed(1)} ms`;
  pressStatus.textContent = answer.labels.summary ? `${timed}. ${answer.labels.summary}`
    : `${timed}, ${answer.painted} pixels painted`;
  describePicture(request, answer);
  const hash = linkHash(table, request.modeName, request.texts, request.model, request.pageView);
  // A link longer than a link may be is not written: it could not be opened.
  history.replaceState(null, '', hash && hash.length <= table.maxLinkBytes ? hash : location.pathname);
  if (request.focus && answer.refusedBox >= 0) {
    inputs[answer.refusedBox].focus();
    inputs[answer.refusedBox].select();
  }
  if (pinned) {
    pin(pinned);
  }
  return { ok: answer.drawn, message: answer.message, milliseconds: answer.milliseconds };
}

// What the picture shows, for a screen reader: the press and the view, and
// how it fits the screen.
function describePicture(request, answer) {
  const fit = answer.fit;
  const scale = fit.factor > 0 ? `${fit.factor} times its size` : 'fitted to the screen';
  const what = answer.labels.summary || `${request.modeName}, ${answer.painted} pixels painted`;
  document.getElementById('pictureDescription').textContent =
    `${what}; ${answer.width} × ${answer.height} picture pixels, shown ${scale}.`;
}

const presses = new Latest(engine, 'press', showPress);

function press(modeName, { live = false, focus = false } = {}) {
  if (!live) {
    liveMode = modeName;
  }
  const texts = currentTexts();
  const pageView = views.current();
  return presses.post({
    mode: modeIndex(modeName), modeName, texts, model: currentModel(), pageView, view: engineView(table, pageView),
    live, focus, space: place.space(),
  });
}

Object.values(modelChoices).forEach((choice) => choice.addEventListener('change', () => {
  if (liveMode !== null) {
    press(liveMode, { focus: false });
  }
}));

buttons.forEach((button, name) => button.addEventListener('click', () => press(name, { focus: true })));

inputs.forEach((input) => {
  input.addEventListener('input', () => {
    if (liveMode === null) {
      return;
    }
    if (document.getElementById('live').checked) {
      press(liveMode, { live: true });
    } else {
      setStale('The boxes have changed: press Enter or a button to redraw.');
    }
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      if (liveMode !== null) {
        press(liveMode, { focus: true });
      }
    }
  });
});

// Alt and a mode's key (Alt+W for wireframe) press the buttons, where the browser lets them through.
document.addEventListener('keydown', (event) => {
  if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
    return;
  }
  const mode = table.modes.find((m) => event.code === `Key${m.key.toUpperCase()}`);
  if (mode) {
    event.preventDefault();
    buttons.get(mode.name).focus();
    press(mode.name, { focus: true });
  }
});

// The picture position under the pointer, in picture pixels.
const positionOf = (event) => place.positionOf(event);

// What the press on the canvas is, as the worker is handed it.
const shownRequest = () => ({
  mode: modeIndex(shown.mode), texts: shown.texts, model: shown.model, view: engineView(table, shown.view),
});

// What the press on the canvas did at a picture position: the probe's
// object and the JSON text it was read from.
function probeAnswer(at, everyMode = false) {
  if (!shown) {
    return Promise.resolve({ probe: null, json: 'null', words: null });
  }
  return ask('probe', { ...shownRequest(), ...at, everyMode }).then((answer) => {
    if (answer.failed) {
      message.textContent = `The probe found nothing: ${answer.failed}.`;
      return { probe: null, json: 'null', words: null };
    }
    return answer;
  });
}

const probe = (at) => probeAnswer(at).then((answer) => answer.probe);

const hovers = new Latest(engine, 'probe', (answer) => {
  probeStatus.textContent = answer.words ? answer.words.summary : '';
  return answer.probe;
});

// On the frame, as the canvas is new with each worker.
frame.addEventListener('mousemove', (event) => {
  const at = positionOf(event);
  if (at && shown) {
    hovers.post({ ...shownRequest(), ...at });
  }
});
frame.addEventListener('mouseleave', () => {
  probeStatus.textContent = '';
  pointer = null;
});

async function pin(at) {
  pinned = at;
  const inspector = document.getElementById('inspector');
  inspector.hidden = false;
  const answer = await probeAnswer(at, true);
  if (pinned === at) {
    showInspection(document.getElementById('inspection'), answer.words, at);
  }
}

// The press's own picture position under a point of a view: in the grid
// and a series, the same place of the picture the point is over.
function ownPosition(at) {
  return { x: at.x % table.pictureWidth, y: at.y % table.pictureHeight };
}

// The light dragged over the picture (the right button, Ctrl and the left,
// or a finger) goes where the pointer is, as in the window: its x and z
// boxes are written as typing would, and the mode on screen redraws live.
function moveLight(event) {
  const at = place.positionOf(event, true);
  if (!at) {
    return;
  }
  const tiled = shown && ['grid', 'series'].includes(table.views[shown.view.kind].name);
  const own = tiled ? ownPosition(at) : at;
  const write = (alias, value) => {
    const input = inputs[table.boxes.findIndex((box) => box.alias === alias)];
    input.value = String(value);
    input.dispatchEvent(new Event('input'));
  };
  write('lx', own.x - table.lightCentre.x);
  write('lz', own.y - table.lightCentre.y);
}

let dragging = null;
let pointer = null;  // the picture position under the pointer
frame.addEventListener('contextmenu', (event) => event.preventDefault());
frame.addEventListener('pointerdown', (event) => {
  const drags = event.button === 2 || (event.button === 0 && event.ctrlKey) || event.pointerType === 'touch';
  if (drags) {
    event.preventDefault();
    dragging = event.pointerId;
    frame.setPointerCapture(event.pointerId);
    moveLight(event);
  }
});
frame.addEventListener('pointermove', (event) => {
  pointer = place.positionOf(event);
  if (dragging === event.pointerId) {
    moveLight(event);
  }
});
const endDrag = (event) => {
  if (dragging === event.pointerId) {
    dragging = null;
  }
};
frame.addEventListener('pointerup', endDrag);
frame.addEventListener('pointercancel', endDrag);

frame.addEventListener('click', (event) => {
  const at = positionOf(event);
  if (at && !event.ctrlKey) {
    pin(at);
  }
});

function unpin() {
  pinned = null;
  document.getElementById('inspector').hidden = true;
}
document.getElementById('closeInspector').addEventListener('click', unpin);

// The picture's keys, the window's: an arrow moves the pinned pixel by one
// (Shift: ten), Enter pins the pixel under the pointer, Escape unpins.
frame.addEventListener('keydown', (event) => {
  const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  if (steps[event.key] && pinned) {
    event.preventDefault();
    const length = event.shiftKey ? 10 : 1;
    const [dx, dy] = steps[event.key];
    const x = Math.min(Math.max(pinned.x + dx * length, 0), picture.width - 1);
    const y = Math.min(Math.max(pinned.y + dy * length, 0), picture.height - 1);
    pin({ x, y });
  } else if (event.key === 'Enter' && pointer) {
    event.preventDefault();
    pin(pointer);
  } else if (event.key === 'Escape') {
    event.preventDefault();
    unpin();
  }
});

// At most this many of a link's problems are said, then how many more.
const SAID_PROBLEMS = 3;

// A link's problems in one line, each text from the link quoted by the
// engine's rules: on one line, control and direction characters escaped,
// long texts cut short.
async function linkProblems(problems) {
  const said = problems.slice(0, SAID_PROBLEMS);
  const { quoted, failed } = await ask('quote', { texts: said.map((p) => p.text ?? '') });
  if (failed) {
    return `the link was not read: ${failed}`;
  }
  const words = said.map((p, k) => problemWords(p, quoted[k]));
  const more = problems.length - said.length;
  if (more > 0) {
    words.push(`and ${more} more problem${more === 1 ? '' : 's'}`);
  }
  return words.join('; ');
}

// Opens the page at the link's setup: fills the boxes and draws its mode.
// A link longer than a setup may be is refused whole.
async function openLink() {
  const length = new TextEncoder().encode(location.hash).length;
  if (length > table.maxLinkBytes) {
    message.textContent = `The link is ${length} bytes long, more than the ${table.maxLinkBytes / 1024} KiB a link ` +
      'may hold, and was not opened.';
    pressStatus.textContent = 'Press a button to draw the sphere.';
    return null;
  }
  const link = readHash(table, location.hash);
  link.texts.forEach((text, index) => { inputs[index].value = text; });
  chooseModel(link.model);
  views.choose(link.view);
  const problems = link.problems.length ? await linkProblems(link.problems) : '';
  if (link.mode) {
    const result = await press(link.mode, { focus: false });
    if (problems) {
      message.textContent = result.ok ? problems : `${problems}; ${result.message}`;
    }
    return result;
  }
  message.textContent = problems;
  pressStatus.textContent = 'Press a button to draw the sphere.';
  return null;
}

window.addEventListener('hashchange', () => {
  if (!shown || location.hash !== linkHash(table, shown.mode, shown.texts, shown.model, shown.view)) {
    openLink();
  }
});

document.getElementById('copyLink').addEventListener('click', () => {
  const hash = linkHash(table, shown ? shown.mode : liveMode, currentTexts(), shown ? shown.model : currentModel(),
    shown ? shown.view : views.current());
  if (hash.length > table.maxLinkBytes) {
    message.textContent = `The link would be ${hash.length} bytes long, more than the ${table.maxLinkBytes / 1024} KiB ` +
      'a link may hold, and was not copied: a box holds a very long text.';
    return;
  }
  navigator.clipboard.writeText(location.href.replace(/#.*$/, '') + hash);
});

// A velmora-render line that draws the picture shown, every word quoted by
// the engine as the window quotes it: a link's texts run nothing.
document.getElementById('copyCommand').addEventListener('click', async () => {
  if (!shown) {
    return;
  }
  const answer = await ask('command', shownRequest());
  if (answer.failed) {
    message.textContent = `The command was not copied: ${answer.failed}.`;
    return;
  }
  navigator.clipboard.writeText(answer.command);
});

// The setup file's text of the press shown (or of the boxes, before any
// press), or why it is not written.
function setupAnswer() {
  return ask('setupText', shown ? { ...shownRequest(), notes } : {
    mode: -1, texts: currentTexts(), model: currentModel(), view: engineView(table, views.current()), notes,
  });
}

// Hands `blob` to the browser as a download named `name`.
function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}

// A setup too large to open again is not saved: Export's refusal, in its words.
document.getElementById('saveSetup').addEventListener('click', async () => {
  const name = 'setup.velmora';
  const answer = await setupAnswer();
  if (!answer.text) {
    message.textContent = `cannot write "${name}": ${answer.refusal ?? answer.failed}`;
    return;
  }
  download(new Blob([answer.text], { type: 'text/plain' }), name);
});

// A PNG of the picture shown with the view's words written over it,
// carrying its setup as velmora-render's pictures do, so that
// velmora-render --setup draws it again.
document.getElementById('exportPicture').addEventListener('click', async () => {
  if (!shown) {
    message.textContent = `Nothing is drawn yet: press ${table.modeWords} first.`;
    return;
  }
  const name = 'velmora.png';
  const drawn = await ask('pixels', shownRequest());
  if (drawn.failed) {
    message.textContent = `cannot write "${name}": ${drawn.failed}`;
    return;
  }
  const rgba = labelledPixels(drawn, shown.labels);
  const answer = await ask('exportPng', { ...shownRequest(), notes, rgba }, [rgba.buffer]);
  if (!answer.png) {
    message.textContent = `cannot write "${name}": ${answer.refusal ?? answer.failed}`;
    return;
  }
  download(new Blob([answer.png], { type: 'image/png' }), name);
  pressStatus.textContent = `Exported the picture to ${name}.`;
});

// Fills the boxes and the model from a setup read by the engine and draws
// its mode (or the mode last pressed); the view stays as it is.
async function applySetup(setup) {
  lessonPane.end();
  notes = { description: setup.description, steps: setup.steps };
  setup.texts.forEach((text, index) => { inputs[index].value = text; });
  chooseModel({
    reflection: table.reflections.findIndex((row) => row.name === setup.reflection),
    specular: table.speculars.findIndex((row) => row.name === setup.specular),
  });
  const mode = setup.mode ?? liveMode;
  if (mode) {
    await press(mode, { focus: false });
  }
}

// A .velmora file or a PNG that Velmora wrote: read as strictly as the
// desktop reads it; a refused file changes nothing and says why.
// Only the file's start is read, as much as a setup may need: a file of
// any size costs the page no more memory than that.
async function openSetup(file) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.slice(0, table.fileStartBytes).arrayBuffer());
  } catch (error) {
    message.textContent = `cannot open "${file.name}": the browser could not read it (${error.message}).`;
    return;
  }
  const { setup, failed } = await ask('readSetup', { bytes, size: file.size, file: file.name });
  if (failed || setup.error) {
    message.textContent = failed ? `cannot open "${file.name}": ${failed}.` : setup.error;
    return;
  }
  await applySetup(setup);
  pressStatus.textContent = setup.description || `Opened ${file.name}.`;
}

// A lesson: its setup, as a file is opened, and its pane beside the panel.
async function openLesson(index, title) {
  const { setup, failed } = await ask('lesson', { index });
  if (failed || setup.error) {
    message.textContent = failed ? `The lesson was not opened: ${failed}.` : setup.error;
    return;
  }
  await applySetup(setup);
  lessonPane.show(title, setup, index);
  pressStatus.textContent = `Lesson: ${title} (read it in the lesson pane).`;
}

const lessonPane = new LessonPane(table, openLesson);

document.getElementById('openSetupButton').addEventListener('click', () => {
  document.getElementById('openSetup').click();
});
document.getElementById('openSetup').addEventListener('change', (event) => {
  const [file] = event.target.files;
  if (file) {
    openSetup(file);
  }
  event.target.value = '';
});
document.getElementById('stage').addEventListener('dragover', (event) => event.preventDefault());
document.getElementById('stage').addEventListener('drop', (event) => {
  event.preventDefault();
  const [file] = event.dataTransfer.files;
  if (file) {
    openSetup(file);
  }
});

document.getElementById('fullScreen').addEventListener('click', () => {
  document.getElementById('stage').requestFullscreen();
});

// For tests and for pages that embed this one.
window.velmora = {
  // Fills the boxes (those not named take their default texts) and presses;
  // resolves once the picture is on the canvas.
  press(mode, texts = {}) {
    table.boxes.forEach((box, index) => {
      const named = texts[box.box] ?? texts[box.alias];
      inputs[index].value = named ?? box.default;
    });
    return press(mode, { focus: false });
  },
  probe(x, y) {
    return probe({ x, y });
  },
  // The same as text, exactly as velmora-render --probe prints it (a JSON
  // object keeps no difference between 0 and -0 once copied).
  probeJson(x, y) {
    return probeAnswer({ x, y }).then((answer) => answer.json);
  },
  // The mean time in milliseconds of `count` presses of the mode at these
  // texts (those not named at their defaults), one after another in the
  // worker, as a benchmark times a press; the canvas is left as it is.
  async timePresses(mode, texts = {}, count = 100) {
    const boxTexts = table.boxes.map((box) => texts[box.box] ?? texts[box.alias] ?? box.default);
    const answer = await ask('timePresses', {
      mode: modeIndex(mode), texts: boxTexts, model: currentModel(), view: engineView(table, views.current()), count,
    });
    return answer.milliseconds;
  },
  // What the canvas shows: { width, height, pixels } (R, G, B, A bytes),
  // in device pixels, as the engine fitted it to the stage.
  canvasPixels() {
    return ask('canvasPixels');
  },
  // The picture on the canvas at its own size, a pixel a picture pixel.
  shownPixels() {
    return engine.request('shownPixels');
  },
  // How the picture is fitted to the stage: the engine's answer.
  fit() {
    return place.fit;
  },
  async setup() {
    return (await setupAnswer()).text;
  },
  ready: null,
};
window.velmora.ready = openLink();
