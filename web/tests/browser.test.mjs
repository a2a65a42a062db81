// The page in headless Chromium against velmora-render: the same texts must
// give the same pixels, the same words and the same probe values.
//   node --test web/tests/browser.test.mjs
// Environment: VELMORA_WEB (the built page, default build/web),
// VELMORA_RENDER (default build/bin/velmora-render), VELMORA_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, readdir, rm, symlink, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { gzipSync, inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';
import { CHROMIUM, RENDER, WAIT_MS, WEB, root } from './setting.mjs';


const run = promisify(execFile);

let server;
let browser;
let page;
let base;
let scratch;
let downloads;
const requested = [];

// velmora-render's picture of a press, as R, G, B bytes, with its exit
// status and its message.
async function nativePress(mode, texts, options = []) {
  const file = join(scratch, `${mode}-${Object.keys(texts).length}-${Math.random()}.ppm`);
  const args = ['--mode', mode, '--output', file, ...options];
  Object.entries(texts).forEach(([name, text]) => args.push('--set', `${name}=${text}`));
  let status = 0;
  let stderr = '';
  try {
    ({ stderr } = await run(RENDER, args));
  } catch (error) {
    status = error.code;
    stderr = error.stderr;
  }
  const ppm = await readFile(file);
  // "P6\n624 544\n255\n" and the pixels.
  const header = ppm.subarray(0, 15).toString('latin1');
  assert.equal(header, 'P6\n624 544\n255\n');
  return { status, message: stderr.replace(/^velmora-render: /, '').trim(), rgb: ppm.subarray(15) };
}

// velmora-render --probe's text.
async function nativeProbe(mode, texts, x, y) {
  const args = ['--mode', mode, '--probe', `${x},${y}`];
  Object.entries(texts).forEach(([name, text]) => args.push('--set', `${name}=${text}`));
  try {
    return (await run(RENDER, args)).stdout;
  } catch (error) {
    return error.stdout;
  }
}

// velmora-render's picture of a view, of whatever size, with its exit
// status and what it wrote on standard error, a line a message.
async function nativeView(args, texts = {}) {
  const file = join(scratch, `view-${Math.random()}.ppm`);
  const all = [...args, '--output', file];
  Object.entries(texts).forEach(([name, text]) => all.push('--set', `${name}=${text}`));
  let status = 0;
  let stderr = '';
  try {
    ({ stderr } = await run(RENDER, all));
  } catch (error) {
    status = error.code;
    stderr = error.stderr;
  }
  const ppm = await readFile(file);
  const [header, width, height] = /^P6\n(\d+) (\d+)\n255\n/.exec(ppm.toString('latin1', 0, 24));
  const lines = stderr.split('\n').filter((line) => line !== '').map((line) => line.replace(/^velmora-render: /, ''));
  return { status, lines, width: Number(width), height: Number(height), rgb: ppm.subarray(header.length) };
}

// The picture on the canvas at its own size, R, G, B, A bytes, and its size.
const canvasPixels = () => page.evaluate(async () => {
  const { width, height, pixels } = await window.velmora.shownPixels();
  return { width, height, rgba: Array.from(pixels) };
});

// What the canvas shows, as R, G, B bytes.
async function canvasRgb() {
  const { rgba } = await canvasPixels();
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let k = 0, j = 0; k < rgba.length; k += 4) {
    rgb[j++] = rgba[k];
    rgb[j++] = rgba[k + 1];
    rgb[j++] = rgba[k + 2];
  }
  return rgb;
}

// Pixels that differ between two pictures `width` pixels wide, but inside
// `masks`, [x, y, width, height] each: where words are written over a view,
// which the page writes in the browser's font and velmora-render in Qt's.
function differingPixels(a, b, width = 624, masks = []) {
  if (a.length !== b.length) {
    return Infinity;
  }
  const masked = (x, y) => masks.some(([mx, my, mw, mh]) => x >= mx && y >= my && x < mx + mw && y < my + mh);
  let count = 0;
  for (let k = 0; k < a.length; k += 3) {
    if ((a[k] !== b[k] || a[k + 1] !== b[k + 1] || a[k + 2] !== b[k + 2]) &&
        !masked((k / 3) % width, Math.floor(k / 3 / width))) {
      count += 1;
    }
  }
  return count;
}

// The file the browser downloads when `selector` is clicked.
async function downloaded(selector, name) {
  const file = join(downloads, name);
  await rm(file, { force: true });
  await page.click(selector);
  for (let attempt = 0; attempt < 600; attempt += 1) {
    const bytes = await readFile(file).catch(() => null);
    if (bytes) {
      return { file, bytes };
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`${name} was not downloaded`);
}

// A PNG file's chunks in order: type and the whole chunk's bytes.
function pngChunks(bytes) {
  const chunks = [];
  for (let at = 8; at < bytes.length; at += 12 + bytes.readUInt32BE(at)) {
    chunks.push({ type: bytes.toString('latin1', at + 4, at + 8), bytes: bytes.subarray(at, at + 12 + bytes.readUInt32BE(at)) });
  }
  return chunks;
}

// The R, G, B bytes of an 8-bit RGB PNG whose rows are filtered by none or
// by the row above, as Velmora writes them.
function pngRgb(bytes) {
  const data = pngChunks(bytes).filter((c) => c.type === 'IDAT').map((c) => c.bytes.subarray(8, c.bytes.length - 4));
  const raw = inflateSync(Buffer.concat(data));
  const stride = bytes.readUInt32BE(16) * 3;
  const rgb = Buffer.alloc((raw.length / (stride + 1)) * stride);
  for (let y = 0; y * (stride + 1) < raw.length; y += 1) {
    const filter = raw[y * (stride + 1)];
    assert.ok(filter === 0 || filter === 2, `row ${y} filtered by ${filter}`);
    for (let k = 0; k < stride; k += 1) {
      const above = filter === 2 && y > 0 ? rgb[(y - 1) * stride + k] : 0;
      rgb[y * stride + k] = (raw[y * (stride + 1) + 1 + k] + above) & 0xff;
    }
  }
  return rgb;
}

// A fresh page at the link; a link that differs only after "#" would
// otherwise stay in the same document.
async function open(hash = '') {
  await page.goto('about:blank');
  await page.goto(`${base}${hash}`);
  await page.waitForFunction(() => Boolean(window.velmora && window.velmora.ready));
  await page.evaluate(() => window.velmora.ready);
}

before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'velmora-web-'));
  server = await serve(WEB, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--disable-default-apps', '--disable-sync', '--no-first-run'],
  });
  page = await browser.newPage();
  page.setDefaultTimeout(WAIT_MS);
  downloads = join(scratch, 'downloads');
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  page.on('request', (request) => requested.push(request.url()));
  await page.setViewport({ width: 1200, height: 800 });
  await open();
});

after(async () => {
  await browser?.close();
  server?.close();
  await rm(scratch, { recursive: true, force: true });
});


