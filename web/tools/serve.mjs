// A static server for the built site: its own files only, with the types a browser needs
// (application/wasm for streaming compilation, the manifest's type), compressed (Brotli or gzip,
// as the browser accepts), with validators (ETag, answered 304 when unchanged) and "no-cache" so
// that a rebuild is never hidden, and the security headers a host of the game must send: the
// page's policy as a header with frame-ancestors 'none' (another site cannot frame the game),
// nosniff, no referrer, the opener isolated. Used by `scripts/run --web` and the browser tests.
//   node web/tools/serve.mjs SITE [PORT] [HOST]
import http from 'node:http';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// Already compressed: sent as they are.
const PACKED = new Set(['.png', '.woff2']);

export const POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "font-src 'self'; img-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; " +
  "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
export const SECURE = {
  'Content-Security-Policy': POLICY,
  'X-Frame-Options': 'DENY',
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'Permissions-Policy': 'camera=(), microphone=(), geolocation=()',
};

// Each file read once per change: its bytes, its tag and its compressed forms.
const files = new Map();
function entry(file, stat) {
  const key = `${stat.mtimeMs}:${stat.size}`;
  let e = files.get(file);
  if (e && e.key === key) return e;
  const data = fs.readFileSync(file);
  e = {key, data, tag: `"${crypto.createHash('sha256').update(data).digest('base64url').slice(0, 22)}"`,
       forms: new Map()};
  files.set(file, e);
  return e;
}
function form(e, encoding) {
  let body = e.forms.get(encoding);
  if (!body) {
    body = encoding === 'br'
      ? zlib.brotliCompressSync(e.data, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                  [zlib.constants.BROTLI_PARAM_SIZE_HINT]: e.data.length}})
      : zlib.gzipSync(e.data, {level: 9});
    e.forms.set(encoding, body);
  }
  return body;
}

// Every file of the site read and compressed before the first request, as a host that keeps its
// files compressed ahead serves them: the Brotli of the module at its best quality takes seconds,
// which a first visitor would otherwise wait for.
function warmUp(root) {
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    const stat = fs.statSync(file);
    if (!stat.isFile()) continue;
    const e = entry(file, stat);
    if (PACKED.has(path.extname(file))) continue;
    form(e, 'br');
    form(e, 'gzip');
  }
}

// Options, for the tests: `sent` counts the bytes of every body sent (their figures),
// `security: false` leaves out the security headers (a bare page to compare with), and `warm`
// compresses the whole site before listening.
export function serve(site, port = 0, host = '127.0.0.1', {sent = null, security = true, warm = false} = {}) {
  const root = path.resolve(site);
  if (warm) warmUp(root);
  const SECURITY = security ? SECURE : {};
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400, SECURITY).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep) || req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(404, SECURITY).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, {...SECURITY, 'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      const e = entry(file, stat);
      const ext = path.extname(file);
      const accepts = String(req.headers['accept-encoding'] || '');
      const encoding = PACKED.has(ext) ? null
        : /\bbr\b/.test(accepts) ? 'br' : /\bgzip\b/.test(accepts) ? 'gzip' : null;
      const tag = encoding ? `${e.tag.slice(0, -1)}-${encoding}"` : e.tag;
      const headers = {
        ...SECURITY,
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': tag,
        'Vary': 'Accept-Encoding',
      };
      const wanted = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
      if (wanted.includes(tag) || wanted.includes('*')) {
        res.writeHead(304, headers).end();
        return;
      }
      const body = encoding ? form(e, encoding) : e.data;
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      if (sent) sent.bytes += body.length;
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  serve(site, Number(port), host, {warm: true}).then((server) => {
    const where = server.address();
    console.log(`Glintmoss in the browser: http://${host === '0.0.0.0' ? 'localhost' : host}:${where.port}/`);
  });
}
