// The page as a web app, for test.mjs: its download, its language, nothing lost when it is
// hidden, a game pad, a phone, and play with no network. Each case gets `t`:
//   { browser, base, outDir, check(name, ok, detail), open(query, context), report(page),
//     finalReport(page, seconds), figures }
import { KnownDevices } from 'puppeteer-core';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const MB = 1000 * 1000;
const TITLE_GOAL = 3 * MB;
const TOTAL_GOAL = 6 * MB;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, test, ms = 30000) {
  for (const end = Date.now() + ms; !test(); await sleep(50)) {
    if (Date.now() > end) {
      throw new Error('waited in vain for ' + what);
    }
  }
}

function running(page, callbacks = 60) {
  return page.waitForFunction((n) => typeof Module !== 'undefined' && Module.tankgameTiming &&
    Module.tankgameTiming.callbacks > n, { timeout: 30000, polling: 100 }, callbacks);
}

function restArrived(page) {
  return page.waitForFunction(() => typeof Module !== 'undefined' && Module.tankgameRestArrived === true,
    { timeout: 30000, polling: 100 });
}

function sceneIs(t, page, scene) {
  return page.waitForFunction((s) => JSON.parse(Module.ccall('tankgame_report', 'string')).scene === s,
    { timeout: 10000, polling: 100 }, scene).then(() => true, () => false);
}

// ---------------------------------------------------------------- download and language

// The bytes the page takes (as served, compressed) before its title shows and in all, and the
// time to the title's first frame, on a first visit.
export async function sizes(t) {
  const context = await t.browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const urls = new Map();
  const bytes = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, new URL(e.request.url).pathname.split('/').pop()));
  cdp.on('Network.loadingFinished', (e) => {
    const name = urls.get(e.requestId);
    bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
  });
  await page.goto(t.base + '/index.html?lang=zh');
  await running(page, 5);
  await page.waitForFunction(() => Module.tankgameRestArrived && Module.tankgameMusicArrived, { timeout: 60000, polling: 100 });
  const firstFrameMs = await page.evaluate(() => Module.tankgameTiming.firstFrameMs);
  await sleep(300);
  await context.close();
  const later = (name) => name.startsWith('rest-') || name === 'music.data';
  let title = 0;
  let total = 0;
  for (const [name, n] of bytes) {
    total += n;
    title += later(name) ? 0 : n;
  }
  t.figures.download = { files: Object.fromEntries(bytes), titleBytes: title, totalBytes: total, firstTitleFrameMs: firstFrameMs };
  t.check('the title shows after at most 3 MB', title <= TITLE_GOAL && bytes.has('title-zh.data'),
    `${(title / MB).toFixed(2)} MB in ${firstFrameMs.toFixed(0)} ms`);
  t.check('the whole game is at most 6 MB', total <= TOTAL_GOAL && bytes.has('music.data'), `${(total / MB).toFixed(2)} MB`);
}

// A Chinese browser without ?lang: the page's own words in Chinese while it loads, the title
// with nothing missing while the rest of the game is held back, and the input waiting for it.
export async function chineseLoading(t) {
  const context = await t.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['zh-CN', 'zh'] }));
  const held = new Map();
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const name = new URL(r.url()).pathname.split('/').pop();
    if (name === 'title-zh.data' || name === 'rest-zh.data') {
      held.set(name, r);
    } else {
      r.continue();
    }
  });
  await page.setViewport({ width: 800, height: 480, hasTouch: true });
  await page.goto(t.base + '/index.html?scale=stretch');
  await page.waitForFunction(() => window.tankgamePage, { timeout: 10000 });
  const words = await page.evaluate(() => [tankgamePage.lang, document.getElementById('message').textContent,
    document.getElementById('turn').textContent]);
  t.check('a Chinese browser gets the Chinese loading text', words[0] === 'zh' && words[1] === '正在加载…' &&
    words[2] === '请把设备横过来', words.join(' / '));
  const languages = await page.evaluate(() => [['', ['fr-FR']], ['', ['en-GB']], ['?lang=en', ['zh-CN']], ['?lang=xx', []]]
    .map(([q, l]) => tankgamePage.pageLanguage(q, l)).join(','));
  t.check('the page chooses its language as the game does', languages === 'zh,en,en,zh', languages);

  await until('the title package\'s request', () => held.has('title-zh.data'));
  held.get('title-zh.data').continue();
  await running(page, 90);
  await until('the rest package\'s request', () => held.has('rest-zh.data'));
  const later = await page.evaluate(() => document.getElementById('message').textContent);
  await page.screenshot({ path: path.join(t.outDir, 'title-zh-loading.png') });
  // START at (400, 170) of the design area.
  await page.touchscreen.tap(400, 310);
  await sleep(500);
  const waiting = await t.report(page);
  t.check('the title shows with only its own package, the input waiting for the rest',
    waiting.missingResources.length === 0 && waiting.scene === 'LogoScene' && later === '正在加载游戏的其余部分…',
    `${waiting.scene}, missing ${JSON.stringify(waiting.missingResources)}, "${later}"`);
  held.get('rest-zh.data').continue();
  await restArrived(page);
  await page.touchscreen.tap(400, 310);
  t.check('once the rest is in, a touch on START opens the level select', await sceneIs(t, page, 'LevelScene'));
  await context.close();
}

