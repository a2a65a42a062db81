// The words the engine writes over a view (captions, a failed press's
// message, the clipping map's legend), drawn into the picture itself for an
// exported PNG, in the boxes and places the desktop's PNG of a view has them.
// Only the letters differ, the browser's font for Qt's. Places are in
// picture pixels, as the engine gives them (Session::Labels).

const FONT = '13px sans-serif';
const LINE = 16;  // a line of text, in pixels

// A rectangle's 1-pixel outline covering columns x .. x + width and rows
// y .. y + height, filled inside, as the desktop's painter draws one.
function box(context, x, y, width, height, fill, pen) {
  context.fillStyle = fill;
  context.fillRect(x, y, width + 1, height + 1);
  context.strokeStyle = pen;
  context.lineWidth = 1;
  context.strokeRect(x + 0.5, y + 0.5, width, height);
}

// A picture's caption in a small box at the top-left corner of its area.
function drawCaption(context, area, text) {
  const x = area.x + 8;
  const y = area.y + 8;
  const width = Math.ceil(context.measureText(text).width) + 12;
  box(context, x, y, width, LINE + 8, '#fff', '#000');
  context.fillStyle = '#000';
  context.textBaseline = 'middle';
  context.fillText(text, x + 6, y + 4 + LINE / 2);
}

// The lines of `text` broken at spaces to fit `width` pixels.
function wrapped(context, text, width) {
  const lines = [];
  for (const paragraph of text.split('\n')) {
    let line = '';
    for (const word of paragraph.split(' ')) {
      const longer = line ? `${line} ${word}` : word;
      if (line && context.measureText(longer).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push(line);
  }
  return lines;
}

// A failed press's message in a box across the top of its area.
function drawMessage(context, area, text) {
  const x = area.x + 8;
  const y = area.y + 8;
  const width = area.width - 16;
  const lines = wrapped(context, text, width - 12);
  box(context, x, y, width - 1, lines.length * LINE + 12, '#fff0f0', '#a00000');
  context.fillStyle = '#a00000';
  context.textBaseline = 'middle';
  lines.forEach((line, k) => context.fillText(line, x + 6, y + 6 + k * LINE + LINE / 2));
}

// A swatch of each colour and its words, in the bottom-left corner of the
// legend's area.
function drawLegend(context, legend) {
  const line = LINE + 4;
  const widest = Math.max(...legend.entries.map((entry) => Math.ceil(context.measureText(entry.words).width)));
  const rows = legend.entries.length;
  const bottom = legend.y + legend.height - 1;
  const x = legend.x + 8;
  const top = bottom - 8 - rows * line - 8;
  box(context, x, top, widest + line + 20, rows * line + 8, '#fff', '#000');
  legend.entries.forEach((entry, k) => {
    const y = top + 4 + k * line;
    box(context, x + 6, y + 2, line - 8, line - 8, entry.colour, '#000');
    context.fillStyle = '#000';
    context.textBaseline = 'middle';
    context.fillText(entry.words, x + line + 4, y + line / 2);
  });
}

// Writes `labels` (captions, messages, legend) over the picture in `context`.
export function drawLabels(context, labels) {
  context.save();
  context.font = FONT;
  labels.captions.forEach((caption) => drawCaption(context, caption, caption.text));
  labels.messages.forEach((message) => drawMessage(context, message, message.text));
  if (labels.legend) {
    drawLegend(context, labels.legend);
  }
  context.restore();
}

// A picture ({ width, height, pixels }, R, G, B, A bytes) with `labels`
// written over it, as R, G, B, A bytes.
export function labelledPixels({ width, height, pixels }, labels) {
  const layer = new OffscreenCanvas(width, height);
  const context = layer.getContext('2d', { willReadFrequently: true });
  // Byte for byte: the words go over the engine's very pixels.
  context.putImageData(new ImageData(pixels, width, height), 0, 0);
  drawLabels(context, labels);
  return context.getImageData(0, 0, width, height).data;
}
