// Share links: the page's address carries the mode and every box whose text
// differs from its default, by the boxes' short names:
// #mode=phong&r=120&h=20&ks=0,6, and the lighting model when it is not the
// default: &reflection=blinn-phong&specular=lit-side

// A text as it stands in the address: escaped, but commas kept readable.
function escaped(text) {
  return encodeURIComponent(text).replace(/%2C/gi, ',');
}

// The model's choices by name, beside the mode: those of the first rows
// (the defaults) are left out.
const MODEL_CHOICES = [['reflection', 'reflections'], ['specular', 'speculars']];

export function linkHash(table, mode, texts, model = { reflection: 0, specular: 0 }) {
  const parts = mode ? [`mode=${escaped(mode)}`] : [];
  for (const [key, rows] of MODEL_CHOICES) {
    if (model[key] > 0) {
      parts.push(`${key}=${escaped(table[rows][model[key]].name)}`);
    }
  }
  table.boxes.forEach((box, index) => {
    if (texts[index] !== box.default) {
      parts.push(`${escaped(box.alias)}=${escaped(texts[index])}`);
    }
  });
  return parts.length ? `#${parts.join('&')}` : '';
}

function decoded(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch {
    return null;
  }
}

// The texts (defaults where the link names no box) and the mode a link
// names; `problems` says in words what in it was not taken.
export function readHash(table, hash) {
  const texts = table.boxes.map((box) => box.default);
  const problems = [];
  let mode = null;
  const model = { reflection: 0, specular: 0 };
  const body = hash.replace(/^#/, '');
  const seen = new Set();
  for (const part of body ? body.split('&') : []) {
    const equals = part.indexOf('=');
    if (equals < 0) {
      problems.push(`the link holds "${part}" without "=" and a text`);
      continue;
    }
    const name = decoded(part.slice(0, equals));
    const text = decoded(part.slice(equals + 1));
    if (name === null || text === null) {
      problems.push(`the link holds "${part}", whose % escapes are not UTF-8`);
      continue;
    }
    if (name === 'mode') {
      if (table.modes.some((m) => m.name === text)) {
        mode = text;
      } else {
        problems.push(`the link names no mode "${text}"; use ${table.modeWords}`);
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
        problems.push(`the link names no ${key} "${text}"; use ${table[rows].map((r) => r.name).join(' or ')}`);
      }
      continue;
    }
    const index = table.boxes.findIndex((box) => box.alias === name || box.box === name);
    if (index < 0) {
      problems.push(`the link names no box "${name}"; use a short name such as r, ks or lx`);
    } else if (seen.has(index)) {
      problems.push(`the link names ${table.boxes[index].name} twice`);
    } else {
      seen.add(index);
      texts[index] = text;
    }
  }
  return { texts, mode, model, problems };
}
