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
import { inflateSync } from 'node:zlib';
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

// The R, G, B bytes of a 624-pixel-wide 8-bit RGB PNG whose rows are
// filtered by none or by the row above, as Velmora writes them.
function pngRgb(bytes) {
  const data = pngChunks(bytes).filter((c) => c.type === 'IDAT').map((c) => c.bytes.subarray(8, c.bytes.length - 4));
  const raw = inflateSync(Buffer.concat(data));
  const stride = 624 * 3;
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
  // Generous: the machine that runs the tests may be busy with builds.
  page.setDefaultTimeout(120_000);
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

// The page position of picture pixel (x, y), however the picture is scaled.
async function pagePoint(x, y) {
  const box = await (await page.$('#picture')).boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 624, y: box.y + ((y + 0.5) * box.height) / 544 };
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

test('the page asks nothing of any other origin', () => {
  assert.ok(requested.length > 0);
  const outside = requested.filter((url) => !url.startsWith(base) && !url.startsWith('data:'));
  assert.deepEqual(outside, []);
});
