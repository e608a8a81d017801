// The page's half of the web host that needs the module's file system: the persistent
// storage (IndexedDB) and the sound engine over Web Audio. Runs inside the module, before
// main(); index.html gives Module.salonPage (what the player sees).

// --- storage ---
// /persistent is kept in IndexedDB: the settings folder and the pictures. It is read in
// before main() runs, then a test write tells whether the browser lets the page keep
// anything (it may refuse: private windows, storage turned off, a full disk). Every file
// moved into place there (the engine writes a temporary file and renames it) or removed is
// written through soon after.
Module.salonStorage = (function () {
  var storage = { ok: false, syncing: false, again: false };
  function log(text) {
    console.log('salon: ' + text);
  }
  storage.sync = function (done) {
    if (!storage.mounted) {
      if (done) done(false);
      return;
    }
    if (storage.syncing) {
      storage.again = true;
      if (done) (storage.waiting = storage.waiting || []).push(done);
      return;
    }
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        if (storage.ok) log("the browser's storage refused a write (" + error + '); nothing more is kept');
        storage.ok = false;
      }
      if (done) done(!error);
      var waiting = storage.waiting || [];
      storage.waiting = null;
      if (storage.again) {
        storage.again = false;
        storage.sync(function (ok) {
          waiting.forEach(function (w) { w(ok); });
        });
      } else {
        waiting.forEach(function (w) { w(!error); });
      }
    });
  };
  storage.soon = function () {
    if (!storage.timer) {
      storage.timer = setTimeout(function () {
        storage.timer = null;
        storage.sync();
      }, 50);
    }
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persistent');
    if (typeof indexedDB === 'undefined') {
      log('this browser keeps nothing for the page (no IndexedDB); settings and pictures last this visit only');
      return;
    }
    FS.mount(IDBFS, {}, '/persistent');
    storage.mounted = true;
    addRunDependency('salon-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        log("the browser refused the page its storage (" + error + '); settings and pictures last this visit only');
        storage.mounted = false;
        removeRunDependency('salon-storage');
        return;
      }
      FS.writeFile('/persistent/.written', String(Date.now()));
      storage.ok = true;
      storage.sync(function (ok) {
        if (!ok) log("the browser refused the page its storage; settings and pictures last this visit only");
        removeRunDependency('salon-storage');
      });
    });
    var rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      rename(from, to);
      if (String(to).indexOf('/persistent/') === 0) storage.soon();
    };
    FS.unlink = function (path) {
      unlink(path);
      if (String(path).indexOf('/persistent/') === 0) storage.soon();
    };
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });
  return storage;
})();

// A new picture: written through to the storage, then offered to the player (with the
// storage refused, it lives in memory: the offer says it is not kept).
Module.salonPage.pictureSaved = function (path) {
  var bytes = FS.readFile(path);
  var name = path.split('/').pop();
  var kept = path.indexOf('/persistent/') === 0;
  Module.salonStorage.sync(function (ok) {
    Module.salonPage.offerPicture(new Blob([bytes], { type: 'image/jpeg' }), name, kept && ok ? 'saved' : 'not-kept');
  });
};

// The album's large picture, offered while it shows; '' takes the offer away.
Module.salonPage.albumPicture = function (path) {
  if (!path) {
    Module.salonPage.offerPicture(null);
    return;
  }
  var bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    console.log('salon: no picture ' + path + ' to offer');
    return;
  }
  Module.salonPage.offerPicture(new Blob([bytes], { type: 'image/jpeg' }), path.split('/').pop(), 'album');
};

