// Serves build/web on 127.0.0.1 as a web server would: the precompressed file (.br, else .gz) when the
// browser accepts it, the right types, ETags for revalidation, no listing. Prints "serving http://127.0.0.1:PORT/" once ready.
// With a link given, every answer waits the link's round trip and all bodies share its rate, as a
// phone's connection would (the browser's own throttling misses the service worker's fetches). Each
// answer's body bytes are counted; "GET /__bytes" tells the count so far (and "?reset" starts anew).
//
//   node scripts/web/serve.mjs [FOLDER] [PORT] [MBPS/RTT_MS]   PORT 0 (the default) picks a free one;
//                                                             e.g. 10/40 or 1.6/150
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';

const root = path.resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] || 0);
const link = /^(\d+(?:\.\d+)?)\/(\d+)$/.exec(process.argv[4] || '');
const bytesPerMs = link ? (Number(link[1]) * 1e6) / 8 / 1000 : 0;
const rttMs = link ? Number(link[2]) : 0;
let bytesSent = 0;
// When the shared link is free again (ms, performance clock).
let linkFreeAt = 0;
const sleep = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));

// Sends data as the link allows: in small pieces, each after the link has carried the ones before.
async function sendPaced(res, data) {
  const piece = 16384;
  for (let at = 0; at < data.length; at += piece) {
    const chunk = data.subarray(at, Math.min(data.length, at + piece));
    const now = performance.now();
    linkFreeAt = Math.max(linkFreeAt, now) + chunk.length / bytesPerMs;
    await sleep(linkFreeAt - now);
    if (!res.write(chunk)) await new Promise((r) => res.once('drain', r));
  }
  res.end();
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.ttf': 'font/ttf',
};

async function exists(file) {
  try { return (await fs.stat(file)).isFile(); } catch { return false; }
}

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/__bytes') {
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' }).end(String(bytesSent));
      if (url.searchParams.has('reset')) bytesSent = 0;
      return;
    }
    // The request's way there and the answer's first byte back.
    if (rttMs) await sleep(rttMs);
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    // Nothing outside the folder, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    if (!(await exists(file))) { res.writeHead(404).end(); return; }
    const accepts = String(req.headers['accept-encoding'] || '');
    let body = file, encoding = null;
    if (/\bbr\b/.test(accepts) && (await exists(file + '.br'))) { body = file + '.br'; encoding = 'br'; }
    else if (/\bgzip\b/.test(accepts) && (await exists(file + '.gz'))) { body = file + '.gz'; encoding = 'gzip'; }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    // Revalidation instead of a second download: the service worker's copy comes from the HTTP cache.
    const stat = await fs.stat(body);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    headers['ETag'] = etag;
    if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers); res.end(); return; }
    const data = await fs.readFile(body);
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    bytesSent += data.length;
    if (bytesPerMs) await sendPaced(res, data);
    else res.end(data);
  } catch (e) {
    res.writeHead(500).end();
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
