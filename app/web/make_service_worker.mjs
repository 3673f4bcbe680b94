// Writes the service worker of a built bundle: app/web/service_worker.js with the bundle's
// version and the hash of each of its files written in, as sw.js next to them, and the
// version into the page, which asks for its files by it. Run by the build after the bundle
// is linked; the browser test runs it again on a changed copy.
//
//   node app/web/make_service_worker.mjs SITE_FOLDER
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

// What the page needs to start: everything but the worker itself.
export const BUNDLE_FILES = ['index.html', 'heroline.js', 'heroline.wasm', 'heroline.data', 'manifest.webmanifest',
                             'icon.svg', 'icon-192.png', 'icon-512.png'];

const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), 'service_worker.js');

// index.html names its version in <meta name="bundle-version" content="...">.
const VERSION_TAG = /(<meta name="bundle-version" content=")[^"]*(">)/;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Writes the version into site/index.html and the worker into site/sw.js; returns the
// version. Run again on the same folder, it gives the same version.
export function makeServiceWorker(site) {
  const pagePath = join(site, 'index.html');
  const page = readFileSync(pagePath, 'utf8');
  if (!VERSION_TAG.test(page)) throw new Error(`${pagePath} has no bundle-version tag`);
  // The version is the hash of the files' hashes, the page's taken without its version.
  const unversioned = page.replace(VERSION_TAG, '$1$2');
  const hashes = BUNDLE_FILES.map((path) => sha256(path === 'index.html' ? unversioned : readFileSync(join(site, path))));
  const version = sha256(hashes.join('\n')).slice(0, 16);
  writeFileSync(pagePath, page.replace(VERSION_TAG, `$1${version}$2`));

  const files = BUNDLE_FILES.map((path) => ({path, sha256: sha256(readFileSync(join(site, path)))}));
  const text = readFileSync(TEMPLATE, 'utf8')
                   .replace('@VERSION@', version)
                   .replace('@FILES@', JSON.stringify(files, null, 1).replace(/\n\s*/g, ' '));
  writeFileSync(join(site, 'sw.js'), text);
  return version;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 3) {
    console.error('usage: node app/web/make_service_worker.mjs SITE_FOLDER');
    process.exit(2);
  }
  console.log(`service worker for bundle ${makeServiceWorker(process.argv[2])}`);
}
