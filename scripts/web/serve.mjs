// A static file server for the browser build: node serve.mjs FOLDER PORT. Listens on 127.0.0.1
// only, serves files below FOLDER and nothing else (no listings, no paths that climb out, no
// links that lead out), with the types browsers insist on (WebAssembly must come as
// application/wasm to compile while it downloads). A file with a compressed copy made at build
// time (FILE.br, FILE.gz) goes out as that copy to a browser that accepts its encoding. A file
// that cannot be read, or goes away while it is sent, fails that one request and the server
// keeps serving. Port 0 picks a free one. Prints "serving http://127.0.0.1:PORT/" once listening.
import { createServer } from 'node:http';
import { createReadStream, realpathSync } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { resolve, sep, extname } from 'node:path';

const [folderArg, portArg = '8080'] = process.argv.slice(2);
if (!folderArg || !/^\d+$/.test(portArg) || Number(portArg) > 65535) {
  console.error('usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}
let root;
try {
  root = realpathSync(resolve(folderArg));
} catch (e) {
  console.error(`serve.mjs: cannot serve ${folderArg}: ${e.message}`);
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
// Best first; the copy's suffix and the Content-Encoding it goes out with.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

function pathFor(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
  return inside(file) ? file : null;
}

function inside(file) {
  return file === root || file.startsWith(root + sep);
}

// An open regular file inside the folder once links are followed, or null when there is none.
async function openInside(file) {
  let real;
  try {
    real = await realpath(file);
  } catch (e) {
    if (e.code === 'ENOENT' || e.code === 'ENOTDIR') return null;
    throw e;
  }
  if (!inside(real)) return null;
  const handle = await open(real, 'r');
  try {
    const info = await handle.stat();
    if (info.isFile()) return { handle, size: info.size, mtimeMs: info.mtimeMs };
  } catch (e) {
    await handle.close();
    throw e;
  }
  await handle.close();
  return null;
}

function accepted(req) {
  const header = String(req.headers['accept-encoding'] || '');
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// The compressed copy the browser can take, when one is as new as the file itself.
async function compressedCopy(file, original, req) {
  const names = accepted(req);
  for (const { name, suffix } of encodings) {
    if (!names.has(name)) continue;
    let copy = null;
    try {
      copy = await openInside(file + suffix);
    } catch {
      copy = null;
    }
    if (copy && copy.mtimeMs >= original.mtimeMs) return { ...copy, encoding: name };
    if (copy) await copy.handle.close();
  }
  return null;
}

function fail(res, status, text) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { 'Content-Type': 'text/plain' }).end(text + '\n');
}

async function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = pathFor(req.url);
  const found = file && (await openInside(file));
  if (!found) return fail(res, 404, 'not found');
  const copy = await compressedCopy(file, found, req);
  const sent = copy || found;
  if (copy) await found.handle.close();
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Content-Length': sent.size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  if (copy) headers['Content-Encoding'] = copy.encoding;
  if (req.method === 'HEAD') {
    await sent.handle.close();
    res.writeHead(200, headers).end();
    return;
  }
  if (sent.size === 0) {
    await sent.handle.close();
    res.writeHead(200, headers).end();
    return;
  }
  // From the open file: a file replaced meanwhile is sent as it was when it was opened.
  const stream = createReadStream(null, { fd: sent.handle.fd, autoClose: false, end: sent.size - 1 });
  let closed = false;
  const done = () => {
    if (!closed) sent.handle.close().catch(() => {});
    closed = true;
  };
  let bytes = 0;
  stream.on('data', (chunk) => { bytes += chunk.length; });
  stream.on('error', () => {
    done();
    fail(res, 500, 'cannot read the file');
  });
  // A file cut short while it was sent cannot keep its stated length: the answer is broken off.
  stream.on('end', () => {
    done();
    if (bytes < sent.size) res.destroy();
  });
  res.on('close', () => {
    stream.destroy();
    done();
  });
  res.writeHead(200, headers);
  stream.pipe(res);
}

const server = createServer((req, res) => {
  answer(req, res).catch(() => fail(res, 500, 'cannot read the file'));
});
server.on('clientError', (err, socket) => socket.destroy());

server.listen(Number(portArg), '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