const PRESSES = [
  { name: 'wireframe at the defaults', mode: 'wireframe', texts: {} },
  { name: 'flat at the defaults', mode: 'flat', texts: {} },
  { name: 'gouraud at the defaults', mode: 'gouraud', texts: {} },
  { name: 'phong at the defaults', mode: 'phong', texts: {} },
  { name: 'flat, coarse mesh', mode: 'flat', texts: { m: '10', n: '6' } },
  { name: 'wireframe, odd mesh, large radius', mode: 'wireframe', texts: { m: '37', n: '23', r: '280' } },
  { name: 'wireframe, dense mesh', mode: 'wireframe', texts: { m: '400', n: '300' } },
  { name: 'wireframe, radius far past the picture', mode: 'wireframe', texts: { r: '1e7', m: '60', n: '40' } },
  { name: 'gouraud, dense mesh', mode: 'gouraud', texts: { m: '300', n: '300' } },
  { name: 'phong, dense mesh with extrapolated rows', mode: 'phong', texts: { m: '600', n: '600' } },
  { name: 'phong, high exponent', mode: 'phong', texts: { h: '200', ks: '0,8' } },
  { name: 'gouraud, light behind', mode: 'gouraud', texts: { ly: '-300' } },
  { name: 'phong, radius past the picture', mode: 'phong', texts: { r: '1e6' } },
  { name: 'flat, comma and point marks', mode: 'flat', texts: { kd: '0.45', ka: ' 0,05 ' } },
  { name: 'flat, dense mesh', mode: 'flat', texts: { m: '400', n: '300' } },
  { name: 'flat, radius far past the picture', mode: 'flat', texts: { r: '1e7', m: '60', n: '40' } },
  { name: 'gouraud, comma and point marks', mode: 'gouraud', texts: { kd: '0.45', ka: ' 0,05 ' } },
  { name: 'phong, underflow reads as zero', mode: 'phong', texts: { ks: '2e-324' } },
  { name: 'phong, smallest subnormal kept', mode: 'phong', texts: { ks: '4.9e-324' } },
  { name: 'refused: not a number', mode: 'gouraud', texts: { kd: '0,7x' } },
  { name: 'refused: out of range', mode: 'phong', texts: { r: '1e309' } },
  { name: 'refused: count not whole', mode: 'wireframe', texts: { m: '2,5' } },
  { name: 'refused: above the mesh limit', mode: 'flat', texts: { n: '1501' } },
  { name: 'failed mid-press: negative ambient', mode: 'phong', texts: { ka: '-1' } },
  { name: 'failed mid-press: gouraud colour out of range', mode: 'gouraud', texts: { kd: '-3' } },
  // The light on the left: a run's colours out of range come first, where
  // the browser checks four at a time, and its last positions are in range.
  { name: 'failed mid-press: gouraud out of range at a run\'s start', mode: 'gouraud', texts: { kd: '-3', lx: '-300', m: '8', n: '6' } },
  // A light on the right and a faint negative diffuse term: the first run
  // out of range fails only at its last positions, the third or fourth of
  // a group the browser checks four at a time.
  { name: 'failed mid-press: gouraud out of range only at a run\'s end', mode: 'gouraud',
    texts: { ka: '0,09', kd: '-0,1', ks: '0', lx: '250', ly: '0', m: '24', n: '12' } },
  { name: 'failed at the first quad: flat', mode: 'flat', texts: { h: '-1', ks: '0' } },
];

describe('presses give the pixels and words of velmora-render', () => {
  for (const row of PRESSES) {
    test(row.name, async () => {
      const shown = await page.evaluate((mode, texts) => window.velmora.press(mode, texts), row.mode, row.texts);
      const native = await nativePress(row.mode, row.texts);
      assert.equal(shown.ok, native.status === 0, `drawn: ${shown.message}`);
      assert.equal(shown.message, native.message);
      assert.equal(differingPixels(await canvasRgb(), native.rgb), 0, 'pixels differ');
      let painted = 0;
      for (let k = 0; k < native.rgb.length; k += 3) {
        painted += native.rgb[k] === 255 && native.rgb[k + 1] === 255 && native.rgb[k + 2] === 255 ? 0 : 1;
      }
      assert.match(await page.$eval('#pressStatus', (s) => s.textContent), new RegExp(` ms, ${painted} pixels painted$`));
    });
  }
});

describe('timing presses', () => {
  test('gives a time and leaves the picture shown and its probe as they were', async () => {
    const shown = { m: '10', n: '6' };
    await page.evaluate((texts) => window.velmora.press('flat', texts), shown);
    const before = await canvasRgb();
    const milliseconds = await page.evaluate(() => window.velmora.timePresses('phong', { r: '120' }, 5));
    assert.ok(Number.isFinite(milliseconds) && milliseconds > 0, `${milliseconds}`);
    assert.equal(differingPixels(await canvasRgb(), before), 0);
    assert.equal(await page.evaluate(() => window.velmora.probeJson(300, 250)), await nativeProbe('flat', shown, 300, 250));
  });
});

const PROBES = {
  wireframe: [[150, 250], [300, 100], [450, 250]],
  flat: [[361, 259], [300, 250], [200, 300], [10, 10]],
  gouraud: [[361, 259], [258, 106], [300, 399], [420, 300]],
  phong: [[361, 259], [258, 106], [300, 101], [160, 250]],
};

describe('probes give the values of velmora-render --probe', () => {
  for (const [mode, positions] of Object.entries(PROBES)) {
    test(mode, async () => {
      await page.evaluate((m) => window.velmora.press(m, {}), mode);
      for (const [x, y] of positions) {
        const native = await nativeProbe(mode, {}, x, y);
        assert.equal(await page.evaluate((px, py) => window.velmora.probeJson(px, py), x, y), native);
        // The object, as far as the browser hands it over (-0 comes as 0).
        const object = await page.evaluate((px, py) => window.velmora.probe(px, py), x, y);
        assert.equal(JSON.stringify(object), JSON.stringify(JSON.parse(native)));
      }
    });
  }

  test('a press that fails with a colour is probed where it failed', async () => {
    const texts = { ka: '-1' };
    await page.evaluate((t) => window.velmora.press('phong', t), texts);
    const native = await nativeProbe('phong', texts, 300, 250);
    assert.ok(JSON.parse(native).error);
    assert.equal(await page.evaluate(() => window.velmora.probeJson(300, 250)), native);
  });
});

// Every value a probe prints comes from the mesh's sines and cosines and
// the specular power, which the engine rounds itself, so the page and
// velmora-render print the same digits: on any processor, and under the C
// library's routines for processors without AVX2 and FMA (the suite runs
// this part once more with them, as web_probe_grid_without_fma). The
// second texts use a mesh of 37 rings, one of which (under row 336) the C
// library placed a last digit off on processors with FMA, and a fractional
// exponent, so that every lit position calls the power.
const GRID_TEXTS = [{}, { m: '37', n: '37', h: '7,3', ks: '0,5' }];
const GRID = [];
for (let y = 96; y <= 416; y += 80) {
  for (let x = 140; x <= 460; x += 80) {
    GRID.push([x, y]);
  }
}

// fn(item) for every item, `width` at a time.
async function inTurns(items, width, fn) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const k = next++;
      results[k] = await fn(items[k]);
    }
  };
  await Promise.all(Array.from({ length: width }, worker));
  return results;
}

describe('probes on a grid give the digits of velmora-render --probe', () => {
  for (const mode of ['wireframe', 'flat', 'gouraud', 'phong']) {
    for (const texts of GRID_TEXTS) {
      test(`${mode} ${JSON.stringify(texts)}`, async () => {
        await page.evaluate((m, t) => window.velmora.press(m, t), mode, texts);
        const native = await inTurns(GRID, 4, ([x, y]) => nativeProbe(mode, texts, x, y));
        const shown = await page.evaluate((grid) => Promise.all(grid.map(([x, y]) => window.velmora.probeJson(x, y))), GRID);
        const differing = GRID.filter((_, k) => shown[k] !== native[k]).map(([x, y]) => `(${x}, ${y})`);
        assert.deepEqual(differing, [], `differing positions; the first:\n${shown[GRID.findIndex((_, k) => shown[k] !== native[k])]}`);
        // The grid reaches the sphere (the wireframe's outlines now and then),
        // not only the background.
        const painted = native.filter((json) => JSON.parse(json).last).length;
        assert.ok(mode === 'wireframe' ? painted > 0 : painted > GRID.length / 3, `${painted} painted`);
      });
    }
  }
});

// The page position of pixel (x, y) of a picture `width` × `height`, however it is scaled.
// The pointer's position reaches the page in whole CSS pixels: the first
// whole one in the picture pixel's square, shown at any size.
async function pagePoint(x, y, width = 624, height = 544) {
  const box = await (await page.$('#picture')).boundingBox();
  return { x: Math.ceil(box.x + (x * box.width) / width) + 0.25, y: Math.ceil(box.y + (y * box.height) / height) + 0.25 };
}

