// The site server: compressed copies for browsers that take them, nothing outside its folder,
// and a bad file fails only its own request.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, writeFileSync, symlinkSync, mkdirSync, utimesSync, renameSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, brotliCompressSync, gunzipSync, brotliDecompressSync } from 'node:zlib';
import http from 'node:http';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const outside = mkdtempSync(join(tmpdir(), 'rp-outside-'));
const site = mkdtempSync(join(tmpdir(), 'rp-site-'));
const script = 'console.log("the game");\n'.repeat(200);
let server;
let address;

// Raw answers: fetch() would undo the encoding the test is looking at.
function get(path, headers = {}) {
  return new Promise((done, fail) => {
    http.get(address + path, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', fail);
    }).on('error', fail);
  });
}

before(async () => {
  writeFileSync(join(site, 'index.html'), '<p>page</p>');
  writeFileSync(join(site, 'game.js'), script);
  writeFileSync(join(site, 'game.js.gz'), gzipSync(script));
  writeFileSync(join(site, 'game.js.br'), brotliCompressSync(script));
  writeFileSync(join(site, 'old.js'), script);
  writeFileSync(join(site, 'old.js.gz'), gzipSync('stale'));
  utimesSync(join(site, 'old.js.gz'), new Date(2000, 1, 1), new Date(2000, 1, 1));
  writeFileSync(join(outside, 'secret.txt'), 'secret');
  symlinkSync(join(outside, 'secret.txt'), join(site, 'secret.txt'));
  symlinkSync(outside, join(site, 'elsewhere'));
  symlinkSync(join(site, 'index.html'), join(site, 'again.html'));
  symlinkSync(join(site, 'gone.txt'), join(site, 'dangling.txt'));
  mkdirSync(join(site, 'folder.js'));
  server = spawn(process.execPath, [join(repo, 'scripts/web/serve.mjs'), site, '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  let text = '';
  for await (const chunk of server.stdout) {
    text += chunk;
    const m = text.match(/serving (http:\/\/127\.0\.0\.1:\d+)\//);
    if (m) { address = m[1]; break; }
  }
});

after(async () => {
  server.kill();
  await once(server, 'exit');
});

test('a compressed copy goes to a browser that takes it, with its encoding', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
    { accept: 'br;q=0, gzip', encoding: 'gzip', decode: gunzipSync },
    { accept: '', encoding: undefined, decode: (b) => b },
  ];
  for (const c of cases) {
    const answer = await get('/game.js', { 'accept-encoding': c.accept });
    assert.equal(answer.status, 200, c.accept);
    assert.equal(answer.headers['content-encoding'], c.encoding, c.accept);
    assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8');
    assert.equal(answer.headers.vary, 'Accept-Encoding');
    assert.equal(Number(answer.headers['content-length']), answer.body.length);
    assert.equal(c.decode(answer.body).toString(), script, c.accept);
  }
  const stale = await get('/old.js', { 'accept-encoding': 'gzip' });
  assert.equal(stale.headers['content-encoding'], undefined, 'a copy older than its file is not used');
  assert.equal(stale.body.toString(), script);
});

test('nothing outside the folder is served, links included', async () => {
  const cases = [
    ['/secret.txt', 404], ['/elsewhere/secret.txt', 404], ['/../' + outside + '/secret.txt', 404],
    ['/%2e%2e/etc/passwd', 404], ['/dangling.txt', 404], ['/folder.js', 404], ['/missing', 404],
    ['/again.html', 200], ['/', 200],
  ];
  for (const [path, status] of cases) assert.equal((await get(path)).status, status, path);
});

test('a file replaced while it is served leaves the server serving', async () => {
  const big = 'x'.repeat(4 << 20);
  writeFileSync(join(site, 'big.data'), big);
  const pending = get('/big.data');
  writeFileSync(join(site, 'big.next'), 'small');
  renameSync(join(site, 'big.next'), join(site, 'big.data'));
  const first = await pending.catch((e) => ({ status: 'broken off', error: e }));
  if (first.status === 200) assert.ok([big.length, 5].includes(first.body.length));
  const again = await get('/big.data');
  assert.equal(again.status, 200);
  assert.equal(again.body.toString(), 'small');
  assert.equal((await get('/index.html')).status, 200);
});
