// The browser build in a real browser: Debian's headless Chromium opens the bundle served on
// 127.0.0.1 and plays it as a phone would.
//
//   node tests/web/browser_test.mjs --site build-web/site --native build/heroline [--out DIR]
//
// Checks, in one browser:
//   - the first frame comes, and shows the main screen: at least as many distinct colours
//     as the desktop's main-screen screenshot, no colour over 60 % of the picture;
//   - a touch drag from the Warrior's portrait to a field position places the hero, and a
//     reload finds it still there (the saves live in the browser's storage);
//   - a stored settings file that cannot be read is kept aside, as on the desktop;
//   - the simulated advertisement host runs in the page: Double Gold after its countdown,
//     analytics events in the console and in the stored log;
//   - a still screen is not drawn again; a frame draws only what changed, and the picture
//     stays the one a whole redraw gives (but for a few dozen pixels a few levels apart);
//   - a browser storage that refuses the saves shows the banner that saving is failing;
//   - the save code: Copy puts it on the clipboard, Save as file downloads it, Load takes a
//     desktop game's code from the clipboard and Open file from a file, the page's own
//     progress is kept aside, and a file that is no code is refused;
//   - a second tab of the game on the same address says so and stores nothing;
//   - with the server stopped, the page starts from its offline copy with its save; a new
//     bundle on the server runs from the visit after the one that found it, never mixed;
//   - a browser without WebAssembly tail calls shows a message that says so;
//   - the bundle, compressed as the server sends it, service worker and all, stays under 3 MB.
// Prints the bundle size and the time to the first frame. Screenshots go to --out.
import {spawnSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';

import {BUNDLE_FILES, makeServiceWorker} from '../../app/web/make_service_worker.mjs';
import {serve} from '../../scripts/serve_web.mjs';
import {colourCount, readPng} from './png.mjs';
import {Browser} from './webdriver.mjs';

const SKIPPED = 77;  // ctest's "skipped": no bundle to test
const MAX_BUNDLE_BYTES = 3e6;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) ++failures;
}

// ---- The desktop's main screen, through the driver -----------------------------------------

// A player who has played before: the save of a new game is in place, so the game starts
// without its guided first hunt (the desktop's tests play that).
const PLAYED_BEFORE = '{"Gold":500.0,"CheckPoint":1,"allheroes":[]}';
// A player far into the game: stage 140, five heroes at level 100 fighting.
const LATE_BATTLE = JSON.stringify({
  Gold: 1e15,
  CheckPoint: 140,
  allheroes: [6, 1, 12, 4, 9].map((pos, ismen) => ({pos, ismen, level: 100, damage: 20, crit: 20})),
});