// The browser's own verdict on the app manifest, icons and offline worker (not asked in a
// fresh profile of the test's own, which the browser treats as private).
export async function installable(t) {
  const page = await t.open('?lang=en');
  await running(page, 5);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000, polling: 100 });
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  t.check('the browser can install the page as an app', installabilityErrors.length === 0,
    JSON.stringify(installabilityErrors));
  await page.close();
}

// ---------------------------------------------------------------- hidden, closed

function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// A battle played on, the page hidden: it pauses and saves what the last save point had not,
// and a new page (the tab closed) finds it.
export async function closeWhilePlaying(t) {
  const context = await t.browser.createBrowserContext();
  const page = await t.open('?lang=en&battle=1,1&autoplay=1&seed=7', context);
  await page.waitForFunction(() => Module.tankgameTiming && Module.tankgameTiming.steps > 2400,
    { timeout: 60000, polling: 50 });
  // The record as the last save point left it on the disk (gold is the 4th 32-bit field).
  const savedGold = await page.evaluate(() => new DataView(FS.readFile('/data/configure.dat').buffer).getInt32(12, true));
  await hide(page);
  const hidden = await t.report(page);
  await sleep(600);
  const later = await t.report(page);
  t.check('a battle pauses when the page is hidden', later.page.paused === true && hidden.battle &&
    later.battle.playTime === hidden.battle.playTime, `paused ${later.page.paused}, play time ${hidden.battle && hidden.battle.playTime} then ${later.battle && later.battle.playTime}`);
  await page.waitForFunction(() => !Module.tankgameFlushing(), { timeout: 20000, polling: 50 });
  await page.close();
  const again = await t.open('?lang=en&frames=30', context);
  const reloaded = await t.finalReport(again, 60);
  t.check('a page closed while playing keeps the progress', hidden.record.gold !== savedGold &&
    JSON.stringify(reloaded.record) === JSON.stringify(hidden.record),
    `gold ${savedGold} saved, ${hidden.record.gold} when hidden, ${reloaded.record.gold} read back`);
  await context.close();
}

// ---------------------------------------------------------------- a game pad

