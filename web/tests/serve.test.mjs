// serve.mjs against requests a stranger could send, on a real server on a
// free port of 127.0.0.1:
//   node --test web/tests/serve.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdir, mkdtemp, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { POLICY, serve } from '../serve.mjs';

let scratch;
let server;

// The answer to `method` of `path`, sent as it is written (no client
// tidies it first): its status, headers and body as text.
function ask(method, path) {
  return new Promise((done, failed) => {
    const sent = request({ host: '127.0.0.1', port: server.address().port, method, path }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({
        status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString('utf8'),
      }));
    });
    sent.on('error', failed);
    sent.end();
  });
}

// The folder served, "course", has a sibling whose name starts with its
// own, and links that lead out of it and inside it.
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'velmora-serve-'));
  const course = join(scratch, 'course');
  await mkdir(join(course, 'lessons'), { recursive: true });
  await mkdir(join(scratch, 'course-private'));
  await writeFile(join(course, 'index.html'), '<p>page</p>');
  await writeFile(join(course, 'lessons', 'one.velmora'), 'r = 90\n');
  await writeFile(join(scratch, 'course-private', 'secret.txt'), 'secret');
  await writeFile(join(scratch, 'outside.txt'), 'secret');
  await symlink(join(scratch, 'course-private', 'secret.txt'), join(course, 'secret.txt'));
  await symlink(join(scratch, 'course-private'), join(course, 'private'));
  await symlink(join(course, 'index.html'), join(course, 'same.html'));
  server = await serve(course, 0);
});

after(async () => {
  server?.close();
  await rm(scratch, { recursive: true, force: true });
});

describe('requests for files inside the folder', () => {
  const SERVED = [
    { name: 'the page at the folder', path: '/', body: '<p>page</p>', type: 'text/html; charset=utf-8' },
    { name: 'a file in a folder', path: '/lessons/one.velmora', body: 'r = 90\n', type: 'text/plain; charset=utf-8' },
    { name: 'dot segments that stay inside', path: '/lessons/../index.html', body: '<p>page</p>' },
    { name: 'a link to a file inside', path: '/same.html', body: '<p>page</p>' },
    { name: 'an escaped letter', path: '/%69ndex.html', body: '<p>page</p>' },
  ];
  for (const row of SERVED) {
    test(row.name, async () => {
      const answer = await ask('GET', row.path);
      assert.equal(answer.status, 200);
      assert.equal(answer.body, row.body);
      if (row.type) {
        assert.equal(answer.headers['content-type'], row.type);
      }
    });
  }

  test('HEAD gives the headers without the body', async () => {
    const answer = await ask('HEAD', '/index.html');
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-length'], String('<p>page</p>'.length));
    assert.equal(answer.body, '');
  });
});

describe('requests that are refused', () => {
  const REFUSED = [
    { name: 'a lone percent sign', path: '/%', status: 400 },
    { name: 'an escape that is no hex', path: '/%ZZ', status: 400 },
    { name: 'an escape that is no UTF-8', path: '/%ff', status: 400 },
    { name: 'an escaped NUL', path: '/index.html%00.png', status: 400 },
    { name: 'a sibling folder by an escaped slash', path: '/..%2fcourse-private%2fsecret.txt', status: 400 },
    { name: 'the folder above by an escaped slash', path: '/..%2F..%2Foutside.txt', status: 400 },
    { name: 'an escaped backslash', path: '/..%5ccourse-private%5csecret.txt', status: 400 },
    { name: 'a backslash', path: '/..\\outside.txt', status: 400 },
    { name: 'a link to a file outside', path: '/secret.txt', status: 403 },
    { name: 'a file through a link to a folder outside', path: '/private/secret.txt', status: 403 },
    { name: 'a file that is not there', path: '/missing.js', status: 404 },
  ];
  for (const row of REFUSED) {
    test(row.name, async () => {
      const answer = await ask('GET', row.path);
      assert.equal(answer.status, row.status);
      assert.doesNotMatch(answer.body, /secret/);
    });
  }

  test('the server goes on answering after bad requests', async () => {
    await ask('GET', '/%');
    await ask('GET', '/%E0%A4%A');
    assert.equal((await ask('GET', '/')).status, 200);
  });

  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    test(`${method} is not answered with the file`, async () => {
      const answer = await ask(method, '/index.html');
      assert.equal(answer.status, 405);
      assert.equal(answer.headers.allow, 'GET, HEAD');
      assert.doesNotMatch(answer.body, /page/);
    });
  }
});

describe('the content security policy', () => {
  test('every answer carries it, with frames of other sites refused', async () => {
    for (const path of ['/', '/lessons/one.velmora', '/missing.js', '/%']) {
      const answer = await ask('GET', path);
      assert.equal(answer.headers['content-security-policy'], `${POLICY}; frame-ancestors 'none'`, path);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff', path);
    }
  });

  test('allows the page only its own files, its module and pictures it makes', () => {
    const directives = new Map(POLICY.split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
    assert.deepEqual(directives.get('default-src'), ["'none'"]);
    assert.deepEqual(directives.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
    for (const [key, values] of directives) {
      assert.ok(!values.includes("'unsafe-inline'") && !values.includes("'unsafe-eval'") && !values.includes('*'),
        `${key} ${values.join(' ')}`);
    }
  });

  test("the page carries the same policy for servers that send none", async () => {
    const page = await readFile(new URL('../page/index.html', import.meta.url), 'utf8');
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page);
    assert.ok(meta, 'no policy in the page');
    assert.equal(meta[1], POLICY);
    // Before any script or style the page loads.
    assert.ok(meta.index < page.indexOf('<link rel="stylesheet"') && meta.index < page.indexOf('<script'));
  });
});
