// Runs before the program starts: the saved record's folder lives in IndexedDB, read back
// before main() and written out after each save.
Module.preRun = Module.preRun || [];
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
  Module.tankgameFlushing = function () { return busy; };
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
