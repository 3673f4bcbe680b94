// A full browser trace of the busy late battle (bench/web_frame_bench.mjs's save), at 1x and
// under a 4x CPU slowdown: where each thread's time goes (the page's main thread, the
// compositor, raster, the GPU and display threads), what became of each frame the display
// asked for (presented or dropped, and why), and the same for two control pages that do
// nothing but a fixed amount of script a frame. Needs node's WebSocket:
//
//   node --experimental-websocket bench/web_frame_trace.mjs --site build-web/site [--seconds 4] [--out DIR]
import {writeFileSync} from 'node:fs';
import {resolve} from 'node:path';

import {serve} from '../scripts/serve_web.mjs';
import {Browser} from '../tests/web/webdriver.mjs';
import {openLateBattle} from './web_frame_bench.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline.frame', 'gpu', 'cc', 'viz', 'blink',
                    'toplevel', 'benchmark', 'disabled-by-default-devtools.timeline'];

// The browser's protocol over its WebSocket: commands with answers, and the trace's events.
class Protocol {
  static async open(address) {
    const version = await (await fetch(`http://${address}/json/version`)).json();
    const p = new Protocol();
    p.socket = new WebSocket(version.webSocketDebuggerUrl);
    p.next = 1;
    p.waiting = new Map();
    p.listeners = new Map();
    p.socket.onmessage = (m) => {
      const message = JSON.parse(m.data);
      if (message.id && p.waiting.has(message.id)) {
        const {done, failed} = p.waiting.get(message.id);
        p.waiting.delete(message.id);
        message.error ? failed(new Error(JSON.stringify(message.error))) : done(message.result);
      } else if (message.method && p.listeners.has(message.method)) {
        p.listeners.get(message.method)(message.params);
      }
    };
    await new Promise((done, failed) => {
      p.socket.onopen = done;
      p.socket.onerror = failed;
    });
    return p;
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params}));
    return new Promise((done, failed) => this.waiting.set(id, {done, failed}));
  }
  on(method, fn) { this.listeners.set(method, fn); }
  close() { this.socket.close(); }
}

async function trace(protocol, seconds) {
  const events = [];
  protocol.on('Tracing.dataCollected', (p) => events.push(...p.value));
  const complete = new Promise((done) => protocol.on('Tracing.tracingComplete', done));
  await protocol.send('Tracing.start', {traceConfig: {includedCategories: CATEGORIES}, transferMode: 'ReportEvents'});
  await new Promise((r) => setTimeout(r, seconds * 1000));
  await protocol.send('Tracing.end');
  await complete;
  return events;
}

// Per thread: busy time of its top-level slices (a share of the wall time traced) and the
// slices that took most; per frame: what the frame reporter says became of it.
function summarize(events) {
  const names = new Map();  // pid:tid -> thread name
  const procs = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    if (e.ph === 'M' && e.name === 'process_name') procs.set(e.pid, e.args.name);
  }
  const timed = events.filter((e) => e.ts > 0);
  let t0 = Infinity, t1 = -Infinity;
  for (const e of timed) {
    t0 = Math.min(t0, e.ts);
    t1 = Math.max(t1, e.ts + (e.dur || 0));
  }
  const wall = (t1 - t0) / 1000;
  const threads = new Map();
  // Top-level: a complete slice not inside an earlier one of the same thread.
  const byThread = new Map();
  for (const e of timed) {
    if (e.ph !== 'X' || !e.dur) continue;
    const key = `${e.pid}:${e.tid}`;
    if (!byThread.has(key)) byThread.set(key, []);
    byThread.get(key).push(e);
  }
  for (const [key, list] of byThread) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let end = -1, busy = 0;
    const top = new Map(), all = new Map();
    for (const e of list) {
      all.set(e.name, (all.get(e.name) || 0) + e.dur);
      if (e.ts >= end) {
        busy += e.dur;
        end = e.ts + e.dur;
        top.set(e.name, (top.get(e.name) || 0) + e.dur);
      }
    }
    const pid = Number(key.split(':')[0]);
    threads.set(key, {name: `${procs.get(pid) || pid}/${names.get(key) || key}`, busyMs: busy / 1000,
                      share: busy / 1000 / wall,
                      most: [...all].sort((a, b) => b[1] - a[1]).slice(0, 8).map(([n, d]) => `${n} ${(d / 1000).toFixed(0)}`)});
  }
  // Frames: the compositor's reporter, one async slice a frame, with its fate.
  const fates = new Map();
  for (const e of timed) {
    if (e.name !== 'PipelineReporter' || e.ph !== 'b') continue;
    const r = e.args && (e.args.chrome_frame_reporter || e.args.frame_reporter);
    const fate = r ? `${r.state}${r.frame_drop_reason ? ' ' + r.frame_drop_reason : ''}` : 'unknown';
    fates.set(fate, (fates.get(fate) || 0) + 1);
  }
  return {wall, threads: [...threads.values()].filter((t) => t.share > 0.01).sort((a, b) => b.share - a.share), fates,
          counts: Object.fromEntries(['BeginFrame', 'BeginMainThreadFrame', 'Commit', 'FireAnimationFrame']
                                         .map((n) => [n, timed.filter((e) => e.name === n).length]))};
}

