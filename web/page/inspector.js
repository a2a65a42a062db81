// What the probe found at a pixel: one line for the status bar, and the
// steps of the lighting for the inspector.

const number = (value) => (typeof value === 'number' ? String(Number(value.toPrecision(6))) : String(value));
const triple = (values) => `(${values.map(number).join('; ')})`;

export function summaryLine(probe) {
  const [x, y] = probe.pixel;
  const [r, g, b] = probe.colour;
  let line = `(${x}, ${y})  ${r} ${g} ${b}`;
  if (!probe.last) {
    return `${line}  background: no quad painted here`;
  }
  const [ring, segment] = probe.last.quad;
  line += `  ${probe.mode}, quad ${ring},${segment}`;
  if (probe.paints > 1) {
    line += `, painted ${probe.paints} times`;
  }
  if (probe.last.intensity) {
    line += `, I = ${triple(probe.last.intensity)}`;
  }
  return probe.error ? `${line}; ${probe.error}` : line;
}

function row(table, name, value) {
  const tr = document.createElement('tr');
  const key = document.createElement('td');
  key.textContent = name;
  const text = document.createElement('td');
  text.textContent = value;
  tr.append(key, text);
  table.append(tr);
}

// Fills `into` with the probe's values, in the order the press made them.
export function showInspection(into, probe, at) {
  into.replaceChildren();
  const heading = document.createElement('p');
  into.append(heading);
  if (!probe) {
    heading.textContent = `(${at.x}, ${at.y}): press a button first.`;
    return;
  }
  heading.textContent = summaryLine(probe);
  if (!probe.last) {
    return;
  }
  const table = document.createElement('table');
  Object.entries(probe.last).forEach(([name, value]) => {
    const text = Array.isArray(value) && Array.isArray(value[0])
      ? value.map(triple).join(' ')
      : Array.isArray(value) ? triple(value) : number(value);
    row(table, name, text);
  });
  into.append(table);
}
