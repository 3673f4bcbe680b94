// A small WebDriver client for the browser test: Debian's chromedriver starts Debian's
// headless Chromium, and every request is a plain HTTP call.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// The machine's network is closed: every background connection Chromium would make is
// switched off, and each run gets a profile of its own.
function chromiumArguments(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Its sandbox refuses to start as root; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export class Browser {
  static async start({width = 360, height = 640, scale = 2, binary = 'chromium', driver = 'chromedriver',
                      extraArgs = []} = {}) {
    const browser = new Browser();
    browser.profile = mkdtempSync(join(tmpdir(), 'heroline-chromium-'));
    browser.driver = spawn(driver, ['--port=0'], {stdio: ['ignore', 'pipe', 'pipe']});
    browser.port = await new Promise((done, failed) => {
      let text = '';
      const timer = setTimeout(() => failed(new Error(`${driver} did not start: ${text}`)), 20000);
      browser.driver.on('error', (error) => failed(new Error(`cannot run ${driver}: ${error.message}`)));
      browser.driver.stdout.on('data', (chunk) => {
        text += chunk;
        const found = /started successfully on port (\d+)/.exec(text);
        if (found) {
          clearTimeout(timer);
          done(Number(found[1]));
        }
      });
    });
    const session = await browser.call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'chrome',
          'goog:loggingPrefs': {browser: 'ALL'},
          'goog:chromeOptions': {
            binary: await which(binary),
            args: [...chromiumArguments(browser.profile), ...extraArgs],
            // A phone: its screen in CSS pixels, its pixel ratio, and touch.
            mobileEmulation: {deviceMetrics: {width, height, pixelRatio: scale, touch: true}},
          },
        },
      },
    });
    browser.session = session.sessionId;
    // Where the browser's own protocol listens, for a client that needs its events (a trace).
    browser.debuggerAddress = session.capabilities?.['goog:chromeOptions']?.debuggerAddress || '';
    return browser;
  }

  async call(method, path, body) {
    const response = await fetch(`http://127.0.0.1:${this.port}${path}`, {
      method,
      headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value).slice(0, 500)}`);
    return answer.value;
  }

  at(path) { return `/session/${this.session}${path}`; }
  open(url) { return this.call('POST', this.at('/url'), {url}); }
  reload() { return this.call('POST', this.at('/refresh'), {}); }
  // Runs `script` (a function body) in the page; `args` arrive as `arguments`.
  run(script, ...args) { return this.call('POST', this.at('/execute/sync'), {script, args}); }
  // The page's console since the last call, as "LEVEL message" lines.
  async consoleLines() {
    const entries = await this.call('POST', this.at('/se/log'), {type: 'browser'});
    return entries.map((e) => `${e.level} ${e.message}`);
  }
  // A command of the browser's own protocol (DevTools), through chromedriver.
  cdp(cmd, params = {}) { return this.call('POST', this.at('/goog/cdp/execute'), {cmd, params}); }
  async screenshot() { return Buffer.from(await this.call('GET', this.at('/screenshot')), 'base64'); }

  // One finger (or the mouse): down at the first point, through the others, up at the last
  // (CSS pixels).
  touchPath(points, {stepMs = 40, pointerType = 'touch'} = {}) {
    const [first, ...rest] = points;
    const actions = [
      {type: 'pointerMove', duration: 0, x: Math.round(first.x), y: Math.round(first.y)},
      {type: 'pointerDown', button: 0},
      {type: 'pause', duration: stepMs},
      ...rest.map((p) => ({type: 'pointerMove', duration: stepMs, x: Math.round(p.x), y: Math.round(p.y)})),
      {type: 'pause', duration: stepMs},
      {type: 'pointerUp', button: 0},
    ];
    return this.call('POST', this.at('/actions'),
                     {actions: [{type: 'pointer', id: pointerType, parameters: {pointerType}, actions}]});
  }

  // Keys typed into whatever has the focus, one at a time.
  typeKeys(text) {
    const actions = [];
    for (const key of text) actions.push({type: 'keyDown', value: key}, {type: 'keyUp', value: key});
    return this.call('POST', this.at('/actions'), {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  async waitFor(what, script, timeoutMs = 30000, ...args) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.run(script, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async stop() {
    try {
      if (this.session) await this.call('DELETE', this.at(''));
    } catch {}
    this.driver.kill();
    await new Promise((r) => this.driver.once('exit', r));
    rmSync(this.profile, {recursive: true, force: true});
  }
}

async function which(program) {
  if (program.includes('/')) return program;
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = join(folder || '.', program);
    try {
      const {access, constants} = await import('node:fs/promises');
      await access(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error(`${program} is not on PATH (scripts/setup.sh installs it)`);
}
