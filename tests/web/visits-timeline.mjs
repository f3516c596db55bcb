// Where a phone's start goes: a first visit and repeat visits of the page on a link throttled at the
// server, CPU slowed four times, each printed as a timeline (every file's request and arrival, the
// page's console lines with their times, the first frame) with the first line's time and the bytes
// before it; a repeat visit's timeline only when it is over 2 s (or always, with PROF_REPEAT_TIMELINE).
// With PROFILE given, the CPU profiles of the first and the last repeat visit are written there and to
// PROFILE.repeat (DevTools' .cpuprofile; a wasm built with --profiling-funcs names its functions).
//
//   node tests/web/visits-timeline.mjs SITE_DIR [MBPS/RTT_MS] [REPEATS] [PROFILE]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const [siteDir, link = '10/40', repeats = '1', profileOut] = process.argv.slice(2);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function serve(link) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repo, 'scripts/web/serve.mjs'), siteDir, '0', link],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (t) => { const m = /serving (\S+)/.exec(t); if (m) resolve({ server, url: m[1] }); });
    setTimeout(() => reject(new Error('no server')), 10000);
  });
}

async function firstLineAt(page) {
  await page.waitForFunction(() => {
    if (!window.Module || !Module._cubiclove_probe) return false;
    const p = JSON.parse(Module.UTF8ToString(Module._cubiclove_probe()));
    return p && p.state && ((p.state.text && p.state.text.length > 0) || p.state.menu);
  }, { timeout: 90000, polling: 50 });
  return Math.round(await page.evaluate(() => performance.now()));
}

async function timeline(page) {
  return page.evaluate(() => {
    const out = [];
    for (const e of performance.getEntriesByType('resource'))
      out.push([Math.round(e.startTime), `res ${e.name.replace(location.origin, '')} start; resp ${Math.round(e.responseStart)} end ${Math.round(e.responseEnd)} size ${e.transferSize}`]);
    for (const e of performance.getEntriesByType('mark')) out.push([Math.round(e.startTime), 'mark ' + e.name]);
    for (const e of performance.getEntriesByType('measure')) out.push([Math.round(e.startTime), `measure ${e.name} ${Math.round(e.duration)}`]);
    for (const [t, l] of window.__logs || []) out.push([Math.round(t), 'log ' + l.slice(0, 140)]);
    const nav = performance.getEntriesByType('navigation')[0];
    if (nav) out.push([Math.round(nav.responseEnd), 'nav responseEnd']);
    out.push([Math.round(window.cubicloveFirstFrame || -1), 'first frame']);
    return out.sort((a, b) => a[0] - b[0]);
  });
}

const { server, url } = await serve(link);
const dir = mkdtempSync(path.join(tmpdir(), 'prof-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--mute-audio', '--enable-unsafe-swiftshader', `--user-data-dir=${dir}`];
if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, defaultViewport: PHONE, protocolTimeout: 120000 });
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument(() => {
    window.__logs = [];
    const log = console.log.bind(console);
    console.log = function (...a) { window.__logs.push([performance.now(), a.join(' ')]); log(...a); };
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  if (profileOut) { await cdp.send('Profiler.enable'); await cdp.send('Profiler.setSamplingInterval', { interval: 200 }); await cdp.send('Profiler.start'); }
  await fetch(`${url}__bytes?reset`);
  await page.goto(`${url}?seed=7`, { waitUntil: 'domcontentloaded' });
  const first = await firstLineAt(page);
  if (profileOut) { const { profile } = await cdp.send('Profiler.stop'); writeFileSync(profileOut, JSON.stringify(profile)); }
  const bytes = Number(await fetch(`${url}__bytes`).then((r) => r.text()));
  for (const [t, l] of await timeline(page)) console.log(String(t).padStart(6), l);
  console.log(`FIRST ${link}: first line ${first} ms after ${bytes} bytes`);
  await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((done) => {
    const w = r.active;
    if (!w || w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done());
  })));
  for (let i = 0; i < Number(repeats); i++) {
    await fetch(`${url}__bytes?reset`);
    if (profileOut) { await cdp.send('Profiler.start'); }
    await page.reload({ waitUntil: 'domcontentloaded' });
    const t = await firstLineAt(page).catch(() => Infinity);
    if (profileOut) { const { profile } = await cdp.send('Profiler.stop'); writeFileSync(profileOut + '.repeat', JSON.stringify(profile)); }
    const b = Number(await fetch(`${url}__bytes`).then((r) => r.text()));
    if (process.env.PROF_REPEAT_TIMELINE || t > 2000) for (const [tt, l] of await timeline(page)) console.log(String(tt).padStart(6), l);
    console.log(`REPEAT ${link}: first line ${t} ms after ${b} bytes`);
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(dir, { recursive: true, force: true });
}
