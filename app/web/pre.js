// Runs before the program starts: the first data packages go into /assets, and the saved
// record's folder lives in IndexedDB, read back before main() and written out after each save.
Module.preRun = Module.preRun || [];

// A package made by tools/web/pack.py: "TKPK", a JSON header's length and the header, then
// the files' bytes in the header's order.
Module.tankgameUnpack = function (bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'TKPK') {
    throw new Error('a data package is damaged');
  }
  const headerLength = view.getUint32(4, true);
  const header = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + headerLength)));
  let at = 8 + headerLength;
  // (No destructuring here: the optimiser of this emscripten reads older JavaScript.)
  for (let i = 0; i < header.files.length; ++i) {
    const path = header.files[i][0];
    const size = header.files[i][1];
    if (at + size > bytes.length) {
      throw new Error('a data package ends early, at ' + path);
    }
    const full = '/assets/' + path;
    FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
    FS.writeFile(full, bytes.subarray(at, at + size));
    at += size;
  }
};

Module.preRun.push(function () {
  addRunDependency('tankgame-packages');
  Module.tankgameFirstPackages.then(function (packages) {
    packages.forEach(Module.tankgameUnpack);
    removeRunDependency('tankgame-packages');
  }).catch(function (err) {
    Module.onTankgameLoadFailed(err);
  });
});

Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tankgame-saved-files');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('tankgame: no saved game could be read from the browser storage (' + err + ')');
    }
    removeRunDependency('tankgame-saved-files');
  });
});

// One copy at a time; a save during a copy asks for one more when it ends.
(function () {
  let busy = false;
  let again = false;
  Module.tankgameFlushing = function () { return busy || again; };
  Module.tankgameFlush = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        console.error('tankgame: the saved game could not be written to the browser storage (' + err + ')');
      }
      if (Module.onTankgameFlushed) {
        Module.onTankgameFlushed(!err);
      }
      if (again) {
        again = false;
        Module.tankgameFlush();
      }
    });
  };
})();