describe('the probe in words, as the window writes them', () => {
  const INSPECTED = [
    { mode: 'phong', at: [361, 259], summary: '(361, 259)  76 76 243  quad 5,4  N·L 0,935  R·V 0,998',
      lines: ['N·L = 0,935067', 'power = max(R·V, 0)^h = 0,997606^3 = 0,992834', '255 · I = 243,044  →  243 (truncated)'] },
    { mode: 'gouraud', at: [403, 289], summary: '(403, 289)  39 39 215  quad 4,2  I 0,153 0,153 0,845',
      lines: ['[4][2] = (0,100063; 0,100063; 0,722564)', '[5][3] = (0,154809; 0,154809; 0,847515)', '= 0,153248;  floor at'] },
    { mode: 'flat', at: [361, 259], summary: '(361, 259)  75 75 240  quad 5,4  N·L 0,925  R·V 0,992',
      lines: ['Face normal N (unit) = (0,379465; 0,916109; 0,129428)'] },
    { mode: 'wireframe', at: [20, 20], summary: '(20, 20)  255 255 255  not painted',
      lines: ['Nothing was painted here: the picture keeps its background.'] },
  ];
  for (const row of INSPECTED) {
    test(`${row.mode} at (${row.at})`, async () => {
      await open();
      await page.evaluate((mode) => window.velmora.press(mode, {}), row.mode);
      const point = await pagePoint(...row.at);
      await page.mouse.move(point.x, point.y);
      await page.waitForFunction((want) => document.getElementById('probeStatus').textContent === want, {}, row.summary);
      await page.mouse.click(point.x, point.y);
      await page.waitForFunction(() => document.getElementById('formulas')?.textContent);
      const formulas = await page.$eval('#formulas', (node) => node.textContent);
      for (const line of row.lines) {
        assert.ok(formulas.includes(line), `${line}\nnot in\n${formulas}`);
      }
    });
  }
});

describe('the panel', () => {
  test('typing redraws the mode on screen', async () => {
    await open();
    await page.click('#phong');
    await page.waitForFunction(() => document.getElementById('phong').getAttribute('aria-pressed') === 'true');
    await page.click('#textBox1', { clickCount: 3 });
    await page.keyboard.type('90');
    const native = await nativePress('phong', { r: '90' });
    await page.waitForFunction(() => document.getElementById('pressStatus').textContent.startsWith('phong'));
    // Each keystroke draws; the last one's picture is the one that stays.
    let differing = -1;
    for (let attempt = 0; attempt < 50 && differing !== 0; attempt += 1) {
      differing = differingPixels(await canvasRgb(), native.rgb);
      if (differing !== 0) {
        await new Promise((done) => setTimeout(done, 50));
      }
    }
    assert.equal(differing, 0);
  });

  test('a half-typed number keeps the picture, dimmed, and names the box', async () => {
    const before = await canvasRgb();
    await page.click('#textBox18', { clickCount: 3 });
    await page.keyboard.type('-');
    await page.waitForFunction(() => document.getElementById('picture').classList.contains('stale'));
    assert.equal(await page.$eval('#message', (m) => m.textContent), 'specular coefficient: not a number: "-"');
    assert.ok(await page.$eval('#textBox18', (box) => box.classList.contains('refused')));
    assert.equal(differingPixels(await canvasRgb(), before), 0);
    await page.keyboard.type('0,5');
    await page.waitForFunction(() => !document.getElementById('picture').classList.contains('stale'));
    assert.equal(await page.$eval('#message', (m) => m.textContent), '');
  });

  test('Enter on a refused text draws nothing and says why', async () => {
    await page.click('#textBox2', { clickCount: 3 });
    await page.keyboard.type('many');
    await page.keyboard.press('Enter');
    // A live redraw of a text typed part way ("man") may be said first.
    await page.waitForFunction(() => document.getElementById('message').textContent ===
      'segments around: not a number: "many"');
    const native = await nativePress('phong', { r: '90', ks: '-0,5', m: 'many' });
    assert.equal(differingPixels(await canvasRgb(), native.rgb), 0);
  });
});

describe('share links', () => {
  test('a link fills the boxes and draws its mode', async () => {
    await open('#mode=phong&r=120&h=20&ks=0,6');
    const texts = { r: '120', h: '20', ks: '0,6' };
    assert.equal(await page.$eval('#textBox1', (box) => box.value), '120');
    assert.equal(await page.$eval('#textBox18', (box) => box.value), '0,6');
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', texts)).rgb), 0);
  });

  test('a press writes its link, and the link opens the same press', async () => {
    await page.evaluate(() => window.velmora.press('gouraud', { r: '100', kd: '0,5', lx: '-20 ' }));
    const hash = await page.evaluate(() => location.hash);
    assert.equal(hash, '#mode=gouraud&r=100&kd=0,5&lx=-20%20');
    const before = await canvasRgb();
    await open(hash);
    assert.equal(await page.$eval('#textBox4', (box) => box.value), '-20 ');
    assert.equal(differingPixels(await canvasRgb(), before), 0);
  });

  test('a bad value opens with that box refused in words', async () => {
    await open('#mode=gouraud&r=abc');
    assert.equal(await page.$eval('#message', (m) => m.textContent), 'sphere radius: not a number: "abc"');
    assert.ok(await page.$eval('#textBox1', (box) => box.classList.contains('refused')));
  });

  test('a misnamed mode is named with the modes there are; Alt and a mode\'s key press it', async () => {
    await open('#mode=toon');
    assert.match(await page.$eval('#message', (m) => m.textContent),
                 /no mode "toon"; use wireframe, flat, gouraud or phong$/);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyG');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.getElementById('gouraud').getAttribute('aria-pressed') === 'true');
    assert.equal(await page.$eval('#gouraud', (b) => b.title), 'Gouraud shading (Alt+G)');
  });

  test('an unknown name is named, the rest is drawn', async () => {
    await open('#mode=phong&radius=3&h=9');
    const words = await page.$eval('#message', (m) => m.textContent);
    assert.match(words, /no box "radius"/);
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', { h: '9' })).rgb), 0);
  });

  // As velmora-render's --set reads them: a box by its short name or its
  // control's, and not twice under either.
  const NAMED = [
    { name: 'control names read as the short names', link: '#mode=flat&textBox1=90&textBox18=0,6',
      texts: { r: '90', ks: '0,6' }, message: '' },
    { name: 'a box named twice is said, its first text kept', link: '#mode=flat&r=90&textBox1=120&h=9',
      texts: { r: '90', h: '9' }, message: /^the link names .* twice$/ },
    { name: 'a box given twice under its short name', link: '#mode=flat&h=9&h=30',
      texts: { h: '9' }, message: /^the link names .* twice$/ },
  ];
  for (const row of NAMED) {
    test(row.name, async () => {
      await open(row.link);
      const words = await page.$eval('#message', (m) => m.textContent);
      if (row.message instanceof RegExp) {
        assert.match(words, row.message);
      } else {
        assert.equal(words, row.message);
      }
      assert.equal(await page.$eval('#textBox1', (box) => box.value), row.texts.r ?? '150');
      assert.equal(differingPixels(await canvasRgb(), (await nativePress('flat', row.texts)).rgb), 0);
    });
  }
});

describe('the lighting model', () => {
  const MODEL = ['--reflection', 'blinn-phong', '--specular', 'lit-side'];

  test('a link names the model, draws with it and is written back', async () => {
    const hash = '#mode=phong&reflection=blinn-phong&specular=lit-side&ly=-300';
    await open(hash);
    assert.equal(await page.$eval('#reflection', (choice) => choice.value), 'blinn-phong');
    assert.equal(await page.$eval('#specular', (choice) => choice.value), 'lit-side');
    const canvas = await canvasRgb();
    assert.equal(differingPixels(canvas, (await nativePress('phong', { ly: '-300' }, MODEL)).rgb), 0);
    assert.ok(differingPixels(canvas, (await nativePress('phong', { ly: '-300' })).rgb) > 1000);
    assert.equal(await page.evaluate(() => location.hash), hash);
  });

  test('choosing a model draws the mode again with it', async () => {
    await open('#mode=gouraud');
    await page.select('#reflection', 'blinn-phong');
    const want = (await nativePress('gouraud', {}, ['--reflection', 'blinn-phong'])).rgb;
    await page.waitForFunction(() => location.hash.includes('reflection=blinn-phong'));
    assert.equal(differingPixels(await canvasRgb(), want), 0);
  });

  test('a setup naming a model opens with it', async () => {
    const file = join(scratch, 'model.velmora');
    await run(RENDER, ['--mode', 'phong', ...MODEL, '--save-setup', file]);
    await open();
    await (await page.$('#openSetup')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('phong').getAttribute('aria-pressed') === 'true');
    assert.equal(await page.$eval('#specular', (choice) => choice.value), 'lit-side');
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', {}, MODEL)).rgb), 0);
    assert.match(await page.evaluate(() => window.velmora.setup()), /^reflection = blinn-phong$/m);
  });

  test('a model the link misnames is named in words', async () => {
    await open('#mode=phong&reflection=blin');
    assert.match(await page.$eval('#message', (m) => m.textContent), /no reflection "blin"; use phong or blinn-phong/);
  });
});

