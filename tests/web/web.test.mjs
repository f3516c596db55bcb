// The browser build in Chromium on a phone held upright: it starts, plays by touch exactly as scripted
// play does, saves through its menus, finds the save after a reload, and stays inside the page when
// turned; a screen reader finds the line and the buttons and plays through them, reduced motion holds
// the heroine still, and the back button stays in the game during play; the settings' sliders are moved
// through the screen reader's copy, and the lines are read aloud with a Korean voice; on throttled links, the first
// and repeat visits, a fast tapper through the first day who is told of every wait for a pack, and
// packs that fail once and are fetched again. Prints the figures of the run (first frame, wasm time per
// idle frame, bytes transferred, first line per link, waits).
//
//   node tests/web/web.test.mjs SITE_DIR CUBICLOVE_BINARY [SCREENSHOT_DIR]
//
// SITE_DIR is build/web, CUBICLOVE_BINARY the desktop build, whose `run --headless` gives the
// expected states. Exit status 0 when every check passed.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const [siteDir = path.join(repo, 'build/web'), binary = path.join(repo, 'build/release/cubiclove'), shots] =
  process.argv.slice(2);
const SEED = 7;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const failures = [];
const figures = {};

// The phone figures' aims: printed always; failing the run once the page is built to meet them
// (CUBICLOVE_WEB_AIMS=report prints them only).
const aimsFail = process.env.CUBICLOVE_WEB_AIMS !== 'report';
function aim(ok, what) {
  if (ok || aimsFail) return check(ok, 'aim: ' + what);
  console.log(`over aim: ${what}`);
  return false;
}

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site on 127.0.0.1 through the project's own server, on a throttled link when one is given.
function serve(link) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repo, 'scripts/web/serve.mjs'), siteDir, '0', ...(link ? [link] : [])],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /serving (\S+)/.exec(text);
      if (m) resolve({ server, url: m[1] });
    });
    setTimeout(() => reject(new Error('the server did not start')), 10000);
  });
}

function launch(userDataDir) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--mute-audio', '--enable-unsafe-swiftshader', `--user-data-dir=${userDataDir}`];
  // Chromium refuses to run as root with its sandbox on.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                            defaultViewport: PHONE, protocolTimeout: 120000 });
}

// ---- Reading the page ----------------------------------------------------------------------------

async function probe(page) {
  const text = await page.evaluate(() =>
    (window.Module && Module._cubiclove_probe) ? Module.UTF8ToString(Module._cubiclove_probe()) : 'null');
  return JSON.parse(text);
}

// Waits until no line is typing and nothing has changed for a moment, then gives the probe.
async function settled(page, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = '', same = 0;
  for (;;) {
    const p = await probe(page);
    const text = JSON.stringify(p);
    if (p && !p.state.typing && text === last) {
      if (++same >= 3) return p;
    } else {
      same = 0;
    }
    last = text;
    if (Date.now() > until) throw new Error('the game did not settle: ' + text);
    await sleep(150);
  }
}

// Canvas point (1080 x 1920, y down) to a page point, through where the page put the canvas.
async function toPage(page, [x, y]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (x / 1080) * box.width, y: box.top + (y / 1920) * box.height };
}

// A finger down, held for a few frames, then up: as a person taps.
async function tapAt(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

// ---- A tiny PNG reader for screenshots (8-bit RGB or RGBA, no interlace) --------------------------

import { inflateSync } from 'node:zlib';
function readPng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      let v = src[i];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

// Bright pixels (text) inside a canvas rectangle of the current screen.
async function brightPixels(page, [x0, y0, x1, y1]) {
  const img = readPng(Buffer.from(await page.screenshot({ type: 'png' })));
  const a = await toPage(page, [x0, y0]), b = await toPage(page, [x1, y1]);
  const s = PHONE.deviceScaleFactor;
  let n = 0;
  for (let y = Math.floor(a.y * s); y < Math.min(img.height, b.y * s); y++)
    for (let x = Math.floor(a.x * s); x < Math.min(img.width, b.x * s); x++) {
      const i = (y * img.width + x) * img.channels;
      if (img.pixels[i] > 200 && img.pixels[i + 1] > 200 && img.pixels[i + 2] > 200) n++;
    }
  return n;
}

async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `web-${name}.png`) });
}

// ---- Scripted play for the same actions ----------------------------------------------------------

function headlessStates(actions) {
  const lines = ['wait 8', 'state'];
  for (const a of actions) lines.push(a, 'wait 8', 'state');
  const run = spawnSync(binary, ['run', '--headless', '--seed', String(SEED)],
                        { input: lines.join('\n') + '\n', encoding: 'utf8', timeout: 120000 });
  if (run.status !== 0) throw new Error('run --headless failed: ' + run.stderr);
  return run.stdout.split('\n').filter((l) => l.startsWith('S ')).map((l) => JSON.parse(l.slice(2)));
}

// ---- The save and load menus after two saves ------------------------------------------------------

