// The views: what the picture shows of a press (the grid, the difference,
// one term of the lighting, the clipping map) and the overlays drawn over
// it, offered as the engine's views table lists them.

// A view as the page keeps it, by rows of the engine's tables: `kind` a
// row of table.views, `first` and `second` rows of table.modes,
// `secondModel` a row of table.models (-1: the model of A), `overlays` a
// bit per row of table.overlays, `vary` what a series varies, in
// velmora-render's words ("h=3,10,30").
export function defaultView(table) {
  return {
    kind: 0,
    first: table.defaultFirst,
    second: table.defaultSecond,
    secondModel: -1,
    gain: table.defaultGain,
    overlays: 0,
    vary: '',
  };
}

export const isDifference = (table, view) => table.views[view.kind].name === 'diff';
export const isSeries = (table, view) => table.views[view.kind].name === 'series';

// The view as the worker hands it to the engine.
export function engineView(table, view) {
  const model = table.models[view.secondModel];
  return {
    ...view,
    secondReflection: model ? model.reflection : -1,
    secondSpecular: model ? model.specular : -1,
  };
}

function option(select, title, value) {
  select.add(new Option(title, value));
}

// The View choices in the bar: built from the tables, read back as a view.
export class ViewChoices {
  constructor(table, onChange) {
    this.table = table;
    this.kind = document.getElementById('view');
    this.first = document.getElementById('diffFirst');
    this.second = document.getElementById('diffSecond');
    this.secondModel = document.getElementById('diffModel');
    this.gain = document.getElementById('gain');
    this.vary = document.getElementById('vary');
    this.overlayBoxes = [];
    table.views.forEach((v) => option(this.kind, v.title, v.name));
    table.modes.forEach((m) => { option(this.first, m.name, m.name); option(this.second, m.name, m.name); });
    option(this.secondModel, 'The model of A', '');
    table.models.forEach((m) => option(this.secondModel, m.title, m.words));
    table.gains.forEach((g) => option(this.gain, `${g}×`, String(g)));
    const overlays = document.getElementById('overlays');
    table.overlays.forEach((o) => {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = `overlay-${o.name}`;
      label.append(box, ` ${o.title}`);
      overlays.append(label);
      this.overlayBoxes.push(box);
    });
    [this.kind, this.first, this.second, this.secondModel, this.gain, this.vary, ...this.overlayBoxes]
      .forEach((control) => {
        control.addEventListener('change', () => { this.showChoices(); onChange(); });
      });
    this.choose(defaultView(table));
  }

  current() {
    return {
      kind: this.kind.selectedIndex,
      first: this.first.selectedIndex,
      second: this.second.selectedIndex,
      secondModel: this.secondModel.selectedIndex - 1,
      gain: Number(this.gain.value),
      overlays: this.overlayBoxes.reduce((bits, box, k) => bits | (box.checked ? 1 << k : 0), 0),
      vary: this.vary.value,
    };
  }

  choose(view) {
    this.kind.selectedIndex = view.kind;
    this.first.selectedIndex = view.first;
    this.second.selectedIndex = view.second;
    this.secondModel.selectedIndex = view.secondModel + 1;
    this.gain.value = String(view.gain);
    this.overlayBoxes.forEach((box, k) => { box.checked = (view.overlays & (1 << k)) !== 0; });
    this.vary.value = view.vary;
    this.showChoices();
  }

  // The difference's and the series' own choices only while they are shown.
  showChoices() {
    document.getElementById('diffChoices').hidden = !isDifference(this.table, this.current());
    document.getElementById('seriesChoices').hidden = !isSeries(this.table, this.current());
  }
}

// The words the engine writes over a view's picture, placed where it says,
// in picture pixels, over a picture `width` × `height` however it is scaled.
export function showLabels(layer, labels, width, height) {
  layer.replaceChildren();
  const place = (node, area) => {
    node.style.left = `${(100 * area.x) / width}%`;
    node.style.top = `${(100 * area.y) / height}%`;
    node.style.width = `${(100 * area.width) / width}%`;
    node.style.height = `${(100 * area.height) / height}%`;
  };
  // Captions first: a failed press's message covers its own.
  const words = (label, className) => {
    const area = document.createElement('div');
    area.className = 'labelArea';
    place(area, label);
    const box = document.createElement('p');
    box.className = className;
    box.textContent = label.text;
    area.append(box);
    layer.append(area);
  };
  labels.captions.forEach((caption) => words(caption, 'viewCaption'));
  labels.messages.forEach((message) => words(message, 'viewMessage'));
  if (labels.legend) {
    const area = document.createElement('div');
    area.className = 'labelArea';
    place(area, labels.legend);
    const list = document.createElement('ul');
    list.className = 'legend';
    for (const entry of labels.legend.entries) {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = entry.colour;
      item.append(swatch, entry.words);
      list.append(item);
    }
    area.append(list);
    layer.append(area);
  }
}