describe('the setup', () => {
  test('setup() gives the setup file velmora-render writes', async () => {
    const texts = { r: '120', ks: '0,6' };
    await page.evaluate((t) => window.velmora.press('phong', t), texts);
    const file = join(scratch, 'saved.velmora');
    const args = ['--mode', 'phong', '--save-setup', file];
    Object.entries(texts).forEach(([name, text]) => args.push('--set', `${name}=${text}`));
    await run(RENDER, args);
    assert.equal(await page.evaluate(() => window.velmora.setup()), await readFile(file, 'utf8'));
  });

  const OPENED = [
    { name: 'a setup file', suffix: 'velmora', option: '--save-setup' },
    { name: 'a PNG that velmora-render wrote', suffix: 'png', option: '--output' },
  ];
  for (const row of OPENED) {
    test(`${row.name} opens with its texts and mode`, async () => {
      const texts = { r: '110', kd: '0,4', lz: '-80' };
      const file = join(scratch, `opened.${row.suffix}`);
      const args = ['--mode', 'gouraud', row.option, file];
      Object.entries(texts).forEach(([name, text]) => args.push('--set', `${name}=${text}`));
      await run(RENDER, args);
      await open();
      await (await page.$('#openSetup')).uploadFile(file);
      await page.waitForFunction(() => document.getElementById('textBox1').value === '110');
      await page.waitForFunction(() => document.getElementById('gouraud').getAttribute('aria-pressed') === 'true');
      assert.equal(differingPixels(await canvasRgb(), (await nativePress('gouraud', texts)).rgb), 0);
    });
  }

  test('a refused setup file changes nothing and says why', async () => {
    const file = join(scratch, 'week3.velmora');
    await writeFile(file, 'r = 100\nradius = 3\n');
    await open();
    await (await page.$('#openSetup')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.$eval('#message', (m) => m.textContent), /^week3\.velmora:2: no box is named "radius"/);
    assert.equal(await page.$eval('#textBox1', (box) => box.value), '150');
  });
});

describe('exported pictures', () => {
  const EXPORTED = [
    { name: 'a text with a blank at its end', mode: 'gouraud', texts: { r: '120', kd: '0,4', lx: '-20 ' } },
    { name: 'a press that failed part way', mode: 'phong', texts: { ka: '-1' } },
    { name: 'the wireframe', mode: 'wireframe', texts: { m: '9' } },
  ];
  for (const row of EXPORTED) {
    test(`${row.name}: the PNG carries velmora-render's setup, and velmora-render draws it again`, async () => {
      await open();
      await page.evaluate((mode, texts) => window.velmora.press(mode, texts), row.mode, row.texts);
      const exported = await downloaded('#exportPicture', 'velmora.png');
      const native = join(scratch, 'native.png');
      const sets = Object.entries(row.texts).flatMap(([name, text]) => ['--set', `${name}=${text}`]);
      await run(RENDER, ['--mode', row.mode, ...sets, '--output', native]).catch(() => {});
      const nativeBytes = await readFile(native);
      // Every chunk before the pixels, byte for byte: the software, the mode and the setup.
      const texts = (bytes) => pngChunks(bytes).filter((c) => c.type !== 'IDAT').map((c) => c.bytes.toString('hex'));
      assert.deepEqual(texts(exported.bytes), texts(nativeBytes));
      assert.equal(differingPixels(pngRgb(exported.bytes), pngRgb(nativeBytes)), 0);
      const again = join(scratch, 'again.png');
      await run(RENDER, ['--setup', exported.file, '--output', again]).catch(() => {});
      assert.ok((await readFile(again)).equals(nativeBytes), 'drawn again, not the same file');
    });
  }

  test('a setup too large to open again is not exported, and the page says why', async () => {
    await open();
    await page.evaluate(() => window.velmora.press('flat', { lx: '7'.repeat(70000) }));
    await page.click('#exportPicture');
    await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('cannot write'));
    assert.equal(await page.$eval('#message', (m) => m.textContent),
      'cannot write "velmora.png": the setup would be larger than 64 KiB, too large to open again; a box holds a very long text');
  });
});

// A link's words for a mode, a view and texts: #mode=phong&view=diff&...&r=90
function viewLink(row) {
  const texts = Object.entries(row.texts ?? {}).map(([name, text]) => `${name}=${text}`);
  return `#${[`mode=${row.mode}`, ...row.link, ...texts].join('&')}`;
}

// Where velmora-render writes words over a view: the clipping map's legend
// in the bottom-left corner, a failed press's message at the top of its part,
// the captions of pictures side by side at their top-left corners.
const LEGEND = [0, 430, 260, 114];
const MESSAGE_AT = (x, y) => [x, y, 624, 90];
// A caption, at the top-left corner of the picture at (x, y).
const CAPTION_AT = (x, y) => [x, y, 200, 50];
const GRID_CAPTIONS = [[0, 0], [624, 0], [0, 544], [624, 544]].map(([x, y]) => CAPTION_AT(x, y));

const VIEWS = [
  { name: 'all four modes', mode: 'phong', link: ['view=grid'], args: ['--view', 'grid'], masks: GRID_CAPTIONS },
  { name: 'all four modes, a coarse mesh and a high exponent', mode: 'flat', link: ['view=grid'],
    args: ['--view', 'grid'], texts: { m: '9', n: '5', h: '30' }, masks: GRID_CAPTIONS },
  { name: 'difference at the default gain', mode: 'gouraud', link: ['view=diff'], args: ['--view', 'diff'] },
  { name: 'difference of flat and phong at gain 4', mode: 'phong', link: ['view=diff', 'diff=flat,phong', 'gain=4'],
    args: ['--diff', 'flat,phong', '--gain', '4'], texts: { h: '40' } },
  { name: 'phong against itself under Blinn-Phong at gain 64', mode: 'phong',
    link: ['view=diff', 'diff=phong,phong', 'gain=64', 'diff-model=blinn-phong'],
    args: ['--diff', 'phong,phong', '--gain', '64', '--diff-model', 'blinn-phong'] },
  { name: 'ambient term of gouraud', mode: 'gouraud', link: ['view=ambient'], args: ['--mode', 'gouraud', '--view', 'ambient'] },
  { name: 'diffuse term of flat', mode: 'flat', link: ['view=diffuse'], args: ['--mode', 'flat', '--view', 'diffuse'] },
  { name: 'specular term of phong, lit side only', mode: 'phong', link: ['specular=lit-side', 'view=specular'],
    args: ['--mode', 'phong', '--specular', 'lit-side', '--view', 'specular'], texts: { ly: '-100', h: '8' } },
  { name: 'clipping map of gouraud with a strong light', mode: 'gouraud', link: ['view=clipping'],
    args: ['--mode', 'gouraud', '--view', 'clipping'], texts: { kd: '0,9', ks: '0,8' }, masks: [LEGEND] },
  { name: 'every overlay over phong', mode: 'phong', link: ['overlay=mesh,normals,light,brightest'],
    args: ['--mode', 'phong', '--overlay', 'mesh,normals,light,brightest'] },
  { name: 'the most different pixel marked on the difference', mode: 'gouraud',
    link: ['view=diff', 'diff=gouraud,phong', 'gain=16', 'overlay=brightest,light'],
    args: ['--view', 'diff', '--overlay', 'brightest,light'] },
  { name: 'the grid with the lit modes failed', mode: 'phong', link: ['view=grid'], args: ['--view', 'grid'],
    texts: { ka: '-1' }, masks: [...GRID_CAPTIONS, MESSAGE_AT(624, 0), MESSAGE_AT(0, 544), MESSAGE_AT(624, 544)] },
  { name: 'a series of exponents, each picture captioned', mode: 'phong', link: ['view=series', 'vary=h%3D3,10,30'],
    args: ['--mode', 'phong', '--view', 'series', '--vary', 'h=3,10,30'], masks: [0, 1, 2].map((k) => CAPTION_AT(k * 624, 0)) },
  { name: 'a series of reflection models with a failed picture', mode: 'gouraud',
    link: ['view=series', 'vary=reflection%3Dphong,blinn-phong'],
    args: ['--mode', 'gouraud', '--view', 'series', '--vary', 'reflection=phong,blinn-phong'], texts: { ka: '-1' },
    masks: [0, 1].flatMap((k) => [CAPTION_AT(k * 624, 0), MESSAGE_AT(k * 624, 0)]) },
  { name: 'the difference of a refused text', mode: 'gouraud', link: ['view=diff'], args: ['--view', 'diff'],
    texts: { r: 'abc' }, masks: [MESSAGE_AT(0, 0)] },
];