// In storage of its own: a save to slot 1 through the menus, a few more lines, a quick save; then the
// save and load menus, pictured, and each saved slot's thumbnail, place and last line in `slots`.
async function slotMenusAfterTwoSaves(browser, game) {
  const context = await (browser.createBrowserContext || browser.createIncognitoBrowserContext).call(browser);
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(game, { waitUntil: 'load' });
    await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
    const committed = async (pattern) => {
      for (let i = 0; i < 100; i++) {
        if (lines.some((l) => pattern.test(l))) return true;
        await sleep(100);
      }
      return false;
    };
    const optionNamed = (q, label) => q.options[q.state.menu.options.findIndex((o) => o.label === label)];
    let p = await settled(page);
    await tapAt(page, p.box);
    p = await settled(page);
    await tapAt(page, p.system);
    p = await settled(page);
    await tapAt(page, optionNamed(p, '저장'));
    p = await settled(page);
    await tapAt(page, p.options[0]);
    check(await committed(/^I \[세이브\] 슬롯 1 저장/), 'slot menus: slot 1 is saved');
    for (let i = 0; i < 2; i++) {
      p = await settled(page);
      if (p.choices.length) break;
      await tapAt(page, p.box);
    }
    p = await settled(page);
    const quick = (p.state.buttons || []).find((b) => b.label === '퀵저장' && b.enabled);
    if (check(quick, 'slot menus: the quick bar offers 퀵저장')) await tapAt(page, [quick.x + quick.w / 2, quick.y + quick.h / 2]);
    check(await committed(/^I \[세이브\] 퀵슬롯 저장/), 'slot menus: the quick slot is saved');
    p = await settled(page);
    const slots = p.state.slots || [];
    for (const want of [1, 'quick']) {
      const s = slots.find((x) => x.slot === want);
      check(s && s.exists && s.thumbnail === true && s.place && s.line,
            `slot menus: slot ${want} has its thumbnail, place and last line: ${JSON.stringify(s)}`);
    }
    for (const [label, title, name] of [['저장', '저장할 슬롯을 고르세요', 'save-menu'],
                                        ['불러오기', '불러올 슬롯을 고르세요', 'load-menu']]) {
      await tapAt(page, p.system);
      p = await settled(page);
      await tapAt(page, optionNamed(p, label));
      p = await settled(page);
      check(p.state.menu && p.state.menu.title === title, `slot menus: the ${label} menu is open`);
      await shot(page, name);
      await tapAt(page, optionNamed(p, '돌아가기'));
      p = await settled(page);
      if (p.state.menu) {
        await tapAt(page, optionNamed(p, '돌아가기'));
        p = await settled(page);
      }
    }
    const errors = lines.filter((l) => l.startsWith('E '));
    check(errors.length === 0, `slot menus: no E line${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    await context.close();
  }
}

// ---- A phone on a real link ----------------------------------------------------------------------

// The aims for a phone, CPU slowed four times: the first line on each link, the bytes before it, and a
// repeat visit from the service worker's cache.
const LINKS = [{ link: '10/40', firstLineMs: 2500 }, { link: '1.6/150', firstLineMs: 10000 }];
const FIRST_VISIT_BYTES = 1.5e6;
const REPEAT_VISIT_MS = 2000;

// When the game first answers: its first line, or (on a visit after one that saved) its title menu.
async function firstLineAt(page) {
  await page.waitForFunction(() => {
    if (!window.Module || !Module._cubiclove_probe) return false;
    const p = JSON.parse(Module.UTF8ToString(Module._cubiclove_probe()));
    return p && p.state && ((p.state.text && p.state.text.length > 0) || p.state.menu);
  }, { timeout: 90000, polling: 50 });
  return Math.round(await page.evaluate(() => performance.now()));
}

async function visitsOnLink({ link, firstLineMs }) {
  const { server, url } = await serve(link);
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'cubiclove-chromium-'));
  let browser;
  const out = { link };
  try {
    browser = await launch(userDataDir);
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    out.log = lines;
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await fetch(`${url}__bytes?reset`).then((r) => r.text());
    await page.goto(`${url}?seed=${SEED}`, { waitUntil: 'domcontentloaded' });
    out.firstLineMs = await firstLineAt(page);
    out.bytesBeforeFirstLine = Number(await fetch(`${url}__bytes`).then((r) => r.text()));
    // The service worker has the whole build once it is active; then a repeat visit.
    await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((done) => {
      const w = r.active;
      if (!w || w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done());
    })));
    await fetch(`${url}__bytes?reset`).then((r) => r.text());
    await page.reload({ waitUntil: 'domcontentloaded' });
    out.repeatFirstLineMs = await firstLineAt(page).catch(async (e) => {
      // Reported against its aim below, with what the page said and where it stood.
      console.log(`  ${link}: the repeat visit did not answer: ${e.message}`);
      for (const l of lines.filter((l) => /^[WE] /.test(l))) console.log(`  page: ${l}`);
      const where = await page.evaluate(() => JSON.stringify({
        status: document.getElementById('status') ? document.getElementById('status').textContent : null,
        loading: !!window.cubicloveLoading, module: !!(window.Module && Module._cubiclove_probe),
        firstFrame: window.cubicloveFirstFrame, controlled: !!navigator.serviceWorker.controller,
      })).catch((err) => String(err));
      console.log(`  ${link}: the page then: ${where}`);
      return Infinity;
    });
    out.repeatBytes = Number(await fetch(`${url}__bytes`).then((r) => r.text()));
  } catch (e) {
    // What the page said, to tell a stuck start from a slow one.
    for (const l of (out.log || []).filter((l) => /^[WE] /.test(l))) console.log(`  page: ${l}`);
    throw e;
  } finally {
    delete out.log;
    if (browser) await browser.close();
    server.kill();
    rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(`  ${link} Mbps/ms, CPU 4x: first line ${out.firstLineMs} ms after ${out.bytesBeforeFirstLine} bytes; ` +
              `repeat visit ${out.repeatFirstLineMs} ms after ${out.repeatBytes} bytes`);
  aim(out.firstLineMs <= firstLineMs, `${link}: the first line within ${firstLineMs} ms (${out.firstLineMs})`);
  aim(out.bytesBeforeFirstLine <= FIRST_VISIT_BYTES, `${link}: at most ${FIRST_VISIT_BYTES} bytes before the first line (${out.bytesBeforeFirstLine})`);
  aim(out.repeatFirstLineMs <= REPEAT_VISIT_MS, `${link}: a repeat visit's first line within ${REPEAT_VISIT_MS} ms (${out.repeatFirstLineMs})`);
  return out;
}

// ---- The packs on a slow link --------------------------------------------------------------------

// A player on the slow link who taps through the first day as fast as the game lets them: whenever
// the story has to wait for a pack the box says so in Korean, the story goes on by itself, and no
// picture is ever missing. Prints how often and how long it waited, and when the packs were all in.
const FAST_TAPS = { link: '1.6/150', untilDay: 2, budgetMs: 240000, tapEveryMs: 50, silentMs: 5000 };
async function fastTapperOnSlowLink() {
  const { link, untilDay, budgetMs, tapEveryMs, silentMs } = FAST_TAPS;
  const { server, url } = await serve(link);
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'cubiclove-chromium-'));
  let browser;
  const out = { link, waits: 0, longestWaitMs: 0, lines: new Set(), silentMs: 0, day: 0 };
  const lines = [];
  try {
    browser = await launch(userDataDir);
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    page.on('console', (m) => lines.push(m.text()));
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(`${url}?seed=${SEED}`, { waitUntil: 'domcontentloaded' });
    await firstLineAt(page);
    let waitSince = null, silentSince = null;
    const began = Date.now();
    for (;;) {
      const now = Date.now();
      const p = await probe(page);
      if (!p) break;
      out.day = Math.max(out.day, p.state.day || 0);
      out.last = `${p.state.node} ${p.state.menu ? 'menu ' + p.state.menu.title : ''} ${p.choices.length} choice(s) ${p.state.text}`;
      if (out.day >= untilDay) break;
      if (p.packWait) {
        out.lines.add(p.packWait.line.replace(/\d+%/, 'N%'));
        if (waitSince === null) { waitSince = now; out.waits++; }
        out.longestWaitMs = Math.max(out.longestWaitMs, now - waitSince);
      } else {
        waitSince = null;
      }
      // Something to read or to pick is always on screen: a line, choices, a menu, or the wait's line.
      const told = (p.state.text && p.state.text.length > 0) || p.choices.length > 0 || p.state.menu || p.packWait;
      if (told) silentSince = null;
      else if (silentSince === null) silentSince = now;
      else out.silentMs = Math.max(out.silentMs, now - silentSince);
      if (p.choices.length) await tapAt(page, p.choices[0]);
      else if (p.state.menu && p.options.length) {
        // The night at home: straight to sleep; any other menu: its first option.
        const sleepAt = p.state.menu.options.findIndex((o) => o.label === '잠든다');
        await tapAt(page, p.options[Math.max(0, sleepAt)]);
      }
      else if (p.box) {
        // A few quick taps between looks: the box takes a tap that finishes the line and one that goes on.
        for (let i = 0; i < 3; i++) {
          const at = await toPage(page, p.box);
          await page.touchscreen.tap(at.x, at.y);
          await sleep(tapEveryMs);
        }
      }
      if (Date.now() - began > budgetMs) break;
    }
    out.packsInMs = await page.evaluate(() => window.cubiclovePacksIn === undefined ? null : Math.round(window.cubiclovePacksIn));
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(userDataDir, { recursive: true, force: true });
  }
  const missing = lines.filter((l) => /배경 이미지 없음|CG 없음|그림 없음/.test(l));
  const waitLines = [...out.lines];
  console.log(`  ${link}, fast taps: reached DAY ${out.day}; waited ${out.waits} time(s), longest ${out.longestWaitMs} ms` +
              `${waitLines.length ? ' (' + waitLines.join(' / ') + ')' : ''}; packs all in at ${out.packsInMs} ms`);
  check(out.day >= untilDay, `${link}: a fast tapper reaches DAY ${untilDay} within ${budgetMs / 1000} s (DAY ${out.day}, last at ${out.last})`);
  check(waitLines.every((l) => /^이야기를 (불러오는 중… N%|받지 못했습니다)/.test(l)),
        `${link}: every wait for a pack says so in Korean${waitLines.length ? ': ' + waitLines.join(' / ') : ''}`);
  check(out.silentMs < silentMs, `${link}: nothing to read for at most ${silentMs} ms at a time (${out.silentMs} ms)`);
  check(missing.length === 0, `${link}: no picture missing${missing.length ? ': ' + missing.join('; ') : ''}`);
  const errors = lines.filter((l) => l.startsWith('E '));
  check(errors.length === 0, `${link}: no E line while tapping fast${errors.length ? ': ' + errors.join('; ') : ''}`);
  return { link, day: out.day, waits: out.waits, longestWaitMs: out.longestWaitMs, packsInMs: out.packsInMs };
}

