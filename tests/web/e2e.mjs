// The browser build end to end, in Debian's headless Chromium on a touch screen held sideways:
// the page loads and draws the menu, touches reach the game's widgets (two fingers at once on
// the paddles), and what the game stores survives a reload. Run by scripts/test_web.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { serveSite, openBrowser, GamePage, stop, phone } from './game_page.mjs';

const paddles = '/HudCanvas/Controller Buttons';

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The game's own layout check of what is on screen now, sideways and then upright: nothing
// overlaps, nothing is cut off, every text fits. The game is made to be held sideways; upright it
// only shrinks to the narrow screen, so there its buttons' size and the notch and home bar are
// left to the sideways check.
async function turnTo(game, width, height) {
  await game.page.setViewportSize({ width, height });
  await game.page.waitForFunction((w) => document.getElementById('canvas').width === w, width * phone.scale);
  await game.page.waitForTimeout(100);
}

async function checkLayoutBothWays(game) {
  assert.deepEqual(await game.probe('layout'), [], 'held sideways');
  await turnTo(game, phone.height, phone.width);
  const upright = (await game.probe('layout'))
    .filter((f) => !f.startsWith('small ') && !f.startsWith('outside '));
  await turnTo(game, phone.width, phone.height);
  assert.deepEqual(upright, [], 'held upright');
}

