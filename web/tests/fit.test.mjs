// The page at the sizes it is used at: full screen on a 1920 × 1080
// projector, a 1366 × 768 laptop, a screen at 150 %; the picture fitted by
// the engine's one rule, the Inspector as the window's, the light dragged,
// and the picture's keys.
//   node --test web/tests/fit.test.mjs
// Environment: VELMORA_WEB (the built page, default build/web),
// VELMORA_RENDER (default build/bin/velmora-render), VELMORA_CHROMIUM.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';
import { CHROMIUM, RENDER, WAIT_MS, WEB, root } from './setting.mjs';

const run = promisify(execFile);

let server;
let browser;
let page;
let base;

async function open(hash, viewport) {
  await page.setViewport(viewport);
  await page.goto('about:blank');
  await page.goto(`${base}${hash}`);
  await page.waitForFunction(() => Boolean(window.velmora && window.velmora.ready));
  await page.evaluate(() => window.velmora.ready);
}

// The picture at its own size and as the canvas shows it, with the fit.
function shown() {
  return page.evaluate(async () => {
    const own = await window.velmora.shownPixels();
    const canvas = await window.velmora.canvasPixels();
    return {
      fit: window.velmora.fit(),
      own: { width: own.width, height: own.height, pixels: Array.from(own.pixels) },
      canvas: { width: canvas.width, height: canvas.height, pixels: Array.from(canvas.pixels) },
    };
  });
}

// The area filter worked out here, apart from the engine: each screen pixel
// the mean of the picture pixels it covers, weighted by the area covered,
// halves rounded up. R, G, B, A bytes.
function areaFilter(own, fit) {
  const spans = (length, count) => Array.from({ length: count }, (_, i) => {
    const weights = [];
    for (let j = Math.floor((i * length) / count); j * count < (i + 1) * length; j += 1) {
      weights.push([j, Math.min((j + 1) * count, (i + 1) * length) - Math.max(j * count, i * length)]);
    }
    return weights;
  });
  const across = spans(fit.width, fit.shownWidth);
  const down = spans(fit.height, fit.shownHeight);
  const total = fit.width * fit.height;
  const out = new Uint8Array(fit.shownWidth * fit.shownHeight * 4);
  for (let y = 0; y < fit.shownHeight; y += 1) {
    for (let x = 0; x < fit.shownWidth; x += 1) {
      const sums = [0, 0, 0];
      for (const [row, wy] of down[y]) {
        for (const [column, wx] of across[x]) {
          const at = ((fit.y + row) * own.width + fit.x + column) * 4;
          for (let c = 0; c < 3; c += 1) {
            sums[c] += wx * wy * own.pixels[at + c];
          }
        }
      }
      const at = (y * fit.shownWidth + x) * 4;
      for (let c = 0; c < 3; c += 1) {
        out[at + c] = Math.floor((2 * sums[c] + total) / (2 * total));
      }
      out[at + 3] = 255;
    }
  }
  return out;
}

function differing(a, b) {
  let count = 0;
  for (let k = 0; k < a.length; k += 1) {
    count += a[k] !== b[k] ? 1 : 0;
  }
  return count + Math.abs(a.length - b.length);
}

// The part of the picture the fit shows, at its own size, R, G, B, A.
function partOf(own, fit) {
  const out = [];
  for (let y = fit.y; y < fit.y + fit.height; y += 1) {
    out.push(...own.pixels.slice((y * own.width + fit.x) * 4, (y * own.width + fit.x + fit.width) * 4));
  }
  return out;
}

const isBackground = (pixels, at) => pixels[at] === 255 && pixels[at + 1] === 255 && pixels[at + 2] === 255;

before(async () => {
  server = await serve(WEB, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--disable-default-apps', '--disable-sync', '--no-first-run'],
  });
  page = await browser.newPage();
  page.setDefaultTimeout(WAIT_MS);
});

after(async () => {
  await browser?.close();
  server?.close();
});

describe('full screen on a 1920 × 1080 projector', () => {
  const projector = { width: 1920, height: 1080 };

  test('the default picture is shown twice its size, rows of background cropped to the screen', async () => {
    await open('#mode=phong', projector);
    await page.click('#fullScreen');
    await page.waitForFunction(() => window.velmora.fit().shownHeight === 1080);
    const { fit, own, canvas } = await shown();
    assert.deepEqual(fit, { x: 0, y: 2, width: 624, height: 540, shownWidth: 1248, shownHeight: 1080, factor: 2 });
    assert.equal(differing(canvas.pixels, partOf(own, fit)), 0);
    // The rows cropped hold only the background.
    for (const y of [0, 1, 542, 543]) {
      for (let x = 0; x < 624; x += 1) {
        assert.ok(isBackground(own.pixels, (y * 624 + x) * 4), `(${x}, ${y})`);
      }
    }
    const box = await (await page.$('#picture')).boundingBox();
    assert.deepEqual([box.width, box.height], [1248, 1080]);
    // The pointer reads picture pixels past the rows cropped.
    const at = await pagePoint(361, 259);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => document.getElementById('inspectionSummary')?.textContent.startsWith('(361, 259)'));
  });

  test('the grid fills the screen through the area filter', async () => {
    await open('#mode=phong&view=grid', projector);
    await page.click('#fullScreen');
    await page.waitForFunction(() => window.velmora.fit().shownHeight === 1080);
    const { fit, own, canvas } = await shown();
    assert.deepEqual(fit, { x: 0, y: 0, width: 1248, height: 1088, shownWidth: 1238, shownHeight: 1080, factor: 0 });
    assert.equal(differing(canvas.pixels, areaFilter(own, fit)), 0);
  });
});