// A pack cut off on its way and a pack that arrives damaged are both fetched again and land whole.
async function failedPacksAreFetchedAgain() {
  const { server, url } = await serve();
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'cubiclove-chromium-'));
  let browser;
  const lines = [];
  try {
    browser = await launch(userDataDir);
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    page.on('console', (m) => lines.push(m.text()));
    await page.setRequestInterception(true);
    const spoiled = new Set();
    page.on('request', (request) => {
      const name = /packs\/([\w-]+)\.pack$/.exec(request.url());
      if (name && !spoiled.has(name[1]) && (name[1] === 'music01' || name[1] === 'days02-03')) {
        spoiled.add(name[1]);
        if (name[1] === 'music01') return request.abort('connectionreset');
        return request.respond({ status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(1000, 7) });
      }
      return request.continue();
    });
    await page.goto(`${url}?seed=${SEED}`, { waitUntil: 'domcontentloaded' });
    await firstLineAt(page);
    await page.waitForFunction(() => window.cubiclovePacksIn !== undefined, { timeout: 60000 });
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(userDataDir, { recursive: true, force: true });
  }
  for (const name of ['music01', 'days02-03']) {
    check(lines.some((l) => l.startsWith(`W pack ${name}:`)) && lines.some((l) => l.startsWith(`I pack ${name}:`)),
          `pack ${name}, ${name === 'music01' ? 'cut off' : 'damaged'} once, is fetched again and arrives`);
  }
  check(lines.some((l) => l.includes('[팩] 받지 못함, 다시 받는 중: music01')), 'the game hears of the failed pack');
}

// ---- A screen reader, reduced motion and the back button --------------------------------------------