function report(label, s) {
  console.log(`== ${label}: ${s.wall.toFixed(0)} ms traced`);
  console.log('  frames: ' + Object.entries(s.counts).map(([n, c]) => `${n} ${c}`).join(', '));
  console.log('  fates: ' + [...s.fates].map(([f, c]) => `${f}: ${c}`).join('; '));
  for (const t of s.threads)
    console.log(`  ${(t.share * 100).toFixed(1).padStart(5)} % ${t.name}: ${t.most.join(', ')}`);
}

// A page that does `ms` of script a frame and fills a strip of its canvas, nothing else: a
// canvas as big as the game's (or `scale` times the CSS size), with the context's `options`;
// or that canvas cut into `strips` stacked canvases, of which the frame fills one.
function controlPage(ms, {scale = 0, options = '{alpha: false, desynchronized: true}', strips = 1} = {}) {
  return `data:text/html,<body style="margin:0"><script>
    var s = ${scale} || devicePixelRatio, n = ${strips}, w = Math.round(innerWidth * s), h = Math.round(innerHeight * s);
    var contexts = [];
    for (var i = 0; i < n; ++i) {
      var c = document.createElement('canvas'), y0 = Math.round(h * i / n), bottom = Math.round(h * (i + 1) / n);
      c.width = w; c.height = bottom - y0;
      c.style = 'position:fixed;left:0;width:100vw;top:' + (top / s) + 'px;height:' + ((bottom - top) / s) + 'px';
      document.body.appendChild(c);
      contexts.push(c.getContext('2d', ${options}));
    }
    window.benchFrames = 0;
    (function f() { ++window.benchFrames; var end = performance.now() + ${ms}; while (performance.now() < end) {}
      var ctx = contexts[0];
      ctx.fillStyle = 'rgb(' + (window.benchFrames %25 255) + ',0,0)'; ctx.fillRect(0, 0, w, 300);
      requestAnimationFrame(f); })();
  </script>`;
}

// The main thread's time producing the canvas for the compositor (one of the two slices
// holds the other, so the larger total is the time).
function canvasCopyMs(events) {
  const total = {'Canvas2DResourceProvider::ProduceCanvasResource': 0, 'CanvasRenderingContext2D::FinalizeFrame': 0};
  for (const e of events)
    if (e.ph === 'X' && e.name in total) total[e.name] += e.dur;
  return Math.max(...Object.values(total)) / 1000;
}

async function main() {
  const site = resolve(option('--site', 'build-web/site'));
  const seconds = Number(option('--seconds', '4'));
  const out = option('--out', '');
  const extra = option('--chromium-args', '');
  const server = await serve(site, {host: '127.0.0.1', port: 0});
  const browser = await Browser.start({width: 412, height: 915, scale: 2.625, extraArgs: extra ? extra.split(' ') : []});
  try {
    const protocol = await Protocol.open(browser.debuggerAddress);
    const controls = (list) => list.map(([label, ms, how]) => [label, async () => browser.open(controlPage(ms, how))]);
    const pages = process.argv.includes('--controls')
                      ? controls([
                          ['control 1 ms, game options', 1, {}],
                          ['control 1 ms, no options', 1, {options: '{}'}],
                          ['control 1 ms, alpha false only', 1, {options: '{alpha: false}'}],
                          ['control 1 ms, willReadFrequently', 1, {options: '{alpha: false, willReadFrequently: true}'}],
                          ['control 1 ms, canvas at 1 px a CSS px', 1, {scale: 1}],
                          ['control 1 ms, canvas at 2 px a CSS px', 1, {scale: 2}],
                          ['control 1 ms, eight stacked canvases, one drawn', 1, {strips: 8}],
                        ])
                      : [['game', async () => openLateBattle(browser, `http://127.0.0.1:${server.address().port}/`)],
                         ...controls([['control 1 ms a frame', 1, {}], ['control 4 ms a frame', 4, {}]])];
    for (const [label, open] of pages) {
      await open();
      await new Promise((r) => setTimeout(r, 1000));
      for (const rate of [1, 4]) {
        await browser.cdp('Emulation.setCPUThrottlingRate', {rate});
        await new Promise((r) => setTimeout(r, 1000));
        const f0 = await browser.run('return window.benchFrames;');
        const at = Date.now();
        const events = await trace(protocol, seconds);
        const fps = ((await browser.run('return window.benchFrames;')) - f0) / ((Date.now() - at) / 1000);
        await browser.cdp('Emulation.setCPUThrottlingRate', {rate: 1});
        if (out) writeFileSync(`${out}/${label.replace(/\W+/g, '_')}_${rate}x.json`, JSON.stringify({traceEvents: events}));
        const frames = fps * seconds;
        report(`${label}, ${rate}x (${fps.toFixed(1)} frames a second as the page counts them; ` +
               `${(canvasCopyMs(events) / Math.max(frames, 1)).toFixed(2)} ms a frame producing the canvas)`, summarize(events));
      }
    }
    protocol.close();
  } finally {
    await browser.stop();
    server.close();
  }
}

main().catch((error) => {
  console.error(`web trace: ${error.stack || error}`);
  process.exit(1);
});