describe('a 1366 × 768 laptop', () => {
  const laptop = { width: 1366, height: 768 };

  test('the grid of wireframes keeps every line, shrunk by the area filter', async () => {
    await open('#mode=wireframe&view=grid', laptop);
    const { fit, own, canvas } = await shown();
    assert.equal(fit.factor, 0);
    assert.ok(fit.shownWidth < fit.width, `shown ${fit.shownWidth} wide`);
    assert.equal(differing(canvas.pixels, areaFilter(own, fit)), 0);
    // Every painted pixel of the picture darkens the screen pixel that
    // holds its centre: no line of a ring is lost.
    let lost = 0;
    let painted = 0;
    for (let y = 0; y < own.height; y += 1) {
      for (let x = 0; x < own.width; x += 1) {
        if (!isBackground(own.pixels, (y * own.width + x) * 4)) {
          painted += 1;
          const sx = Math.floor(((x + 0.5) * fit.shownWidth) / fit.width);
          const sy = Math.floor(((y + 0.5) * fit.shownHeight) / fit.height);
          lost += isBackground(canvas.pixels, (sy * fit.shownWidth + sx) * 4) ? 1 : 0;
        }
      }
    }
    assert.ok(painted > 1000);
    assert.equal(lost, 0);
  });

  test('a series of four is shrunk, not thinned', async () => {
    await open('#mode=wireframe&view=series&vary=h%3D3,10,30,100', laptop);
    const { fit, own, canvas } = await shown();
    assert.equal(fit.width, 2496);
    assert.equal(differing(canvas.pixels, areaFilter(own, fit)), 0);
  });
});

describe('a screen at 150 %', () => {
  for (const viewport of [{ width: 1366, height: 768 }, { width: 1280, height: 720 }]) {
    test(`the picture is at least as large in CSS pixels as at 100 %, in ${viewport.width} × ${viewport.height}`, async () => {
      const sizes = [];
      for (const deviceScaleFactor of [1, 1.5]) {
        await open('#mode=phong', { ...viewport, deviceScaleFactor });
        const box = await (await page.$('#picture')).boundingBox();
        const fit = await page.evaluate(() => window.velmora.fit());
        // CSS pixels a picture pixel takes.
        sizes.push(box.width / fit.width);
      }
      assert.ok(sizes[1] >= sizes[0] - 1e-9, `${sizes[1]} at 150 %, ${sizes[0]} at 100 %`);
    });
  }
});

// Where picture pixel (x, y) is on the page.
async function pagePoint(x, y) {
  const box = await (await page.$('#picture')).boundingBox();
  const fit = await page.evaluate(() => window.velmora.fit());
  // The pointer reaches the page in whole CSS pixels: the first whole one
  // in the picture pixel's square.
  return {
    x: Math.ceil(box.x + ((x - fit.x) * box.width) / fit.width) + 0.25,
    y: Math.ceil(box.y + ((y - fit.y) * box.height) / fit.height) + 0.25,
  };
}

const boxText = (id) => page.$eval(`#${id}`, (input) => input.value);

