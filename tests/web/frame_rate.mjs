// Frames a second of the page in headless Chromium's software WebGL, at the phone's landscape
// size and the device pixel ratios given (2.625 and 1 by default): a measurement for the README,
// never a test. `node frame_rate.mjs [RATIO...]` after scripts/build_web; it prints one JSON
// line per ratio with the canvas's backing size and the 3-D pass's scale at the end. The race
// is given a few seconds first, so Auto quality has settled.
import { serveSite, openBrowser, GamePage, stop } from './game_page.mjs';

const ratios = process.argv.slice(2).map(Number).filter((r) => r > 0);
const settleMs = 8000;
const measureMs = 6000;

const { server, address } = await serveSite();
const browser = await openBrowser();
try {
  for (const ratio of ratios.length ? ratios : [2.625, 1]) {
    const game = await GamePage.open(browser, address, ratio);
    await game.load('?scene=race_01');
    await game.page.waitForTimeout(settleMs);
    const result = await game.page.evaluate((ms) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const tick = (now) => {
        if (now - start >= ms) {
          const canvas = document.getElementById('canvas');
          done({ fps: (frames * 1000) / (now - start), width: canvas.width, height: canvas.height });
          return;
        }
        ++frames;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    }), measureMs);
    const scale = await game.probe('render.scale');
    console.log(JSON.stringify({ ratio, ...result, scale: Number(scale.toFixed(3)) }));
    await game.close();
  }
} finally {
  await browser.close();
  await stop(server);
}
