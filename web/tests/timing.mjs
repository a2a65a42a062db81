// The page's speed in headless Chromium, measured in the same run as
// velmora-bench's one-thread presses:
//   node web/tests/timing.mjs [build/web] [build/bench/velmora-bench]
// - each default press alone against velmora-bench's, in five rounds, each
//   a block of every mode in the page and then velmora-bench once, so that
//   both sides see the same load (after presses enough for the browser to
//   have compiled the engine's busy functions fully); the least and the
//   middle of the five on each side. In the page two ways: presses one
//   after another in the worker (window.velmora.timePresses), as
//   velmora-bench times them, and one press a request, as the worker times
//   each, the page putting its picture on the canvas between two: the
//   worker then sleeps between presses and wakes to a cold processor, so
//   these are set beside velmora-bench's presses each after a pause;
// - keystroke -> picture: from a key pressed in a box (a blank added or
//   taken away at the end of the radius, so every press is the default
//   one) to the moment the worker has put the picture on the canvas (its
//   putImageData returned; the browser shows it at its next frame), and,
//   beside it, to the status line's words for it, written by the page;
// - typing over dense presses: how late the page handles each keystroke,
//   and its longest frame, while presses of a 1500 x 1500 mesh run.
// A measurement, not a test: it prints the tables and always ends with 0.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const web = process.argv[2] ?? join(root, 'build/web');
const bench = process.argv[3] ?? join(root, 'build/bench/velmora-bench');
const MODES = ['wireframe', 'flat', 'gouraud', 'phong'];
const WARM_UP = 300;  // the browser compiles a function fully once it has run a while
const BLOCKS = 5;
const BLOCK = 100;
const KEYSTROKES = 60;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const least = (values) => Math.min(...values);
const largest = (values) => Math.max(...values);

// In the page, before its own scripts: the moments the worker says it put
// a picture on the canvas, read from its answers as they reach the page.
// Times are in milliseconds since 1970, a clock the page and the worker share.
function watchPictures() {
  window.drawn = [];
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (event) => {
        if (event.data.drawnAt) {
          window.drawn.push(event.data.drawnAt);
        }
      });
    }
  };
}

