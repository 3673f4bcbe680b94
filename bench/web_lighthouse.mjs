// Lighthouse's scores for the page on its mobile preset (its default: a mid-range phone on a
// slow network), in Debian's Chromium. With --baseline, an older bundle is scored in the same
// run. Lighthouse comes from tests/web/package.json (scripts/web_bench.sh installs it).
//
//   node bench/web_lighthouse.mjs --site build-web/site [--baseline DIR] [--rounds 3]
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../scripts/serve_web.mjs';

const CLI = join(dirname(fileURLToPath(import.meta.url)), '../tests/web/node_modules/lighthouse/cli/index.js');
// As the browser test starts Chromium: nothing reaches outside this machine.
const FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) FLAGS.push('--no-sandbox');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function chromium() {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = join(folder || '.', 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH (scripts/setup.sh installs it)');
}

// In a child process, waited for without blocking: the page's server runs in this one.
function run(args, env) {
  return new Promise((done, failed) => {
    const child = spawn(process.execPath, args, {env, stdio: ['ignore', 'pipe', 'pipe']});
    let out = '', err = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.stderr.on('data', (chunk) => (err += chunk));
    child.on('error', failed);
    child.on('exit', (code) => (code === 0 ? done(out) : failed(new Error(`lighthouse failed: ${err.slice(-2000)}`))));
  });
}

async function score(url) {
  const out = await run([CLI, url, '--output=json', '--output-path=stdout', '--quiet', `--chrome-flags=${FLAGS.join(' ')}`],
                        {...process.env, CHROME_PATH: chromium()});
  const report = JSON.parse(out);
  const s = Object.fromEntries(Object.entries(report.categories).map(([k, v]) => [k, v.score]));
  s.tbtMs = Math.round(report.audits['total-blocking-time'].numericValue);
  return s;
}

async function main() {
  if (!existsSync(CLI)) {
    console.error('no Lighthouse: npm ci --prefix tests/web (scripts/web_bench.sh does it)');
    process.exit(2);
  }
  const sites = [['this build', resolve(option('--site', 'build-web/site'))]];
  if (option('--baseline', '')) sites.push(['baseline', resolve(option('--baseline', ''))]);
  const rounds = Number(option('--rounds', '3'));
  const servers = await Promise.all(sites.map(([, folder]) => serve(folder, {host: '127.0.0.1', port: 0})));
  const all = sites.map(() => []);
  try {
    for (let round = 0; round < rounds; ++round) {
      for (let i = 0; i < sites.length; ++i) {
        const s = await score(`http://127.0.0.1:${servers[i].address().port}/`);
        all[i].push(s);
        console.log(`round ${round + 1} ${sites[i][0]}: performance ${s.performance}, accessibility ` +
                    `${s.accessibility}, best practices ${s['best-practices']}, SEO ${s.seo} (total blocking time ` +
                    `${s.tbtMs} ms)`);
      }
    }
  } finally {
    for (const server of servers) server.close();
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  for (let i = 0; i < sites.length; ++i) {
    const m = (key) => median(all[i].map((s) => s[key]));
    console.log(`median ${sites[i][0]}: performance ${m('performance')}, accessibility ${m('accessibility')}, ` +
                `best practices ${m('best-practices')}, SEO ${m('seo')}`);
  }
}

main().catch((error) => {
  console.error(`lighthouse bench: ${error.stack || error}`);
  process.exit(1);
});
