// The page's loader: checks WebGL before anything large is fetched, then fetches the module
// (salon.js, salon.wasm) and the content's packages once each, showing the fraction of bytes
// received on a bar, and keeps each for offline play as it arrives.
//
// The content comes in packages (src/platform/web/CMakeLists.txt says what is in each):
// "start" and the player's language's own folder are fetched with the module and mounted
// before main(); after the first frame the rest streams in, what the player's language needs
// first, then everything else for offline play in any language. A screen whose content has
// not arrived is held by the web host (salon_screen_ready) until it is in, with the same bar.
//
//   salonLoader.start({problem})  -- index.html: from its check of the page to the first frame
//   salonLoader.firstFrame()      -- the game showed its first frame: hide the bar, stream the rest
//   salonLoader.screenReady(name) -- the web host: may this screen start now? (false: it waits)
//   salonLoader.state()           -- tests and the bench: what is mounted, kept, waited for
'use strict';
window.salonLoader = (function () {
  var CONTENT = @SALON_WEB_CONTENT@;
  var CACHE = 'salon-' + CONTENT.version;
  var MOUNT = '/resources';
  var TYPES = { js: 'text/javascript', wasm: 'application/wasm', data: 'application/octet-stream' };
  var page = null;
  var language = 'en';
  var packages = CONTENT.packages.map(function (p) {
    return { name: p.name, file: p.file, size: p.size, language: p.language, received: 0, mounted: false };
  });
  var waiting = null;
  var kept = [];
  var offline = false;
  var keepRefused = false;

  function log(text) {
    console.log('salon: ' + text);
  }
  function find(name) {
    return packages.filter(function (p) { return p.name === name; })[0] || null;
  }
  // The game's own rule (the letters before the first other character, two or three of them).
  function languageCode(tag) {
    var letters = String(tag || '').match(/^[A-Za-z]*/)[0].toLowerCase();
    return letters.length === 2 || letters.length === 3 ? letters : '';
  }
  function cjk() {
    return CONTENT.cjkLanguages.indexOf(language) >= 0;
  }
  // What the player's language needs before the first frame, and what a screen needs.
  function startSet() {
    return packages.filter(function (p) { return p.name === 'start' || (p.language && p.language === language); });
  }
  // (null: any later screen)
  function needs(screen) {
    var list = [];
    if (cjk() && CONTENT.wordlessScreens.indexOf(screen) < 0) list.push(find('cjk'));
    if (CONTENT.firstScreens.indexOf(screen) < 0) list.push(find('rest'));
    return list.filter(Boolean);
  }

  // --- the bar ---
  function showBar(shown) {
    document.getElementById('loading').classList.toggle('shown', shown);
  }
  function setBar(fraction) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    document.getElementById('progress-bar').style.width = percent + '%';
    document.getElementById('progress').setAttribute('aria-valuenow', String(percent));
  }
  function barOf(items) {
    return function () {
      var size = 0, received = 0;
      items.forEach(function (item) {
        size += item.size;
        received += Math.min(item.received, item.size);
      });
      setBar(size ? received / size : 1);
    };
  }
  var updateBar = function () {};

  // --- fetching and keeping ---
  function keep(file, bytes) {
    if (keepRefused || typeof caches === 'undefined') return Promise.resolve(false);
    var type = TYPES[file.split('.').pop()] || 'application/octet-stream';
    var done = caches.open(CACHE).then(function (cache) {
      return cache.put(file, new Response(bytes, { headers: { 'Content-Type': type } }));
    }).then(function () { return true; }, function (e) {
      if (!keepRefused) log('no offline copy (' + e + ')');
      keepRefused = true;
      return false;
    });
    kept.push(done);
    return done;
  }
  function isKept(file) {
    if (typeof caches === 'undefined') return Promise.resolve(false);
    return caches.open(CACHE).then(function (cache) { return cache.match(file); })
      .then(function (hit) { return !!hit; }, function () { return false; });
  }
  // The file's bytes, counted into item.received as they arrive; kept for offline play here
  // unless the service worker, controlling the page, keeps what passes through it.
  function download(item) {
    var byWorker = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    item.received = 0;
    return fetch(item.file).then(function (response) {
      if (!response.ok) throw new Error(item.file + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          item.received = buffer.byteLength;
          updateBar();
          return [new Uint8Array(buffer)];
        });
      }
      var reader = response.body.getReader(), chunks = [];
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return chunks;
          chunks.push(part.value);
          item.received += part.value.length;
          updateBar();
          return pump();
        });
      }
      return pump();
    }).then(function (chunks) {
      // A size other than the build's is another build's file (or a cut one): never used.
      if (item.received !== item.size) throw new Error(item.file + ': ' + item.received + ' bytes, not ' + item.size);
      var bytes = chunks.length === 1 ? chunks[0] : new Uint8Array(item.size);
      if (chunks.length !== 1) {
        var at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
      }
      if (!byWorker) keep(item.file, bytes);
      return bytes;
    });
  }

  // --- packages ---
  // [length][{"files": [[path, offset, size], ...]}][bytes]; each file is a view of the bytes.
  function mount(p, bytes) {
    var headerLength = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    var header = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headerLength)));
    var base = 4 + headerLength;
    header.files.forEach(function (f) {
      var path = MOUNT + '/' + f[0];
      var slash = path.lastIndexOf('/');
      FS.mkdirTree(path.slice(0, slash));
      FS.createDataFile(path.slice(0, slash), path.slice(slash + 1), bytes.subarray(base + f[1], base + f[1] + f[2]),
                        true, false, true);
    });
    p.mounted = true;
    log('content ' + p.name + ' in (' + header.files.length + ' files)');
  }
  function fetchPackage(p) {
    if (!p.promise) {
      p.promise = download(p).then(function (bytes) {
        mount(p, bytes);
        // The game forgets what it had looked up in the content folders.
        if (Module._salon_content_mounted) Module._salon_content_mounted();
      }, function (e) {
        p.promise = null;
        throw e;
      });
    }
    return p.promise;
  }
  // After the first frame: what the language's screens need, in the order they need it, then
  // the other languages' packages, kept (not mounted) for offline play.
  function streamTheRest() {
    var queue = needs(null).concat(packages.filter(function (p) {
      return needs(null).indexOf(p) < 0 && startSet().indexOf(p) < 0;
    }));
    var delay = 2000;
    function next() {
      var p = queue[0];
      if (!p) return finished();
      var mountIt = needs(null).indexOf(p) >= 0;
      // With no offline copy (storage refused, no cache on this origin) nothing is kept ahead.
      if (!mountIt && (keepRefused || typeof caches === 'undefined')) {
        queue.shift();
        return next();
      }
      var step = mountIt ? fetchPackage(p) : isKept(p.file).then(function (hit) {
        return hit ? null : download(p).then(function () { p.received = p.size; });
      });
      step.then(function () {
        queue.shift();
        delay = 2000;
        next();
      }, function (e) {
        log('content ' + p.name + ' not fetched (' + e.message + '); trying again');
        if (waiting && waiting.packages.indexOf(p) >= 0) page.problem('network');
        setTimeout(next, delay);
        delay = Math.min(delay * 2, 60000);
      });
    }
    function finished() {
      var worker = navigator.serviceWorker ? navigator.serviceWorker.ready : Promise.resolve();
      Promise.all(kept).then(function (results) {
        return worker.then(function () { return results; });
      }).then(function (results) {
        offline = !keepRefused && results.every(Boolean);
        if (offline) log('the offline copy is complete');
      });
    }
    next();
  }

  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      log('no offline play (' + e + ')');
    });
  }

  // Made on the game's canvas with the attributes the web host asks for (WebHost.cpp), the
  // check's context is the one the game gets: a browser makes the first one slowly.
  function hasWebGL() {
    var attributes = { alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: false };
    var canvas = Module.canvas || document.createElement('canvas');
    return !!window.WebGLRenderingContext &&
           !!(canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes));
  }

  return {
    start: function (hooks) {
      page = hooks;
      if (!hasWebGL()) {
        page.problem('webgl');
        return false;
      }
      var params = new URLSearchParams(location.search);
      var code = languageCode(params.get('lang')) || languageCode(navigator.language) || 'en';
      language = code;
      var start = startSet();
      var js = { file: 'salon.js', size: CONTENT.module['salon.js'], received: 0 };
      var wasm = { file: 'salon.wasm', size: CONTENT.module['salon.wasm'], received: 0 };
      updateBar = barOf([js, wasm].concat(start));
      updateBar();
      function failed(e) {
        log('loading failed (' + (e && e.message ? e.message : e) + ')');
        page.problem('network');
      }
      var compiled = download(wasm).then(function (bytes) { return WebAssembly.compile(bytes); });
      compiled.catch(failed);
      var arrived = start.map(function (p) {
        return download(p).then(function (bytes) { p.bytes = bytes; });
      });
      arrived.forEach(function (a) { a.catch(failed); });
      Module.instantiateWasm = function (imports, receive) {
        compiled.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
        }).catch(failed);
        return {};
      };
      Module.preRun = Module.preRun || [];
      // The packages are mounted before main(), each as soon as both it and the file system are there.
      Module.preRun.push(function () {
        start.forEach(function (p, i) {
          addRunDependency('salon-' + p.name);
          arrived[i].then(function () {
            mount(p, p.bytes);
            p.bytes = null;
            p.promise = Promise.resolve();
            removeRunDependency('salon-' + p.name);
          });
        });
      });
      download(js).then(function (bytes) {
        var script = document.createElement('script');
        script.src = URL.createObjectURL(new Blob([bytes], { type: TYPES.js }));
        script.onerror = failed;
        document.body.appendChild(script);
      }).catch(failed);
      return true;
    },
    firstFrame: function () {
      showBar(false);
      keepForOffline();
      streamTheRest();
    },
    screenReady: function (screen) {
      var missing = needs(screen).filter(function (p) { return !p.mounted; });
      if (!missing.length) {
        if (waiting) {
          log('the ' + waiting.screen + ' screen starts');
          waiting = null;
          showBar(false);
        }
        return true;
      }
      if (!waiting) {
        waiting = { screen: screen, packages: missing };
        log('the ' + screen + ' screen waits for ' + missing.map(function (p) { return p.name; }).join(', '));
        updateBar = barOf(missing);
        updateBar();
        showBar(true);
      }
      missing.forEach(function (p) {
        fetchPackage(p).catch(function () {
          if (waiting) page.problem('network');
        });
      });
      return false;
    },
    state: function () {
      return {
        language: language,
        mounted: packages.filter(function (p) { return p.mounted; }).map(function (p) { return p.name; }),
        waiting: waiting ? waiting.screen : null,
        bar: Number(document.getElementById('progress').getAttribute('aria-valuenow') || 0),
        offline: offline
      };
    }
  };
})();
