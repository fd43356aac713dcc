// The page's side of what the game's C++ calls (emscripten's --js-library): the sound, the
// canvas's place, storage syncs and the run's end. The page's own state lives in pre.js
// (paradropStorage) and page.js (window.paradropPage).

mergeInto(LibraryManager.library, {
  // ---- Sound: one Web Audio context, each frame's block scheduled after the one before ----

  paradrop_audio_open: function (rate) {
    var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    try {
      Module['paradropAudio'] = { context: new Context({ sampleRate: rate }), end: 0, rate: rate };
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Sample frames scheduled and not yet played.
  paradrop_audio_queued: function () {
    var audio = Module['paradropAudio'];
    return Math.max(0, Math.round((audio.end - audio.context.currentTime) * audio.rate));
  },

  paradrop_audio_play: function (samples, silence, count) {
    var audio = Module['paradropAudio'];
    var context = audio.context;
    var buffer = context.createBuffer(1, silence + count, audio.rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), silence);
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    var at = Math.max(audio.end, context.currentTime);
    source.start(at);
    audio.end = at + buffer.duration;
  },

  paradrop_audio_run: function (running) {
    var context = Module['paradropAudio'].context;
    (running ? context.resume() : context.suspend()).catch(function () {});
  },

  paradrop_audio_close: function () {
    var audio = Module['paradropAudio'];
    if (audio) audio.context.close().catch(function () {});
    Module['paradropAudio'] = null;
  },

  // ---- The canvas ----

  paradrop_canvas_corner: function (left, top) {
    var rect = document.getElementById('canvas').getBoundingClientRect();
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
  },

  // ---- Storage: the data folder is kept in IndexedDB (pre.js) ----

  // Whatever the game asks to be durable (a finished save file, a committed preference) is
  // written to the browser's storage after the frame that wrote it.
  fd_sync: function (fd) {
    if (!FS.getStream(fd)) return {{{ cDefine('EBADF') }}};
    paradropStorage.written();
    return 0;
  },
  __syscall_fdatasync: function (fd) {
    if (!FS.getStream(fd)) return -{{{ cDefine('EBADF') }}};
    paradropStorage.written();
    return 0;
  },

  paradrop_storage_sync: function () {
    paradropStorage.sync();
  },

  // ---- The run's end ----

  paradrop_page_ended: function (code, quit) {
    if (Module['onGameEnded']) Module['onGameEnded'](code, !!quit);
  },
});