describe("the page's Inspector is the window's", () => {
  const desk = { width: 1600, height: 900 };

  test('a pinned pixel shows its colour in every mode and the specular curve with its point', async () => {
    await open('#mode=phong', desk);
    const at = await pagePoint(361, 259);
    await page.mouse.click(at.x, at.y);
    await page.waitForSelector('#modeColours');
    const lines = (await page.$eval('#modeColours', (node) => node.textContent)).split('\n');
    assert.equal(lines[0], 'On screen here: 76 76 243');
    for (const [k, mode] of ['wireframe', 'flat', 'gouraud', 'phong'].entries()) {
      const probe = JSON.parse((await run(RENDER, ['--mode', mode, '--probe', '361,259'])).stdout);
      const mark = mode === 'phong' ? '   ← read below' : '';
      assert.equal(lines[k + 1], `  ${`${mode}:`.padEnd(10)} ${probe.colour.join(' ')}${mark}`);
    }
    const plot = await page.$eval('#specularPlot', (svg) => ({
      title: svg.querySelector('text').textContent,
      points: svg.querySelector('polyline').getAttribute('points').split(' ').length,
      marked: svg.querySelector('circle') !== null,
    }));
    assert.deepEqual(plot, { title: 'max(R·V, 0)^h, h = 3', points: 181, marked: true });
  });

  test('under Blinn-Phong the curve is of N·H', async () => {
    await open('#mode=flat&reflection=blinn-phong&h=10', desk);
    const at = await pagePoint(361, 259);
    await page.mouse.click(at.x, at.y);
    await page.waitForSelector('#specularPlot');
    assert.equal(await page.$eval('#specularPlot text', (node) => node.textContent), 'max(N·H, 0)^h, h = 10');
  });

  test('the right button, and Ctrl with the left, drag the light to the pointer', async () => {
    await open('#mode=gouraud', desk);
    let at = await pagePoint(412, 172);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    assert.deepEqual([await boxText('textBox4'), await boxText('textBox6')], ['112', '-78']);
    at = await pagePoint(200, 300);
    await page.keyboard.down('Control');
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    const further = await pagePoint(250, 320);
    await page.mouse.move(further.x, further.y, { steps: 4 });
    await page.mouse.up();
    await page.keyboard.up('Control');
    assert.deepEqual([await boxText('textBox4'), await boxText('textBox6')], ['-50', '70']);
    // Redrawn live, with the light where it was dragged.
    await page.waitForFunction(() => location.hash.includes('lx=-50'));
  });

  test('a swatch writes its three boxes as the panel writes decimals', async () => {
    await open('#mode=phong', desk);
    await page.$eval('input[type=color]', (swatch) => {
      swatch.value = '#336680';
      swatch.dispatchEvent(new Event('input'));
    });
    const light = await page.evaluate(() => {
      const fieldset = document.querySelector('input[type=color]').closest('fieldset');
      return [...fieldset.querySelectorAll('input[type=text]')].map((input) => input.value);
    });
    assert.deepEqual(light, ['0,2', '0,4', '0,5']);
  });

  test('keys on the picture move the pin, pin under the pointer and unpin', async () => {
    await open('#mode=phong', desk);
    const at = await pagePoint(361, 259);
    await page.mouse.click(at.x, at.y);
    const summary = () => page.$eval('#inspectionSummary', (node) => node.textContent);
    await page.waitForFunction(() => document.getElementById('inspectionSummary')?.textContent.startsWith('(361, 259)'));
    await page.focus('#picture');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => document.getElementById('inspectionSummary').textContent.startsWith('(362, 259)'));
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Shift');
    await page.waitForFunction(() => document.getElementById('inspectionSummary').textContent.startsWith('(362, 269)'));
    const over = await pagePoint(300, 200);
    await page.mouse.move(over.x, over.y);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('inspectionSummary').textContent.startsWith('(300, 200)'));
    assert.match(await summary(), /^\(300, 200\)/);
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#inspector', (node) => node.hidden), true);
  });
});

describe('keyboard and screen readers', () => {
  const laptop = { width: 1366, height: 768 };

  test('Tab reaches every control, the bar first, then the picture and the panel', async () => {
    await open('#mode=phong', laptop);
    const controls = await page.$$eval('button, select, input, canvas[tabindex], textarea', (nodes) => nodes
      .filter((node) => node.offsetParent !== null && !node.disabled)
      .map((node) => node.id || node.getAttribute('aria-label')));
    await page.evaluate(() => document.activeElement?.blur());
    const reached = [];
    for (let k = 0; k < controls.length + 5; k += 1) {
      await page.keyboard.press('Tab');
      const id = await page.evaluate(() => (document.activeElement === document.body ? null
        : document.activeElement.id || document.activeElement.getAttribute('aria-label')));
      // Past the last control the focus leaves the page, then comes round again.
      if (id === null || reached.includes(id)) {
        break;
      }
      reached.push(id);
    }
    assert.deepEqual([...reached].sort(), [...controls].sort());
    assert.equal(reached[0], 'openSetupButton');
    assert.ok(reached.indexOf('picture') < reached.indexOf('textBox1'), reached.join(' '));
    assert.ok(reached.indexOf('textBox1') < reached.indexOf('phong'), reached.join(' '));
  });

  test('the Lessons list keeps the lesson chosen, and the arrow keys go on to the next', async () => {
    await open('', laptop);
    await page.focus('#lessons');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => !document.getElementById('lesson').hidden);
    const first = await page.$eval('#lessons', (list) => list.selectedIndex);
    assert.equal(first, 1);
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => document.getElementById('lessons').selectedIndex === 2 &&
      document.getElementById('lessonTitle').textContent === document.getElementById('lessons').selectedOptions[0].text);
  });

  test('the picture says what it shows', async () => {
    await open('#mode=gouraud', laptop);
    const description = await page.$eval('#pictureDescription', (node) => node.textContent);
    assert.match(description, /^gouraud, \d+ pixels painted; 624 × 544 picture pixels, shown /);
  });

  for (const [name, hash] of [['the press', '#mode=phong'], ['a lesson and the Inspector', '']]) {
    test(`axe-core finds nothing on ${name}`, async () => {
      await open(hash, laptop);
      if (!hash) {
        await page.select('#lessons', '0');
        await page.waitForFunction(() => !document.getElementById('lesson').hidden);
        const box = await (await page.$('#picture')).boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForSelector('#modeColours');
      }
      await page.evaluate(await readFile(join(root, 'web/node_modules/axe-core/axe.min.js'), 'utf8'));
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, []);
    });
  }
});
