// The picture scales by whole steps to the space it has (projectors, full
// screen), never blurred: each picture pixel becomes n × n screen pixels,
// or, for a picture larger than the space (the grid), every n-th pixel is
// shown. `frame` holds the canvas and the words over it, at the canvas's
// size. `size` is the picture's { width, height } in picture pixels (the
// canvas's own belong to the worker that draws on it). Returns the function
// that fits it again, for a picture of a new size.
export function fitPicture(stage, frame, size) {
  let { width, height } = size;
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const across = (stage.clientWidth * ratio) / width;
    const down = (stage.clientHeight * ratio) / height;
    const room = Math.min(across, down);
    const scale = room >= 1 ? Math.floor(room) : 1 / Math.ceil(1 / Math.max(room, 1 / 16));
    // The canvas of the worker now drawing: a new worker has a new one.
    const canvas = frame.querySelector('canvas');
    frame.style.width = canvas.style.width = `${(width * scale) / ratio}px`;
    frame.style.height = canvas.style.height = `${(height * scale) / ratio}px`;
  };
  new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);
  fit();
  return (resized) => {
    ({ width, height } = resized);
    fit();
  };
}
