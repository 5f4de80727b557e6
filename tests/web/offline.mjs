// The page as a web app a phone installs: its manifest, its service worker, play with the
// network off after one visit, and a new build taken whole or not at all. Run by scripts/test_web.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, openBrowser, GamePage, stop, site } from './game_page.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const stamp = (folder) => execFileSync(resolve(repo, 'scripts/web/stamp_site'), [folder]);

// What the page says of its build: a marker a second build adds to the page and to its script.
const buildOf = (game) => game.page.evaluate(() => ({
  page: document.querySelector('meta[name="rp-build"]')?.content ?? 'first',
  script: window.rpBuild ?? 'first',
}));

describe('the game as an installed web app', () => {
  let server, browser, address, folder, game;

  before(async () => {
    // A copy of the site, so that a second build can be put in its place.
    folder = mkdtempSync(join(tmpdir(), 'rp-site-'));
    cpSync(site, folder, { recursive: true });
    ({ server, address } = await serveSite(folder));
    browser = await openBrowser();
    game = await GamePage.open(browser, address, undefined, { serviceWorkers: 'allow' });
  });

  after(async () => {
    await browser?.close();
    if (server) await stop(server);
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  it('describes itself for a home screen: name, icons, full screen and sideways', async () => {
    await game.load('');
    const manifest = await game.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map(async (icon) => {
        const r = await fetch(new URL(icon.src, link.href));
        return { sizes: icon.sizes, ok: r.ok, type: r.headers.get('content-type') };
      }));
      return { ...m, icons };
    });
    assert.equal(manifest.name, 'Riverpaddle');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    for (const size of ['192x192', '512x512'])
      assert.ok(manifest.icons.some((i) => i.sizes === size && i.ok && i.type === 'image/png'),
                `no ${size} icon: ${JSON.stringify(manifest.icons)}`);
  });

  it('registers its service worker, which then serves the page', async () => {
    const worker = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
      return { script: registration.active.scriptURL, scope: registration.scope,
               caches: await caches.keys() };
    });
    assert.equal(worker.script, address + 'sw.js');
    assert.equal(worker.scope, address);
    assert.equal(worker.caches.filter((c) => c.startsWith('riverpaddle-')).length, 1, worker.caches);
  });

  it('loads and plays a level with the network off', async () => {
    await game.page.context().setOffline(true);
    try {
      await game.reload();
      await game.waitFor('scene.name', 'menu', 20);
      await game.tap('/ConsentCanvas/Dialogue/No');
      await game.waitFor('/ConsentCanvas/Dialogue.active', false);
      await game.tap('/Canvas/Home/Play');
      await game.waitFor('/Canvas/ModePanel.active', true);
      await game.tap('/Canvas/ModePanel/Mode1Level1');
      await game.waitFor('scene.name', 'river_01', 20);
      const start = await game.probe('time.clock');
      await game.page.waitForTimeout(500);
      assert.ok(await game.probe('time.clock') > start, 'the level does not run');
    } finally {
      await game.page.context().setOffline(false);
    }
  });

  it('takes a new build only once all of it has arrived, then moves to it whole', async () => {
    assert.deepEqual(await buildOf(game), { page: 'first', script: 'first' });
    // Asks the worker to look for a new build and waits until the new worker has installed or
    // failed to.
    const update = () => game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const settled = new Promise((done) => registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => worker.state !== 'installing' && done());
      }, { once: true }));
      registration.update().catch(() => {});
      return settled;
    });
    // Half a deployment: the second build's page and worker are there, its script is not yet.
    const html = readFileSync(join(folder, 'index.html'), 'utf8')
      .replace('<title>', '<meta name="rp-build" content="second"><title>');
    const script = readFileSync(join(folder, 'index.js'), 'utf8') + '\nwindow.rpBuild = "second";\n';
    const oldScript = readFileSync(join(folder, 'index.js'));
    writeFileSync(join(folder, 'index.html'), html);
    writeFileSync(join(folder, 'index.js'), script);
    stamp(folder);
    writeFileSync(join(folder, 'index.js'), oldScript);
    await update();
    await game.reload();
    assert.deepEqual(await buildOf(game), { page: 'first', script: 'first' });

    // The deployment completes: the next update takes the second build, and the page moves to it.
    writeFileSync(join(folder, 'index.js'), script);
    const moved = game.page.waitForEvent('load', { timeout: 20000 });
    await update();
    await moved;
    await game.waitForGame();
    assert.deepEqual(await buildOf(game), { page: 'second', script: 'second' });
    const caches = await game.page.evaluate(() => caches.keys());
    assert.equal(caches.filter((c) => c.startsWith('riverpaddle-')).length, 1, caches);
  });
});
