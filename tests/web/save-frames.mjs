// How long the frames that save take in the browser: a first visit with the CPU slowed four times, the
// longest frame callbacks around the start's automatic save and around a save from the quick bar
// (퀵저장), each with the log lines near it, and with PROFILE the functions that took the most time in
// the frames of each (a wasm built with --profiling-funcs names them).
//
//   node tests/web/save-frames.mjs SITE_DIR [PROFILE]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const [siteDir, profileOut] = process.argv.slice(2);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repo, 'scripts/web/serve.mjs'), siteDir, '0', '10/40'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (t) => { const m = /serving (\S+)/.exec(t); if (m) resolve({ server, url: m[1] }); });
    setTimeout(() => reject(new Error('no server')), 10000);
  });
}

async function probe(page) {
  return JSON.parse(await page.evaluate(() =>
    (window.Module && Module._cubiclove_probe) ? Module.UTF8ToString(Module._cubiclove_probe()) : 'null'));
}

async function settled(page) {
  let last = '', same = 0;
  for (let i = 0; i < 200; i++) {
    const p = await probe(page);
    const text = JSON.stringify(p);
    if (p && p.state && !p.state.typing && text === last) { if (++same >= 3) return p; } else same = 0;
    last = text;
    await sleep(150);
  }
  throw new Error('the game did not settle');
}

async function tapAt(page, [x, y]) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const p = { x: r.left + (x / 1080) * r.width, y: r.top + (y / 1920) * r.height };
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

// The frames (start, duration) and log lines (time, text) the page has seen since `from`.
async function frames(page, from) {
  return page.evaluate((from) => ({
    frames: window.__frames.filter((f) => f[0] >= from),
    tasks: window.__tasks.filter((f) => f[0] >= from),
    logs: window.__logs.filter((l) => l[0] >= from - 2000),
  }), from);
}

function report(title, { frames: fs, tasks, logs }, mark) {
  const at = logs.find(([, l]) => mark.test(l));
  console.log(`== ${title}: ${at ? `saved at ${Math.round(at[0])} ms` : 'no save line seen'}`);
  const near = at ? fs.filter(([t]) => Math.abs(t - at[0]) < 3000) : fs;
  const sorted = [...near].sort((a, b) => b[1] - a[1]);
  for (const [t, d] of sorted.slice(0, 6)) console.log(`   frame at ${Math.round(t)} ms: ${d.toFixed(1)} ms`);
  for (const [t, d] of tasks.filter(([t]) => !at || Math.abs(t - at[0]) < 3000))
    console.log(`   long task at ${Math.round(t)} ms: ${d.toFixed(1)} ms`);
  const others = fs.filter(([t]) => !at || Math.abs(t - at[0]) >= 3000).map(([, d]) => d).sort((a, b) => b - a);
  if (others.length) console.log(`   other frames: ${others.length}, longest ${others[0].toFixed(1)} ms, median ${others[others.length >> 1].toFixed(1)} ms`);
  for (const [t, l] of logs) if (at && Math.abs(t - at[0]) < 1500) console.log(`   ${Math.round(t)} log ${l.slice(0, 120)}`);
  return sorted.length ? sorted[0][1] : 0;
}

// The functions with the most time of their own under the frame loop.
function topFunctions(profile, n = 18) {
  const byId = new Map(profile.nodes.map((x) => [x.id, x]));
  const parentOf = new Map();
  for (const x of profile.nodes) for (const c of x.children || []) parentOf.set(c, x.id);
  const self = new Map();
  const dts = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    let inFrame = false;
    for (let at = id; at !== undefined; at = parentOf.get(at))
      if (byId.get(at).callFrame.functionName === 'Browser_mainLoop_runner') { inFrame = true; break; }
    if (!inFrame) return;
    const name = byId.get(id).callFrame.functionName || '(anon)';
    self.set(name, (self.get(name) || 0) + (dts[i + 1] || 0) / 1000);
  });
  return [...self].sort((a, b) => b[1] - a[1]).slice(0, n);
}

const { server, url } = await serve();
const dir = mkdtempSync(path.join(tmpdir(), 'save-frames-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--mute-audio', '--enable-unsafe-swiftshader', `--user-data-dir=${dir}`];
if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, defaultViewport: PHONE, protocolTimeout: 120000 });
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument(() => {
    window.__logs = [];
    window.__frames = [];
    window.__tasks = [];
    // Whole tasks too: a save that waits for IndexedDB's commit goes on in a task of its own.
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__tasks.push([e.startTime, e.duration]); })
      .observe({ type: 'longtask', buffered: true });
    const log = console.log.bind(console);
    console.log = function (...a) { window.__logs.push([performance.now(), a.join(' ')]); log(...a); };
    // Each animation-frame callback timed: the game's frame loop runs in them.
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((ts) => {
      const t0 = performance.now();
      try { cb(ts); } finally { window.__frames.push([t0, performance.now() - t0]); }
    });
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  if (profileOut) { await cdp.send('Profiler.enable'); await cdp.send('Profiler.setSamplingInterval', { interval: 200 }); await cdp.send('Profiler.start'); }
  await page.goto(`${url}?seed=7`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.__logs.some(([, l]) => /\[세이브\] 슬롯 0 저장/.test(l)), { timeout: 90000, polling: 100 });
  let p = await settled(page);
  if (profileOut) {
    const { profile } = await cdp.send('Profiler.stop');
    writeFileSync(profileOut, JSON.stringify(profile));
  }
  const autoMs = report('the start\'s automatic save', await frames(page, 0), /\[세이브\] 슬롯 0 저장/);
  if (profileOut) for (const [f, ms] of topFunctions(JSON.parse((await import('node:fs')).readFileSync(profileOut, 'utf8')))) console.log(`   ${ms.toFixed(1).padStart(8)} ms  ${f}`);
  await tapAt(page, p.box);
  p = await settled(page);
  const quick = (p.state.buttons || []).find((b) => b.label === '퀵저장' && b.enabled);
  if (!quick) throw new Error('no 퀵저장 on the quick bar');
  const from = await page.evaluate(() => performance.now());
  if (profileOut) await cdp.send('Profiler.start');
  await tapAt(page, [quick.x + quick.w / 2, quick.y + quick.h / 2]);
  await page.waitForFunction(() => window.__logs.some(([, l]) => /\[세이브\] 퀵슬롯 저장/.test(l)), { timeout: 30000, polling: 100 });
  await sleep(2500);
  let quickProfile;
  if (profileOut) { quickProfile = (await cdp.send('Profiler.stop')).profile; writeFileSync(profileOut + '.quick', JSON.stringify(quickProfile)); }
  const quickMs = report('a save from the quick bar', await frames(page, from - 500), /\[세이브\] 퀵슬롯 저장/);
  if (quickProfile) for (const [f, ms] of topFunctions(quickProfile)) console.log(`   ${ms.toFixed(1).padStart(8)} ms  ${f}`);
  p = await probe(page);
  const slots = (p.state.slots || []).filter((s) => s.exists).map((s) => `${s.slot}:${s.thumbnail ? 'thumb' : 'none'}`);
  console.log(`SAVE FRAMES: automatic ${autoMs.toFixed(1)} ms, quick ${quickMs.toFixed(1)} ms (slots ${slots.join(' ')})`);
} finally {
  await browser.close();
  server.kill();
  rmSync(dir, { recursive: true, force: true });
}
