// The page around the game: its command line from the address's query, its console lines, the
// loading and storage notices, the first touch's full screen and landscape lock, the sound's
// start on the first touch or key, the run's end, and the service worker for offline play.
'use strict';

(function () {
  var statusBox = document.getElementById('status');
  var noticeBox = document.getElementById('notice');

  // `?seed=3&scene=MainMenu&headless` is `--seed 3 --scene MainMenu --headless`.
  function commandLine(query) {
    var args = [];
    new URLSearchParams(query).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  function showStatus(text) {
    statusBox.textContent = text;
    statusBox.hidden = !text;
  }

  function showNotice(text) {
    noticeBox.textContent = text;
    noticeBox.hidden = !text;
  }

  // What the page knows, for a person at the console and for the tests.
  var page = {
    lines: [],
    storage: null,
    ended: null,
    ask: function (request) {
      if (!page.ready) return { ok: false, error: 'the game has not started' };
      var reply = Module.ccall('paradrop_answer', 'string', ['string'],
                               [typeof request === 'string' ? request : JSON.stringify(request)]);
      return JSON.parse(reply);
    },
    ready: false,
  };
  window.paradropPage = page;

  function keep(line, stream) {
    // `at`: milliseconds since the navigation began.
    page.lines.push({ at: performance.now(), stream: stream, line: line });
    if (page.lines.length > 5000) page.lines.splice(0, 1000);
  }

  var Module = {
    arguments: commandLine(location.search),
    canvas: document.getElementById('canvas'),
    print: function (line) {
      keep(line, 'out');
      console.log(line);
    },
    printErr: function (line) {
      keep(line, 'err');
      console.warn(line);
    },
    // A page has no standard input: a tool that reads it reads nothing, never a prompt.
    stdin: function () { return null; },
    setStatus: function (text) {
      // Once the run has ended, what the page says of it stays.
      if (page.ended) return;
      // emscripten's "Downloading data... (x/y)"
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      showStatus(m ? 'Loading ' + Math.round((100 * m[1]) / m[2]) + ' %' : text ? 'Loading' : '');
    },
    onRuntimeInitialized: function () {
      page.ready = true;
      showStatus('');
    },
    onAbort: function (what) {
      showStatus('Paradrop stopped: ' + what + '. Reload the page to play again.');
    },
    onStorage: function (storage) {
      page.storage = {
        state: storage.state, reason: storage.reason, synced: storage.synced,
        lastError: storage.lastError, pending: storage.busy || storage.due || storage.again,
      };
      if (storage.state === 'unavailable' && storage.otherTab)
        showNotice('Paradrop is open in another tab, which keeps the progress: here you can play, ' +
                   'but progress lasts only until this page is closed.');
      else if (storage.state === 'unavailable')
        showNotice('This browser keeps no game data here (' + storage.reason + '): you can ' +
                   'play, but progress lasts only until the page is closed.');
      else if (storage.lastError)
        showNotice('The latest progress could not be kept (' + storage.lastError + '); it is ' +
                   'tried again at the next save.');
      else
        showNotice('');
    },
    onGameEnded: function (code, quit) {
      page.ended = { code: code, quit: quit };
      if (quit) {
        showStatus('Paradrop has closed. Tap to play again.');
      } else if (code !== 0) {
        // The reason is the run's last error line (no WebGL 2, a bad option in the address).
        var said = page.lines.filter(function (l) {
          return l.stream === 'err' && l.line.indexOf('paradrop: ') === 0;
        }).pop();
        showStatus('Paradrop could not start' +
                   (said ? ': ' + said.line.slice('paradrop: '.length).replace(/\.$/, '') : '') + '.');
      }
    },
  };
  window.Module = Module;

  statusBox.addEventListener('click', function () {
    if (page.ended && page.ended.quit) location.reload();
  });

  // Browsers start sound only after the player's first touch or key.
  function startSound() {
    var audio = Module.paradropAudio;
    if (audio && audio.context.state === 'suspended' && !document.hidden)
      audio.context.resume().catch(function () {});
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, startSound, { capture: true, passive: true });
  });

  // The game asks for the full screen on the first touch; once there, landscape is locked where
  // the browser allows it.
  document.addEventListener('fullscreenchange', function () {
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(function () {});
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('paradrop: no offline play: ' + e);
      });
    });
  }
})();
