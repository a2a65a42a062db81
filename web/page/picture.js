// The picture scales by whole steps to the space it has (projectors, full
// screen), never blurred: each picture pixel becomes n × n screen pixels,
// or, for a picture larger than the space (the grid), every n-th pixel is
// shown. `frame` holds the canvas and the words over it, at the canvas's
// size. Returns the function that fits it again, for a picture of a new size.
export function fitPicture(stage, canvas, frame) {
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const across = (stage.clientWidth * ratio) / canvas.width;
    const down = (stage.clientHeight * ratio) / canvas.height;
    const room = Math.min(across, down);
    const scale = room >= 1 ? Math.floor(room) : 1 / Math.ceil(1 / Math.max(room, 1 / 16));
    frame.style.width = canvas.style.width = `${(canvas.width * scale) / ratio}px`;
    frame.style.height = canvas.style.height = `${(canvas.height * scale) / ratio}px`;
  };
  new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);
  fit();
  return fit;
}
