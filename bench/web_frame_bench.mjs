// What a frame of the page costs in a busy late battle: stage 140, five heroes fighting, in
// Debian's headless Chromium as a phone (412 x 915 CSS pixels at 2.625, touch), measured by
// the browser's own counters (the DevTools protocol's Performance.getMetrics): main-thread
// time and script time per frame, and frames a second, then the same under a 4x CPU
// slowdown (a cheap phone). With --baseline, a second bundle (an older build) is measured in
// the same run, in turns with the first, so both see the same machine.
//
//   node bench/web_frame_bench.mjs --site build-web/site [--baseline DIR] [--rounds 3] [--seconds 6]
//
// Prints one line per measurement and the medians; scripts/web_bench.sh runs it with
// Lighthouse. Aims: at most 4 ms of main-thread time a frame, 60 frames a second at 4x.
//
// Seen on the shared 15-core machine, 3 rounds, medians, the bundle before drawing only what
// changed as the baseline, both in the same run:
//   before: 24.5 ms main (2.0 ms script) a frame, 40 fps; 4x slowdown: 104 ms a frame, 9.9 fps
//   after:   3.5 ms main (1.5 ms script) a frame, 60 fps; 4x slowdown:  14 ms a frame, 20 fps
// (12 % of the canvas drawn a frame). Drawing the changed area as bands as wide as the
// canvas (the very pixels of a whole redraw), against that bundle, same run, a loaded machine:
//   before: 5.6 ms main (2.7 ms script) a frame, 57 fps; 4x slowdown: 26.6 ms a frame, 15.9 fps
//   after:  4.7 ms main (2.4 ms script) a frame, 54 fps; 4x slowdown: 16.0 ms a frame, 17.7 fps
// (37 % of the canvas drawn a frame, in fewer passes). The 4x figure stays short of 60 frames
// a second: the main thread is busy only about a quarter of the time there.
import {resolve} from 'node:path';

import {serve} from '../scripts/serve_web.mjs';
import {Browser} from '../tests/web/webdriver.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// A player far into the game: stage 140, five heroes at level 100 with some talents, the
// skills cast on their own.
const HEROES = [6, 1, 12, 4, 9].map((pos, ismen) => ({pos, ismen, level: 100, damage: 20, PctDamage: 20, crit: 20,
                                                      PctCrit: 20, PctSkill: 20}));
export const LATE_SAVE = JSON.stringify({Gold: 1e15, CheckPoint: 140, allheroes: HEROES});

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function metrics(browser) {
  const answer = await browser.cdp('Performance.getMetrics');
  const byName = Object.fromEntries(answer.metrics.map((m) => [m.name, m.value]));
  const frames = await browser.run('return window.benchFrames;');
  const drawn = await browser.run('return window.heroline.drawStats ? window.heroline.drawStats() : null;');
  return {task: byName.TaskDuration, script: byName.ScriptDuration, frames, drawn, at: performance.now()};
}

// One measurement of `seconds` on the page that is open.
async function measure(browser, seconds, slowdown) {
  await browser.cdp('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await new Promise((r) => setTimeout(r, 1000));  // settle at the new speed
  const a = await metrics(browser);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const b = await metrics(browser);
  await browser.cdp('Emulation.setCPUThrottlingRate', {rate: 1});
  const frames = b.frames - a.frames;
  const drawn = a.drawn && b.drawn ? (b.drawn.pixels - a.drawn.pixels) / Math.max(b.drawn.frames - a.drawn.frames, 1) /
                                         b.drawn.canvasPixels
                                   : 1;
  return {
    drawnShare: drawn,
    mainMsPerFrame: ((b.task - a.task) * 1000) / Math.max(frames, 1),
    scriptMsPerFrame: ((b.script - a.script) * 1000) / Math.max(frames, 1),
    fps: (frames * 1000) / (b.at - a.at),
  };
}

// Opens a bundle on the late save and lets the battle fill up.
export async function openLateBattle(browser, url) {
  await browser.open(url + 'manifest.webmanifest');
  await browser.run('localStorage.clear(); localStorage.setItem("heroline/ByJson.json", arguments[0]);', LATE_SAVE);
  await browser.open(url);
  await browser.waitFor('the first frame', 'return window.heroline && window.heroline.firstFrameMs() > 0;', 60000);
  // Frames as the page sees them: one animation frame each.
  await browser.run(`window.benchFrames = 0;
    (function count() { ++window.benchFrames; requestAnimationFrame(count); })();`);
  await new Promise((r) => setTimeout(r, 4000));
  const on = await browser.run('const a = window.heroline.debug({cmd: "state"}).fields; ' +
                               'return {stage: a["UIManager.CheckPoint"], monsters: a["BossController.AllMonster"]};');
  return on;
}

async function main() {
  const sites = [['this build', resolve(option('--site', 'build-web/site'))]];
  if (option('--baseline', '')) sites.push(['baseline', resolve(option('--baseline', ''))]);
  const rounds = Number(option('--rounds', '3'));
  const seconds = Number(option('--seconds', '6'));
  const servers = await Promise.all(sites.map(([, folder]) => serve(folder, {host: '127.0.0.1', port: 0})));
  const browser = await Browser.start({width: 412, height: 915, scale: 2.625});
  const results = sites.map(() => ({normal: [], slow: []}));
  try {
    await browser.cdp('Performance.enable');
    for (let round = 0; round < rounds; ++round) {
      for (let i = 0; i < sites.length; ++i) {
        const url = `http://127.0.0.1:${servers[i].address().port}/`;
        const on = await openLateBattle(browser, url);
        const normal = await measure(browser, seconds, 1);
        const slow = await measure(browser, seconds, 4);
        results[i].normal.push(normal);
        results[i].slow.push(slow);
        const f = (m) => `${m.mainMsPerFrame.toFixed(2)} ms main (${m.scriptMsPerFrame.toFixed(2)} ms script) a frame, ` +
                         `${m.fps.toFixed(1)} fps, ${(m.drawnShare * 100).toFixed(0)} % of the canvas drawn a frame`;
        console.log(`round ${round + 1} ${sites[i][0]}: stage ${on.stage}, ${on.monsters} monsters; ${f(normal)}; ` +
                    `4x slowdown: ${f(slow)}`);
      }
    }
  } finally {
    await browser.stop();
    for (const server of servers) server.close();
  }
  for (let i = 0; i < sites.length; ++i) {
    const m = (list, key) => median(list.map((x) => x[key])).toFixed(2);
    const r = results[i];
    console.log(`median ${sites[i][0]}: ${m(r.normal, 'mainMsPerFrame')} ms main, ${m(r.normal, 'scriptMsPerFrame')} ` +
                `ms script a frame, ${m(r.normal, 'fps')} fps; 4x slowdown: ${m(r.slow, 'mainMsPerFrame')} ms main a ` +
                `frame, ${m(r.slow, 'fps')} fps`);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((error) => {
    console.error(`web bench: ${error.stack || error}`);
    process.exit(1);
  });
}