// Before the page's scripts: a standard-mapping pad that the test presses.
function installPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [pad, null, null, null];
  window.scriptedPad = {
    connect() {
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    button(i, down) {
      buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    axis(i, v) {
      pad.axes[i] = v;
      pad.timestamp = performance.now();
    },
  };
}

const PAD = { a: 0, x: 2, dpdown: 13 };

async function press(page, button) {
  await page.evaluate((b) => scriptedPad.button(b, true), button);
  await sleep(150);
  await page.evaluate((b) => scriptedPad.button(b, false), button);
  await sleep(250);
}

export async function pad(t) {
  const context = await t.browser.createBrowserContext();
  const title = await context.newPage();
  await title.evaluateOnNewDocument(installPad);
  await title.goto(t.base + '/index.html?lang=en');
  await restArrived(title);
  await title.evaluate(() => scriptedPad.connect());
  await sleep(300);
  await press(title, PAD.dpdown);
  await press(title, PAD.a);
  t.check('the pad\'s d-pad and A on START open the level select', await sceneIs(t, title, 'LevelScene'));
  await title.close();

  const battle = await context.newPage();
  await battle.evaluateOnNewDocument(installPad);
  await battle.goto(t.base + '/index.html?lang=en&battle=1,1&seed=7');
  await running(battle, 60);
  await battle.evaluate(() => scriptedPad.connect());
  await sleep(300);
  // A new profile's first battle opens with its guide: A starts it.
  await press(battle, PAD.a);
  // SDL takes the first value an axis reports as its rest: a resting stick's small noise,
  // as a real pad sends.
  await battle.evaluate(() => scriptedPad.axis(0, 0.05));
  await sleep(100);
  const before = await t.report(battle);
  await battle.evaluate(() => scriptedPad.axis(0, 1));
  await sleep(800);
  await battle.evaluate(() => scriptedPad.axis(0, 0));
  const moved = await t.report(battle);
  await press(battle, PAD.x);
  const spent = await t.report(battle);
  t.check('in a battle the pad\'s stick moves the scope', moved.page.scope.x > before.page.scope.x + 40,
    `x ${before.page.scope.x} to ${moved.page.scope.x}`);
  t.check('in a battle the pad\'s X spends a skill', spent.page.stocks[0] === moved.page.stocks[0] - 1,
    `stocks ${JSON.stringify(moved.page.stocks)} to ${JSON.stringify(spent.page.stocks)}`);
  await context.close();
}

// ---------------------------------------------------------------- a phone

export async function phone(t) {
  const context = await t.browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(KnownDevices['Pixel 5 landscape']);
  await page.goto(t.base + '/index.html?lang=en&battle=1,1&seed=7');
  await running(page, 30);
  const { width, height } = page.viewport();
  const at = (x, y) => [x / 800 * width, (480 - y) / 480 * height];
  // A new profile's first battle opens with its guide: a tap starts it.
  await page.touchscreen.tap(...at(400, 240));
  await sleep(300);
  const before = await t.report(page);
  // From the stick up and to the right, in small moves as a finger goes.
  const [x0, y0] = at(650, 40);
  await page.touchscreen.touchStart(x0, y0);
  for (let i = 1; i <= 10; ++i) {
    const [x, y] = at(650 + 5 * i, 40 + 6 * i);
    await page.touchscreen.touchMove(x, y);
    await sleep(30);
  }
  await sleep(200);
  const dragged = await t.report(page);
  await page.touchscreen.touchEnd();
  // A long swipe over the picture, as one that would scroll or pull the page.
  await page.touchscreen.touchStart(width / 2, height * 0.3);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(width / 2, height * 0.3 + i * 25);
  }
  await page.touchscreen.touchEnd();
  await sleep(300);
  const still = await page.evaluate(() => [window.scrollX, window.scrollY, document.scrollingElement.scrollTop,
    window.visualViewport.scale, getComputedStyle(document.getElementById('canvas')).touchAction,
    document.body.classList.contains('offer-fullscreen')]);
  await page.screenshot({ path: path.join(t.outDir, 'phone-landscape.png') });
  t.check('on a phone a drag on the stick moves the scope', dragged.page.scope.x > before.page.scope.x + 60 &&
    dragged.page.scope.y > 100, `scope ${JSON.stringify(before.page.scope)} to ${JSON.stringify(dragged.page.scope)}`);
  t.check('on a phone the page never scrolls or zooms', still[0] === 0 && still[1] === 0 && still[2] === 0 &&
    still[3] === 1 && still[4] === 'none', JSON.stringify(still.slice(0, 5)));
  t.check('the first touch offers full screen', still[5] === true);

  await page.emulate(KnownDevices['Pixel 5']);
  await sleep(500);
  const notice = await page.evaluate(() => {
    const turn = document.getElementById('turn');
    return [getComputedStyle(turn).display, turn.textContent];
  });
  const upright = await t.report(page);
  await page.screenshot({ path: path.join(t.outDir, 'phone-portrait.png') });
  t.check('upright, the phone shows "turn your device" and the battle pauses', notice[0] === 'flex' &&
    notice[1] === 'turn your device' && upright.page.paused === true, `${notice.join(' / ')}, paused ${upright.page.paused}`);
  await context.close();
}