describe('views give the pixels and words of velmora-render --view', () => {
  for (const row of VIEWS) {
    test(row.name, async () => {
      await open(viewLink(row));
      const native = await nativeView(row.args, row.texts);
      const canvas = await canvasPixels();
      assert.deepEqual([canvas.width, canvas.height], [native.width, native.height]);
      assert.equal(differingPixels(await canvasRgb(), native.rgb, native.width, row.masks), 0, 'pixels differ');
      // The difference's count is said on the status line, its failures as messages.
      const status = await page.$eval('#pressStatus', (s) => s.textContent);
      const counted = native.lines.filter((line) => / pixels differ, /.test(line));
      counted.forEach((line) => assert.ok(status.endsWith(line), `${status}\ndoes not end with\n${line}`));
      const failures = native.lines.filter((line) => !counted.includes(line));
      assert.equal(await page.$eval('#message', (m) => m.textContent), failures.join('\n'));
    });
  }
});

describe('the probe on a view', () => {
  const PROBED = [
    { name: 'the specular term', mode: 'phong', link: ['view=specular'], at: [361, 259],
      args: ['--mode', 'phong', '--view', 'specular', '--probe', '361,259'] },
    { name: 'the difference reads its first mode', mode: 'phong', link: ['view=diff', 'diff=flat,phong', 'gain=4'],
      at: [300, 250], args: ['--diff', 'flat,phong', '--gain', '4', '--probe', '300,250'] },
    { name: 'the clipping map reads the shaded press', mode: 'gouraud', link: ['view=clipping'], at: [200, 300],
      args: ['--mode', 'gouraud', '--view', 'clipping', '--probe', '200,300'] },
    { name: 'overlays are named', mode: 'flat', link: ['overlay=mesh'], at: [361, 259],
      args: ['--mode', 'flat', '--overlay', 'mesh', '--probe', '361,259'] },
    { name: 'a series reads the picture under the pointer', mode: 'phong', link: ['view=series', 'vary=h%3D3,10,30'],
      at: [624 + 361, 259], args: ['--mode', 'phong', '--set', 'h=10', '--probe', '361,259'] },
    { name: 'the grid reads the quadrant under the pointer', mode: 'phong', link: ['view=grid'], at: [624 + 361, 259],
      args: ['--mode', 'flat', '--probe', '361,259'] },
  ];
  for (const row of PROBED) {
    test(row.name, async () => {
      await open(viewLink(row));
      const native = (await run(RENDER, row.args)).stdout;
      assert.equal(await page.evaluate(([x, y]) => window.velmora.probeJson(x, y), row.at), native);
    });
  }

  // The probe's words under the pointer at pixel (x, y) of a picture `width` × `height`.
  async function hovered(x, y, width, height) {
    await page.mouse.move(0, 0);
    await page.waitForFunction(() => document.getElementById('probeStatus').textContent === '');
    const point = await pagePoint(x, y, width, height);
    await page.mouse.move(point.x, point.y);
    await page.waitForFunction(() => document.getElementById('probeStatus').textContent !== '');
    return page.$eval('#probeStatus', (s) => s.textContent);
  }

  // The page keeps the picture's size (the canvas's own are the worker's):
  // the pointer is read in the grid's pixels, shown at a half and at full
  // size (an even pixel, as a half shows every second one).
  for (const viewport of [{ width: 1200, height: 800 }, { width: 1920, height: 1300 }]) {
    test(`the pointer over the grid reads its flat quadrant, in a ${viewport.width} × ${viewport.height} page`, async () => {
      await page.setViewport(viewport);
      try {
        // Shrunk, not every grid pixel is under a whole CSS pixel: the one
        // read is within a pixel of the one aimed at, and the flat press
        // reads the same there.
        await open('#mode=phong&view=grid');
        const grid = await hovered(624 + 362, 260, 1248, 1088);
        const [, x, y] = /^\((\d+), (\d+)\) .* quad /.exec(grid).map(Number);
        assert.ok(Math.abs(x - 362) <= 1 && Math.abs(y - 260) <= 1, grid);
        await open('#mode=flat');
        assert.equal(await hovered(x, y, 624, 544), grid);
      } finally {
        await page.setViewport({ width: 1200, height: 800 });
      }
    });
  }
});

describe('views chosen in the page', () => {
  test('choosing a view draws it and writes its link, which opens the same view', async () => {
    await open('#mode=gouraud&h=20');
    await page.select('#view', 'diff');
    await page.select('#diffFirst', 'flat');
    await page.select('#gain', '64');
    await page.click('#overlay-mesh');
    const want = '#mode=gouraud&view=diff&diff=flat,phong&gain=64&overlay=mesh&h=20';
    await page.waitForFunction((hash) => location.hash === hash, {}, want);
    const native = await nativeView(['--diff', 'flat,phong', '--gain', '64', '--overlay', 'mesh'], { h: '20' });
    assert.equal(differingPixels(await canvasRgb(), native.rgb), 0);
    await open(want);
    assert.equal(await page.$eval('#gain', (g) => g.value), '64');
    assert.ok(await page.$eval('#overlay-mesh', (box) => box.checked));
    assert.equal(differingPixels(await canvasRgb(), native.rgb), 0);
    assert.equal(await page.evaluate(() => location.hash), want);
  });

  test('a view the link misnames is named in words, and the press is drawn', async () => {
    await open('#mode=phong&view=sideways&gain=5');
    assert.match(await page.$eval('#message', (m) => m.textContent),
      /^the link names no view "sideways"; use press, grid, diff, [a-z, ]+; the link's gain "5" is none of 1, 4, 16, 64$/);
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', {})).rgb), 0);
  });

  test('a difference of three modes is named in words, and the difference of the defaults drawn', async () => {
    await open('#mode=phong&view=diff&diff=flat,gouraud,phong&gain=4');
    assert.match(await page.$eval('#message', (m) => m.textContent),
      /^the link's diff "flat,gouraud,phong" is not two modes as A,B, each wireframe, flat, gouraud, phong/);
    const native = await nativeView(['--view', 'diff', '--gain', '4']);
    assert.equal(differingPixels(await canvasRgb(), native.rgb), 0);
  });

  test('a series the link cannot read is named in words, and the press is drawn', async () => {
    await open('#mode=flat&view=series&vary=h%3D3');
    assert.equal(await page.$eval('#message', (m) => m.textContent),
      'vary: give from 2 to 8 values, separated by "," (or by ";" when a value has a decimal comma)');
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('flat', {})).rgb), 0);
  });

  test('a series is refused in the words of velmora-render --vary', async () => {
    const refusals = [
      { name: 'no name', words: '3,10' },
      { name: 'an unknown name', words: 'shine=1,2' },
      { name: 'too many values', words: 'h=1,2,3,4,5,6,7,8,9' },
      { name: 'an unknown reflection model', words: 'reflection=phong,shiny' },
      { name: 'an unknown specular choice', words: 'specular=always,never' },
    ];
    for (const { name, words } of refusals) {
      await open(`#mode=flat&view=series&vary=${encodeURIComponent(words)}`);
      let native = '';
      await assert.rejects(run(RENDER, ['--mode', 'flat', '--view', 'series', '--vary', words, '--output', '-']),
        (error) => {
          native = error.stderr.replace(/^velmora-render: /, '').replace(/ \(see --help\)\n$/, '');
          return error.code === 2;
        });
      assert.equal(await page.$eval('#message', (m) => m.textContent), native.replace(`--vary "${words}"`, 'vary'),
        name);
    }
  });

  test('copy as command gives a velmora-render line that draws the view shown', async () => {
    await open('#mode=phong&view=diff&diff=phong,phong&diff-model=blinn-phong,lit-side&gain=4&overlay=light&ly=-50');
    // What the page puts on the clipboard, kept where the test can read it.
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => { window.copied = text; };
    });
    await page.click('#copyCommand');
    await page.waitForFunction(() => window.copied);
    const line = await page.evaluate(() => window.copied);
    assert.match(line, /^velmora-render /);
    await run('sh', ['-c', `cd '${scratch}' && '${RENDER}' ${line.slice('velmora-render '.length)}`]);
    assert.equal(differingPixels(await canvasRgb(), pngRgb(await readFile(join(scratch, 'picture.png')))), 0);
  });

  test("an exported view carries the view and its setup as velmora-render's picture does", async () => {
    await open('#mode=phong&view=diff&diff=flat,phong&gain=4&overlay=brightest&r=120');
    const exported = await downloaded('#exportPicture', 'velmora.png');
    const native = join(scratch, 'native-view.png');
    await run(RENDER, ['--mode', 'phong', '--diff', 'flat,phong', '--gain', '4', '--overlay', 'brightest',
      '--set', 'r=120', '--output', native]);
    const nativeBytes = await readFile(native);
    const texts = (bytes) => pngChunks(bytes).filter((c) => c.type !== 'IDAT').map((c) => c.bytes.toString('latin1'));
    assert.deepEqual(texts(exported.bytes), texts(nativeBytes));
    assert.ok(texts(exported.bytes).some((chunk) => chunk.includes('diff flat,phong gain 4; overlays brightest')));
    assert.equal(differingPixels(pngRgb(exported.bytes), pngRgb(nativeBytes)), 0);
  });
});

