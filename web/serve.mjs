// Serves a folder on 127.0.0.1 as any static web server would:
//   node web/serve.mjs FOLDER PORT
// Prints the address once it listens. Port 0 takes a free port.
// Only files inside the folder are sent, symbolic links that lead out of it
// are not followed, and only GET and HEAD are answered.
import { createServer } from 'node:http';
import { readFile, realpath } from 'node:fs/promises';
import { extname, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.velmora': 'text/plain; charset=utf-8',
};

// What the page may load: its own scripts, styles and module (compiled,
// which needs 'wasm-unsafe-eval'), and pictures it makes itself. The page
// carries the same policy in a <meta> for servers that send none; a frame's
// ancestors can only be limited from here.
export const POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; " +
  "connect-src 'self'; style-src 'self'; img-src 'self' data: blob:; base-uri 'none'; form-action 'none'";
const HEADERS = {
  'Content-Security-Policy': `${POLICY}; frame-ancestors 'none'`,
  'X-Content-Type-Options': 'nosniff',
};

function refuse(response, status, words, extra = {}) {
  response.writeHead(status, { ...HEADERS, 'Content-Type': 'text/plain; charset=utf-8', ...extra }).end(`${words}\n`);
}

// Whether `file` (a resolved path) is in the folder `root` or below it:
// "/srv/course-private" is not in "/srv/course".
const inside = (root, file) => file.startsWith(root.endsWith(sep) ? root : root + sep);

// The file under `root` that `target` (a request's target) names, or why
// there is none: a status and its words.
async function fileOf(root, target) {
  let raw;
  try {
    raw = new URL(target, 'http://127.0.0.1').pathname;
  } catch {
    return { status: 400, words: 'bad request: the target is not a path' };
  }
  // An escaped slash or a backslash would name a folder the path does not show.
  if (/%2f|%5c/i.test(raw) || target.includes('\\')) {
    return { status: 400, words: 'bad request: an escaped slash or a backslash in the path' };
  }
  let path;
  try {
    path = decodeURIComponent(raw);
  } catch {
    return { status: 400, words: 'bad request: the path has a broken % escape' };
  }
  if (path.includes('\0')) {
    return { status: 400, words: 'bad request: the path holds a NUL' };
  }
  const file = resolve(root, `.${path.endsWith('/') ? `${path}index.html` : path}`);
  if (!inside(root, file)) {
    return { status: 403, words: 'forbidden' };
  }
  let real;
  try {
    real = await realpath(file);
  } catch {
    return { status: 404, words: 'not found' };
  }
  if (!inside(root, real)) {
    return { status: 403, words: 'forbidden' };
  }
  return { file: real };
}

export async function serve(folder, port = 0) {
  const root = await realpath(resolve(folder));
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        refuse(response, 405, 'only GET and HEAD are answered', { Allow: 'GET, HEAD' });
        return;
      }
      const found = await fileOf(root, request.url);
      if (!found.file) {
        refuse(response, found.status, found.words);
        return;
      }
      let body;
      try {
        body = await readFile(found.file);
      } catch {
        refuse(response, 404, 'not found');
        return;
      }
      response.writeHead(200, {
        ...HEADERS,
        'Content-Type': TYPES[extname(found.file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      if (!response.headersSent) {
        refuse(response, 500, 'the file could not be sent');
      } else {
        response.destroy();
      }
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  try {
    const server = await serve(folder, Number(port ?? 8000));
    console.log(`Velmora is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  } catch (error) {
    console.error(`web: cannot serve ${folder} on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  }
}
