// Share links: the page's address carries the mode and every box whose text
// differs from its default, by the boxes' short names:
// #mode=phong&r=120&h=20&ks=0,6, and the lighting model when it is not the
// default: &reflection=blinn-phong&specular=lit-side; and the view when it
// is not the press's own picture, in velmora-render's words:
// &view=diff&diff=gouraud,phong&gain=16&diff-model=blinn-phong&overlay=mesh,
// &view=series&vary=h%3D3,10,30
import { defaultView, isDifference, isSeries } from './views.js';

// A text as it stands in the address: escaped, but commas kept readable.
function escaped(text) {
  return encodeURIComponent(text).replace(/%2C/gi, ',');
}

// The model's choices by name, beside the mode: those of the first rows
// (the defaults) are left out.
const MODEL_CHOICES = [['reflection', 'reflections'], ['specular', 'speculars']];

// The view's words, as velmora-render's options name them.
function viewParts(table, view) {
  const parts = [];
  if (view.kind > 0) {
    parts.push(`view=${escaped(table.views[view.kind].name)}`);
  }
  if (isDifference(table, view)) {
    parts.push(`diff=${escaped(table.modes[view.first].name)},${escaped(table.modes[view.second].name)}`);
    parts.push(`gain=${view.gain}`);
    if (view.secondModel >= 0) {
      parts.push(`diff-model=${escaped(table.models[view.secondModel].words)}`);
    }
  }
  if (isSeries(table, view)) {
    parts.push(`vary=${escaped(view.vary)}`);
  }
  const overlays = table.overlays.filter((o, k) => (view.overlays & (1 << k)) !== 0).map((o) => o.name);
  if (overlays.length) {
    parts.push(`overlay=${overlays.join(',')}`);
  }
  return parts;
}

export function linkHash(table, mode, texts, model = { reflection: 0, specular: 0 }, view = defaultView(table)) {
  const parts = mode ? [`mode=${escaped(mode)}`] : [];
  for (const [key, rows] of MODEL_CHOICES) {
    if (model[key] > 0) {
      parts.push(`${key}=${escaped(table[rows][model[key]].name)}`);
    }
  }
  parts.push(...viewParts(table, view));
  table.boxes.forEach((box, index) => {
    if (texts[index] !== box.default) {
      parts.push(`${escaped(box.alias)}=${escaped(texts[index])}`);
    }
  });
  return parts.length ? `#${parts.join('&')}` : '';
}

// A problem with a link in words: `text` (from the link) stands between
// `before` and `after`, quoted by the engine's rules (problemWords).
const problem = (before, text = null, after = '') => ({ before, text, after });

// The problem in words, its text as `quoted` gives it.
export const problemWords = ({ before, text, after }, quoted) => (text === null ? before : `${before}${quoted}${after}`);

function decoded(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch {
    return null;
  }
}

const names = (rows, key = 'name') => rows.map((row) => row[key]).join(', ');

// Takes a view word of a link into `view`; returns what was wrong with
// it (a problem), '' when taken, or null when `name` is not a view word.
function readViewPart(table, view, name, text) {
  const rowOf = (rows, key = 'name') => rows.findIndex((row) => row[key] === text);
  switch (name) {
    case 'view': {
      const kind = rowOf(table.views);
      if (kind < 0) {
        return problem(`the link names no view `, text, `; use ${names(table.views)}`);
      }
      view.kind = kind;
      return '';
    }
    case 'diff': {
      const modes = text.split(',').map((m) => table.modes.findIndex((row) => row.name === m.trim()));
      if (modes.length !== 2 || modes.includes(-1)) {
        return problem(`the link's diff `, text, ` is not two modes as A,B, each ${names(table.modes)}`);
      }
      [view.first, view.second] = modes;
      return '';
    }
    case 'gain': {
      if (!table.gains.map(String).includes(text)) {
        return problem(`the link's gain `, text, ` is none of ${table.gains.join(', ')}`);
      }
      view.gain = Number(text);
      return '';
    }
    case 'diff-model': {
      const model = rowOf(table.models, 'words');
      if (model < 0) {
        return problem(`the link names no diff-model `, text, `; use ${names(table.models, 'words')}`);
      }
      view.secondModel = model;
      return '';
    }
    case 'vary':
      view.vary = text;
      return '';
    case 'overlay': {
      for (const word of text.split(',')) {
        const overlay = table.overlays.findIndex((row) => row.name === word.trim());
        if (overlay < 0) {
          return problem(`the link names no overlay `, word, `; use ${names(table.overlays)}`);
        }
        view.overlays |= 1 << overlay;
      }
      return '';
    }
    default:
      return null;
  }
}

// The texts (defaults where the link names no box), the mode, model and
// view a link names; `problems` says what in it was not taken (problemWords
// puts each in words).
export function readHash(table, hash) {
  const texts = table.boxes.map((box) => box.default);
  const problems = [];
  let mode = null;
  const model = { reflection: 0, specular: 0 };
  const view = defaultView(table);
  const body = hash.replace(/^#/, '');
  const seen = new Set();
  for (const part of body ? body.split('&') : []) {
    const equals = part.indexOf('=');
    if (equals < 0) {
      problems.push(problem(`the link holds `, part, ` without "=" and a text`));
      continue;
    }
    const name = decoded(part.slice(0, equals));
    const text = decoded(part.slice(equals + 1));
    if (name === null || text === null) {
      problems.push(problem(`the link holds `, part, `, whose % escapes are not UTF-8`));
      continue;
    }
    if (name === 'mode') {
      if (table.modes.some((m) => m.name === text)) {
        mode = text;
      } else {
        problems.push(problem(`the link names no mode `, text, `; use ${table.modeWords}`));
      }
      continue;
    }
    const choice = MODEL_CHOICES.find(([key]) => key === name);
    if (choice) {
      const [key, rows] = choice;
      const row = table[rows].findIndex((r) => r.name === text);
      if (row >= 0) {
        model[key] = row;
      } else {
        problems.push(problem(`the link names no ${key} `, text, `; use ${table[rows].map((r) => r.name).join(' or ')}`));
      }
      continue;
    }
    const viewProblem = readViewPart(table, view, name, text);
    if (viewProblem !== null) {
      if (viewProblem) {
        problems.push(viewProblem);
      }
      continue;
    }
    const index = table.boxes.findIndex((box) => box.alias === name || box.box === name);
    if (index < 0) {
      problems.push(problem(`the link names no box `, name, `; use a short name such as r, ks or lx`));
    } else if (seen.has(index)) {
      problems.push(problem(`the link names ${table.boxes[index].name} twice`));
    } else {
      seen.add(index);
      texts[index] = text;
    }
  }
  return { texts, mode, model, view, problems };
}