// An exported view keeps the words written over it, as velmora-render's
// picture of the view does: the same pixels outside the words' boxes, and
// each box's outline at the same corner (the letters are the browser's font).
describe('an exported view carries its words', () => {
  // Where each box's outline has a corner, in picture pixels, and which way
  // the box lies from it (1: down): a caption's and a message's top-left
  // corner, the legend's bottom-left.
  const CAPTION_CORNERS = [[0, 0], [624, 0], [0, 544], [624, 544]].map(([x, y]) => [x + 8, y + 8, 1]);
  const WORDS = [
    { name: 'captions of the four modes', mode: 'phong', link: ['view=grid'], args: ['--view', 'grid'],
      masks: GRID_CAPTIONS, corners: CAPTION_CORNERS },
    { name: 'the clipping map\'s legend', mode: 'gouraud', link: ['view=clipping'],
      args: ['--mode', 'gouraud', '--view', 'clipping'], texts: { kd: '0,9', ks: '0,8' }, masks: [LEGEND],
      corners: [[8, 544 - 9, -1]] },
    { name: 'the messages of failed presses', mode: 'phong', link: ['view=grid'], args: ['--view', 'grid'],
      texts: { ka: '-1' }, masks: [...GRID_CAPTIONS, MESSAGE_AT(624, 0), MESSAGE_AT(0, 544), MESSAGE_AT(624, 544)],
      corners: [[624 + 8, 8, 1], [8, 544 + 8, 1], [624 + 8, 544 + 8, 1]] },
  ];
  for (const row of WORDS) {
    test(row.name, async () => {
      await open(viewLink(row));
      const exported = await downloaded('#exportPicture', 'velmora.png');
      const native = join(scratch, 'native-words.png');
      const sets = Object.entries(row.texts ?? {}).flatMap(([name, text]) => ['--set', `${name}=${text}`]);
      await run(RENDER, [...row.args, ...sets, '--output', native]).catch(() => {});
      const nativeBytes = await readFile(native);
      const width = nativeBytes.readUInt32BE(16);
      assert.equal(exported.bytes.readUInt32BE(16), width);
      const [mine, theirs, plain] = [pngRgb(exported.bytes), pngRgb(nativeBytes), await canvasRgb()];
      assert.equal(differingPixels(mine, theirs, width, row.masks), 0, 'pixels outside the words differ');
      const pixel = (rgb, [x, y]) => [...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)];
      for (const [x, y, down] of row.corners) {
        assert.deepEqual(pixel(mine, [x, y]), pixel(theirs, [x, y]), `box corner at ${x},${y}`);
        // The box is there, with words in it: the page's picture without them differs.
        let changed = 0;
        for (let dy = 0; dy < 16; dy += 1) {
          for (let dx = 0; dx < 60; dx += 1) {
            const at = [x + dx, y + dy * down];
            changed += pixel(mine, at).join() === pixel(plain, at).join() ? 0 : 1;
          }
        }
        assert.ok(changed > 100, `no box at ${x},${y}: ${changed} pixels changed`);
      }
      // The same chunks before the pixels, so velmora-render --setup opens the same press and view.
      const texts = (bytes) => pngChunks(bytes).filter((c) => c.type !== 'IDAT').map((c) => c.bytes.toString('hex'));
      assert.deepEqual(texts(exported.bytes), texts(nativeBytes));
      const [again, nativeAgain] = [join(scratch, 'again-words.png'), join(scratch, 'native-again.png')];
      await run(RENDER, ['--setup', exported.file, '--output', again]).catch(() => {});
      await run(RENDER, ['--setup', native, '--output', nativeAgain]).catch(() => {});
      assert.ok((await readFile(again)).equals(await readFile(nativeAgain)), 'opened again, not the same press');
    });
  }
});

// The worker answers one request after another, and every caller hears.
describe('requests to the worker', () => {
  test('presses made while one is drawn all resolve, with the picture of the last', async () => {
    await open();
    const answers = await page.evaluate(async () => {
      const late = new Promise((done) => setTimeout(() => done('never answered'), 30_000));
      const presses = [window.velmora.press('phong', { r: '100' }), window.velmora.press('flat', { r: '110' }),
        window.velmora.press('gouraud', { r: '120' })];
      return Promise.all(presses.map((pressed) => Promise.race([pressed, late])));
    });
    assert.ok(answers.every((answer) => answer !== 'never answered'), JSON.stringify(answers));
    assert.deepEqual(answers[0], answers[2]);
    assert.deepEqual(answers[1], answers[2]);
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('gouraud', { r: '120' })).rgb), 0);
  });

  test('a press made while an export is in the worker waits for it', async () => {
    await open('#mode=flat&r=90');
    // The press is made the moment the export is handed to the worker,
    // which then waits on the browser's deflate.
    await page.evaluate(() => {
      const post = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function postThenPress(message, transfer) {
        post.call(this, message, transfer);
        if (message.kind === 'exportPng') {
          Worker.prototype.postMessage = post;
          window.pressedDuringExport = window.velmora.press('phong', { r: '130' });
        }
      };
    });
    const exported = await downloaded('#exportPicture', 'velmora.png');
    assert.ok(await page.evaluate(() => window.pressedDuringExport.then((answer) => answer.ok)));
    const native = join(scratch, 'native-during.png');
    await run(RENDER, ['--mode', 'flat', '--set', 'r=90', '--output', native]);
    const nativeBytes = await readFile(native);
    const texts = (bytes) => pngChunks(bytes).filter((c) => c.type !== 'IDAT').map((c) => c.bytes.toString('latin1'));
    assert.deepEqual(texts(exported.bytes), texts(nativeBytes));
    assert.equal(differingPixels(pngRgb(exported.bytes), pngRgb(nativeBytes)), 0);
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', { r: '130' })).rgb), 0);
  });
});

