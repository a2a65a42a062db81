// The inspector: what the probe found at a pinned pixel, in the engine's
// words (the window's): the pixel's colour on screen and in every mode, the
// curve of the specular factor with the pixel's own point, and every step
// as a formula with the press's numbers.

const SVG = 'http://www.w3.org/2000/svg';

function svg(name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  Object.entries(attributes).forEach(([key, value]) => node.setAttribute(key, String(value)));
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

// The curve as the engine samples it: the factor 0 to 1 bottom to top,
// the angle 0° to 180° left to right.
function curvePlot(curve) {
  const width = 320;
  const height = 150;
  const area = { left: 30, top: 20, width: width - 40, height: height - 54 };
  const at = (degrees, factor) => [area.left + (area.width * degrees) / 180, area.top + area.height * (1 - factor)];
  const plot = svg('svg', { id: 'specularPlot', viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
    'aria-label': `${curve.title} against the ${curve.across}` });
  plot.append(svg('text', { x: width / 2, y: 13, 'text-anchor': 'middle' }, curve.title));
  plot.append(svg('rect', { x: area.left, y: area.top, width: area.width, height: area.height, class: 'axes' }));
  const [middle] = at(90, 0);
  plot.append(svg('line', { x1: middle, y1: area.top, x2: middle, y2: area.top + area.height, class: 'axes' }));
  plot.append(svg('text', { x: area.left - 4, y: area.top + 4, 'text-anchor': 'end' }, '1'));
  plot.append(svg('text', { x: area.left - 4, y: area.top + area.height + 4, 'text-anchor': 'end' }, '0'));
  [0, 90, 180].forEach((degrees) => {
    plot.append(svg('text', { x: at(degrees, 0)[0], y: area.top + area.height + 14, 'text-anchor': 'middle' },
      `${degrees}°`));
  });
  plot.append(svg('text', { x: area.left + area.width / 2, y: height - 6, 'text-anchor': 'middle' }, curve.across));
  const last = curve.factors.length - 1;
  const points = curve.factors.map((factor, k) => at((180 * k) / Math.max(last, 1), factor).join(',')).join(' ');
  plot.append(svg('polyline', { points, class: 'curve' }));
  if (curve.point) {
    const [x, y] = at(curve.point.degrees, curve.point.factor);
    plot.append(svg('circle', { cx: x, cy: y, r: 4, class: 'point' }));
  }
  return plot;
}

export function showInspection(into, words, at) {
  into.replaceChildren();
  const heading = document.createElement('p');
  heading.id = 'inspectionSummary';
  const formulas = document.createElement('pre');
  formulas.id = 'formulas';
  into.append(heading);
  if (!words) {
    heading.textContent = `(${at.x}, ${at.y}): press a button first.`;
    into.append(formulas);
    return;
  }
  heading.textContent = words.summary;
  if (words.colours) {
    const colours = document.createElement('pre');
    colours.id = 'modeColours';
    colours.textContent = words.colours;
    into.append(colours);
  }
  if (words.curve && words.curve.lit) {
    into.append(curvePlot(words.curve));
  }
  formulas.textContent = words.explanation;
  into.append(formulas);
}
