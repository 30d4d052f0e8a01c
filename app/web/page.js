// The page around the game (docs/WEB.md): its language, the data packages, the offline
// worker, touch screens, and what the game hears of the page being hidden or closed.
'use strict';
(function () {
  const VERSION = document.querySelector('meta[name="tankgame-version"]').content;
  // The page's own words, in the game's two languages.
  const TEXTS = {
    en: { loading: 'Loading…', later: 'Loading the rest of the game…', turn: 'turn your device',
          fullscreen: 'Full screen', stopped: 'The game stopped: ',
          failed: 'The game could not be loaded. Check the connection and reload the page.' },
    zh: { loading: '正在加载…', later: '正在加载游戏的其余部分…', turn: '请把设备横过来',
          fullscreen: '全屏', stopped: '游戏已停止：',
          failed: '游戏无法加载。请检查网络连接，然后重新加载页面。' },
  };

  // ?lang= first, then the browser's language; as the game chooses, English is English and
  // every other language is Chinese.
  function pageLanguage(query, languages) {
    const asked = new URLSearchParams(query).get('lang');
    if (asked === 'en' || asked === 'zh') {
      return asked;
    }
    return (languages[0] || '').toLowerCase().startsWith('en') ? 'en' : 'zh';
  }

  // The page's query, as the program's options: ?lang=zh&battle=1,3&autoplay=1&seed=7&frames=600&scale=fit
  function argumentsFromQuery(query, lang) {
    const args = ['--assets', '/assets', '--data-dir', '/data', '--lang', lang];
    const number = /^[0-9]+$/;
    for (const [key, value] of new URLSearchParams(query)) {
      if (key === 'lang') {
        continue;
      } else if (key === 'battle' && /^[0-9]+,[0-9]+$/.test(value)) {
        args.push('--battle', ...value.split(','));
      } else if (key === 'autoplay' && value !== '0') {
        args.push('--autoplay');
      } else if (key === 'pilot' && (value === 'skilled' || value === 'basic')) {
        args.push('--pilot', value);
      } else if ((key === 'seed' || key === 'frames') && number.test(value)) {
        args.push('--' + key, value);
      } else if (key === 'scale' && (value === 'fit' || value === 'stretch')) {
        args.push('--scale', value);
      } else {
        console.warn('tankgame: the page option ' + key + '=' + value + ' is not understood and is left out');
      }
    }
    return args;
  }

  const lang = pageLanguage(window.location.search, navigator.languages || [navigator.language]);
  const text = TEXTS[lang];
  const args = argumentsFromQuery(window.location.search, lang);
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#loading div');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  document.documentElement.lang = lang === 'zh' ? 'zh-CN' : 'en';
  message.textContent = text.loading;
  document.getElementById('turn').textContent = text.turn;
  const fullscreen = document.getElementById('fullscreen');
  fullscreen.textContent = text.fullscreen;

  function failed(error) {
    console.error('tankgame: ' + error);
    message.className = '';
    message.textContent = text.failed;
  }

  // ---------------------------------------------------------------- data packages

  // The bar shows the sum of the packages being fetched.
  const downloads = new Map();
  function progressOf(name) {
    return (got, total) => {
      downloads.set(name, [got, total]);
      let sumGot = 0;
      let sumTotal = 0;
      for (const [g, t] of downloads.values()) {
        sumGot += g;
        sumTotal += t;
      }
      if (sumTotal > 0) {
        bar.style.width = Math.min(100, 100 * sumGot / sumTotal) + '%';
      }
    };
  }

  // A data package's bytes, fetched with its progress shown and kept in this version's
  // offline cache (the worker stores what it fetches itself; these the page fetched first).
  async function fetchPackage(name, progress) {
    const response = await fetch(name);
    if (!response.ok) {
      throw new Error(name + ': HTTP ' + response.status);
    }
    if ('caches' in window && window.isSecureContext) {
      const kept = response.clone();
      caches.open('tankgame-' + VERSION).then((c) => c.put(new URL(name, location.href).href, kept)).catch(() => {});
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      parts.push(value);
      got += value.length;
      progress(got, total);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }

  // A run that starts in a battle needs the whole game first; the title only its own part.
  const startsInBattle = args.includes('--battle') || args.includes('--autoplay');
  const restPackage = 'rest-' + lang + '.data';
  const firstPackages = ['title-' + lang + '.data'].concat(startsInBattle ? [restPackage] : []);

  function restArrived() {
    Module.tankgameRestArrived = true;
    loading.remove();
    message.className = '';
    message.textContent = '';
  }

  // After the title's first frame: the rest of the game (the player's input waits for it),
  // and the music (the game is silent until it comes).
  function fetchTheRest() {
    if (startsInBattle) {
      restArrived();
    } else {
      downloads.clear();
      bar.style.width = '0';
      loading.className = 'later';
      message.className = 'later';
      message.textContent = text.later;
      Module.ccall('tankgame_hold_input', null, ['number'], [1]);
      fetchPackage(restPackage, progressOf(restPackage)).then((bytes) => {
        Module.tankgameUnpack(bytes);
        Module.ccall('tankgame_hold_input', null, ['number'], [0]);
        restArrived();
      }).catch(failed);
    }
    fetchPackage('music.data', () => {}).then((bytes) => {
      Module.tankgameUnpack(bytes);
      Module.ccall('tankgame_music_arrived', null, [], []);
      Module.tankgameMusicArrived = true;
    }).catch(failed);
  }

  function startGame() {
    window.Module = {
      arguments: args,
      canvas: canvas,
      tankgameVersion: VERSION,
      // Fetched at once, beside the program; pre.js puts them into the file system before main().
      tankgameFirstPackages: Promise.all(firstPackages.map((p) => fetchPackage(p, progressOf(p)))),
      onTankgameFirstFrame: function () {
        // A page started upright or in the background waits as one turned or hidden later.
        if (document.visibilityState === 'hidden' || document.body.classList.contains('portrait')) {
          tellGame();
        }
        fetchTheRest();
        registerWorker();
      },
      onTankgameLoadFailed: failed,
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
    };
    const script = document.createElement('script');
    script.src = 'tankgame.js';
    script.onerror = () => failed('tankgame.js could not be loaded');
    document.body.appendChild(script);
  }

  // ---------------------------------------------------------------- offline

  const worker = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;

  function registerWorker() {
    if (worker) {
      worker.register('sw.js').catch((e) => console.warn('tankgame: no offline play (' + e + ')'));
    }
  }

  function within(ms, promise) {
    return Promise.race([promise, new Promise((resolve) => setTimeout(resolve, ms))]);
  }

  // A page the worker served may be an old version: when the network has a new one, the new
  // worker takes over and the page loads again from it, before the game starts.
  async function startNewestVersion() {
    if (!worker || !worker.controller || !navigator.onLine) {
      startGame();
      return;
    }
    try {
      const registration = await worker.getRegistration();
      if (registration) {
        let changed = false;
        const takenOver = new Promise((resolve) => worker.addEventListener('controllerchange', () => {
          changed = true;
          resolve();
        }));
        await within(4000, registration.update());
        if (changed || registration.installing || registration.waiting) {
          await within(30000, takenOver);
          window.location.reload();
          return;
        }
      }
    } catch (e) {
      console.warn('tankgame: no new version could be looked for (' + e + ')');
    }
    startGame();
  }

  // ---------------------------------------------------------------- hidden, closed

  // A hidden page may never come back (a closed tab, a phone that ends it): the game pauses
  // and saves as a desktop window's close does. A phone held upright cannot be played
  // either: the game pauses behind the notice.
  let pageGone = false;
  function tellGame() {
    const away = pageGone || document.visibilityState === 'hidden' || document.body.classList.contains('portrait');
    if (window.Module && Module.tankgameRunning) {
      Module.ccall('tankgame_page_hidden', null, ['number'], [away ? 1 : 0]);
    }
  }
  document.addEventListener('visibilitychange', tellGame);
  window.addEventListener('pagehide', () => {
    pageGone = true;
    tellGame();
  });
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) {
      pageGone = false;
      tellGame();
    }
  });

  // ---------------------------------------------------------------- touch screens

  // Nothing under a finger scrolls, zooms or opens a menu: the canvas is the game's.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  for (const type of ['contextmenu', 'dblclick', 'gesturestart', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  const touchScreen = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;

  // The game is landscape: a phone held upright sees the notice over the dimmed game.
  function showOrientation() {
    const upright = touchScreen && window.innerHeight > window.innerWidth;
    if (upright !== document.body.classList.contains('portrait')) {
      document.body.classList.toggle('portrait', upright);
      tellGame();
    }
  }
  window.addEventListener('resize', showOrientation);
  showOrientation();

  // The first touch offers full screen (not in an installed app, which has it already).
  let offered = false;
  window.addEventListener('pointerdown', (e) => {
    if (offered || e.pointerType !== 'touch' || !document.fullscreenEnabled || document.fullscreenElement ||
        window.matchMedia('(display-mode: fullscreen)').matches) {
      return;
    }
    offered = true;
    document.body.classList.add('offer-fullscreen');
    setTimeout(() => document.body.classList.remove('offer-fullscreen'), 8000);
  }, { capture: true });
  fullscreen.addEventListener('click', () => {
    document.body.classList.remove('offer-fullscreen');
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape');
      }
      return null;
    }).catch(() => {});
  });

  // ---------------------------------------------------------------- sound, errors

  // Browsers start sound only after the player's first touch, click or key.
  function startAudio() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') {
      context.resume();
    }
    canvas.focus();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, startAudio, { capture: true });
  }

  window.addEventListener('error', (e) => {
    message.className = '';
    message.textContent = text.stopped + e.message;
  });

  window.tankgamePage = { pageLanguage, argumentsFromQuery, lang, version: VERSION };
  startNewestVersion();
})();
