// Runs inside the game's module before main (emscripten's --pre-js): the player's progress kept
// in the browser's storage. The data folder (the preference store, the save file, the log) is
// emscripten's IndexedDB file system, read in before the game starts and written out after every
// frame that made a write durable (library.js) and when the page is hidden or left.
//
// Where the browser gives no storage (private browsing, storage turned off, no room) or another
// tab of the game keeps it, the game plays on in memory and the page says so. Once the stored progress could not be read, nothing
// is ever written over it from this page: a game started afresh in memory must not replace the
// progress that is there.

var paradropStorage = {
  // HOME is emscripten's; the game's data folder is $HOME/.local/share/paradrop, as on the
  // desktop.
  folder: '/home/web_user/.local/share/paradrop',
  // 'loading', then 'kept' (read in; writes go out) or 'unavailable' (memory only).
  state: 'loading',
  reason: '',
  // Another tab of the game holds the storage.
  otherTab: false,
  // Syncs that went out, and the last one's failure, if it failed.
  synced: 0,
  lastError: '',
  busy: false,
  again: false,
  due: false,

  report: function () {
    if (Module['onStorage']) Module['onStorage'](paradropStorage);
  },

  // Something was made durable: one sync after the frame that wrote it, however many writes.
  written: function () {
    if (paradropStorage.state !== 'kept' || paradropStorage.due) return;
    paradropStorage.due = true;
    paradropStorage.report();
    setTimeout(function () {
      paradropStorage.due = false;
      paradropStorage.sync();
    }, 0);
  },

  sync: function () {
    var s = paradropStorage;
    if (s.state !== 'kept') return;
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    s.report();
    FS.syncfs(false, function (err) {
      s.busy = false;
      if (err) {
        // No room, most likely: the game plays on, and the next write tries again.
        s.lastError = String(err && err.message ? err.message : err);
        console.warn('paradrop: the browser could not keep the latest progress: ' + s.lastError);
      } else {
        s.synced++;
        s.lastError = '';
      }
      s.report();
      if (s.again) {
        s.again = false;
        s.sync();
      }
    });
  },
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var s = paradropStorage;
  FS.mkdirTree(s.folder);
  var finish = function (state, reason) {
    if (s.state !== 'loading') return;
    s.state = state;
    s.reason = reason || '';
    if (state === 'unavailable')
      console.warn('paradrop: no storage in this browser (' + s.reason + '); progress lasts ' +
                   'until the page is closed');
    s.report();
    removeRunDependency('paradrop-storage');
  };
  addRunDependency('paradrop-storage');
  // A browser that never answers counts as one without storage, rather than a page that never
  // starts.
  var timer = setTimeout(function () { finish('unavailable', 'the storage did not answer'); },
                         8000);
  var readIn = function () {
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, s.folder);
      FS.syncfs(true, function (err) {
        clearTimeout(timer);
        finish(err ? 'unavailable' : 'kept', err ? String(err.message || err) : '');
      });
    } catch (e) {
      clearTimeout(timer);
      finish('unavailable', String(e && e.message ? e.message : e));
    }
  };
  // One page a browser keeps the progress, as one run a data folder does on the desktop: two
  // tabs would each write what they loaded over the other's. The page holds the lock as long as
  // it lives; a second one plays in memory. The wait lets a reloaded page's old self go first.
  var another = 'Paradrop is open in another tab, which keeps the progress';
  if (navigator.locks && navigator.locks.request) {
    var options = typeof AbortSignal !== 'undefined' && AbortSignal.timeout
                    ? { signal: AbortSignal.timeout(3000) } : { ifAvailable: true };
    navigator.locks.request('paradrop-data-folder', options, function (lock) {
      if (!lock) {
        clearTimeout(timer);
        s.otherTab = true;
        finish('unavailable', another);
        return undefined;
      }
      readIn();
      return new Promise(function () {});
    }).catch(function (e) {
      clearTimeout(timer);
      var waitedOut = e && (e.name === 'TimeoutError' || e.name === 'AbortError');
      s.otherTab = !!waitedOut;
      finish('unavailable', waitedOut ? another : String(e && e.message ? e.message : e));
    });
  } else {
    readIn();
  }
  // The browser is asked to keep the storage under pressure rather than clear it.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});

// Left or hidden: whatever is in the folder goes out now (the game writes what it held back
// when it is hidden).
addEventListener('pagehide', function () { paradropStorage.sync(); });
