// Where the picture goes on the page. The engine says how a picture is
// shown in a space of the screen (its one rule for every front end: whole
// factors, twice with rows of background cropped, or its area filter) and
// puts the pixels on the canvas; here the canvas and the words over it are
// placed at that size, in CSS pixels, and the pointer is read back in
// picture pixels.
export class PicturePlace {
  // `frame` holds the canvas and `labels` (the words over the whole
  // picture); `onSpace` is called with the new space when the stage's size
  // or the screen's pixel ratio changes.
  constructor(stage, frame, labels, onSpace) {
    this.stage = stage;
    this.frame = frame;
    this.labels = labels;
    this.fit = null;
    this.picture = { width: this.canvas.width, height: this.canvas.height };
    let last = '';
    const changed = () => {
      const space = this.space();
      const key = JSON.stringify(space);
      if (key !== last) {
        last = key;
        onSpace(space);
      }
    };
    new ResizeObserver(changed).observe(stage);
    window.addEventListener('resize', changed);
  }

  // The canvas of the worker now drawing: a new worker has a new one.
  get canvas() {
    return this.frame.querySelector('canvas');
  }

  // The stage's size in device pixels and in CSS pixels.
  space() {
    const ratio = window.devicePixelRatio || 1;
    const logicalWidth = Math.max(1, Math.floor(this.stage.clientWidth));
    const logicalHeight = Math.max(1, Math.floor(this.stage.clientHeight));
    return {
      width: Math.floor(logicalWidth * ratio),
      height: Math.floor(logicalHeight * ratio),
      logicalWidth,
      logicalHeight,
    };
  }

  // Places a picture of `picture` ({ width, height }) shown as `fit` says:
  // the part it shows, the size on screen in device pixels.
  show(fit, picture) {
    this.fit = fit;
    this.picture = picture;
    const ratio = window.devicePixelRatio || 1;
    const width = fit.shownWidth / ratio;
    const height = fit.shownHeight / ratio;
    this.frame.style.width = this.canvas.style.width = `${width}px`;
    this.frame.style.height = this.canvas.style.height = `${height}px`;
    // The words are placed over the whole picture, of which the frame shows the part.
    const across = width / fit.width;
    const down = height / fit.height;
    this.labels.style.left = `${-fit.x * across}px`;
    this.labels.style.top = `${-fit.y * down}px`;
    this.labels.style.width = `${picture.width * across}px`;
    this.labels.style.height = `${picture.height * down}px`;
  }

  // The picture position under the pointer, in picture pixels, or null
  // outside the part shown; `anywhere` also gives positions outside.
  positionOf(event, anywhere = false) {
    const { fit } = this;
    if (!fit || fit.shownWidth === 0) {
      return null;
    }
    const rect = this.canvas.getBoundingClientRect();
    const x = fit.x + Math.floor(((event.clientX - rect.left) * fit.width) / rect.width);
    const y = fit.y + Math.floor(((event.clientY - rect.top) * fit.height) / rect.height);
    const inside = x >= fit.x && y >= fit.y && x < fit.x + fit.width && y < fit.y + fit.height;
    return inside || anywhere ? { x, y } : null;
  }
}
