// The inspector: what the probe found at a pinned pixel, every step as a
// formula with the press's numbers, in the engine's words (the window's).

export function showInspection(into, words, at) {
  into.replaceChildren();
  const heading = document.createElement('p');
  heading.id = 'inspectionSummary';
  const formulas = document.createElement('pre');
  formulas.id = 'formulas';
  into.append(heading, formulas);
  if (!words) {
    heading.textContent = `(${at.x}, ${at.y}): press a button first.`;
    return;
  }
  heading.textContent = words.summary;
  formulas.textContent = words.explanation;
}
