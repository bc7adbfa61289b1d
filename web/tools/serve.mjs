// A static server for the built site: its own files only, with the types a browser needs
// (application/wasm for streaming compilation, the manifest's type), and no caching headers that
// would hide a rebuild. Used by `scripts/run --web` and by the browser tests.
//   node web/tools/serve.mjs SITE [PORT] [HOST]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

export function serve(site, port = 0, host = '127.0.0.1') {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep) || req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  serve(site, Number(port), host).then((server) => {
    const where = server.address();
    console.log(`Glintmoss in the browser: http://${host === '0.0.0.0' ? 'localhost' : host}:${where.port}/`);
  });
}
