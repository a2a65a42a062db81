// Default presses in headless Chromium against velmora-bench's one-thread
// presses, measured in the same run:
//   node web/tests/timing.mjs [build/web] [build/bench/velmora-bench]
// A measurement, not a test: it prints the table and always ends with 0.
import { execFile } from 'node:child_process';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const web = process.argv[2] ?? join(root, 'build/web');
const bench = process.argv[3] ?? join(root, 'build/bench/velmora-bench');
const MODES = ['wireframe', 'flat', 'gouraud', 'phong'];
const ROUNDS = 200;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(web, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.VELMORA_CHROMIUM ?? '/usr/lib/chromium/chromium',
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update'],
});
const page = await browser.newPage();
const inPage = {};
try {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => Boolean(window.velmora && window.velmora.ready));
  for (const mode of MODES) {
    // The press alone, as the worker times it; the first rounds warm up.
    const times = await page.evaluate(async (m, rounds) => {
      const all = [];
      for (let k = 0; k < rounds; k += 1) {
        all.push((await window.velmora.press(m, {})).milliseconds);
      }
      return all.slice(rounds / 4);
    }, mode, ROUNDS);
    inPage[mode] = median(times);
  }
} finally {
  await browser.close();
  server.close();
}

const { stdout } = await promisify(execFile)(bench, [
  '--benchmark_filter=BM_Press/.*/default/threads:1/', '--benchmark_format=json', '--benchmark_min_time=0.5',
]);
const native = {};
for (const run of JSON.parse(stdout).benchmarks) {
  native[run.name.split('/')[1]] = run.real_time / (run.time_unit === 'us' ? 1000 : run.time_unit === 'ns' ? 1e6 : 1);
}
console.log('mode       Chromium ms  native ms  ratio');
for (const mode of MODES) {
  console.log(`${mode.padEnd(10)} ${inPage[mode].toFixed(3).padStart(11)} ${native[mode].toFixed(3).padStart(10)} ${(inPage[mode] / native[mode]).toFixed(2).padStart(6)}`);
}