describe('lessons', () => {
  test('the list holds every lesson file, in teaching order', async () => {
    const files = (await readdir(join(root, 'lessons'))).filter((name) => name.endsWith('.velmora'));
    const titles = await page.$$eval('#lessons option', (options) => options.slice(1).map((o) => o.textContent));
    assert.equal(titles.length, files.length);
    assert.equal(titles[0], 'Ambient only');
    assert.equal(titles.at(-1), 'Extrapolated rows on a dense mesh');
  });

  test('a lesson chosen fills the boxes, draws its mode, shows its pane; saved, it opens in velmora-render', async () => {
    await open('#mode=flat&view=diffuse');
    const lesson = join(root, 'lessons', 'gouraud-loses-the-highlight.velmora');
    const index = await page.$$eval('#lessons option', (options) =>
      options.findIndex((o) => o.textContent === 'Gouraud loses the highlight'));
    await page.select('#lessons', String(index - 1));
    await page.waitForFunction(() => document.getElementById('gouraud').getAttribute('aria-pressed') === 'true');
    assert.equal(await page.$eval('#textBox18', (box) => box.value), '0,8');
    assert.equal(await page.$eval('#textBox22', (box) => box.value), '80');
    // The view stays, as in the window: the lesson's mode is drawn in it.
    const native = await nativeView(['--setup', lesson, '--view', 'diffuse']);
    assert.equal(differingPixels(await canvasRgb(), native.rgb), 0);
    const text = await readFile(lesson, 'utf8');
    const line = (key) => new RegExp(`^${key} = (.*)$`, 'm').exec(text)[1];
    assert.equal(await page.$eval('#lessonDescription', (p) => p.textContent), line('description'));
    const steps = await page.$$eval('#lessonSteps li', (items) => items.map((item) => item.textContent));
    assert.deepEqual(steps, line('steps').split(';').map((step) => step.trim()));
    // Saved, the setup keeps the lesson's words, as velmora-render's does.
    const saved = await downloaded('#saveSetup', 'setup.velmora');
    const nativeSaved = join(scratch, 'lesson-saved.velmora');
    await run(RENDER, ['--setup', lesson, '--mode', 'gouraud', '--save-setup', nativeSaved]);
    assert.equal(saved.bytes.toString('utf8'), await readFile(nativeSaved, 'utf8'));
    const again = await nativeView(['--setup', saved.file, '--view', 'diffuse']);
    assert.equal(differingPixels(again.rgb, native.rgb), 0);
  });

  test('opening a setup file ends the lesson', async () => {
    const file = join(scratch, 'after-lesson.velmora');
    await writeFile(file, 'mode = flat\nr = 90\n');
    // A fresh page: the pane of a lesson opened before is not this one's.
    await open();
    await page.select('#lessons', '0');
    await page.waitForFunction(() => !document.getElementById('lesson').hidden);
    await (await page.$('#openSetup')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('lesson').hidden);
    assert.doesNotMatch(await page.evaluate(() => window.velmora.setup()), /^description/m);
  });
});

test('the whole page is within 300 KB with gzip', async () => {
  let compressed = 0;
  for (const name of await readdir(WEB)) {
    compressed += gzipSync(await readFile(join(WEB, name)), { level: 9 }).length;
  }
  assert.ok(compressed <= 300 * 1024, `${compressed} bytes`);
});

test('the page asks nothing of any other origin', () => {
  assert.ok(requested.length > 0);
  const outside = requested.filter((url) => !url.startsWith(base) && !url.startsWith('data:'));
  assert.deepEqual(outside, []);
});

// The line Copy as command puts on the clipboard for the page at `hash`.
async function copiedCommand(hash) {
  await open(hash);
  await page.evaluate(() => {
    window.copied = null;
    navigator.clipboard.writeText = async (text) => { window.copied = text; };
  });
  await page.click('#copyCommand');
  await page.waitForFunction(() => window.copied);
  return page.evaluate(() => window.copied);
}

// Runs a copied line as a person would, pasted into `shell` in an empty
// folder, with `program` found as velmora-render on the PATH: the files
// the line left in the folder.
async function runCopied(line, shell, program) {
  const folder = await mkdtemp(join(scratch, 'pasted-'));
  const bin = await mkdtemp(join(scratch, 'bin-'));
  await symlink(program, join(bin, 'velmora-render'));
  await run(shell, ['-c', line], { cwd: folder, env: { ...process.env, PATH: `${bin}:${process.env.PATH}` } })
    .catch(() => {});
  return (await readdir(folder)).sort();
}

describe("copy as command runs nothing of a stranger's link", () => {
  // A velmora-render that writes the words it was given, each in brackets,
  // to VELMORA_WORDS, and nothing else.
  let stub;
  before(async () => {
    stub = join(scratch, 'velmora-render-words');
    await writeFile(stub, '#!/bin/sh\nfor word in "$@"; do printf "[%s]" "$word"; done > "$VELMORA_WORDS"\n', { mode: 0o755 });
  });

  const HOSTILE = [
    { name: 'a series whose values substitute a command', hash: '#mode=phong&view=series&vary=h%3D3,10,%24(touch%20pwned)',
      words: '[--vary][h=3,10,$(touch pwned)]' },
    { name: 'a box with back quotes, a quote and a semicolon', hash: "#mode=flat&lx=%60touch%20pwned%60'%3Btouch%20pwned2",
      words: "[--set][lx=`touch pwned`';touch pwned2]" },
    // A box keeps no line break, but a tab splits words as a blank does.
    { name: 'a box with a tab', hash: '#mode=gouraud&r=1%09touch%20pwned', words: '[--set][r=1\ttouch pwned]' },
    { name: 'a difference and a model beside a redirection', hash: '#mode=phong&view=diff&diff=flat,phong&reflection=blinn-phong&ka=1%3Epwned',
      words: '[--set][ka=1>pwned]' },
  ];
  for (const row of HOSTILE) {
    for (const shell of ['bash', 'sh']) {
      test(`${row.name}, in ${shell}`, async () => {
        const line = await copiedCommand(row.hash);
        const wordsFile = join(scratch, `words-${Math.random()}`);
        process.env.VELMORA_WORDS = wordsFile;
        try {
          assert.deepEqual(await runCopied(line, shell, stub), [], line);
        } finally {
          delete process.env.VELMORA_WORDS;
        }
        const words = await readFile(wordsFile, 'utf8');
        assert.ok(words.includes(row.words), words);
        assert.match(words, /\[--output\]\[picture\.png\]$/);
      });
    }
  }

  const ORDINARY = [
    { name: "the README's series with decimal commas", hash: '#mode=phong&view=series&vary=ks%3D0,2;0,6' },
    { name: 'a press with a blank in a box and the lit side', hash: '#mode=gouraud&specular=lit-side&lx=%20-40&kd=0,5' },
  ];
  for (const row of ORDINARY) {
    for (const shell of ['bash', 'sh']) {
      test(`${row.name} draws the picture shown, in ${shell}`, async () => {
        const line = await copiedCommand(row.hash);
        assert.deepEqual(await runCopied(line, shell, RENDER), ['picture.png'], line);
      });
    }
  }

  test("the README's series, run, draws the page's picture", async () => {
    const line = await copiedCommand('#mode=phong&view=series&vary=ks%3D0,2;0,6');
    const folder = await mkdtemp(join(scratch, 'series-'));
    const bin = await mkdtemp(join(scratch, 'bin-'));
    await symlink(RENDER, join(bin, 'velmora-render'));
    await run('sh', ['-c', line], { cwd: folder, env: { ...process.env, PATH: `${bin}:${process.env.PATH}` } });
    const drawn = await readFile(join(folder, 'picture.png'));
    const { width } = await canvasPixels();
    assert.equal(drawn.readUInt32BE(16), width);
    const captions = [0, 1].map((k) => CAPTION_AT(k * 624, 0));
    assert.equal(differingPixels(await canvasRgb(), pngRgb(drawn), width, captions), 0);
  });
});