// --- sound ---
// One voice per sound playing: a buffer source into its own gain, then the music's or the
// effects' gain. Pausing stops the source and keeps the place; resuming starts a new one
// there. Nothing is heard before the first touch or key resumes the context.
Module.salonAudio = (function () {
  var audio = { buffers: {}, voices: {}, musicLevel: 1, effectsLevel: 1 };
  var context = null, musicBus = null, effectsBus = null;

  function running() {
    return context && context.state === 'running';
  }
  audio.buffer = function (path) {
    if (!audio.buffers[path]) {
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.log('salon: SoundEngine: no file ' + path);
        return Promise.reject(e);
      }
      var decoder = context || new (window.OfflineAudioContext || window.webkitOfflineAudioContext)(2, 1, 44100);
      audio.buffers[path] = new Promise(function (resolve, reject) {
        decoder.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                                resolve, reject);
      }).catch(function (e) {
        console.log('salon: SoundEngine: the browser could not decode ' + path);
        delete audio.buffers[path];
        throw e;
      });
    }
    return audio.buffers[path];
  };
  audio.unload = function (path) {
    delete audio.buffers[path];
  };

  function start(voice) {
    if (!running() || voice.source || voice.paused || voice.stopped) return;
    audio.buffer(voice.path).then(function (buffer) {
      if (voice.source || voice.paused || voice.stopped || !running()) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.pitch;
      var gain = context.createGain();
      gain.gain.value = voice.gain;
      var last = gain;
      if (context.createStereoPanner && voice.pan) {
        var panner = context.createStereoPanner();
        panner.pan.value = voice.pan;
        gain.connect(panner);
        last = panner;
      }
      source.connect(gain);
      last.connect(voice.music ? musicBus : effectsBus);
      var offset = voice.offset % buffer.duration;
      voice.startedAt = context.currentTime - offset / voice.pitch;
      voice.source = source;
      source.onended = function () {
        if (voice.source !== source) return;
        voice.source = null;
        if (!voice.loop && !voice.paused) finish(voice);
      };
      source.start(0, offset);
    }, function () {
      finish(voice);
    });
  }
  function halt(voice) {
    if (!voice.source) return;
    var source = voice.source;
    voice.source = null;
    voice.offset = (context.currentTime - voice.startedAt) * voice.pitch;
    try {
      source.stop();
    } catch (e) {}
  }
  function finish(voice) {
    voice.stopped = true;
    halt(voice);
    if (audio.voices[voice.id] === voice) delete audio.voices[voice.id];
    if (!voice.music) Module._salon_effect_ended(voice.id);
  }

  audio.music = function (path, loop) {
    if (audio.musicVoice) {
      audio.musicVoice.stopped = true;
      halt(audio.musicVoice);
    }
    audio.musicVoice = path ? { music: true, path: path, loop: loop, pitch: 1, pan: 0, gain: 1, offset: 0 } : null;
    if (audio.musicVoice) start(audio.musicVoice);
  };
  audio.musicState = function (playing, volume) {
    audio.musicLevel = volume;
    if (musicBus) musicBus.gain.value = volume;
    var voice = audio.musicVoice;
    if (!voice) return;
    voice.paused = !playing;
    if (playing) start(voice);
    else halt(voice);
  };
  audio.effect = function (id, path, loop, pitch, pan, gain) {
    // A one-shot asked for before sound may start is over before it could be heard.
    if (!running() && !loop) {
      setTimeout(function () { Module._salon_effect_ended(id); }, 0);
      return;
    }
    var voice = { id: id, path: path, loop: loop, pitch: pitch > 0 ? pitch : 1, pan: pan, gain: gain, offset: 0 };
    audio.voices[id] = voice;
    start(voice);
  };
  audio.stop = function (id) {
    var voice = audio.voices[id];
    if (!voice) return;
    voice.stopped = true;
    halt(voice);
    delete audio.voices[id];
  };
  audio.pause = function (id, paused) {
    var voice = audio.voices[id];
    if (!voice) return;
    voice.paused = paused;
    if (paused) halt(voice);
    else start(voice);
  };
  audio.effectsVolume = function (volume) {
    audio.effectsLevel = volume;
    if (effectsBus) effectsBus.gain.value = volume;
  };

  // Browsers start sound only from a player's gesture: the first one makes the context.
  function unlock() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!context) {
      context = new Context();
      musicBus = context.createGain();
      musicBus.gain.value = audio.musicLevel;
      musicBus.connect(context.destination);
      effectsBus = context.createGain();
      effectsBus.gain.value = audio.effectsLevel;
      effectsBus.connect(context.destination);
      context.onstatechange = function () {
        if (!running()) return;
        if (audio.musicVoice) start(audio.musicVoice);
        Object.keys(audio.voices).forEach(function (id) { start(audio.voices[id]); });
      };
    }
    if (context.state !== 'running') context.resume().catch(function () {});
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });
  audio.state = function () {
    return context ? context.state : 'none';
  };
  return audio;
})();