describe('the game in a phone browser', () => {
  let server, browser, game;

  before(async () => {
    let address;
    ({ server, address } = await serveSite());
    browser = await openBrowser();
    game = await GamePage.open(browser, address);
    await game.load('?platform=android&memory=2048');
  });

  after(async () => {
    await browser?.close();
    if (server) await stop(server);
  });

  it('boots to the menu on a canvas the size of the screen at its pixel ratio', async () => {
    await game.waitFor('scene.name', 'menu', 20);
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, scrollable: document.scrollingElement.scrollHeight };
    });
    assert.deepEqual([canvas.width, canvas.height], [phone.width * phone.scale, phone.height * phone.scale]);
    assert.ok(canvas.scrollable <= phone.height, 'the page must not scroll');
  });

  it('follows the window when it changes size', async () => {
    const canvasSize = () => game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    await game.page.setViewportSize({ width: 740, height: 360 });
    await game.page.waitForFunction((w) => document.getElementById('canvas').width === w, 740 * phone.scale);
    assert.deepEqual(await canvasSize(), [740 * phone.scale, 360 * phone.scale]);
    await game.page.setViewportSize({ width: phone.width, height: phone.height });
    await game.page.waitForFunction((w) => document.getElementById('canvas').width === w, phone.width * phone.scale);
    // The game lays out for the new size too: the Play button sits in the middle again.
    const play = await game.probe('/Canvas/Home/Play.screenRect');
    assert.ok(Math.abs((play[0] + play[2]) / 2 - phone.width / 2) < 2, `Play is at ${play}`);
  });

  it('answers the consent dialogue with the first tap, which also goes full screen and wakes the sound', async () => {
    assert.equal(await game.probe('/ConsentCanvas/Dialogue.active'), true);
    // Headless Chromium lets pages play sound at once, so only the end state can be checked.
    assert.equal((await game.pageState()).fullscreen, false);
    await game.tap('/ConsentCanvas/Dialogue/No');
    await game.waitFor('store.policyshow', 1);
    await game.waitFor('/ConsentCanvas/Dialogue.active', false);
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    assert.deepEqual(await game.pageState(), { fullscreen: true, sound: 'running' });
  });

  it('draws the menu: sky above, water below, a green Play button', async () => {
    await game.page.waitForTimeout(200);  // a frame without the dialogue
    const play = await game.probe('/Canvas/Home/Play.screenRect');
    const xs = [40, phone.width / 2, phone.width - 40];
    const points = [
      ...xs.map((x) => ({ x, y: 8 })),                 // sky
      ...xs.map((x) => ({ x, y: phone.height - 60 })),  // water
      // the button's face, left of its white label
      { x: play[0] + (play[2] - play[0]) * 0.12, y: phone.height - (play[1] + play[3]) / 2 },
    ];
    const shot = await game.screenSample(points);
    assert.equal(shot.width, phone.width * phone.scale);
    assert.ok(shot.colours > 40, `the menu has only ${shot.colours} colours`);
    const [sky, water, button] = [shot.pixels.slice(0, 3), shot.pixels.slice(3, 6), shot.pixels[6]];
    for (const p of sky) assert.ok(p.b > 180 && p.b > p.r + 30, `sky is ${JSON.stringify(p)}`);
    for (const p of water) assert.ok(p.b > 120 && p.b > p.r + 40, `water is ${JSON.stringify(p)}`);
    assert.ok(button.g > 110 && button.g > button.r + 40 && button.g > button.b + 30,
              `the Play button is ${JSON.stringify(button)}`);
  });

  it('draws the whole race into a canvas kept below the full pixel ratio of a dense phone', async () => {
    const dense = 2.625;  // the backing store is capped at twice the CSS size
    const page = await GamePage.open(browser, game.address, dense);
    await page.load('?scene=river_01');
    await page.waitFor('scene.name', 'river_01', 20);
    await page.page.waitForTimeout(500);
    const canvas = await page.page.evaluate(() => [document.getElementById('canvas').width,
                                                   document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [phone.width * 2, phone.height * 2]);
    // The green RACE button sits at the bottom right, where the layout says, not off the canvas.
    const race = await page.probe('/HudCanvas/RaceButton.screenRect');
    const centre = { x: (race[0] + race[2]) / 2, y: phone.height - (race[1] + race[3]) / 2 + 12 };
    const shot = await page.screenSample([centre], dense);
    const [button] = shot.pixels;
    assert.ok(centre.x > phone.width * 0.7, `RACE is at ${race}`);
    assert.ok(button.g > 110 && button.g > button.r + 40 && button.g > button.b + 30,
              `the RACE button is ${JSON.stringify(button)} at ${JSON.stringify(centre)}`);
    await page.close();
  });

  it('lays the menu out with nothing overlapping or cut off', async () => {
    await checkLayoutBothWays(game);
  });

  it('switches to the paddle controls in the settings', async () => {
    await game.tap('/Canvas/Home/Settings');
    await game.waitFor('/Canvas/SettingsPanel.active', true);
    await checkLayoutBothWays(game);
    await game.tap('/Canvas/SettingsPanel/Manual');
    await game.waitFor('store.controls', 1);
    await game.tap('/Canvas/SettingsPanel/Close');
    await game.waitFor('/Canvas/SettingsPanel.active', false);
  });

  it('starts the first river with a tap on its level button', async () => {
    await game.tap('/Canvas/Home/Play');
    await game.waitFor('/Canvas/ModePanel.active', true);
    await game.tap('/Canvas/ModePanel/Mode1Level1');
    await game.waitFor('scene.name', 'river_01');
    await game.waitFor(paddles + '.active', true);
    // Sideways only: headless Chromium leaves full screen on a turn, which a race takes for
    // going to the background, and pauses.
    assert.deepEqual(await game.probe('layout'), []);
  });

  it('moves the boat with both paddles held at once by two thumbs', async () => {
    const left = await game.centreOf(paddles + '/leftpaddle');
    const right = await game.centreOf(paddles + '/rightpaddle');
    const start = await game.probe('tag:player.position');
    await game.touch('touchStart', [{ ...left, id: 1 }]);
    await game.touch('touchStart', [{ ...left, id: 1 }, { ...right, id: 2 }]);
    // Both held: each paddle is pressed by its own finger.
    await game.waitFor('GameManager.rightturning', true, 2);
    assert.equal(await game.probe('GameManager.leftturning'), true);
    await game.page.waitForTimeout(400);
    await game.touch('touchEnd', []);
    await game.waitFor('GameManager.rightturning', false, 2);
    for (let stroke = 0; stroke < 4; ++stroke) {
      const side = stroke % 2 ? right : left;
      await game.touch('touchStart', [{ ...side, id: 3 }]);
      await game.page.waitForTimeout(80);
      await game.touch('touchEnd', []);
      await game.page.waitForTimeout(80);
    }
    await game.page.waitForTimeout(300);
    const end = await game.probe('tag:player.position');
    assert.ok(distance(start, end) > 0.5, `the boat went from ${start} to ${end}`);
  });

  it('pauses the race behind the rotate notice and keeps it paused when the phone turns back', async () => {
    const notice = () => game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.equal(await game.probe('time.scale'), 1);
    await game.page.setViewportSize({ width: phone.height, height: phone.width });
    await game.waitFor('time.scale', 0, 5);
    assert.equal(await notice(), 'flex');
    assert.equal(await game.probe('/HudCanvas/Pause.active'), true);
    const clock = await game.probe('GameManager.timer');
    await game.page.setViewportSize({ width: phone.width, height: phone.height });
    await game.page.waitForTimeout(500);
    assert.equal(await notice(), 'none');
    assert.equal(await game.probe('time.scale'), 0);
    assert.equal(await game.probe('/HudCanvas/Pause.active'), true);
    assert.equal(await game.probe('GameManager.timer'), clock);
    await game.tap('/HudCanvas/Pause/Card/Resume');
    await game.waitFor('time.scale', 1);
  });

  it('keeps what the menu and the level stored across a reload', async () => {
    await game.reload();
    await game.waitFor('scene.name', 'menu', 20);
    assert.equal(await game.probe('store.controls'), 1);
    assert.equal(await game.probe('store.policyshow'), 1);
    assert.equal(await game.probe('store.OnceBlink'), 1);
    assert.equal(await game.probe('/ConsentCanvas/Dialogue.active'), false);
  });
});