// A page of a fresh browser context (storage of its own), at the game's first settled screen.
async function freshGame(browser, url, pageErrors, setUp) {
  const context = await (browser.createBrowserContext || browser.createIncognitoBrowserContext).call(browser);
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  if (setUp) await setUp(page);
  await page.goto(`${url}?seed=${SEED}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
  return { context, page, log };
}

// The accessibility tree as a screen reader gets it: every node's role and name, in document order.
async function readerNodes(page) {
  const out = [];
  const walk = (n) => {
    if (!n) return;
    out.push({ role: n.role, name: n.name || '', disabled: !!n.disabled });
    for (const c of n.children || []) walk(c);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: true }));
  return out;
}

// What the live region should say for the line in the box.
const spokenLine = (st) => (st.namePlate && st.name ? `${st.name}: ${st.text}` : st.text);

// The buttons the tree offers, in order, as "label" or "label (off)".
const readerButtons = (nodes) => nodes.filter((n) => n.role === 'button').map((n) => n.name + (n.disabled ? ' (off)' : ''));
const stateButtons = (st, goOn) => [...(goOn ? ['다음'] : []), ...st.buttons.map((b) => b.label + (b.enabled ? '' : ' (off)'))];

// Presses the button of that name found through the accessibility tree, as a screen reader does: a
// double tap (a click on the element) or Enter on it.
async function pressInReader(page, name, how) {
  const button = await page.$(`::-p-aria(${name}[role="button"])`);
  if (!button) return false;
  if (how === 'enter') {
    await button.focus();
    await page.keyboard.press('Enter');
  } else {
    await button.evaluate((b) => b.click());
  }
  await button.dispose();
  return true;
}

// The current line is in the accessibility tree, the buttons there are the screen's in its order, and
// the story played through them (다음 by Enter, the choice by a screen reader's double tap) reaches the
// states a tap on the box and on the choice reach in run --headless.
async function screenReaderPlay(browser, url, pageErrors) {
  const { context, page, log } = await freshGame(browser, url, pageErrors);
  const started = Date.now();
  try {
    let p = await settled(page);
    let nodes = await readerNodes(page);
    check(!nodes.some((n) => n.role === 'canvas' || n.role === 'image'), 'the canvas is out of the accessibility tree');
    check(nodes.some((n) => n.name === spokenLine(p.state)), `the line is in the accessibility tree: ${spokenLine(p.state)}`);
    check(JSON.stringify(readerButtons(nodes)) === JSON.stringify(stateButtons(p.state, true)),
          `the tree's buttons are the screen's, in order: ${readerButtons(nodes).join(', ')}`);
    const live = await page.$eval('#mirror-line', (e) => e.getAttribute('aria-live') + ' ' + (e.closest('[aria-hidden="true"]') === null));
    check(live === 'polite true', 'the line is read out by a polite live region that is not hidden');

    const actions = [], states = [p.state];
    let lineFound = true, buttonsMatch = true;
    for (let i = 0; i < 40 && p.state.choices.length === 0; i++) {
      if (!(await pressInReader(page, '다음', 'enter'))) {
        check(false, `the tree offers 다음 after ${actions.length} presses`);
        break;
      }
      actions.push('tap');
      p = await settled(page);
      states.push(p.state);
      nodes = await readerNodes(page);
      if (!nodes.some((n) => n.name === spokenLine(p.state))) {
        lineFound = false;
        console.log(`  not in the tree: ${spokenLine(p.state)}`);
      }
      if (JSON.stringify(readerButtons(nodes)) !== JSON.stringify(stateButtons(p.state, p.state.choices.length === 0))) {
        buttonsMatch = false;
        console.log(`  tree buttons ${readerButtons(nodes).join(', ')}; screen ${stateButtons(p.state, p.state.choices.length === 0).join(', ')}`);
      }
    }
    check(lineFound, `every line on the way is in the accessibility tree (${actions.length} presses of 다음)`);
    check(buttonsMatch, 'the tree\'s buttons follow the screen\'s at every line');
    if (check(p.state.choices.length > 0, 'a choice is offered in the tree')) {
      check(await pressInReader(page, p.state.choices[0], 'click'), `the tree offers the choice ${p.state.choices[0]}`);
      actions.push('choose 1');
      p = await settled(page);
      states.push(p.state);
    }
    const expected = headlessStates(actions);
    let same = expected.length === states.length;
    const timeless = (st) => JSON.stringify({ ...st, slots: (st.slots || []).map((x) => ({ ...x, savedAt: null })) });
    for (let i = 0; same && i < states.length; i++)
      if (timeless(states[i]) !== timeless(expected[i])) {
        same = false;
        console.log(`  step ${i} (${actions[i - 1] || 'start'}):\n    page     ${JSON.stringify(states[i])}\n    headless ${JSON.stringify(expected[i])}`);
      }
    check(same, `played through the tree, the page's ${states.length} states equal run --headless tapping the same`);

    // On a line that stands, the page's copy does not change.
    const changes = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const seen = new MutationObserver((m) => { n += m.length; });
      seen.observe(document.getElementById('mirror'), { subtree: true, childList: true, characterData: true, attributes: true });
      setTimeout(() => { seen.disconnect(); done(n); }, 3000);
    }));
    figures.mirrorChangesOnAStandingScreen = changes;
    check(changes === 0, `the copy does not change while the screen stands (${changes} changes in 3 s)`);
    const errors = log.filter((l) => l.startsWith('E '));
    check(errors.length === 0, `no E line with the screen reader${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    figures.screenReaderPlayMs = Date.now() - started;
    await context.close();
  }
}

// Where the box, the name plate, the heroine and her eyes and mouth are now, in canvas points.
async function rects(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._cubiclove_rects())));
}

// Pixels of the heroine that change over a few seconds of a line that stands: her picture above the box
// and the name plate, her eyes and mouth left out (she still blinks and talks with reduced motion).
async function heroineChanges(page, seconds) {
  const r = await rects(page);
  if (!r || !r.heroine) return null;
  // The page's own note on storage (over the picture for ten seconds) is not the game's.
  await page.evaluate(() => { const n = document.getElementById('storage-note'); if (n) n.remove(); });
  const bottom = Math.min(...[r.box, r.namePlate].filter(Boolean).map((b) => b[1]), 1920 * 0.96);
  const [x0, y0] = [Math.max(0, r.heroine[0] + 10), Math.max(1920 * 0.04, r.heroine[1] + 10)];
  const [x1, y1] = [Math.min(1080, r.heroine[0] + r.heroine[2] - 10), Math.min(bottom - 10, r.heroine[1] + r.heroine[3] - 10)];
  const a = await toPage(page, [x0, y0]), b = await toPage(page, [x1, y1]);
  const clip = { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
  const s = PHONE.deviceScaleFactor;
  // Her eyes and mouth, with a margin, in canvas points.
  const inHole = (cx, cy) => [r.eye, r.mouth].filter(Boolean).some((h) =>
    cx >= h[0] - 30 && cx <= h[0] + h[2] + 30 && cy >= h[1] - 30 && cy <= h[1] + h[3] + 30);
  const grab = async () => readPng(Buffer.from(await page.screenshot({ type: 'png', clip })));
  const first = await grab();
  let most = 0;
  for (let t = 0; t < seconds * 4; t++) {
    await sleep(250);
    const img = await grab();
    let n = 0;
    for (let y = 0; y < Math.min(first.height, img.height); y++)
      for (let x = 0; x < Math.min(first.width, img.width); x++) {
        const cx = x0 + (x / s) * (x1 - x0) / clip.width, cy = y0 + (y / s) * (y1 - y0) / clip.height;
        if (inHole(cx, cy)) continue;
        const i = (y * first.width + x) * first.channels, k = (y * img.width + x) * img.channels;
        if (Math.abs(first.pixels[i] - img.pixels[k]) + Math.abs(first.pixels[i + 1] - img.pixels[k + 1]) +
            Math.abs(first.pixels[i + 2] - img.pixels[k + 2]) > 24) n++;
      }
    most = Math.max(most, n);
  }
  return most;
}

// Taps on the box until the heroine stands on screen with her line typed out.
async function toTheHeroine(page) {
  let p = await settled(page);
  for (let i = 0; i < 40 && !(p.state.character && ((await rects(page)) || {}).heroine); i++) {
    await tapAt(page, p.box);
    p = await settled(page);
  }
  return p;
}

// With the browser asking for reduced motion the game starts with 움직임 줄이기 on and her picture holds
// still; without, the same measure sees her move (so that the measure can tell).
async function reducedMotionStill(browser, url, pageErrors) {
  const started = Date.now();
  for (const reduce of [true, false]) {
    const { context, page } = await freshGame(browser, url, pageErrors, (pg) =>
      pg.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }]));
    try {
      let p = await settled(page);
      check(p.state.settings.reducedMotion === reduce,
            `prefers-reduced-motion ${reduce ? 'reduce' : 'no-preference'}: 움직임 줄이기 is ${p.state.settings.reducedMotion ? 'on' : 'off'}`);
      p = await toTheHeroine(page);
      if (!check(p.state.character, 'the heroine comes on screen')) continue;
      const changed = await heroineChanges(page, 3);
      figures[reduce ? 'heroinePixelsChangedReduced' : 'heroinePixelsChangedMoving'] = changed;
      if (reduce) check(changed === 0, `with reduced motion her picture holds still for 3 s (${changed} pixels changed)`);
      else check(changed > 200, `without reduced motion the measure sees her move (${changed} pixels changed)`);
    } finally {
      await context.close();
    }
  }
  figures.reducedMotionMs = Date.now() - started;
}

// The browser's back button as the browser itself goes back (not the page's own history.back()), and
// what the game then shows; the page stays the same page throughout play.
async function backButton(browser, url, pageErrors) {
  const started = Date.now();
  const context = await (browser.createBrowserContext || browser.createIncognitoBrowserContext).call(browser);
  const page = await context.newPage();
  try {
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    const before = `${url}__bytes`;
    await page.goto(before, { waitUntil: 'load' });
    await page.goto(`${url}?seed=${SEED}`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
    const cdp = await page.createCDPSession();
    const firstFrame = await page.evaluate(() => window.cubicloveFirstFrame);
    const back = async () => {
      const { currentIndex, entries } = await cdp.send('Page.getNavigationHistory');
      await cdp.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
      await sleep(400);
    };
    const samePage = async () => page.evaluate((f) => window.cubicloveFirstFrame === f, firstFrame).catch(() => false);
    const press = async (label) => {
      const q = await settled(page);
      const b = q.state.buttons.find((x) => x.label === label && x.enabled);
      if (b) await tapAt(page, [b.x + b.w / 2, b.y + b.h / 2]);
      return settled(page);
    };
    let p = await settled(page);
    // The first touch: the page keeps its history entry from here on.
    await tapAt(page, p.box);
    p = await settled(page);
    // The page's own entry: which one is current, and how many there are.
    const entry = async () => {
      const { currentIndex, entries } = await cdp.send('Page.getNavigationHistory');
      return `${entries[currentIndex].id} of ${entries.length}`;
    };
    const entryAtStart = await entry();

    const openMenu = async (...path) => {
      await press('메뉴');
      for (const label of path) {
        const q = await settled(page);
        await tapAt(page, q.options[q.state.menu.options.findIndex((o) => o.label === label)]);
      }
      return settled(page);
    };
    const view = (q) => JSON.stringify({ menu: q.state.menu, panel: q.state.panel, node: q.state.node });
    const steps = [
      ['nothing open: back opens the system menu', async () => {}, (q) => q.state.menu && q.state.menu.title === '메뉴'],
      ['the system menu: back takes its 돌아가기', async () => {}, (q) => !q.state.menu],
      ['the history: back closes it', async () => press('기록'), (q) => !q.state.panel && !q.state.menu],
      ['the settings: back closes them', async () => press('설정'), (q) => !q.state.panel && !q.state.menu],
    ];
    for (const [what, setUp, expect] of steps) {
      await setUp();
      await settled(page);
      await back();
      const q = await settled(page);
      check(await samePage() && expect(q), `back: ${what} (menu ${q.state.menu && q.state.menu.title}, panel ${q.state.panel})`);
    }
    // A menu with a way back of its own: back does what a tap on that option does.
    for (const [path, way] of [[['저장'], '돌아가기'], [['불러오기'], '돌아가기'], [['타이틀로'], '취소']]) {
      let q = await openMenu(...path);
      await tapAt(page, q.options[q.state.menu.options.findIndex((o) => o.label === way)]);
      const tapped = view(await settled(page));
      q = await settled(page);
      if (q.state.menu) await tapAt(page, q.options[q.state.menu.options.findIndex((o) => o.label === '돌아가기')]);
      await openMenu(...path);
      await back();
      q = await settled(page);
      check(await samePage() && view(q) === tapped,
            `back: ${path.join(' > ')} takes its ${way} (menu ${q.state.menu && q.state.menu.title}, panel ${q.state.panel})`);
      if (q.state.menu) await tapAt(page, q.options[q.state.menu.options.findIndex((o) => o.label === '돌아가기')]);
    }
    // After the backs the game kept, the page stands on its own entry again, not on one added since (an
    // entry added without a gesture is skipped by a browser's own back button, which would then leave).
    const entryAfter = await entry();
    check(entryAfter === entryAtStart, `the backs the game kept go forward onto the same entry (${entryAtStart}, then ${entryAfter})`);
    await openMenu();
    // To the title through the menu, where back leaves the game.
    p = await settled(page);
    await tapAt(page, p.options[p.state.menu.options.findIndex((o) => o.label === '타이틀로')]);
    p = await settled(page);
    await tapAt(page, p.options[p.state.menu.options.findIndex((o) => o.label === '타이틀로 돌아간다')]);
    p = await settled(page);
    if (check(p.state.menu && p.state.menu.title === '칸막이 사이', 'the title is shown')) {
      await back();
      await page.waitForFunction((u) => location.href === u, { timeout: 10000 }, before).catch(() => {});
      check(page.url() === before, `back on the title leaves the game (${page.url()})`);
    }
  } finally {
    figures.backButtonMs = Date.now() - started;
    await context.close();
  }
}

// ---- The settings' sliders and the voice through the screen reader's copy ----------------------------

// The page's speech synthesis replaced, before the page loads, by one that keeps what it is asked to say
// (each utterance's text, language, voice and times) and reports each one's end after window.__speech.endMs
// unless cancelled first; it offers one Korean voice.
function stubSpeech(endMs) {
  const speech = window.__speech = { said: [], cancels: [], endMs };
  const voice = { lang: 'ko-KR', name: '한국어 시험 음성', voiceURI: 'test-ko-KR', localService: true, default: true };
  let current = null, timer = null;
  const report = (u, type) => { const f = u['on' + type]; if (f) f({ type, utterance: u }); };
  const synth = {
    getVoices: () => [voice],
    addEventListener() {}, removeEventListener() {},
    get speaking() { return current !== null; }, pending: false, paused: false,
    pause() {}, resume() {},
    speak(u) {
      if (!u.text) return;
      const record = { text: u.text, lang: u.lang, voice: u.voice ? u.voice.lang : null, at: performance.now(), endedAt: null, cancelledAt: null };
      speech.said.push(record);
      if (timer) clearTimeout(timer);
      current = u;
      timer = setTimeout(() => { timer = null; current = null; record.endedAt = performance.now(); report(u, 'end'); }, speech.endMs);
      u.__record = record;
    },
    cancel() {
      speech.cancels.push(performance.now());
      if (timer) clearTimeout(timer);
      timer = null;
      const u = current;
      current = null;
      if (u) { u.__record.cancelledAt = performance.now(); report(u, 'error'); }
    },
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
  window.SpeechSynthesisUtterance = class {
    constructor(text) { Object.assign(this, { text: text || '', lang: '', voice: null, rate: 1, pitch: 1, volume: 1, onend: null, onerror: null }); }
  };
}

// Every node of the accessibility tree with what a reader hears of it, in document order.
async function readerTree(page) {
  const out = [];
  const walk = (n) => {
    if (!n) return;
    out.push(n);
    for (const c of n.children || []) walk(c);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: true }));
  return out;
}

// The page's slider of that name, as a screen reader finds it.
async function readerSlider(page, name) {
  return page.$(`::-p-aria(${name}[role="slider"])`);
}

// A double tap on the copy's button that the tree names so (a switch with its state, "움직임 줄이기, 끔").
async function tapInCopy(page, name) {
  return page.evaluate((n) => {
    const b = [...document.querySelectorAll('#mirror button')].find((x) => x.textContent === n);
    if (b) b.click();
    return !!b;
  }, name);
}

const SLIDERS = ['글자 속도', '자동 진행 간격', '대화창 투명도', '배경음', '효과음'];
const autoDelayAt = (step) => 0.3 + (4.7 * step) / 9;

// The settings' sliders in the tree in the screen's order with their values said in Korean, moved by the
// keys there as a drag moves the game's, following the game's own slider; the text size's step in force
// told as pressed; and the copy standing still while the panel does. Leaves the panel closed with the
// text speed at its slowest and the auto-forward delay at its shortest.
async function settingsInReader(page) {
  let p = await settled(page);
  check(await pressInReader(page, '설정', 'click'), 'the tree offers 설정');
  p = await settled(page);
  if (!check(p.state.panel === 'settings', '설정 in the tree opens the settings')) return false;
  let tree = await readerTree(page);
  const sliders = tree.filter((n) => n.role === 'slider');
  check(JSON.stringify(sliders.map((n) => n.name)) === JSON.stringify(SLIDERS),
        `the tree's sliders are the settings', in order: ${sliders.map((n) => n.name).join(', ')}`);
  // What a reader says of a slider: its aria-valuetext, on the element the tree names (Chromium's tree
  // over the DevTools protocol gives the number alone as valuetext).
  const said = async (name) => {
    const el = await readerSlider(page, name);
    if (!el) return undefined;
    const text = await el.evaluate((e) => e.getAttribute('aria-valuetext'));
    await el.dispose();
    return text;
  };
  const s = p.state.settings;
  const expected = { '글자 속도': `초당 ${Math.round(s.textSpeed)}자`, '자동 진행 간격': `${s.autoDelay.toFixed(1)}초`,
                     '배경음': `${Math.round(s.bgmVolume * 100)}%`, '효과음': `${Math.round(s.seVolume * 100)}%`,
                     '대화창 투명도': `${Math.round((1 - s.boxOpacity) * 100)}%` };
  const saidNow = [];
  for (const n of SLIDERS) saidNow.push(await said(n));
  check(SLIDERS.every((n, i) => saidNow[i] === expected[n]),
        `each slider says its value: ${SLIDERS.map((n, i) => `${n} ${saidNow[i]}`).join(', ')}`);
  // The tree's numbers: the step of the value, of steps from 0.
  const node = (name) => tree.find((n) => n.role === 'slider' && n.name === name) || {};
  check(node('배경음').valuemin === 0 && node('배경음').valuemax === 20 && Number(node('배경음').value) === Math.round(s.bgmVolume * 20),
        `배경음 in the tree: ${node('배경음').value} of ${node('배경음').valuemin}-${node('배경음').valuemax}`);
  const firstSwitch = tree.findIndex((n) => n.name.startsWith('읽지 않은 대사도 스킵'));
  check(firstSwitch > tree.indexOf(sliders[sliders.length - 1]), 'the sliders come before the switches, as on screen');
  // A switch's name carries its state after its label ("움직임 줄이기, 끔").
  const treeButtons = tree.filter((n) => n.role === 'button' || /toggle/i.test(n.role));
  const screenButtons = p.state.buttons;
  check(treeButtons.length === screenButtons.length &&
        treeButtons.every((n, i) => n.name === screenButtons[i].label || n.name.startsWith(screenButtons[i].label + ', ')),
        `beside the sliders the tree's buttons are still the screen's: ${treeButtons.map((n) => n.name).join(', ')}`);

  // The copy stands while the panel does.
  const changes = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const seen = new MutationObserver((m) => { n += m.length; });
    seen.observe(document.getElementById('mirror'), { subtree: true, childList: true, characterData: true, attributes: true });
    setTimeout(() => { seen.disconnect(); done(n); }, 3000);
  }));
  figures.mirrorChangesOnStandingSettings = changes;
  check(changes === 0, `the copy does not change while the settings stand (${changes} changes in 3 s)`);

  // The keys on a slider of the tree move the game's: Home to the shortest delay, a step right, Home again.
  const keys = async (name, ...pressed) => {
    const el = await readerSlider(page, name);
    if (!el) return null;
    await el.focus();
    for (const k of pressed) await page.keyboard.press(k);
    await el.dispose();
    return settled(page);
  };
  p = await keys('자동 진행 간격', 'Home');
  let delay = await said('자동 진행 간격');
  check(p && Math.abs(p.state.settings.autoDelay - 0.3) < 1e-3 && delay === '0.3초',
        `Home on 자동 진행 간격 in the tree: ${p && p.state.settings.autoDelay} s, said ${delay}`);
  p = await keys('자동 진행 간격', 'ArrowRight');
  delay = await said('자동 진행 간격');
  check(p && Math.abs(p.state.settings.autoDelay - autoDelayAt(1)) < 1e-3 && delay === `${autoDelayAt(1).toFixed(1)}초`,
        `a step right: ${p && p.state.settings.autoDelay} s, said ${delay}`);
  check(p && p.state.panel === 'settings' && !p.state.focus, 'the keys on the page\'s slider are not also the game\'s');
  p = await keys('자동 진행 간격', 'Home');
  p = await keys('글자 속도', 'Home');
  check(p && Math.abs(p.state.settings.textSpeed - 10) < 1e-3, `Home on 글자 속도: ${p && p.state.settings.textSpeed} characters a second`);

  // A tap on the game's own slider: the tree follows.
  const track = (p.sliders || []).find((x) => x.label === '배경음');
  if (check(track, 'the probe finds the track of 배경음')) {
    await tapAt(page, [track.track[0] + track.track[2] * 0.25, track.track[1] + track.track[3] / 2]);
    p = await settled(page);
    tree = await readerTree(page);
    const volume = p.state.settings.bgmVolume, text = await said('배경음');
    check(Math.abs(volume - 0.25) < 0.02 && text === `${Math.round(volume * 100)}%` && Number(node('배경음').value) === Math.round(volume * 20),
          `a tap on the game's 배경음 at a quarter: ${volume}, the tree says ${text} (${node('배경음').value} of ${node('배경음').valuemax})`);
  }

  // The text size: the step in force is the pressed one, and it follows a press.
  const pressedSteps = () => ['보통', '크게', '아주 크게'].map((n) => {
    const node = tree.find((x) => x.name === n);
    return node ? String(node.pressed) : 'none';
  }).join(' ');
  check(pressedSteps() === 'true false false', `보통 is the text size told pressed (${pressedSteps()})`);
  const role = (tree.find((x) => x.name === '보통') || {}).role;
  await tapInCopy(page, '크게');
  p = await settled(page);
  tree = await readerTree(page);
  check(p.state.settings.textSize === 1 && pressedSteps() === 'false true false', `after 크게 it is told pressed (${pressedSteps()}, role ${role})`);
  await tapInCopy(page, '보통');
  p = await settled(page);
  check(p.state.settings.textSize === 0, 'back to 보통');
  return true;
}