function desktopMainScreen(native, folder) {
  const png = join(folder, 'desktop-main.png');
  mkdirSync(join(folder, 'desktop-data'), {recursive: true});
  writeFileSync(join(folder, 'desktop-data', 'ByJson.json'), PLAYED_BEFORE);
  const requests = [{cmd: 'advance', seconds: 1}, {cmd: 'screenshot', path: png}, {cmd: 'quit'}];
  const run = spawnSync(native, ['--headless', '--automation', '--data-dir', join(folder, 'desktop-data'), '--seed',
                                 '7', '--clock', '2026-12-22T10:00:00'],
                        {input: requests.map((r) => JSON.stringify(r)).join('\n') + '\n', encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`the desktop game failed: ${run.stderr}`);
  return colourCount(readPng(readFileSync(png)));
}

// The save code of a desktop game at `stage`, read through the driver: what a player would
// bring from the desktop to the phone.
function desktopSaveCode(native, folder, stage) {
  const data = join(folder, `code-data-${stage}`);
  mkdirSync(data, {recursive: true});
  writeFileSync(join(data, 'ByJson.json'), `{"Gold":4321.0,"CheckPoint":${stage},"allheroes":[]}`);
  const requests = [{cmd: 'prefs_set', key: 'stone', type: 'int', value: stage}, {cmd: 'save_code'}, {cmd: 'quit'}];
  const run = spawnSync(native, ['--headless', '--automation', '--data-dir', data, '--seed', '7', '--clock',
                                 '2026-12-22T10:00:00'],
                        {input: requests.map((r) => JSON.stringify(r)).join('\n') + '\n', encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`the desktop game failed: ${run.stderr}`);
  return JSON.parse(run.stdout.trim().split('\n')[1]).code;
}

// ---- The page ---------------------------------------------------------------------------------

// Where the game's 720 x 1280 frame sits in the page, in CSS pixels.
const FRAME = `
  const r = document.getElementById('canvas').getBoundingClientRect();
  const scale = Math.min(r.width / 720, r.height / 1280);
  return {left: r.left + (r.width - 720 * scale) / 2, top: r.top + (r.height - 1280 * scale) / 2, scale,
          ratio: window.devicePixelRatio};`;

async function centreOf(browser, path) {
  const answer = await browser.run('return window.heroline.debug({cmd: "find", path: arguments[0]});', path);
  if (!answer.ok || !answer.found) throw new Error(`no object at ${path}`);
  const [x, y, w, h] = answer.object.screenRect;
  const frame = await browser.run(FRAME);
  return {x: frame.left + (x + w / 2) * frame.scale, y: frame.top + (y + h / 2) * frame.scale};
}

async function firstFrame(browser) {
  return browser.waitFor('the first frame', 'return window.heroline && window.heroline.firstFrameMs() > 0 && ' +
                                            'window.heroline.firstFrameMs();');
}

async function heroOn(browser, position) {
  const answer = await browser.run('return window.heroline.debug({cmd: "find", path: arguments[0]});', position);
  return answer.ok && answer.found && answer.object.childCount === 1;
}

async function tap(browser, path, pointerType = 'touch') {
  const at = await centreOf(browser, path);
  await browser.touchPath([at], {pointerType});
}

async function waitActive(browser, path, what, timeoutMs = 5000) {
  await browser.waitFor(what, 'const a = window.heroline.debug({cmd: "find", path: arguments[0]});' +
                              'return a.found && a.object.activeInHierarchy;', timeoutMs, path);
}

// Waits until no frame has been presented for `quietMs`; false if that never happens
// within `timeoutMs`.
async function settle(browser, quietMs = 500, timeoutMs = 10000) {
  const count = () => browser.run('return window.heroline.framesPresented();');
  const end = Date.now() + timeoutMs;
  let last = await count(), quietSince = Date.now();
  while (Date.now() < end) {
    await new Promise((r) => setTimeout(r, 100));
    const now = await count();
    if (now !== last) {
      last = now;
      quietSince = Date.now();
    } else if (Date.now() - quietSince >= quietMs) {
      return true;
    }
  }
  return false;
}

// The service worker controls the page and has stored every file of the bundle.
const OFFLINE_READY = `
  if (!navigator.serviceWorker.controller) return false;
  const name = 'heroline-' + document.querySelector('meta[name=bundle-version]').content;
  return caches.has(name).then((has) => has && caches.open(name)).then((cache) => cache && cache.keys())
      .then((keys) => !!keys && ${JSON.stringify(BUNDLE_FILES)}.every((f) => keys.some((k) => k.url.endsWith('/' + f))) &&
                      keys.some((k) => k.url.endsWith('/.stored-at')));`;

// Which bundle the page is (a marked index.html is the new one) and of which version the
// script, WebAssembly and data it loaded are.
const BUNDLE_SEEN = `
  return {version: document.querySelector('meta[name=bundle-version]').content,
          marked: !!document.getElementById('bundle-2'),
          loaded: performance.getEntriesByType('resource').filter((e) => /heroline\\.(js|wasm|data)\\b/.test(e.name))
                      .map((e) => new URL(e.name).searchParams.get('v'))};`;

function stopServing(server) {
  if (!server.listening) return Promise.resolve();
  server.closeAllConnections();
  return new Promise((done) => server.close(done));
}

// The picture drawing only what changed left on the canvas, against the same frame drawn
// whole: the very same pixels. A quad left out or drawn in the wrong place changes whole
// shapes; a changed part cut where the rasterizer steps along a stretched or turned picture
// leaves a few pixels a few levels off.
const redrawChecks = [];
async function redrawCheck(browser, out, where) {
  let seen = await browser.run('return window.heroline.redrawCheck();');
  for (let i = 0; seen.late && i < 20; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    seen = await browser.run('return window.heroline.redrawCheck();');
  }
  redrawChecks.push(seen.partFrames);
  const same = seen.differing === 0;
  check(same, `${where}: the picture is the one a whole redraw gives (${seen.differing} of ` +
              `${seen.pixels} pixels differ${seen.where ? ` in ${seen.where.join(', ')}, by ${seen.most} at most` : ''}, ` +
              `${seen.partFrames} of ${seen.frames} frames drew only what changed)`);
  if (!same) await shot(browser, out, `web-redraw-${redrawChecks.length}.png`);
}

async function shot(browser, out, name) {
  const bytes = await browser.screenshot();
  writeFileSync(join(out, name), bytes);
  return readPng(bytes);
}

// Every file the page stores for offline play, compressed as the server sends it.
function bundleSize(site) {
  const sizes = {};
  for (const file of [...BUNDLE_FILES, 'sw.js']) sizes[file] = gzipSync(readFileSync(join(site, file)), {level: 9}).length;
  return sizes;
}

async function main() {
  const site = resolve(option('--site', 'build-web/site'));
  const native = resolve(option('--native', 'build/heroline'));
  const out = resolve(option('--out', join(tmpdir(), 'heroline-web-shots')));
  try {
    readFileSync(join(site, 'heroline.wasm'));
  } catch {
    console.log(`no browser bundle in ${site}: build it with scripts/web.sh --build-only`);
    process.exit(SKIPPED);
  }
  mkdirSync(out, {recursive: true});
  const scratch = mkdtempSync(join(tmpdir(), 'heroline-web-test-'));
  let server = await serve(site, {host: '127.0.0.1', port: 0});
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  let browser;
  try {
    // The bundle as the server sends it.
    const sizes = bundleSize(site);
    const total = Object.values(sizes).reduce((sum, n) => sum + n, 0);
    console.log(`web: bundle compressed: wasm ${(sizes['heroline.wasm'] / 1e6).toFixed(2)} MB + data ` +
                `${(sizes['heroline.data'] / 1e6).toFixed(2)} MB + script ${(sizes['heroline.js'] / 1e6).toFixed(2)} ` +
                `MB, ${(total / 1e6).toFixed(2)} MB with the page, its icons and the service worker`);
    check(total < MAX_BUNDLE_BYTES, 'the compressed bundle, everything the offline copy stores, is under 3 MB');

    const desktop = desktopMainScreen(native, scratch);
    browser = await Browser.start({width: 360, height: 640, scale: 2});

    // 1. The first frame: the main screen. The page's origin gets the save first.
    await browser.open(url + 'manifest.webmanifest');
    await browser.run('localStorage.setItem("heroline/ByJson.json", arguments[0]);', PLAYED_BEFORE);
    await browser.open(url);
    const firstMs = await firstFrame(browser);
    console.log(`web: first frame ${Math.round(firstMs)} ms after the page was asked for`);
    const frame = await browser.run(FRAME);
    const main = await shot(browser, out, 'web-01-main.png');
    const x0 = Math.round(frame.left * frame.ratio), y0 = Math.round(frame.top * frame.ratio);
    const seen = colourCount(main, x0, y0, Math.round(720 * frame.scale * frame.ratio),
                             Math.round(1280 * frame.scale * frame.ratio));
    console.log(`web: main screen ${seen.colours} colours (desktop ${desktop.colours}), commonest ` +
                `${(seen.topShare * 100).toFixed(1)} % (desktop ${(desktop.topShare * 100).toFixed(1)} %)`);
    check(seen.colours >= desktop.colours, 'the main screen has at least as many colours as the desktop\'s');
    check(seen.topShare <= 0.6, 'no colour covers more than 60 % of the main screen');

    // The page as a phone app: drawn at the screen's pixel ratio, no scrolling, zooming or
    // selecting on the game, and a manifest that opens it full screen in portrait.
    const page = await browser.run(`const c = document.getElementById('canvas'), style = getComputedStyle(c);
      return {width: c.width, height: c.height, touchAction: style.touchAction, userSelect: style.userSelect,
              viewport: document.querySelector('meta[name=viewport]').content};`);
    check(page.width === 720 && page.height === 1280, `the canvas is drawn at the pixel ratio (${page.width} x ${page.height})`);
    check(page.touchAction === 'none' && page.userSelect === 'none' && /user-scalable=no/.test(page.viewport),
          'the page blocks scrolling, zooming and selecting on the canvas');
    const manifest = await (await fetch(url + 'manifest.webmanifest')).json();
    const icons = await Promise.all(manifest.icons.map(async (i) => (await fetch(url + i.src)).status));
    check(manifest.display === 'fullscreen' && manifest.orientation === 'portrait' && icons.length >= 2 &&
              icons.every((code) => code === 200),
          'the manifest opens it full screen in portrait, and its icons are there');

    // 2. A still screen is not drawn again. Right after the first frame the page is still
    // filling in late textures, longer on a loaded machine: wait for half a second without
    // a new frame first (a screen that never stops drawing fails here).
    const settled = await settle(browser);
    check(settled, 'the main screen stops drawing once it has filled in');
    const before = await browser.run('return window.heroline.framesPresented();');
    await new Promise((r) => setTimeout(r, 1000));
    const after = await browser.run('return window.heroline.framesPresented();');
    console.log(`web: ${after - before} frames drawn in one second of the still main screen`);
    check(after - before <= 2, 'the still main screen is not redrawn');

    const silent = await browser.run('return window.heroline.sound();');
    check(silent.state === 'none', 'no sound starts before the first touch');

    // 3. The Warrior dragged by one finger from its portrait onto the field.
    const from = await centreOf(browser, 'HeroAttribute0');
    const to = await centreOf(browser, 'Canvas/UIManager/Player/Pos3');
    const steps = [];
    for (let i = 0; i <= 8; ++i) steps.push({x: from.x + (to.x - from.x) * i / 8, y: from.y + (to.y - from.y) * i / 8});
    await browser.touchPath(steps);
    await browser.waitFor('the Warrior on the field', 'return window.heroline.debug({cmd: "find", path: ' +
                                                      '"Canvas/UIManager/Player/Pos3"}).object.childCount === 1;',
                          5000).catch(() => false);
    check(await heroOn(browser, 'Canvas/UIManager/Player/Pos3'), 'a touch drag placed the Warrior on Pos3');
    await new Promise((r) => setTimeout(r, 1500));
    await shot(browser, out, 'web-02-placed.png');
    await redrawCheck(browser, out, 'the Warrior fighting');
    // With a hero on the field there is something to lose: the page asks to keep its storage.
    const asked = await browser.waitFor('the question to keep the storage', `return window.heroline.debug({cmd: "log"})
        .lines.some((l) => l.text.startsWith('storage: the browser'));`, 5000).catch(() => false);
    check(asked, 'once a hero is placed the page asks the browser to keep its storage, and hears the answer');
    // The first touch starts Web Audio: the music plays, and the fight is heard.
    await browser.waitFor('a sound effect', 'return window.heroline.sound().effectsPlayed > 0;', 5000).catch(() => 0);
    const sound = await browser.run('return window.heroline.sound();');
    console.log(`web: sound after the first touch: ${JSON.stringify(sound)}`);
    check(sound.state === 'running' && sound.musicPlaying, 'the first touch started Web Audio and the music');
    check(sound.effectsPlayed > 0, 'the fight\'s effects are played');

    // A hidden page draws nothing (the battle goes on behind it), and draws again once shown,
    // as a regained focus. The test stands in for the browser's own hiding.
    const setVisibility = (state) => browser.run(`Object.defineProperty(document, 'visibilityState',
        {value: arguments[0], configurable: true}); document.dispatchEvent(new Event('visibilitychange'));`, state);
    await setVisibility('hidden');
    const hiddenFrom = await browser.run('return window.heroline.framesPresented();');
    await new Promise((r) => setTimeout(r, 1000));
    const hiddenTo = await browser.run('return window.heroline.framesPresented();');
    await setVisibility('visible');
    await new Promise((r) => setTimeout(r, 500));
    const shownTo = await browser.run('return window.heroline.framesPresented();');
    check(hiddenTo === hiddenFrom && shownTo > hiddenTo,
          `a hidden page draws nothing, and draws again when shown (${hiddenTo - hiddenFrom} frames hidden, ` +
              `${shownTo - hiddenTo} in half a second shown)`);

    // 4. A reload finds the hero where it was.
    await browser.reload();
    await firstFrame(browser);
    check(await heroOn(browser, 'Canvas/UIManager/Player/Pos3'), 'after a reload the Warrior is still on Pos3');
    const stored = await browser.run('return localStorage.getItem("heroline/ByJson.json");');
    check(/"allheroes":\[\{"pos":3,"ismen":0/.test(stored || ''), 'the browser\'s storage holds the save with it');
    await shot(browser, out, 'web-03-reloaded.png');

    // 5. Settings that cannot be read are kept aside. The test spoils them as the page goes
    // (after the game stored its own), so the next start finds them broken.
    await browser.run(`window.addEventListener('pagehide', () => localStorage.setItem('heroline/prefs.json', '{broken'));`);
    await browser.reload();
    await firstFrame(browser);
    const aside = await browser.run('return localStorage.getItem("heroline/prefs.json.corrupt-1");');
    check(aside === '{broken', 'the broken settings are kept as prefs.json.corrupt-1');
    const log = await browser.run('return window.heroline.debug({cmd: "log"}).lines;');
    check(log.some((l) => l.level === 'error' && l.text.includes('prefs.json.corrupt-1')), 'the log says so');
    check(await heroOn(browser, 'Canvas/UIManager/Player/Pos3'), 'and the save is untouched');

    // 6. The simulated advertisement host runs in the page. Stage 15 opens the boost bar:
    // the stored save is moved there as the page goes, as a player who got that far.
    await browser.run(`window.addEventListener('pagehide', () => {
      const save = JSON.parse(localStorage.getItem('heroline/ByJson.json'));
      save.CheckPoint = 15;
      localStorage.setItem('heroline/ByJson.json', JSON.stringify(save));
    });`);
    await browser.consoleLines();  // what came before does not count
    await browser.reload();
    await firstFrame(browser);
    await waitActive(browser, 'bg/MoreGold', 'the boost bar');
    await new Promise((r) => setTimeout(r, 1500));  // the host answers the first load after about a second
    await tap(browser, 'bg/MoreGold', 'mouse');  // the mouse is the finger too
    const offered = await waitActive(browser, 'advertisingPanel', 'the Double Gold offer').then(() => true, () => false);
    check(offered, 'a mouse click opened the Double Gold offer');
    await tap(browser, 'advertisingPanel/TrueBut');
    await waitActive(browser, 'AdOverlay', 'the advertisement');
    await new Promise((r) => setTimeout(r, 1000));
    await shot(browser, out, 'web-04-ad-overlay.png');
    await redrawCheck(browser, out, 'the advertisement counting down');
    check(!(await browser.run('return window.heroline.debug({cmd: "state"}).fields["UIManager.IsMoreGold"];')),
          'no boost while the advertisement runs');
    await waitActive(browser, 'AdOverlay/BtnClose', 'the close button after the countdown', 10000);
    await tap(browser, 'AdOverlay/BtnClose');
    const boosted = await browser.waitFor('Double Gold', 'return window.heroline.debug({cmd: "state"})' +
                                          '.fields["UIManager.IsMoreGold"];', 5000).catch(() => false);
    check(boosted, 'the advertisement watched to its end grants Double Gold');
    await tap(browser, 'advertisingPanel/CloseBtn');
    await new Promise((r) => setTimeout(r, 1000));
    await shot(browser, out, 'web-05-boost-running.png');
    await redrawCheck(browser, out, 'Double Gold running');
    // The VIP panel, from the function menu: its progress text has full-width characters,
    // which the browser's own fonts draw (look at web-06-vip.png).
    await tap(browser, 'BtnFunction/Dropdown');
    await waitActive(browser, 'BtnVIP', 'the function menu');
    await new Promise((r) => setTimeout(r, 500));  // the entries slide out
    await tap(browser, 'BtnVIP');
    await waitActive(browser, 'ImgVIP', 'the VIP panel');
    await new Promise((r) => setTimeout(r, 500));
    await shot(browser, out, 'web-06-vip.png');
    await redrawCheck(browser, out, 'the VIP panel');
    check(redrawChecks.every((n) => n > 0), 'frames that drew only what changed came before each of those checks');

    // The gift code's text field: a tap focuses a real text box over it, in the tap's own
    // handler (so a phone opens its keyboard), and what is typed there reaches the field.
    await tap(browser, 'BtnFunction/Dropdown');
    await waitActive(browser, 'BtnGift', 'the function menu');
    await new Promise((r) => setTimeout(r, 500));
    await tap(browser, 'BtnGift');
    await waitActive(browser, 'ImgGift', 'the gift code dialog');
    await new Promise((r) => setTimeout(r, 300));
    await tap(browser, 'ImgGift/InputField');
    const typingBox = await browser.run(`const e = document.activeElement, r = e.getBoundingClientRect();
        return {id: e.id, left: r.left, top: r.top, width: r.width, height: r.height};`);
    const fieldAt = await centreOf(browser, 'ImgGift/InputField');
    check(typingBox.id === 'typing' && Math.abs(typingBox.left + typingBox.width / 2 - fieldAt.x) < 2 &&
              Math.abs(typingBox.top + typingBox.height / 2 - fieldAt.y) < 2,
          `a tap on the gift code field focuses a text box over it (${JSON.stringify(typingBox)})`);
    await browser.typeKeys('6409');
    await browser.waitFor('the typed code', 'return window.heroline.debug({cmd: "find", path: "ImgGift/InputField"})' +
                          '.object.text === "6409";', 3000).catch(() => false);
    const typed = await browser.run('return window.heroline.debug({cmd: "find", path: "ImgGift/InputField"}).object.text;');
    check(typed === '6409', `what is typed there reaches the game's field ("${typed}")`);
    await browser.typeKeys('\uE003');  // Backspace
    await browser.waitFor('the deleted digit', 'return window.heroline.debug({cmd: "find", path: "ImgGift/InputField"})' +
                          '.object.text === "640";', 3000).catch(() => false);
    const deleted = await browser.run('return window.heroline.debug({cmd: "find", path: "ImgGift/InputField"}).object.text;');
    check(deleted === '640', `and a deletion too ("${deleted}")`);
    await tap(browser, 'ImgGift/BtnClose');
    await browser.waitFor('the keyboard closed', 'return document.activeElement.id !== "typing";', 3000).catch(() => 0);
    check(await browser.run('return document.activeElement.id !== "typing";'), 'closing the dialog closes the keyboard');

    // Analytics: in the console, and in the stored log the page offers for download.
    const said = await browser.consoleLines();
    check(said.some((l) => l.includes('analytics: enter_main_scene')), 'analytics events reach the console');
    const events = await browser.run('return localStorage.getItem("heroline/analytics.jsonl");');
    check(/"event":"enter_main_scene"/.test(events || ''), 'and the analytics log');

    // 7. A browser that refuses to store the saves (its storage full): hiding the tab saves,
    // the page says that saving is failing, and the banner goes once a save is stored again.
    const hideAndShow = `for (const state of ['hidden', 'visible']) {
        Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }`;
    await browser.run(`window.__setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function() { throw new DOMException('full', 'QuotaExceededError'); };` + hideAndShow);
    const told = await waitActive(browser, 'SaveFailBanner', 'the saving-fails banner').then(() => true, () => false);
    check(told, 'a full browser storage shows the banner that saving is failing');
    await shot(browser, out, 'web-07-saving-fails.png');
    await browser.run('Storage.prototype.setItem = window.__setItem;' + hideAndShow);
    const cleared = await browser.waitFor('the banner gone', 'const a = window.heroline.debug({cmd: "find", ' +
                                          'path: "SaveFailBanner"}); return a.found && !a.object.activeInHierarchy;',
                                          5000).then(() => true, () => false);
    check(cleared, 'and it goes once the saves are stored again');

    // 8. The save code in the page. The browser's clipboard, its downloads and its file
    // picker are stood in for by the test, which hands each a text and keeps what it got.
    await browser.run(`window.__code = {copied: null, paste: null, file: null, saved: null};
      Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {
        writeText: (t) => { window.__code.copied = t; return Promise.resolve(); },
        readText: () => Promise.resolve(window.__code.paste)}});
      const click = HTMLElement.prototype.click;
      HTMLElement.prototype.click = function() {
        if (this instanceof HTMLAnchorElement && this.download) {
          fetch(this.href).then((r) => r.text()).then((t) => { window.__code.saved = {name: this.download, text: t}; });
        } else if (this instanceof HTMLInputElement && this.type === 'file') {
          const picked = new DataTransfer();
          picked.items.add(new File([window.__code.file], 'code.txt', {type: 'text/plain'}));
          this.files = picked.files;
          this.dispatchEvent(new Event('change'));
        } else {
          click.call(this);
        }
      };`);
    const row = 'SettingPanel(Clone)/Panel/SaveCodeRow/';
    const openSettings = async () => {
      await tap(browser, 'BtnFunction/Dropdown');
      await waitActive(browser, 'SettingBtn', 'the function menu');
      await new Promise((r) => setTimeout(r, 500));
      await tap(browser, 'SettingBtn');
      await waitActive(browser, row + 'SaveCodeFiles', 'the settings dialog with its file buttons');
    };
    await openSettings();
    // The game runs on meanwhile (gold, the time): each code is of its own moment.
    const aCode = /^HL1-[A-Za-z0-9_-]{40,}$/;
    await tap(browser, row + 'BtnCopyCode');
    const copied = await browser.waitFor('the copied code', 'return window.__code.copied;', 5000).catch(() => null);
    const shown = await browser.run('return window.heroline.debug({cmd: "find", path: arguments[0]}).object.text;',
                                    row + 'InputSaveCode/Text');
    check(aCode.test(copied || '') && shown.replace(/\n/g, '') === copied,
          'Copy save code puts the game\'s code on the clipboard and shows it');
    await shot(browser, out, 'web-08-save-code.png');
    await tap(browser, row + 'SaveCodeFiles/BtnSaveCodeFile');
    const saved = await browser.waitFor('the saved file', 'return window.__code.saved;', 5000).catch(() => null);
    check(saved && aCode.test(saved.text) && saved.name.endsWith('.txt'), 'Save as file downloads a code');

    // Load takes the clipboard's code: the page starts again on the desktop's game, and keeps
    // its own progress aside.
    const stage = (n) => `return window.heroline.debug({cmd: "state"}).fields["UIManager.CheckPoint"] === ${n};`;
    await browser.run('window.__code.paste = arguments[0];', desktopSaveCode(native, scratch, 42));
    await tap(browser, row + 'BtnLoadCode');
    const moved = await browser.waitFor('the loaded game', stage(42), 5000).then(() => true, () => false);
    check(moved, 'Load save code starts the page again on the desktop game from the clipboard');
    const keptAside = await browser.run('return localStorage.getItem("heroline/ByJson.json.before-code-1");');
    check(/"pos":3,"ismen":0/.test(keptAside || ''), 'the page\'s own game is kept as ByJson.json.before-code-1');
    // The desktop game was last played days ago on the desktop's clock: its heroes' gold
    // for the time away is offered first.
    const away = await browser.run('return window.heroline.debug({cmd: "find", path: "offlineGold"}).object;');
    if (away && away.activeInHierarchy) await tap(browser, 'offlineGold/BtnGoldAdd');
    // And from a file the player opens; a file that is no code is refused with a banner.
    await openSettings();
    await browser.run('window.__code.file = "hello";');
    await tap(browser, row + 'SaveCodeFiles/BtnOpenCodeFile');
    const notACode = 'That is not a save code!';
    const refused = await browser.waitFor('the refusal', 'return window.heroline.debug({cmd: "find", path: ' +
                                          '"PromptImg/Text"}).object.text === arguments[0];', 5000, notACode)
                        .catch(() => false);
    check(refused && (await browser.run(stage(42))),
          'a file that is no code is refused and changes nothing');
    await browser.run('window.__code.file = arguments[0];', desktopSaveCode(native, scratch, 7));
    await tap(browser, row + 'SaveCodeFiles/BtnOpenCodeFile');
    check(await browser.waitFor('the opened game', stage(7), 5000).then(() => true, () => false),
          'Open file loads the code in the file');
    const storedSave = await browser.run('return localStorage.getItem("heroline/ByJson.json");');
    check(/"CheckPoint":7,/.test(storedSave || ''), 'the loaded game is in the browser\'s storage');
    // The page's own game comes back by the code it copied first, for the steps after this one.
    const awayAgain = await browser.run('return window.heroline.debug({cmd: "find", path: "offlineGold"}).object;');
    if (awayAgain && awayAgain.activeInHierarchy) await tap(browser, 'offlineGold/BtnGoldAdd');
    await openSettings();
    await browser.run('window.__code.paste = arguments[0];', copied);
    await tap(browser, row + 'BtnLoadCode');
    check(await browser.waitFor('the page\'s own game again', 'const a = window.heroline.debug({cmd: "find", ' +
                                'path: "Canvas/UIManager/Player/Pos3"}); return a.found && a.object.childCount === 1;', 5000)
              .then(() => true, () => false),
          'its own code brings the page\'s game back, the Warrior on Pos3');
    // 9. A second tab of the game on the same address says so and writes nothing (every
    // write of another tab reaches this one as a storage event); the first tab plays on.
    await browser.run('window.otherTabWrites = []; ' +
                      'window.addEventListener("storage", (e) => window.otherTabWrites.push(e.key));');
    const firstTab = await browser.call('GET', browser.at('/window'));
    const second = await browser.call('POST', browser.at('/window/new'), {type: 'tab'});
    await browser.call('POST', browser.at('/window'), {handle: second.handle});
    await browser.open(url);
    const refusal = await browser.waitFor('the second tab\'s message', `const s = document.getElementById('status');
      return !s.hidden && /open in another tab/.test(s.textContent) && s.textContent;`, 20000).catch(() => '');
    check(refusal, `a second tab says the game is open in another tab ("${refusal}")`);
    check(!(await browser.run('return !!(window.heroline && window.heroline.debug);')),
          'and does not start the game');
    await browser.call('DELETE', browser.at('/window'));  // the second tab closes
    await browser.call('POST', browser.at('/window'), {handle: firstTab});
    const writes = await browser.run('return window.otherTabWrites;');
    check(writes.length === 0, `the second tab wrote nothing to the storage (${JSON.stringify(writes)})`);
    check(await browser.run('return window.heroline.debug({cmd: "state"}).ok;'), 'the first tab plays on');
    // A tab whose lease another tab took (as when it sat in the background too long) stops
    // and stores nothing more, not even the save of a focus loss.
    await browser.run(`localStorage.setItem('heroline-tab', JSON.stringify({id: 'another tab', beat: Date.now()}));
      window.storedWrites = 0;
      const put = Storage.prototype.setItem;
      Storage.prototype.setItem = function(key, value) {
        if (key.startsWith('heroline/')) ++window.storedWrites;
        return put.call(this, key, value);
      };`);
    const stopped = await browser.waitFor('the first tab to stop', `const s = document.getElementById('status');
      return !s.hidden && /has stopped/.test(s.textContent);`, 10000).catch(() => false);
    check(stopped, 'a tab whose lease went to another tab stops and says so');
    await browser.run('window.dispatchEvent(new PageTransitionEvent("pagehide", {persisted: false}));');
    check((await browser.run('return window.storedWrites;')) === 0, 'and stores nothing more');

    // 10. Offline: once the service worker has the bundle, the page starts with no server.
    // (The lease the last step gave to a made-up tab goes first.)
    await browser.run('localStorage.removeItem("heroline-tab");');
    await browser.waitFor('the offline copy', OFFLINE_READY, 20000);
    await stopServing(server);
    await browser.reload();
    await firstFrame(browser);
    check(await heroOn(browser, 'Canvas/UIManager/Player/Pos3'), 'with the server gone the page starts from its ' +
                                                                   'offline copy, the Warrior on Pos3');
    await shot(browser, out, 'web-08-offline.png');

    // 10. A new bundle: the visit that finds it keeps running the old one, whole, while the new
    // one is stored beside it; the next visit runs the new one, whole.
    const oldVersion = (await browser.run(BUNDLE_SEEN)).version;
    const newer = join(scratch, 'site-2');
    cpSync(site, newer, {recursive: true});
    writeFileSync(join(newer, 'index.html'),
                  readFileSync(join(newer, 'index.html'), 'utf8').replace('</body>', '<i id="bundle-2"></i></body>'));
    const newVersion = makeServiceWorker(newer);
    server = await serve(newer, {host: '127.0.0.1', port});
    await browser.reload();
    await firstFrame(browser);
    await browser.waitFor('the new bundle stored', `return caches.has('heroline-${newVersion}').then((has) => has &&
        caches.open('heroline-${newVersion}').then((c) => c.match('.stored-at'))).then((stamp) => !!stamp);`, 20000);
    const during = await browser.run(BUNDLE_SEEN);
    check(during.version === oldVersion && during.loaded.length === 3 && during.loaded.every((v) => v === oldVersion),
          `the visit that finds a new bundle runs the old one, every file of it (${JSON.stringify(during)})`);
    await browser.reload();
    await firstFrame(browser);
    const next = await browser.run(BUNDLE_SEEN);
    check(next.version === newVersion && next.marked && next.loaded.length === 3 &&
              next.loaded.every((v) => v === newVersion),
          `the next visit runs the new bundle, every file of it (${JSON.stringify(next)})`);
    check(await heroOn(browser, 'Canvas/UIManager/Player/Pos3'), 'and the save is still there');

    // 11. A browser without WebAssembly tail calls gets a message, not a blank page. (The
    // test stands in for one: the page's check of a module that ends in a tail call fails.)
    const older = await browser.cdp('Page.addScriptToEvaluateOnNewDocument',
                                    {source: 'WebAssembly.validate = () => false;'});
    await browser.reload();
    const toldOld = await browser.waitFor('the message', `const s = document.getElementById('status');
      return !s.hidden && /newer browser/.test(s.textContent) && s.textContent;`, 5000).catch(() => '');
    await new Promise((r) => setTimeout(r, 500));
    check(toldOld && !(await browser.run('return !!window.heroline;')),
          `a browser without WebAssembly tail calls is told so, and the game does not load ("${toldOld}")`);
    await browser.cdp('Page.removeScriptToEvaluateOnNewDocument', {identifier: older.identifier});

    // 12. A busy late battle on a phone's screen (412 x 915 CSS pixels at 2.625), where the
    // canvas stretches nearly every picture and many stand on whole pixels: drawing only what
    // changed still leaves the very pixels of a whole redraw.
    await browser.open(url + 'manifest.webmanifest');
    await browser.run('localStorage.setItem("heroline/ByJson.json", arguments[0]);', LATE_BATTLE);
    await browser.open(url);
    await firstFrame(browser);
    await browser.cdp('Emulation.setDeviceMetricsOverride', {width: 412, height: 915, deviceScaleFactor: 2.625,
                                                             mobile: true});
    await new Promise((r) => setTimeout(r, 2500));  // the wave comes in
    for (let i = 1; i <= 3; ++i) {
      await redrawCheck(browser, out, `a late battle on a phone's screen (${i})`);
      await new Promise((r) => setTimeout(r, 300));
    }
  } catch (error) {
    // What the page said helps more than a timeout.
    if (browser) for (const line of await browser.consoleLines().catch(() => [])) console.log(`page: ${line}`);
    throw error;
  } finally {
    if (browser) await browser.stop();
    await stopServing(server);
    rmSync(scratch, {recursive: true, force: true});
  }
  console.log(failures ? `web: ${failures} check(s) failed` : 'web: all checks passed');
  console.log(`web: screenshots in ${out}`);
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.error(`web: ${error.stack || error}`);
  process.exit(1);
});
