// The picture grows by whole pixels to fill the space it has (projectors,
// full screen), never blurred: each picture pixel becomes n × n screen pixels.
export function fitPicture(stage, canvas) {
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor((stage.clientWidth * ratio) / canvas.width);
    const down = Math.floor((stage.clientHeight * ratio) / canvas.height);
    const scale = Math.max(1, Math.min(across, down));
    canvas.style.width = `${(canvas.width * scale) / ratio}px`;
    canvas.style.height = `${(canvas.height * scale) / ratio}px`;
  };
  new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);
  fit();
}
