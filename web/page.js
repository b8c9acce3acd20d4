// The page's side of innkeep in the browser (a --pre-js of the page's program, so it runs in
// the program's own scope, before it starts). What it does:
//   - the URL's query becomes the command line (?seed=3&bot&dev is --seed=3 --bot --dev)
//   - the save's folder (/save) is a file system kept in IndexedDB: loaded before the game
//     starts, written back when the game asks (after a change to the save, at most once a
//     second: app/web_main.cpp) and whenever the tab is hidden or left. Where the browser
//     keeps nothing (a private window, storage turned off, a full quota) the page says so and
//     the game plays on without saving
//   - the first touch asks for full screen (where the browser allows it) and resumes the audio
//   - a hidden tab pauses the game and its sounds
//   - the log goes to the console; window.innkeep gives tests and tools the game's state
'use strict';

var innkeepPage = (function () {
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var loading = document.getElementById('loading');
  var save = { kept: true, busy: false, again: false, writes: 0, problem: '' };
  var stopped = false;

  function say(text, failed) {
    if (!notice) return;
    notice.textContent = text;
    notice.className = failed ? 'failed' : '';
    notice.style.display = 'block';
  }

  // ?seed=3&bot&dev → --seed=3 --bot --dev; the program's own parser judges them.
  function queryArguments() {
    var args = [];
    var query = window.location.search.replace(/^\?/, '');
    if (!query) return args;
    query.split('&').forEach(function (part) {
      if (!part) return;
      var at = part.indexOf('=');
      var name = decodeURIComponent((at < 0 ? part : part.slice(0, at)).replace(/\+/g, ' '));
      if (at < 0) args.push('--' + name);
      else args.push('--' + name + '=' + decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' ')));
    });
    return args;
  }

  function saveOff(text) {
    save.kept = false;
    save.problem = text;
    console.warn('innkeep: ' + text);
    say(text);
  }

  // Writes the save's folder back to IndexedDB (the files changed since the last write); a
  // request that comes while one is under way is done after it. Emscripten's IndexedDB file
  // system loses the error of a failed transaction (a quota refused in the end, say) and then
  // never answers: a write that has not answered in kWriteLimitMs counts as refused.
  var kWriteLimitMs = 15000;
  function keepSave() {
    if (!save.kept || stopped) return;
    if (save.busy) {
      save.again = true;
      return;
    }
    save.busy = true;
    var answered = false;
    function answer(err) {
      if (answered) return;
      answered = true;
      clearTimeout(limit);
      save.busy = false;
      if (err) {
        var full = err.name === 'QuotaExceededError' || /quota/i.test(String(err.message || err));
        saveOff(full ? 'The browser\'s storage for this page is full: the hotel is no longer saved, but the game plays on.'
                     : 'The browser stopped keeping this page\'s data (' + (err.name || err) +
                       '): the hotel is no longer saved, but the game plays on.');
        return;
      }
      save.writes++;
      if (save.again) {
        save.again = false;
        keepSave();
      }
    }
    var limit = setTimeout(function () {
      answer({ name: 'no answer in ' + kWriteLimitMs / 1000 + ' s; its storage may be full' });
    }, kWriteLimitMs);
    try {
      FS.syncfs(false, answer);
    } catch (e) {
      answer(e);
    }
  }

  // Loads the save's folder from IndexedDB before main runs.
  function loadSave() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('innkeep-save');
    var done = false;
    function go() {
      if (done) return;
      done = true;
      removeRunDependency('innkeep-save');
    }
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.syncfs(true, function (err) {
        // A database that did not open is not always reported as an error (see keepSave).
        if (err || !IDBFS.dbs['/save']) saveOff('This browser keeps no data for this page (a private window, or storage turned off): ' +
                         'the game plays, but the hotel is not saved.');
        go();
      });
    } catch (e) {
      saveOff('This browser keeps no data for this page (a private window, or storage turned off): ' +
              'the game plays, but the hotel is not saved.');
      go();
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // The first touch: full screen where the browser allows it (touch screens only: a desktop
  // window stays as it is), and the sounds, which a browser starts only after a gesture.
  function onGesture(event) {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(function () {});
    var touch = event.type === 'touchend' || (event.pointerType && event.pointerType !== 'mouse');
    if (touch && !onGesture.askedFullScreen) {
      onGesture.askedFullScreen = true;
      var root = document.documentElement;
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (ask && !document.fullscreenElement) {
        try {
          var asked = ask.call(root, { navigationUI: 'hide' });
          if (asked && asked.catch) asked.catch(function () {});
        } catch (e) {}
      }
    }
  }
  ['touchend', 'pointerup', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  });

  // A hidden tab: the game pauses (no time passes in it), the sounds stop, the save is kept.
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (document.hidden) {
      if (Module.pauseMainLoop && !stopped) Module.pauseMainLoop();
      if (ctx && ctx.state === 'running') ctx.suspend().catch(function () {});
      keepSave();
    } else {
      if (Module.resumeMainLoop && !stopped) Module.resumeMainLoop();
      if (ctx && ctx.state === 'suspended' && navigator.userActivation && navigator.userActivation.hasBeenActive)
        ctx.resume().catch(function () {});
    }
  });
  window.addEventListener('pagehide', keepSave);

  Module.canvas = canvas;
  Module.arguments = queryArguments();
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };
  Module.preRun = [].concat(Module.preRun || [], [loadSave]);
  Module.innkeepKeepSave = keepSave;
  Module.innkeepFailed = function (text) {
    stopped = true;
    if (loading) loading.style.display = 'none';
    say('The game stopped: ' + text, true);
  };
  Module.innkeepFirstFrame = function () {
    if (loading) loading.style.display = 'none';
    window.innkeep.firstFrameMs = performance.now();
    if (performance.mark) performance.mark('innkeep-first-frame');
  };

  window.innkeep = {
    /// The --state snapshot as a JSON string ("null" before the game has started).
    state: function () {
      if (!Module.calledRun || !Module._innkeep_state) return 'null';
      return UTF8ToString(Module._innkeep_state());
    },
    /// The buttons that take a tap now: [{name, x, y, w, h}] in CSS pixels of the page.
    buttons: function () {
      if (!Module.calledRun || !Module._innkeep_buttons) return [];
      var scale = canvas.width > 0 ? canvas.getBoundingClientRect().width / canvas.width : 1;
      return JSON.parse(UTF8ToString(Module._innkeep_buttons())).map(function (b) {
        return { name: b.name, x: b.x * scale, y: b.y * scale, w: b.w * scale, h: b.h * scale };
      });
    },
    /// How the save is kept: kept (false once the browser refused), writes done, one under way.
    save: function () {
      return { kept: save.kept, writes: save.writes, busy: save.busy || save.again, problem: save.problem };
    },
    /// Milliseconds from the navigation to the first frame drawn (null until then).
    firstFrameMs: null,
  };
  return { keepSave: keepSave };
})();
