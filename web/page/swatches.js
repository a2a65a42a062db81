// A colour swatch at each colour group of the panel (light, specular,
// diffuse, ambient), as the window's Colours: the platform's colour picker
// puts the colour chosen into the group's three boxes as the panel writes
// decimals ("0,2"), as typing would, so live redraw draws it. Each swatch
// follows what its boxes hold, as the engine reads them; while a box reads
// as no number from 0 to 1 the swatch says so.
export class Swatches {
  constructor(engine, table, inputs) {
    this.engine = engine;
    this.inputs = inputs;
    this.swatches = table.colourGroups.map((group) => {
      const swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.className = 'swatch-picker';
      swatch.setAttribute('aria-label', `${group.caption}: choose the colour`);
      const fieldset = [...document.querySelectorAll('#panel fieldset')]
        .find((node) => node.querySelector('legend').textContent === group.caption);
      fieldset.querySelector('legend').append(' ', swatch);
      swatch.addEventListener('input', () => {
        const bytes = [1, 3, 5].map((at) => parseInt(swatch.value.slice(at, at + 2), 16));
        group.boxes.forEach((index, k) => {
          const input = inputs[index];
          const text = table.channelTexts[bytes[k]];
          if (input.value !== text) {
            input.value = text;
            input.dispatchEvent(new Event('input'));
          }
        });
      });
      group.boxes.forEach((index) => inputs[index].addEventListener('input', () => this.follow()));
      return swatch;
    });
    this.follow();
  }

  async follow() {
    const { colours } = await this.engine.request('swatches', { texts: this.inputs.map((input) => input.value) });
    colours.forEach((colour, k) => {
      const swatch = this.swatches[k];
      swatch.classList.toggle('unknown', colour === null);
      swatch.title = colour === null ? 'A box of this colour holds no number from 0 to 1.' : `Choose the colour: ${colour}`;
      if (colour !== null) {
        swatch.value = colour;
      }
    });
  }
}