describe("the page's own services", () => {
  let server, browser, address;

  before(async () => {
    ({ server, address } = await serveSite());
    browser = await openBrowser();
  });

  after(async () => {
    await browser?.close();
    if (server) await stop(server);
  });

  // A fresh browser profile at the menu, the consent dialogue answered.
  async function atMenu(query) {
    const game = await GamePage.open(browser, address);
    await game.load(query);
    await game.waitFor('scene.name', 'menu', 20);
    await game.tap('/ConsentCanvas/Dialogue/No');
    await game.waitFor('/ConsentCanvas/Dialogue.active', false);
    return game;
  }

  it('keeps each level attempt in local storage and races the best one as a ghost, unless switched off', async () => {
    const game = await atMenu('');
    await game.tap('/Canvas/Home/Play');
    await game.waitFor('/Canvas/ModePanel.active', true);
    await game.tap('/Canvas/ModePanel/Mode1Level1');
    await game.waitFor('scene.name', 'river_01');
    await game.page.waitForTimeout(1000);
    await game.tap('/HudCanvas/PauseButton');
    await game.waitFor('/HudCanvas/Pause.active', true);
    await game.tap('/HudCanvas/Pause/Card/Menu');
    await game.waitFor('scene.name', 'menu');
    // The attempt is kept as the desktop keeps it: the run file's bytes, as base64.
    const last = await game.page.evaluate(() => localStorage.getItem('riverpaddle/runs/river_01.last.run'));
    assert.ok(last && atob(last).startsWith('RPRUN'), `kept: ${last && last.slice(0, 24)}`);
    // Kept as the level's best, it races as the level's ghost.
    await game.page.evaluate((run) => localStorage.setItem('riverpaddle/runs/river_01.run', run), last);
    await game.load('?scene=river_01');
    await game.waitFor('scene.name', 'river_01', 20);
    await game.waitFor('GhostBoat.interval', true, 10, (v) => v > 0);
    // Switched off in Settings, the level has no ghost.
    await game.load('');
    await game.waitFor('scene.name', 'menu', 20);
    await game.tap('/Canvas/Home/Settings');
    await game.tap('/Canvas/SettingsPanel/Progress');
    await game.tap('/Canvas/SettingsPanel/ProgressPage/Ghosts/GhostsOff');
    await game.waitFor('store.ghosts', 0);
    await game.page.waitForTimeout(200);  // the frame's commit
    await game.load('?scene=river_01');
    await game.waitFor('scene.name', 'river_01', 20);
    await game.page.waitForTimeout(300);
    await assert.rejects(game.probe('GhostBoat.interval'));
    await game.close();
  });

  it('moves a damaged save aside, keeps it, and starts afresh', async () => {
    const game = await atMenu('');
    const key = 'riverpaddle/settings';
    await game.page.evaluate((k) => {
      Module.pauseMainLoop();  // nothing may rewrite the entry before the reload
      localStorage.setItem(k, '{"half a save');
    }, key);
    await game.reload();
    await game.waitFor('scene.name', 'menu', 20);
    // Fresh settings: the consent question comes again.
    assert.equal(await game.probe('store.policyshow'), 0);
    assert.equal(await game.probe('/ConsentCanvas/Dialogue.active'), true);
    await game.tap('/ConsentCanvas/Dialogue/No');
    await game.waitFor('store.policyshow', 1);
    const entries = await game.page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    const aside = Object.keys(entries).filter((k) => k.startsWith(key + '.corrupt-'));
    assert.equal(aside.length, 1, `entries: ${Object.keys(entries)}`);
    assert.equal(entries[aside[0]], '{"half a save');
    assert.equal(JSON.parse(entries[key]).values.policyshow.int, 1);
    assert.ok(game.console.some((line) => line.includes('was unusable') && line.includes(aside[0])),
              'the move is reported');
    await game.close();
  });

  it('keeps changes while the browser refuses to store them, and saves them once it accepts again', async () => {
    const game = await atMenu('');
    const key = 'riverpaddle/settings';
    await game.page.evaluate((k) => {
      const real = Storage.prototype.setItem;
      window.storageFull = true;
      Storage.prototype.setItem = function (name, value) {
        if (window.storageFull && name === k) throw new DOMException('full', 'QuotaExceededError');
        return real.call(this, name, value);
      };
    }, key);
    await game.tap('/Canvas/Home/Settings');
    await game.tap('/Canvas/SettingsPanel/Manual');
    await game.waitFor('store.controls', 1);  // the game goes on with the value in memory
    const saved = () => game.page.evaluate((k) => JSON.parse(localStorage.getItem(k)).values.controls, key);
    assert.equal(await saved(), undefined);
    assert.ok(game.console.some((l) => l.includes('saving failed') && l.includes('QuotaExceededError')),
              game.console.join('\n'));
    await game.page.evaluate(() => { window.storageFull = false; });
    await game.page.waitForFunction(
      (k) => JSON.parse(localStorage.getItem(k)).values.controls?.int === 1, key, { timeout: 3000 });
    assert.ok(game.console.some((l) => l.includes('saving works again')));
    await game.close();
  });

  it('exports the progress as a download and imports a picked file only after a confirmation', async () => {
    const game = await atMenu('');
    const page = '/Canvas/SettingsPanel/ProgressPage';
    await game.tap('/Canvas/Home/Settings');
    await game.tap('/Canvas/SettingsPanel/Manual');
    await game.waitFor('store.controls', 1);
    await game.tap('/Canvas/SettingsPanel/Progress');
    const [download] = await Promise.all([game.page.waitForEvent('download'), game.tap(page + '/Export')]);
    assert.match(download.suggestedFilename(), /^riverpaddle-progress-\d{8}T\d{6}Z\.json$/);
    const exported = await readFile(await download.path(), 'utf8');
    const doc = JSON.parse(exported);
    assert.equal(doc.format, 'riverpaddle-progress');
    assert.equal(doc.values.controls, 1);

    await game.tap(page + '/Back');
    await game.tap('/Canvas/SettingsPanel/Automatic');
    await game.waitFor('store.controls', 0);
    await game.tap('/Canvas/SettingsPanel/Progress');
    const pick = async (file) => {
      const [chooser] = await Promise.all([game.page.waitForEvent('filechooser'), game.tap(page + '/Import')]);
      await chooser.setFiles(file);
    };
    await pick({ name: 'scene.json', mimeType: 'application/json', buffer: Buffer.from('{"objects": []}') });
    await game.waitFor(page + '/Status.text', true, 10, (t) => t.startsWith('Cannot import scene.json: it is not a file of saved progress'));
    assert.equal(await game.probe(page + '/ConfirmPanel.active'), false);
    assert.equal(await game.probe('store.controls'), 0);

    await pick({ name: 'carried.json', mimeType: 'application/json', buffer: Buffer.from(exported) });
    await game.waitFor(page + '/ConfirmPanel.active', true);
    assert.equal(await game.probe('store.controls'), 0, 'nothing changes before the answer');
    await game.tap(page + '/ConfirmPanel/Replace');
    await game.waitFor('store.controls', 1);
    await game.waitFor('progressNotice', true, 10, (t) => t.startsWith('Progress imported from carried.json'));
    const kept = await game.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('riverpaddle/settings.before-import-')));
    assert.equal(kept.length, 1);
    const keptDoc = await game.page.evaluate((k) => JSON.parse(localStorage.getItem(k)), kept[0]);
    assert.equal(keptDoc.values.controls, 0, 'the replaced progress is kept');
    await game.close();
  });

  it('plays on in memory when the page may not use local storage at all', async () => {
    const game = await GamePage.open(browser, address);
    await game.page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    await game.load('');
    await game.waitFor('scene.name', 'menu', 20);
    await game.tap('/ConsentCanvas/Dialogue/No');
    await game.waitFor('store.policyshow', 1);
    assert.ok(game.console.some((l) => l.includes('kept in memory only')), game.console.join('\n'));
    await game.close();
  });

  it('opens web links in a new tab, on the platform the address names', async () => {
    for (const [platform, opens] of [['android', true], ['other', false]]) {
      const game = await atMenu(`?platform=${platform}`);
      const popup = game.page.context().waitForEvent('page', { timeout: 1500 }).catch(() => null);
      await game.tap('/Canvas/Home/ShareFacebook');
      const tab = await popup;
      const opened = await game.probe('browser');
      if (opens) {
        assert.equal(opened.length, 1, platform);
        assert.ok(tab, `no new tab on ${platform}`);
        assert.equal(tab.url(), opened[0]);
        assert.match(tab.url(), /^https:\/\//);
      } else {
        assert.deepEqual(opened, [], platform);
        assert.equal(tab, null, `a tab opened on ${platform}`);
      }
      await game.close();
    }
  });

  it("shares through the browser's share sheet, or else its clipboard", async () => {
    for (const sheet of [true, false]) {
      const game = await atMenu('');
      await game.page.context().grantPermissions(['clipboard-read', 'clipboard-write'],
                                                 { origin: new URL(address).origin });
      await game.page.evaluate((withSheet) => {
        window.sharedThroughSheet = [];
        Object.defineProperty(navigator, 'share', {
          configurable: true,
          value: withSheet ? (data) => (window.sharedThroughSheet.push(data.text), Promise.resolve())
                           : undefined,
        });
      }, sheet);
      await game.tap('/Canvas/Home/Share');
      const shared = await game.probe('share');
      assert.equal(shared.length, 1);
      if (sheet) {
        assert.deepEqual(await game.page.evaluate(() => window.sharedThroughSheet), shared);
      } else {
        await game.page.waitForFunction(
          async (text) => (await navigator.clipboard.readText()) === text, shared[0], { timeout: 3000 });
      }
      await game.close();
    }
  });

  it("runs the advert stand-in's events on the page's one thread, as the address's profile says", async () => {
    const phoneWithStore = '?platform=android&memory=2048&apps=com.android.vending';
    const cases = [
      { query: phoneWithStore, events: ['loaded'], handled: 'HandleRewardBasedVideoLoaded' },
      { query: phoneWithStore + '&fill=0', events: ['failedToLoad'], handled: 'No fill' },
      { query: phoneWithStore + '&network=none', events: [], handled: null },
      { query: '?platform=android&memory=512&apps=com.android.vending', events: [], handled: null },
    ];
    for (const c of cases) {
      const game = await GamePage.open(browser, address);
      await game.load(c.query);
      await game.waitFor('scene.name', 'menu', 20);
      if (c.handled) await game.waitFor('advert', c.events, 5, (a) => a.events);
      await game.page.waitForTimeout(300);
      // Where the library never starts (no network, too little memory) the record says only that.
      const advert = await game.probe('advert');
      if (c.handled === null) {
        assert.deepEqual(advert, { started: false }, c.query);
      } else {
        assert.deepEqual(advert.events, c.events, c.query);
        assert.equal(advert.initialized, true, c.query);
      }
      const log = await game.probe('log');
      if (c.handled) assert.ok(log.some((line) => line.includes(c.handled)), `${c.query}: ${log}`);
      await game.close();
    }
  });
});