// ---------------------------------------------------------------- offline and a new version

function serve(dir, port) {
  const server = spawn('python3', [path.join(process.env.TANK_WEB_TOOLS, 'serve.py'), dir, String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    readline.createInterface({ input: server.stdout }).once('line', (line) => resolve({ server, port: Number(line) }));
    server.once('error', reject);
  });
}

function stop(server) {
  if (server.exitCode !== null || server.signalCode !== null) {
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    server.once('exit', resolve);
    server.kill();
  });
}

// Everything the first visit used is in the offline cache of its version.
async function cached(page, names) {
  await page.waitForFunction(async (wanted) => {
    if (!navigator.serviceWorker.controller) {
      return false;
    }
    const cache = await caches.open('tankgame-' + tankgamePage.version);
    const keys = (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
    return wanted.every((n) => keys.includes(n));
  }, { timeout: 60000, polling: 200 }, names);
}

export async function offline(t) {
  const web = path.join(t.outDir, '..');
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tankgame-site-'));
  for (const name of fs.readdirSync(web)) {
    if (/\.(html|js|wasm|data|webmanifest)$/.test(name) || name === 'icons' || name === 'version.txt') {
      fs.cpSync(path.join(web, name), path.join(copy, name), { recursive: true });
    }
  }
  let { server, port } = await serve(copy, 0);
  const site = `http://127.0.0.1:${port}/index.html`;
  const context = await t.browser.createBrowserContext();
  try {
    const first = await context.newPage();
    await first.goto(site + '?lang=en');
    await first.waitForFunction(() => Module.tankgameRestArrived && Module.tankgameMusicArrived, { timeout: 60000, polling: 100 });
    await cached(first, ['index.html', 'page.js', 'tankgame.js', 'tankgame.wasm', 'title-en.data', 'rest-en.data', 'music.data']);
    const oldVersion = await first.evaluate(() => tankgamePage.version);

    // No network at all: the server gone and the page's network switched off.
    await stop(server);
    await first.setOfflineMode(true);
    await first.reload();
    await running(first, 90);
    await restArrived(first);
    await first.screenshot({ path: path.join(t.outDir, 'offline-title.png') });
    const title = await t.report(first);
    await first.goto(site + '?lang=en&battle=1,1&autoplay=1&seed=7&frames=900');
    const fought = await t.finalReport(first, 60);
    await first.screenshot({ path: path.join(t.outDir, 'offline-battle.png') });
    t.check('with no network a reload reaches the title and a battle', title.scene === 'LogoScene' &&
      fought.scene === 'GameScene' && fought.battle && fought.battle.playTime > 10 && fought.missingResources.length === 0,
      `${title.scene}, then ${fought.scene} for ${fought.battle && fought.battle.playTime} s`);

    // A new build on the server: the next online load runs it, and only its cache is left.
    execFileSync('python3', [path.join(process.env.TANK_WEB_TOOLS, 'stamp.py'), path.join(process.env.TANK_ROOT, 'app/web'),
      process.env.TANK_ICONS, copy, '--salt', 'a new version']);
    const newVersion = fs.readFileSync(path.join(copy, 'version.txt'), 'utf8').trim();
    ({ server } = await serve(copy, port));
    await first.setOfflineMode(false);
    await first.goto(site + '?lang=en');
    await first.waitForFunction((v) => window.tankgamePage && tankgamePage.version === v &&
      typeof Module !== 'undefined' && Module.tankgameRunning, { timeout: 60000, polling: 200 }, newVersion);
    await restArrived(first);
    const keys = await first.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('tankgame-')));
    t.check('a new version replaces the offline cache', newVersion !== oldVersion && keys.length === 1 &&
      keys[0] === 'tankgame-' + newVersion, `${oldVersion} to ${newVersion}, caches ${keys.join(' ')}`);
  } finally {
    await context.close();
    await stop(server);
    fs.rmSync(copy, { recursive: true, force: true });
  }
}
