// A plain static file server for the browser build: one folder, GET and HEAD only, the
// right content types (WebAssembly must come as application/wasm), gzip for whoever asks,
// nothing outside the folder: not by "..", and not through a symbolic link that leads out
// of it (the real path of every request must lie inside the folder's real path).
//
//   node scripts/serve_web.mjs FOLDER [--host 127.0.0.1] [--port 8080]
//
// The test imports serve() and takes a free port (0).
import {createServer} from 'node:http';
import {constants} from 'node:fs';
import {open, realpath} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.txt']);

export function serve(folder, {host = '127.0.0.1', port = 8080} = {}) {
  const root = resolve(folder);
  const realRoot = realpath(root);  // settled once; awaited by every request
  realRoot.catch(() => {});  // a folder that is gone answers 404s, not an unhandled rejection
  const gzipped = new Map();  // path -> {mtimeMs, bytes}: each file is compressed once

  const server = createServer(async (request, response) => {
    const answer = (code, text) => {
      response.writeHead(code, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(text);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(405, 'GET or HEAD only\n');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      return answer(400, 'bad path\n');
    }
    if (name.endsWith('/')) name += 'index.html';
    const path = normalize(join(root, name));
    if (path !== root && !path.startsWith(root + sep)) return answer(404, 'not found\n');
    // Where the name really leads, links resolved: it must still be inside the folder. The
    // file is then opened without following a link (one swapped in meanwhile is refused) and
    // without waiting on a named pipe.
    let info, body;
    try {
      const real = await realpath(path);
      const top = await realRoot;
      if (!real.startsWith(top + sep)) return answer(404, 'not found\n');
      const file = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
      try {
        info = await file.stat();
        if (!info.isFile()) return answer(404, 'not found\n');
        body = await file.readFile();
      } finally {
        await file.close();
      }
    } catch {
      return answer(404, 'not found\n');
    }

    const type = extname(path).toLowerCase();
    const headers = {'Content-Type': TYPES[type] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      let cached = gzipped.get(path);
      if (!cached || cached.mtimeMs !== info.mtimeMs) {
        cached = {mtimeMs: info.mtimeMs, bytes: gzipSync(body, {level: 9})};
        gzipped.set(path, cached);
      }
      body = cached.bytes;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });

  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

// As a program: serve the folder until stopped.
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const folder = args.find((a, i) => !a.startsWith('--') && (i === 0 || !args[i - 1].startsWith('--')));
  if (!folder) {
    console.error('usage: node scripts/serve_web.mjs FOLDER [--host 127.0.0.1] [--port 8080]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  serve(folder, {host, port}).then(
      (server) => console.log(`serving ${resolve(folder)} at http://${host}:${server.address().port}/`),
      (error) => {
        console.error(`cannot serve on ${host}:${port}: ${error.message}`);
        process.exit(1);
      });
}
