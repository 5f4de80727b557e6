// The page under test: serves the built site, opens it in Debian's headless Chromium as a phone
// held sideways (touch screen, device pixel ratio 2), and gives the test the game's own probes
// and real touches on its widgets.
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
export const site = resolve(process.env.RP_WEB_SITE || resolve(repo, 'build/web/site'));
// A phone in landscape: CSS pixels, and twice as many device pixels.
export const phone = { width: 915, height: 412, scale: 2 };

export async function serveSite(folder = site) {
  const server = spawn(process.execPath, [resolve(repo, 'scripts/web/serve.mjs'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  let text = '';
  for await (const chunk of server.stdout) {
    text += chunk;
    const m = text.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (m) return { server, address: m[1] };
  }
  throw new Error('the site server stopped before listening');
}

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (scripts/setup --web installs it)');
  }
}

export async function openBrowser() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync',
                // No GPU here: WebGL runs on Chromium's software renderer, which it only offers to
                // pages that opt in; this page is our own build served from this machine.
                '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // launch() starts from a fresh temporary profile every time.
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

export class GamePage {
  // The page's service worker is kept out unless a test asks for it (offline.mjs): it fetches
  // the whole build once more beside the page, which only its own tests need.
  static async open(browser, address, scale = phone.scale, { serviceWorkers = 'block' } = {}) {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: scale,
      hasTouch: true, isMobile: true, serviceWorkers,
    });
    // The page reaches nothing but the local server: a link it opens gets an empty page here.
    const origin = new URL(address).origin;
    await context.route((url) => url.origin !== origin,
                        (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '' }));
    const page = await context.newPage();
    const game = new GamePage(page, await context.newCDPSession(page), address);
    page.on('console', (m) => game.console.push(m.text()));
    page.on('pageerror', (e) => game.console.push('page error: ' + e.message));
    return game;
  }

  async close() {
    await this.page.context().close();
  }

  constructor(page, cdp, address) {
    this.page = page;
    this.cdp = cdp;
    this.address = address;
    this.console = [];
  }

  async load(query = '') {
    await this.page.goto(this.address + query);
    await this.waitForGame();
  }

  async reload() {
    await this.page.reload();
    await this.waitForGame();
  }

  // The wasm is compiled again on every load; with the offline tests' browser busy beside this one
  // in software GL, a load has been seen to take over half a minute.
  async waitForGame() {
    await this.page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.calledRun && typeof Module.ccall === 'function',
      null, { timeout: 90000 });
  }

  // A scenario probe, read inside the running game ("scene.name", "store.controls", ...).
  async probe(name) {
    const answer = await this.page.evaluate(
      (n) => JSON.parse(Module.ccall('rp_probe', 'string', ['string'], [n])), name);
    if ('error' in answer) throw new Error(`probe ${name}: ${answer.error}`);
    return answer.value;
  }

  // Waits until the probe (or the part `pick` takes of it) equals `want`.
  async waitFor(name, want, seconds = 10, pick = (v) => v) {
    const deadline = Date.now() + seconds * 1000;
    let value;
    for (;;) {
      try { value = pick(await this.probe(name)); } catch (e) { value = e.message; }
      if (JSON.stringify(value) === JSON.stringify(want)) return;
      if (Date.now() > deadline)
        throw new Error(`${name} stayed ${JSON.stringify(value)}, not ${JSON.stringify(want)}, ` +
                        `for ${seconds} s\n  page said: ${this.console.slice(-10).join('\n  ')}`);
      await this.page.waitForTimeout(50);
    }
  }

  // Whether the page is full screen, and the state of the game's sound output.
  async pageState() {
    return this.page.evaluate(() => ({
      fullscreen: !!document.fullscreenElement,
      sound: Module.SDL2?.audioContext?.state ?? 'none',
    }));
  }

  // Where a widget's centre is, in the page's CSS pixels (the game's screen has y up).
  async centreOf(path) {
    const rect = await this.probe(path + '.screenRect');
    if (!rect) throw new Error(`${path} is not on a canvas`);
    const height = await this.page.evaluate(() => window.innerHeight);
    return { x: (rect[0] + rect[2]) / 2, y: height - (rect[1] + rect[3]) / 2 };
  }

  // Fingers on the touch screen: `points` are all the fingers down after this change.
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4 })),
    });
  }

  async tap(path) {
    const at = await this.centreOf(path);
    await this.touch('touchStart', [{ ...at, id: 1 }]);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(60);
  }

  // The screen as the player sees it, decoded by the browser itself: its size, how many colours
  // it has (in steps of 16 per channel, sampled), and the pixels at the given CSS points.
  async screenSample(points, scale = phone.scale) {
    const png = await this.page.screenshot({ type: 'png' });
    return this.page.evaluate(async ({ b64, points, scale }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const data = g.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      for (let i = 0; i < data.length; i += 4 * 97)
        colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
      const pixels = points.map(({ x, y }) => {
        const i = (Math.round(y * scale) * img.width + Math.round(x * scale)) * 4;
        return { r: data[i], g: data[i + 1], b: data[i + 2] };
      });
      return { width: img.width, height: img.height, colours: colours.size, pixels };
    }, { b64: png.toString('base64'), points, scale });
  }
}

export async function stop(server) {
  server.kill();
  await once(server, 'exit');
}
