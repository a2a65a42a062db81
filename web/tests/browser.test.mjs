// The page in headless Chromium against velmora-render: the same texts must
// give the same pixels, the same words and the same probe values.
//   node --test web/tests/browser.test.mjs
// Environment: VELMORA_WEB (the built page, default build/web),
// VELMORA_RENDER (default build/bin/velmora-render), VELMORA_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const WEB = process.env.VELMORA_WEB ?? join(root, 'build/web');
const RENDER = process.env.VELMORA_RENDER ?? join(root, 'build/bin/velmora-render');
const CHROMIUM = process.env.VELMORA_CHROMIUM ?? '/usr/lib/chromium/chromium';
const run = promisify(execFile);

let server;
let browser;
let page;
let base;
let scratch;
const requested = [];

// velmora-render's picture of a press, as R, G, B bytes, with its exit
// status and its message.
async function nativePress(mode, texts) {
  const file = join(scratch, `${mode}-${Object.keys(texts).length}-${Math.random()}.ppm`);
  const args = ['--mode', mode, '--output', file];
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

// The canvas as R, G, B bytes.
async function canvasRgb() {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let k = 0, j = 0; k < rgba.length; k += 4) {
    rgb[j++] = rgba[k];
    rgb[j++] = rgba[k + 1];
    rgb[j++] = rgba[k + 2];
  }
  return rgb;
}

function differingPixels(a, b) {
  let count = 0;
  for (let k = 0; k < a.length; k += 3) {
    if (a[k] !== b[k] || a[k + 1] !== b[k + 1] || a[k + 2] !== b[k + 2]) {
      count += 1;
    }
  }
  return count;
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
    });
  }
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
    await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('segments around'));
    assert.equal(await page.$eval('#message', (m) => m.textContent), 'segments around: not a number: "many"');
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

  test('an unknown name is named, the rest is drawn', async () => {
    await open('#mode=phong&radius=3&h=9');
    const words = await page.$eval('#message', (m) => m.textContent);
    assert.match(words, /no box "radius"/);
    assert.equal(differingPixels(await canvasRgb(), (await nativePress('phong', { h: '9' })).rgb), 0);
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

test('the page asks nothing of any other origin', () => {
  assert.ok(requested.length > 0);
  const outside = requested.filter((url) => !url.startsWith(base) && !url.startsWith('data:'));
  assert.deepEqual(outside, []);
});
