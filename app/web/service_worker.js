// The page's offline copy. The first visit stores the whole bundle in a cache named after
// its version; from then on every file of the page comes from a cache, so the game starts
// with no network at all.
//
// The page names its version (index.html's "bundle-version") and asks for the script, the
// WebAssembly and the data with "?v=<version>", so each visit's files come from the cache of
// the bundle its page belongs to, whichever worker answers. A new bundle on the server
// changes this file (its version and the files' hashes are written in below when the bundle
// is built), so the browser installs the new worker while the old page runs. It stores the
// new bundle in a cache of its own, checking every file against its hash, then takes over:
// the next visit opens the new page, whole. The bundle before stays stored until the next
// one comes, for a page that was still loading from it.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;  // [{path, sha256}] of the bundle, relative to this worker
const PREFIX = 'heroline-';
const CACHE = PREFIX + VERSION;
const STORED_AT = '.stored-at';  // when a cache was filled, for letting go of older ones

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file, straight from the server, and each one the file this version was built with:
// a server that was updated half way through fails the install, which is tried again on
// the next visit.
async function storeBundle() {
  const cache = await caches.open(CACHE);
  for (const file of FILES) {
    const response = await fetch(new Request(file.path, {cache: 'no-store'}));
    if (!response.ok) throw new Error(`${file.path}: ${response.status}`);
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest !== file.sha256) throw new Error(`${file.path} is not the file of bundle ${VERSION}`);
    await cache.put(file.path, response);
  }
  await cache.put(STORED_AT, new Response(String(Date.now())));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      await storeBundle();
    } catch (error) {
      await caches.delete(CACHE);  // half a bundle is no bundle
      throw error;
    }
    await self.skipWaiting();  // the open page keeps its own files: they are asked for by version
  })());
});

// Keeps this bundle and the newest one before it; older ones go.
async function letGoOfOldBundles() {
  const others = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(PREFIX) || name === CACHE) continue;
    const stamp = await (await caches.open(name)).match(STORED_AT);
    others.push({name, at: stamp ? Number(await stamp.text()) : 0});
  }
  others.sort((a, b) => b.at - a.at);
  for (const old of others.slice(1)) await caches.delete(old.name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await letGoOfOldBundles();
    await self.clients.claim();  // the first visit's page is served from here too
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  // The page itself, whatever follows its address ("?log"), is this bundle's index.html.
  if (request.mode === 'navigate' && path === '') path = 'index.html';
  if (!FILES.some((f) => f.path === path)) return;
  // A file asked for by version comes from that version's cache; the rest from this one's.
  const version = url.searchParams.get('v');
  const cacheName = version ? PREFIX + version : CACHE;
  event.respondWith((async () => {
    const stored = (await caches.has(cacheName)) ? await (await caches.open(cacheName)).match(path) : undefined;
    return stored || fetch(request);
  })());
});
