// The browser build played in Debian's Chromium, headless, over its DevTools protocol.
//   node test.mjs BASE_URL DESKTOP_REPORT.json OUT_DIR
// Plays ?battle=1,1&autoplay=1&seed=7 to the end and checks: the canvas is not blank, the
// page's report matches the desktop's in its record and battle, a reload keeps the progress,
// no console errors; then the web app's cases (test-webapp.mjs). Also takes the screenshots
// and the figures named in docs/WEB.md.
import puppeteer from 'puppeteer-core';
import * as webapp from './test-webapp.mjs';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [base, desktopReportPath, outDir] = process.argv.slice(2);
const desktop = JSON.parse(fs.readFileSync(desktopReportPath, 'utf8'));
// The desktop's next start after that battle: what it saved, read back.
const desktopReload = JSON.parse(fs.readFileSync(desktopReportPath.replace(/report\.json$/, 'reload-report.json'), 'utf8'));
fs.mkdirSync(outDir, { recursive: true });

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`web-test: ${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tankgame-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
if (process.getuid && process.getuid() === 0) {
  args.push('--no-sandbox');
}
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
  defaultViewport: { width: 800, height: 480 } });

const consoleErrors = [];
async function open(query, context = browser) {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') {
      consoleErrors.push(query + ': ' + m.text());
    }
  });
  page.on('pageerror', (e) => consoleErrors.push(query + ': ' + e.message));
  await page.goto(base + '/index.html' + query);
  return page;
}

// The page's own report once its run has ended (autoplay decided, or the frame count reached).
async function finalReport(page, seconds) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.tankgameReport,
    { timeout: seconds * 1000, polling: 200 });
  return page.evaluate(() => Module.tankgameReport);
}

async function savedFilesWritten(page) {
  await page.waitForFunction(() => !Module.tankgameFlushing(), { timeout: 20000, polling: 100 });
}

// Distinct colours and the share of non-black pixels of what the page shows.
async function pictureFigures(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      if (d[i] + d[i + 1] + d[i + 2] > 30) {
        lit += 1;
      }
    }
    return { colours: colours.size, lit: lit / (d.length / (4 * 7)) };
  }, shot);
}

function reportOf(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('tankgame_report', 'string')));
}

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

const timing = {};
try {
  // 1. The pilot plays the first level to its end.
  const started = Date.now();
  const battle = await open('?battle=1,1&autoplay=1&seed=7&lang=en');
  const report = await finalReport(battle, 300);
  timing.autoplaySeconds = (Date.now() - started) / 1000;
  const t = await battle.evaluate(() => Module.tankgameTiming);
  timing.autoplayStepMs = t.busyMs / Math.max(1, t.steps);
  await battle.screenshot({ path: path.join(outDir, 'autoplay-end.png') });
  const picture = await pictureFigures(battle);
  check('the canvas is not blank', picture.colours > 20 && picture.lit > 0.2,
    `${picture.colours} colours, ${(picture.lit * 100).toFixed(0)}% lit`);
  check('the record matches the desktop run', same(report.record, desktop.record),
    same(report.record, desktop.record) ? '' : JSON.stringify(report.record) + ' vs ' + JSON.stringify(desktop.record));
  check('the battle matches the desktop run', same(report.battle, desktop.battle),
    same(report.battle, desktop.battle) ? `${report.frames} steps` :
      JSON.stringify(report.battle) + ' vs ' + JSON.stringify(desktop.battle));
  check('the battle was won', report.battle && report.battle.isBossDead === true && report.record.maxLevel >= 2);
  await savedFilesWritten(battle);
  await battle.close();

  // 2. A reload keeps the progress: the page reads back what the desktop reads back.
  const again = await open('?lang=en&frames=30');
  const reloaded = await finalReport(again, 60);
  check('a reload keeps the progress', reloaded.record.maxLevel >= 2 && same(reloaded.record, desktopReload.record),
    JSON.stringify(reloaded.record) + ' vs ' + JSON.stringify(desktopReload.record));
  await again.close();

  // 3. Screenshots in both languages, and the time to the title's first frame.
  for (const lang of ['en', 'zh']) {
    const titleStart = Date.now();
    const title = await open(`?lang=${lang}&frames=90`);
    await finalReport(title, 60);
    const first = await title.evaluate(() => Module.tankgameTiming.firstFrameMs);
    timing['firstTitleFrameMs_' + lang] = first;
    timing['titleLoadWallMs_' + lang] = Date.now() - titleStart;
    await title.screenshot({ path: path.join(outDir, `title-${lang}.png`) });
    await title.close();
    const fight = await open(`?lang=${lang}&battle=1,1&autoplay=1&seed=7&frames=900`);
    await finalReport(fight, 120);
    await fight.screenshot({ path: path.join(outDir, `battle-${lang}.png`) });
    await fight.close();
  }

  // 4. A click and a touch on START, in a window of another shape with bars (fit), open the
  // level select: input goes through the same mapping as the picture. The keyboard does the
  // same through the desktop's bindings. Each in a fresh profile: with the battles above
  // saved, START would open the day's reward first.
  for (const how of ['mouse', 'touch', 'key']) {
    const fresh = await browser.createBrowserContext();
    const menu = await open('?lang=en&scale=fit', fresh);
    await menu.setViewport({ width: 1000, height: 700, hasTouch: how === 'touch' });
    await menu.waitForFunction(() => Module.tankgameTiming && Module.tankgameTiming.callbacks > 60 &&
      Module.tankgameRestArrived, { timeout: 30000, polling: 100 });
    // START sits at (400, 170) of the 800 x 480 design area: (500, 437) here.
    if (how === 'mouse') {
      await menu.mouse.click(500, 437);
    } else if (how === 'touch') {
      await menu.touchscreen.tap(500, 437);
    } else {
      // The first arrow puts the menu frame on START; confirm taps it.
      await menu.keyboard.press('ArrowDown');
      await new Promise((r) => setTimeout(r, 300));
      await menu.keyboard.press('Enter');
    }
    await menu.waitForFunction(() => JSON.parse(Module.ccall('tankgame_report', 'string')).scene === 'LevelScene',
      { timeout: 10000, polling: 100 }).catch(() => {});
    const scene = await menu.evaluate(() => JSON.parse(Module.ccall('tankgame_report', 'string')).scene);
    check(`a ${how} on START opens the level select`, scene === 'LevelScene', scene);
    await menu.close();
    await fresh.close();
  }

  // 5. An ordinary battle at its own pace: the time one animation callback takes.
  const paced = await open('?lang=en&battle=1,1&seed=7');
  await new Promise((r) => setTimeout(r, 8000));
  const p = await paced.evaluate(() => Module.tankgameTiming);
  timing.battleCallbackMs = p.busyMs / Math.max(1, p.callbacks);
  timing.battleCallbackMaxMs = p.maxMs;
  timing.battleCallbacksPerSecond = p.callbacks / 8;
  await paced.close();

  // 6. The web app: download, language, hidden pages, a pad, a phone, offline.
  const suite = { browser, base, outDir, check, open, report: reportOf, finalReport, figures: timing };
  const cases = { installable: webapp.installable, sizes: webapp.sizes, chineseLoading: webapp.chineseLoading,
    closeWhilePlaying: webapp.closeWhilePlaying, pad: webapp.pad, phone: webapp.phone, offline: webapp.offline };
  for (const [name, run] of Object.entries(cases)) {
    const at = Date.now();
    try {
      await run(suite);
    } catch (e) {
      check(name + ' ran to its end', false, String(e && e.stack || e));
    }
    timing['caseSeconds_' + name] = (Date.now() - at) / 1000;
  }
  check('no console errors', consoleErrors.length === 0, consoleErrors.join(' | '));

} catch (e) {
  check('the run finished', false, String(e && e.stack || e));
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const sizes = {};
for (const f of ['tankgame.wasm', 'tankgame.js', 'page.js', 'index.html', 'sw.js', 'title-en.data', 'title-zh.data',
  'rest-en.data', 'rest-zh.data', 'music.data']) {
  const p = path.join(outDir, '..', f);
  if (fs.existsSync(p)) {
    sizes[f] = fs.statSync(p).size;
  }
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify({ timing, sizes }, null, 2) + '\n');
console.log('web-test: figures ' + JSON.stringify({ timing, sizes }));
const failed = results.filter((r) => !r.ok).length;
console.log(`web-test: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