describe("a stranger's link is read as data", () => {
  // Characters a message must never hold as they are: controls, line
  // breaks, and those that turn the direction of the text.
  const UNSAFE = /[\u0000-\u001f\u007f\u200e\u200f\u202a-\u202e\u2066-\u2069]/;

  test('control and direction characters are escaped as the engine escapes them', async () => {
    await open('#mode=phong&r%0A%1B%5B2J%E2%80%8F=1&mode=sp%E2%80%AEin');
    const said = await page.$eval('#message', (m) => m.textContent);
    assert.doesNotMatch(said, UNSAFE);
    assert.equal(said, 'the link names no box "r\\n\\x1b[2J\\u200f"; use a short name such as r, ks or lx; ' +
      'the link names no mode "sp\\u202ein"; use wireframe, flat, gouraud or phong');
  });

  test('at most three problems are said, then how many more', async () => {
    const names = Array.from({ length: 10 }, (_, k) => `x${k}=1`);
    await open(`#mode=flat&${names.join('&')}`);
    const said = await page.$eval('#message', (m) => m.textContent);
    assert.equal(said.match(/the link names no box/g).length, 3);
    assert.match(said, /; and 7 more problems$/);
  });

  test('a long text is cut short in the message', async () => {
    await open(`#mode=flat&${'q'.repeat(5000)}=1`);
    const said = await page.$eval('#message', (m) => m.textContent);
    assert.ok(said.length < 200, said);
    assert.match(said, /^the link names no box "q{32}…" \(5000 characters\)/);
  });

  test('a link longer than 64 KiB is refused in one sentence, and the boxes keep their defaults', async () => {
    const hash = `#mode=phong&r=${'1'.repeat(70000)}`;
    await open(hash);
    assert.equal(await page.$eval('#message', (m) => m.textContent),
      `The link is ${hash.length} bytes long, more than the 64 KiB a link may hold, and was not opened.`);
    assert.equal(await page.$eval('#textBox1', (box) => box.value), '150');
  });
});

describe('the setup too large to open again', () => {
  test('is not saved, in the words of Export', async () => {
    await open();
    await page.evaluate(() => window.velmora.press('flat', { lx: '7'.repeat(70000) }));
    const file = join(downloads, 'setup.velmora');
    await rm(file, { force: true });
    await page.click('#saveSetup');
    await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('cannot write'));
    assert.equal(await page.$eval('#message', (m) => m.textContent),
      'cannot write "setup.velmora": the setup would be larger than 64 KiB, too large to open again; a box holds a very long text');
    await new Promise((done) => setTimeout(done, 500));
    assert.equal(await readFile(file).catch(() => null), null, 'the setup was downloaded');
    // The page writes no link it could not open again.
    assert.equal(await page.evaluate(() => location.hash), '');
  });
});

// The engine's memory, in bytes: what the module has grown to.
async function engineMemory() {
  const [worker] = page.workers();
  return worker.evaluate(async () => (await ready).module.HEAPU8.length);
}

describe('opened files are read only as far as a setup may need', () => {
  const LARGE = [
    { name: 'a setup file of 200 MB', file: 'large.velmora', message: 'large.velmora: larger than 64 KiB; a setup is far smaller' },
    { name: 'a PNG of 200 MB whose chunk before the pixels is too large', file: 'large.png', png: true,
      message: 'large.png: is a PNG picture whose chunks before its pixels take more than 128 KiB, far more than ' +
        "Velmora's pictures carry" },
  ];
  for (const row of LARGE) {
    test(`${row.name} is refused having read its start`, async () => {
      const path = join(scratch, row.file);
      await writeFile(path, row.png ? pngWithChunk('teXx', 200 * 1024 * 1024) : 'r = 100\n');
      await run('truncate', ['-s', String(200 * 1024 * 1024), path]);
      await open();
      const before = await engineMemory();
      await (await page.$('#openSetup')).uploadFile(path);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      assert.equal(await page.$eval('#message', (m) => m.textContent), row.message);
      assert.ok(await engineMemory() - before < 1024 * 1024, 'the engine took the file into its memory');
    });
  }
});

// The start of a PNG whose first chunk after the header claims `length`
// bytes: the file is made up to its size after.
function pngWithChunk(type, length) {
  const chunk = (kind, data, claimed = data.length) => {
    const header = Buffer.alloc(8);
    header.writeUInt32BE(claimed, 0);
    header.write(kind, 4, 'latin1');
    return Buffer.concat([header, data, Buffer.alloc(4)]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(1, 0);
  ihdr.writeUInt32BE(1, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  return Buffer.concat([Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'), chunk('IHDR', ihdr), chunk(type, Buffer.alloc(0), length)]);
}

describe("the engine's failures are said in words", () => {
  // Fills the engine's memory to the last kilobyte, as a long session might.
  const fillMemory = async () => {
    const [worker] = page.workers();
    await worker.evaluate(async () => {
      const { module } = await ready;
      for (let size = 1 << 26; size >= 1024; size >>= 1) {
        while (module._malloc(size)) { /* kept */ }
      }
    });
  };

  const REQUESTS = [
    { name: 'a press', run: () => window.velmora.press('phong', { m: '600', n: '600' }) },
    { name: 'a probe', run: () => window.velmora.probe(300, 250) },
    { name: 'an export', run: () => document.getElementById('exportPicture').click() },
  ];
  for (const row of REQUESTS) {
    test(`${row.name} with no memory left`, async () => {
      await open('#mode=gouraud&view=diff');
      await page.$eval('#message', (m) => { m.textContent = ''; });
      await fillMemory();
      await page.evaluate(row.run);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      const said = await page.$eval('#message', (m) => m.textContent);
      assert.match(said, /memory/);
      assert.doesNotMatch(said, /\[object/);
    });
  }

  test('a setup opened with no memory left', async () => {
    const file = join(scratch, 'no-room.velmora');
    await writeFile(file, 'r = 90\n');
    await open('#mode=gouraud');
    await fillMemory();
    await (await page.$('#openSetup')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.$eval('#message', (m) => m.textContent), /^cannot open "no-room\.velmora": the browser gives the engine no more memory/);
  });
});

describe('a stopped engine is said, and started again', () => {
  test('a worker that ends is noticed; Start again draws the boxes\' texts', async () => {
    await open('#mode=gouraud&r=120');
    const [worker] = page.workers();
    await worker.evaluate(() => self.close());
    await page.waitForSelector('#message #startAgain');
    assert.match(await page.$eval('#message', (m) => m.textContent), /^The page cannot draw: the engine stopped/);
    await page.$eval('#textBox1', (box) => { box.value = '90'; });
    await page.click('#startAgain');
    await page.waitForFunction(() => document.getElementById('pressStatus').textContent.startsWith('gouraud:'));
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('gouraud', { r: '90' })).rgb), 0);
    assert.equal(await page.$eval('#message', (m) => m.textContent), '');
  });

  test('a module that cannot be loaded is said, with Start again', async () => {
    const folder = join(scratch, 'no-module');
    await mkdir(folder);
    for (const name of await readdir(WEB)) {
      if (name !== 'velmora.wasm') {
        await writeFile(join(folder, name), await readFile(join(WEB, name)));
      }
    }
    const elsewhere = await serve(folder, 0);
    try {
      await page.goto(`http://127.0.0.1:${elsewhere.address().port}/#mode=phong`);
      await page.waitForSelector('#message #startAgain');
      assert.match(await page.$eval('#message', (m) => m.textContent),
        /^The page cannot draw: the engine could not be loaded from velmora\.wasm beside the page/);
    } finally {
      elsewhere.close();
    }
  });
});

describe('the content security policy', () => {
  // Whether a script written into the page (as an injected text would be) ran.
  const evalRefused = () => page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.injected = "ran";';
    document.body.append(script);
    return window.injected ?? 'EvalError';
  });

  test('the page served here allows no code but its own', async () => {
    await open('#mode=phong');
    assert.equal(await evalRefused(), 'EvalError');
  });

  test('a server that sends no policy: the page carries its own and still draws', async () => {
    // A plain server: the files with their types, no other header.
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
    const plain = createServer(async (request, response) => {
      const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
      const bytes = await readFile(join(WEB, name)).catch(() => null);
      response.writeHead(bytes ? 200 : 404, { 'Content-Type': types[extname(name)] ?? 'text/plain' }).end(bytes ?? '');
    });
    await new Promise((done) => plain.listen(0, '127.0.0.1', done));
    try {
      await page.goto(`http://127.0.0.1:${plain.address().port}/#mode=phong&r=110`);
      await page.waitForFunction(() => document.getElementById('pressStatus').textContent.startsWith('phong:'));
      assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', { r: '110' })).rgb), 0);
      assert.equal(await evalRefused(), 'EvalError');
    } finally {
      plain.close();
    }
  });
});
