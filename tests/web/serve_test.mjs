// The browser build's static server: it serves the files of its folder, and nothing outside
// it, whether asked by ".." or through a symbolic link that leads out.
//
//   node tests/web/serve_test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {serve} from '../../scripts/serve_web.mjs';

// The status and body of GET `path`, sent as written (no normalising of "..").
function get(port, path) {
  return new Promise((done, failed) => {
    const req = request({host: '127.0.0.1', port, path, method: 'GET'}, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({status: response.statusCode, body: Buffer.concat(parts).toString()}));
    });
    req.on('error', failed);
    req.end();
  });
}

const scratch = mkdtempSync(join(tmpdir(), 'heroline-serve-'));
const site = join(scratch, 'site');
mkdirSync(join(site, 'sub'), {recursive: true});
writeFileSync(join(site, 'index.html'), 'the page');
writeFileSync(join(site, 'sub', 'inner.txt'), 'inside');
writeFileSync(join(scratch, 'secret.txt'), 'outside');
mkdirSync(join(scratch, 'elsewhere'));
writeFileSync(join(scratch, 'elsewhere', 'other.txt'), 'outside too');
symlinkSync(join(scratch, 'secret.txt'), join(site, 'leak.txt'));        // a file out of the folder
symlinkSync(join(scratch, 'elsewhere'), join(site, 'out'));              // a folder out of it
symlinkSync(join(site, 'sub', 'inner.txt'), join(site, 'alias.txt'));   // a link that stays inside
execFileSync('mkfifo', [join(site, 'pipe.txt')]);                       // nobody ever writes it

const server = await serve(site, {host: '127.0.0.1', port: 0});
const port = server.address().port;
try {
  const cases = [
    ['/', 200, 'the page'],
    ['/sub/inner.txt', 200, 'inside'],
    ['/alias.txt', 200, 'inside'],
    ['/leak.txt', 404],
    ['/out/other.txt', 404],
    ['/../secret.txt', 404],
    ['/%2e%2e/secret.txt', 404],
    ['/sub/../../secret.txt', 404],
    ['/pipe.txt', 404],
    ['/missing.txt', 404],
  ];
  for (const [path, status, body] of cases) {
    const got = await get(port, path);
    assert.equal(got.status, status, `GET ${path}`);
    if (body !== undefined) assert.equal(got.body, body, `GET ${path}`);
    else assert.ok(!got.body.includes('outside'), `GET ${path} leaked: ${got.body}`);
  }
  console.log(`serve_test: ${cases.length} requests answered as expected`);
} finally {
  server.close();
  rmSync(scratch, {recursive: true, force: true});
}