// In the page: each key pressed in the radius's box, when it happened and
// when the page handled it, the status line's changes, and the frames.
function watchKeystrokes() {
  const status = document.getElementById('pressStatus');
  const box = document.getElementById('textBox1');
  const now = () => performance.timeOrigin + performance.now();
  window.timing = { pressed: [], handled: [], shown: [], frames: [] };
  box.addEventListener('keydown', (event) => {
    window.timing.pressed.push(performance.timeOrigin + event.timeStamp);
    window.timing.handled.push(now());
  });
  new MutationObserver(() => window.timing.shown.push(now()))
    .observe(status, { childList: true, characterData: true, subtree: true });
  let last = performance.now();
  const frame = (now) => {
    window.timing.frames.push(now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// velmora-bench's one-thread default presses once: each mode's mean, ms,
// of presses one after another and ("<mode> after a pause") of presses
// each after the thread has slept a millisecond.
async function nativePresses() {
  const scratch = await mkdtemp(join(tmpdir(), 'velmora-timing-'));
  const out = join(scratch, 'bench.json');
  try {
    await promisify(execFile)(bench, [
      '--benchmark_filter=BM_Press(AfterPause)?/.*/default/threads:1/', `--benchmark_out=${out}`,
      '--benchmark_out_format=json',
      '--benchmark_min_time=0.2',
    ]);
    const times = {};
    for (const run of JSON.parse(await readFile(out, 'utf8')).benchmarks) {
      const [kind, mode] = run.name.split('/');
      const time = run.real_time / (run.time_unit === 'us' ? 1000 : run.time_unit === 'ns' ? 1e6 : 1);
      times[kind === 'BM_PressAfterPause' ? `${mode} after a pause` : mode] = time;
    }
    return times;
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }
}

const server = await serve(web, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.VELMORA_CHROMIUM ?? '/usr/lib/chromium/chromium',
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update'],
});
const page = await browser.newPage();
await page.evaluateOnNewDocument(watchPictures);
const inPage = {};  // block means, ms, by mode: one press a request
const inWorker = {};  // the same, presses one after another in the worker
const native = {};  // velmora-bench's means, ms, by mode
const keystroke = {};
let dense = null;
try {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => Boolean(window.velmora && window.velmora.ready));
  // The press alone, as the worker times it: the mean of a block of presses.
  // A worker's clock counts in steps of 0.1 ms, so a press shorter than a
  // few steps reads as 0.1 or 0.2; the mean of many readings is the time
  // itself, as each press starts at a different point of a step.
  const pageBlock = (mode, count) => page.evaluate(async (m, n) => {
    let sum = 0;
    for (let k = 0; k < n; k += 1) {
      sum += (await window.velmora.press(m, {})).milliseconds;
    }
    return sum / n;
  }, mode, count);
  for (const mode of MODES) {
    await pageBlock(mode, WARM_UP);
  }
  // Each round a block of each mode in the page, then velmora-bench once:
  // both sides see the same load.
  for (let round = 0; round < BLOCKS; round += 1) {
    for (const mode of MODES) {
      (inPage[mode] ??= []).push(await pageBlock(mode, BLOCK));
      (inWorker[mode] ??= []).push(await page.evaluate((m, n) => window.velmora.timePresses(m, {}, n), mode, BLOCK));
    }
    for (const [mode, time] of Object.entries(await nativePresses())) {
      (native[mode] ??= []).push(time);
    }
  }
  await page.evaluate(watchKeystrokes);
  await page.focus('#textBox1');
  await page.keyboard.press('End');
  for (const mode of MODES) {
    await page.evaluate((m) => window.velmora.press(m, {}), mode);
    await page.focus('#textBox1');
    await page.evaluate(() => { window.timing.pressed = []; window.timing.shown = []; window.drawn = []; });
    const pictures = [];
    const words = [];
    for (let k = 0; k < KEYSTROKES; k += 1) {
      await page.keyboard.press(k % 2 === 0 ? 'Space' : 'Backspace');
      await page.waitForFunction((n) => window.drawn.length >= n && window.timing.shown.length >= n, {}, k + 1);
      const [picture, shown] = await page.evaluate((n) => [window.drawn[n] - window.timing.pressed[n],
        window.timing.shown[n] - window.timing.pressed[n]], k);
      pictures.push(picture);
      words.push(shown);
    }
    keystroke[mode] = { median: median(pictures), largest: largest(pictures.slice(KEYSTROKES / 6)), words: median(words) };
  }
  // Typing while the worker presses a dense mesh: each keystroke starts another.
  await page.evaluate(() => window.velmora.press('phong', { m: '1500', n: '1500' }));
  await page.focus('#textBox1');
  await page.evaluate(() => { window.timing.pressed = []; window.timing.handled = []; window.timing.frames = []; });
  for (let k = 0; k < KEYSTROKES; k += 1) {
    await page.keyboard.press(k % 2 === 0 ? 'Space' : 'Backspace');
    await new Promise((done) => setTimeout(done, 30));
  }
  await new Promise((done) => setTimeout(done, 1500));
  dense = await page.evaluate(() => {
    const late = window.timing.handled.map((at, k) => at - window.timing.pressed[k]);
    return { late: Math.max(...late), frame: Math.max(...window.timing.frames.slice(1)) };
  });
} finally {
  await browser.close();
  server.close();
}

const ms = (value, width) => value.toFixed(3).padStart(width);
console.log(`load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
const ratio = (page, own) => `${(least(page) / least(own)).toFixed(2)} (${(median(page) / median(own)).toFixed(2)})`;
const times = (values) => `${ms(least(values), 5)} (${ms(median(values), 5)})`;
console.log('ms, least (middle) of five | native in a loop | in the worker, one after another | ' +
  'native after a pause | one press a request');
for (const mode of MODES) {
  const paused = native[`${mode} after a pause`];
  console.log(`${mode.padEnd(10)} | ${times(native[mode])} | ${times(inWorker[mode])}, ratio ${ratio(inWorker[mode], native[mode])}` +
    ` | ${times(paused)} | ${times(inPage[mode])}, ratio ${ratio(inPage[mode], paused)}`);
}
console.log('key -> picture ms: median (largest); key -> words ms: median');
for (const mode of MODES) {
  console.log(`${mode.padEnd(10)} ${ms(keystroke[mode].median, 6)} (${ms(keystroke[mode].largest, 6)}); ` +
    `${ms(keystroke[mode].words, 6)}`);
}
console.log(`typing over 1500 x 1500 phong presses: keystrokes handled at most ${dense.late.toFixed(1)} ms late, ` +
  `longest frame ${dense.frame.toFixed(1)} ms`);