// At 아주 크게 the settings hold more rows than they show: the tree still offers every one, scrolling the
// rows changes nothing in it, and 보통, scrolled out of view, is reached and pressed through the tree alone,
// the game scrolling it into view first as a drag would.
async function largestTextInReader(browser, url, pageErrors) {
  const { context, page, log } = await freshGame(browser, url, pageErrors);
  try {
    await settled(page);
    check(await pressInReader(page, '설정', 'click'), 'the tree offers 설정');
    await settled(page);
    check(await pressInReader(page, '아주 크게', 'click'), 'the tree offers 아주 크게');
    let p = await settled(page);
    if (!check(p.state.settings.textSize === 2 && p.state.panel === 'settings', '아주 크게 pressed in the tree')) return;
    // The game's own keys scroll the rows back to the top (the page's copy keeps its keys to itself).
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    await page.evaluate(() => {
      window.cubicloveMirrorChanges = 0;
      window.cubicloveMirrorSeen = new MutationObserver((m) => { window.cubicloveMirrorChanges += m.length; });
      window.cubicloveMirrorSeen.observe(document.getElementById('mirror'), { subtree: true, childList: true, characterData: true, attributes: true });
    });
    for (let i = 0; i < 4; i++) await page.keyboard.press('PageUp');
    p = await settled(page);
    await sleep(1000);
    const scrolledChanges = await page.evaluate(() => { window.cubicloveMirrorSeen.disconnect(); return window.cubicloveMirrorChanges; });
    figures.mirrorChangesWhileSettingsScroll = scrolledChanges;
    check(scrolledChanges === 0, `scrolling the rows changes nothing in the copy (${scrolledChanges} changes)`);
    const onScreen = p.state.buttons.map((b) => b.label);
    const tree = await readerTree(page);
    const offered = tree.filter((n) => n.role === 'button' || /toggle/i.test(n.role)).map((n) => n.name);
    check(!onScreen.includes('보통') && offered.includes('보통'),
          `보통 lies below the fold (screen: ${onScreen.join(', ')}) and the tree offers it (${offered.join(', ')})`);
    check(tree.filter((n) => n.role === 'slider').length === SLIDERS.length, 'the tree offers every slider');
    check(await pressInReader(page, '보통', 'click'), 'the tree offers 보통');
    p = await settled(page);
    check(p.state.settings.textSize === 0, `보통 pressed in the tree from 아주 크게 (text size ${p.state.settings.textSize})`);
    const errors = log.filter((l) => l.startsWith('E '));
    check(errors.length === 0, `no E line at the largest size in the tree${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    await context.close();
  }
}

// Lines read aloud in the page: 대사 읽어 주기 turned on in the settings through the tree, then the
// speaker's name and the line said in Korean as each line starts, a tap that stops the voice, and
// auto-forward waiting for the voice's end. The browser's speech synthesis is a stand-in that keeps what
// it is given.
async function voiceInPage(browser, url, pageErrors) {
  const started = Date.now();
  const { context, page, log } = await freshGame(browser, url, pageErrors,
                                                 (pg) => pg.evaluateOnNewDocument(stubSpeech, 2500));
  const speech = () => page.evaluate(() => JSON.parse(JSON.stringify(window.__speech)));
  const spoken = (st) => (st.namePlate && st.name ? `${st.name}. ${st.text}` : st.text);
  try {
    if (!(await settingsInReader(page))) return;
    let p = await settled(page);
    const row = (await readerTree(page)).find((n) => n.name.startsWith('대사 읽어 주기'));
    check(row && !row.disabled && row.name === '대사 읽어 주기, 끔', `대사 읽어 주기 can be turned on: ${row && row.name}`);
    await tapInCopy(page, '대사 읽어 주기, 끔');
    p = await settled(page);
    check(p.state.settings.voice === true, '대사 읽어 주기 in the tree turns the voice on');
    await pressInReader(page, '닫기', 'click');
    p = await settled(page);

    // Each line as it starts: its speaker's name, then the text, in Korean; on to a line with a speaker.
    let named = false, allSaid = true, korean = true, presses = 0;
    for (; presses < 30 && !named && p.state.choices.length === 0; presses++) {
      if (!(await pressInReader(page, '다음', 'enter'))) break;
      p = await settled(page);
      const s = await speech();
      const last = s.said[s.said.length - 1];
      if (!last || last.text !== spoken(p.state)) {
        allSaid = false;
        console.log(`  said ${last && last.text}; the box ${spoken(p.state)}`);
      }
      if (last && (last.lang !== 'ko-KR' || last.voice !== 'ko-KR')) korean = false;
      named = p.state.namePlate && !!p.state.name;
    }
    check(named && allSaid, `each line is said as it starts, the speaker's name first (${presses} lines, a named one ${named})`);
    check(korean, 'every line is said with the Korean voice (ko-KR)');

    // Auto-forward with the voice taking 9 s, longer than the line takes to type at ten characters a
    // second: the next line waits for the voice's end, then comes after the shortest delay.
    await page.evaluate(() => { window.__speech.endMs = 9000; });
    let timed = false;
    for (let tries = 0; tries < 4 && !timed; tries++) {
      if (p.state.choices.length > 0) {
        await pressInReader(page, p.state.choices[0], 'click');
        p = await settled(page);
        continue;
      }
      const before = (await speech()).said.length;
      await pressInReader(page, '다음', 'enter');
      p = await settled(page);
      if (p.state.choices.length > 0 || p.state.text.length > 60) continue;
      await pressInReader(page, '자동', 'click');
      let s = await speech();
      for (let waited = 0; waited < 20000 && s.said.length < before + 2; waited += 200) {
        await sleep(200);
        s = await speech();
      }
      await pressInReader(page, '자동', 'click');
      p = await settled(page);
      const [a, b] = [s.said[before], s.said[before + 1]];
      const gap = a && b && a.endedAt !== null ? b.at - a.endedAt : null;
      figures.autoForwardAfterVoiceMs = gap === null ? null : Math.round(gap);
      check(gap !== null && gap >= 0 && gap < 300 + 30 * a.text.length + 1500,
            `auto-forward waits for the voice: the next line ${gap === null ? 'not after it' : Math.round(gap) + ' ms after'} the end of one said for ${a && a.endedAt !== null ? Math.round(a.endedAt - a.at) : '?'} ms`);
      timed = true;
    }
    check(timed, 'a line to try auto-forward on');

    // A tap on the box while the line types finishes it and stops its voice.
    await page.evaluate(() => { window.__speech.endMs = 60000; });
    let stopped = null;
    for (let i = 0; i < 8 && stopped === null; i++) {
      if (p.state.choices.length > 0) {
        await pressInReader(page, p.state.choices[0], 'click');
        p = await settled(page);
        continue;
      }
      const before = (await speech()).said.length;
      await pressInReader(page, '다음', 'enter');
      await sleep(150);
      p = await probe(page);
      if (!p.state.typing || (await speech()).said.length !== before + 1) { p = await settled(page); continue; }
      await tapAt(page, p.box);
      const q = await settled(page);
      const s = await speech();
      const line = s.said[s.said.length - 1];
      stopped = s.said.length === before + 1 && line.cancelledAt !== null && q.state.node === p.state.node &&
                !(await page.evaluate(() => speechSynthesis.speaking));
      p = q;
    }
    check(stopped === true, `a tap while the line is said stops the voice (${stopped})`);
    const errors = log.filter((l) => l.startsWith('E '));
    check(errors.length === 0, `no E line with the voice${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    figures.voiceInPageMs = Date.now() - started;
    await context.close();
  }
}

// ---- The run -------------------------------------------------------------------------------------

async function main() {
  const { server, url } = await serve();
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'cubiclove-chromium-'));
  let browser;
  try {
    browser = await launch(userDataDir);
    let page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    const logLines = [], pageErrors = [];
    page.on('console', (m) => logLines.push(m.text()));
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let transferred = 0;
    cdp.on('Network.loadingFinished', (e) => { transferred += e.encodedDataLength; });

    // First start: nothing saved, the story opens on its first line.
    const game = `${url}?seed=${SEED}`;
    await page.goto(game, { waitUntil: 'load' });
    await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.cubicloveFirstFrame));
    let p = await settled(page);
    figures.transferredBytes = transferred;
    check(p.state.text && p.state.text.length > 0, `the first line is shown: ${p.state.text}`);
    check(await brightPixels(page, [100, 1920 - 740, 980, 1920 - 400]) > 500, 'the first line is drawn on the canvas');
    await shot(page, 'line');

    // Idle: the line stands, nothing moves; what each frame costs in wasm.
    await sleep(2000);
    const [frames, mean, most] = (await page.evaluate(() =>
      Module.UTF8ToString(Module._cubiclove_frame_times()))).split(' ').map(Number);
    figures.idleFrameMs = { frames, mean, max: most };

    // The first download carries a first cut of the fonts; the full set follows once the game shows and
    // is taken at once: the line is laid out again and still drawn, and no line waited for it.
    for (let waited = 0; waited < 20000 && !logLines.some((l) => l.startsWith('I [글꼴] 전체 글꼴로 바꿈')); waited += 100)
      await sleep(100);
    check(logLines.some((l) => l.startsWith('I [글꼴] 전체 글꼴로 바꿈')), 'the full fonts arrive after the first line and are taken');
    check(await brightPixels(page, [100, 1920 - 740, 980, 1920 - 400]) > 500, 'the first line is drawn with the full fonts');
    check(!logLines.some((l) => l.startsWith('W [글꼴]')), 'no line waited for the full fonts');
    // The wall time of a frame includes waiting on software WebGL; the profiler tells the wasm's own.
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    const framesBefore = Number((await page.evaluate(() => Module.UTF8ToString(Module._cubiclove_frame_times()))).split(' ')[0]);
    await cdp.send('Profiler.start');
    await sleep(2000);
    const { profile } = await cdp.send('Profiler.stop');
    const framesAfter = Number((await page.evaluate(() => Module.UTF8ToString(Module._cubiclove_frame_times()))).split(' ')[0]);
    // Samples in the wasm under the frame loop's callback; the sound device's callback runs apart.
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parentOf = new Map();
    for (const n of profile.nodes) for (const c of n.children || []) parentOf.set(c, n.id);
    const inFrame = (id) => {
      for (let at = id; at !== undefined; at = parentOf.get(at))
        if (byId.get(at).callFrame.functionName === 'Browser_mainLoop_runner') return true;
      return false;
    };
    let wasmUs = 0, audioUs = 0;
    profile.samples.forEach((id, i) => {
      const where = byId.get(id).callFrame.url;
      if (!where.endsWith('.wasm') && !where.startsWith('wasm://')) return;
      if (inFrame(id)) wasmUs += profile.timeDeltas[i] || 0; else audioUs += profile.timeDeltas[i] || 0;
    });
    const idleFrames = Math.max(1, framesAfter - framesBefore);
    figures.idleWasmMsPerFrame = Number((wasmUs / 1000 / idleFrames).toFixed(3));
    figures.wasmOutsideFramesMsPerFrame = Number((audioUs / 1000 / idleFrames).toFixed(3));
    figures.idleFramesPerSecond = Number(((framesAfter - framesBefore) / 2).toFixed(1));

    // Taps on the dialogue box until a choice is offered, then the first choice by its button.
    const actions = [], states = [p.state];
    for (let i = 0; i < 40 && p.choices.length === 0; i++) {
      await tapAt(page, p.box);
      actions.push('tap');
      p = await settled(page);
      states.push(p.state);
    }
    if (check(p.choices.length > 0, `a choice is offered after ${actions.length} taps`)) {
      await shot(page, 'choice');
      await tapAt(page, p.choices[0]);
      actions.push('choose 1');
      p = await settled(page);
      states.push(p.state);
      check(p.state.choices.length === 0, 'the tapped choice is taken');
    }
    const expected = headlessStates(actions);
    let same = expected.length === states.length;
    for (let i = 0; same && i < states.length; i++) {
      // The page and run --headless read the real clock at their own moments: a slot's time may differ.
      const timeless = (st) => JSON.stringify({ ...st, slots: (st.slots || []).map((x) => ({ ...x, savedAt: null })) });
      if (timeless(states[i]) !== timeless(expected[i])) {
        same = false;
        console.log(`  step ${i} (${actions[i - 1] || 'start'}):\n    page     ${JSON.stringify(states[i])}\n    headless ${JSON.stringify(expected[i])}`);
      }
    }
    check(same, `the page's ${states.length} states equal run --headless for the same taps`);

    // Saving to a slot through the menus.
    await tapAt(page, p.system);
    p = await settled(page);
    check(p.state.menu && p.state.menu.title === '메뉴', 'the menu button opens the menu');
    await shot(page, 'menu');
    const saveAt = p.state.menu.options.findIndex((o) => o.label === '저장');
    await tapAt(page, p.options[saveAt]);
    p = await settled(page);
    check(p.state.menu && p.state.menu.title === '저장할 슬롯을 고르세요', 'the save menu is open');
    const savedNode = p.state.node;
    const logBefore = logLines.length;
    await tapAt(page, p.options[0]);
    // The game logs the save only once the browser has committed it to IndexedDB.
    let saved = null;
    for (let i = 0; i < 100 && !saved; i++) {
      saved = logLines.slice(logBefore).map((l) => /^I \[세이브\] 슬롯 (\d+) 저장/.exec(l)).find(Boolean);
      if (!saved) await sleep(100);
    }
    check(saved && saved[1] === '1', 'the first row of the save menu saves slot 1');
    // At the first save the page asks the browser to keep its storage; a refusal is told to the player.
    await sleep(300);
    const kept = await page.evaluate(() => navigator.storage && navigator.storage.persisted ? navigator.storage.persisted() : false);
    check(kept || logLines.some((l) => l.startsWith('W [저장소] 브라우저가 저장을 오래 지켜 주지 않을 수 있음')),
          `the storage is kept (${kept}) or the player is told it may not be`);
    const slot = saved ? saved[1] : '?';

    // A reload finds the slot and the load menu restores it.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
    p = await settled(page);
    check(p.state.menu && p.state.menu.title === '칸막이 사이', 'after the reload the title menu offers the save');
    await shot(page, 'title');
    const cont = p.state.menu ? p.state.menu.options.findIndex((o) => o.label === '이어하기' && o.enabled) : -1;
    if (check(cont >= 0, 'the title offers to continue')) {
      await tapAt(page, p.options[cont]);
      p = await settled(page);
      const at = p.state.menu ? p.state.menu.options.findIndex((o) => o.enabled && o.label.startsWith(`슬롯 ${slot} — `)) : -1;
      check(at >= 0 && !p.state.menu.options[at].label.includes('비어 있음'), 'the load menu lists the saved slot');
      if (at >= 0) {
        await tapAt(page, p.options[at]);
        p = await settled(page);
        check(logLines.some((l) => l.startsWith(`I [로드] 슬롯 ${slot}`)), `slot ${slot} is loaded`);
        check(p.state.node === savedNode && !p.state.menu, `the story is back at ${savedNode}`);
      }
    }

    // The tab closed and a new one opened: the save is still there.
    await page.close();
    page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    page.on('console', (m) => logLines.push(m.text()));
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    await page.goto(game, { waitUntil: 'load' });
    await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
    p = await settled(page);
    check(p.state.menu && p.state.menu.options.some((o) => o.label.startsWith(`슬롯 ${slot} — `) || (o.label === '이어하기' && o.enabled)),
          'a new tab finds the save');

    // The saves carried to a fresh browser: 저장 내보내기 in the title's settings downloads the bundle,
    // 저장 가져오기 in a context with empty storage opens the file picker, shows what it holds, and the
    // game there finds the slot.
    const pressButton = async (pg, label) => {
      const q = await settled(pg);
      const b = (q.state.buttons || []).find((x) => x.label === label && x.enabled);
      if (!check(b, `the ${label} button is on screen`)) return false;
      await tapAt(pg, [b.x + b.w / 2, b.y + b.h / 2]);
      return true;
    };
    const downloads = mkdtempSync(path.join(tmpdir(), 'cubiclove-downloads-'));
    try {
      const pageCdpDl = await page.createCDPSession();
      await pageCdpDl.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads })
        .catch(() => pageCdpDl.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads }));
      let bundleFile = null;
      if (await pressButton(page, '설정') && await pressButton(page, '저장 내보내기')) {
        for (let i = 0; i < 100 && !bundleFile; i++) {
          const names = readdirSync(downloads).filter((n) => n.startsWith('cubiclove-saves-') && n.endsWith('.json'));
          if (names.length) bundleFile = path.join(downloads, names[0]);
          else await sleep(100);
        }
      }
      if (check(bundleFile, 'the export downloads a cubiclove-saves file')) {
        const bundle = JSON.parse(readFileSync(bundleFile, 'utf8'));
        check(bundle.format === 'cubiclove-saves' && bundle.version === 1 && bundle.entries[`save_slot_${slot}`],
              `the bundle carries slot ${slot}`);
        // A context of its own: storage as empty as on another device.
        const context = await (browser.createBrowserContext || browser.createIncognitoBrowserContext).call(browser);
        const other = await context.newPage();
        await other.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
        const otherLog = [];
        other.on('console', (m) => otherLog.push(m.text()));
        other.on('pageerror', (e) => pageErrors.push(String(e)));
        await other.goto(game, { waitUntil: 'load' });
        await other.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
        // No save there: from the story to the title through the system menu.
        let q = await settled(other);
        await tapAt(other, q.system);
        q = await settled(other);
        await tapAt(other, q.options[q.state.menu.options.findIndex((o) => o.label === '타이틀로')]);
        q = await settled(other);
        await tapAt(other, q.options[q.state.menu.options.findIndex((o) => o.label === '타이틀로 돌아간다')]);
        if (await pressButton(other, '설정')) {
          q = await settled(other);
          const b = q.state.buttons.find((x) => x.label === '저장 가져오기');
          const [chooser] = await Promise.all([other.waitForFileChooser({ timeout: 10000 }),
                                               tapAt(other, [b.x + b.w / 2, b.y + b.h / 2])]);
          await chooser.accept([bundleFile]);
          await sleep(500);
          q = await settled(other);
          const asked = q.state.menu && q.state.menu.title.startsWith('이 저장을 가져올까요?');
          if (check(asked, `the import shows what the file holds: ${q.state.menu && q.state.menu.title}`)) {
            await tapAt(other, q.options[q.state.menu.options.findIndex((o) => o.label === '가져온다')]);
            let imported = false;
            for (let i = 0; i < 100 && !imported; i++) {
              imported = otherLog.some((l) => l.startsWith('I [저장] 가져옴'));
              if (!imported) await sleep(100);
            }
            check(imported, 'the import is written');
            await other.reload({ waitUntil: 'load' });
            await other.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 });
            q = await settled(other);
            check(q.state.menu && q.state.menu.title === '칸막이 사이' &&
                  q.state.menu.options.some((o) => o.label === '이어하기' && o.enabled),
                  'the fresh browser finds the imported save after a reload');
          }
        }
        const otherErrors = otherLog.filter((l) => l.startsWith('E '));
        check(otherErrors.length === 0, `no E line in the fresh browser${otherErrors.length ? ': ' + otherErrors.join('; ') : ''}`);
        await context.close();
      }
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }

    await slotMenusAfterTwoSaves(browser, game);

    // Offline after the first visit: the service worker has the game.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    const offline = await page.waitForFunction(() => window.cubicloveFirstFrame !== undefined, { timeout: 30000 })
      .then(() => true, () => false);
    check(offline, 'the game starts offline after the first visit');
    await page.setOfflineMode(false);
    if (offline) await settled(page);

    // Turned sideways and back: the picture stays inside the page.
    for (const vp of [{ ...PHONE, width: 844, height: 390 }, PHONE]) {
      await page.setViewport(vp);
      await sleep(500);
      const inside = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        const c = document.getElementById('canvas');
        return { inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5,
                 fills: Math.max(r.width / innerWidth, r.height / innerHeight) > 0.98,
                 drawn: c.width >= Math.floor(r.width * devicePixelRatio) - 1 };
      });
      check(inside.inside && inside.fills && inside.drawn, `${vp.width}x${vp.height}: the canvas fits the page and draws at its size`);
    }

    // A phone with a notch and a gesture bar: the canvas's own top and bottom 4 % cover them.
    const insets = { top: 59, bottom: 34, left: 0, right: 0 };
    const pageCdp = await page.createCDPSession();
    const emulated = await pageCdp.send('Emulation.setSafeAreaInsetsOverride', { insets })
      .then(() => true, (e) => { console.log(`  (no safe-area emulation in this Chromium: ${e.message})`); return false; });
    if (emulated) {
      const covered = [];
      // 390 x 700 is nearly the canvas's shape: without room made for them the insets would cut it.
      for (const vp of [{ ...PHONE, height: 700 }, PHONE]) {
        await page.setViewport(vp);
        await sleep(300);
        covered.push(await page.evaluate((inset) => {
          const r = document.getElementById('canvas').getBoundingClientRect();
          const band = 0.04 * r.height;
          return r.top >= 0 && r.bottom <= innerHeight + 0.5 && r.top + band >= inset.top - 0.5 &&
                 r.bottom - band <= innerHeight - inset.bottom + 0.5;
        }, insets));
      }
      check(covered.every(Boolean), 'with safe-area insets the canvas bands cover the notch and the gesture bar');
      await pageCdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});
    }

    await screenReaderPlay(browser, url, pageErrors);
    await reducedMotionStill(browser, url, pageErrors);
    await backButton(browser, url, pageErrors);
    await voiceInPage(browser, url, pageErrors);
    await largestTextInReader(browser, url, pageErrors);

    check(pageErrors.length === 0, `no page error${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);
    const errors = logLines.filter((l) => l.startsWith('E '));
    check(errors.length === 0, `no E line from the game${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(userDataDir, { recursive: true, force: true });
  }
  figures.phone = [];
  for (const l of LINKS) figures.phone.push(await visitsOnLink(l));
  figures.fastTaps = await fastTapperOnSlowLink();
  await failedPacksAreFetchedAgain();
  console.log('figures ' + JSON.stringify(figures));
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('all checks passed');
}

main().catch((e) => { console.error(e); process.exit(1); });
