// Glue between the page and the game, built into game.js ahead of the game itself.
//  - The page address hands the game its command line: ?script=NAME fetches a script of
//    commands from the server and runs it (tests); ?verbose prints every debug line.
//  - The saved progress lives in /store, a file system kept in the browser's IndexedDB: read
//    before the game starts, written back after any frame whose commit changed a file there.
//    Where the browser refuses storage the game plays from memory and the page says so.
//  - The device's tilt, the renderer's real name and the frame figures for the page and tests.
//  - The scissor box and blend setup kept in the page, so that reading them costs no wait.
//  - Life in a tab: sound stops the moment the tab is hidden and the game pauses when it shows
//    again; a lost WebGL context, the quit question and the end stop the frames and the sound.
var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  var query = new URLSearchParams(location.search);
  var storeDir = "/store";
  var args = ["--data-dir", storeDir];
  if (query.has("verbose")) args.push("--verbose");
  Module.arguments = (Module.arguments || []).concat(args);

  // Frame figures by scene: the milliseconds of each frame's own work (engine step, pictures,
  // widgets) and the milliseconds from the start of the frame before to the start of this one,
  // which the browser's frame pacing and its drawing of the previous frames bound as well.
  var stats = { frames: 0, firstFrameAt: null, byScene: {}, intervalsByScene: {}, syncs: 0,
                syncErrors: 0 };
  var lastFrameStart = null;
  var frameInterval = null; // of the frame under way
  Module.frameStats = stats;
  Module.storePersistent = false;

  function say(text) {
    if (Module.onNotice) Module.onNotice(text);
    console.log("haulroad page: " + text);
  }

  // A signature of the store's files: any commit changes a file's time or size.
  function storeSignature() {
    var parts = [];
    try {
      FS.readdir(storeDir).forEach(function (name) {
        if (name === "." || name === "..") return;
        var st = FS.stat(storeDir + "/" + name);
        parts.push(name + ":" + st.mtime.getTime() + ":" + st.size);
      });
    } catch (e) {
      return "";
    }
    return parts.join(";");
  }

  var lastSignature = "";
  var lastSaveWarning = 0;
  function errorName(err) {
    var text = String(err && (err.name || err.message) || err);
    return /quota/i.test(text) || (err && err.errno === 44) ? "the storage is full" : text;
  }
  var syncing = false;
  var syncAgain = false;
  function syncStore() {
    if (!Module.storePersistent) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        stats.syncErrors++;
        console.log("haulroad page: saving progress failed: " + err);
        if (stats.syncErrors === 1 || Date.now() - lastSaveWarning > 60000) {
          lastSaveWarning = Date.now();
          say("Your progress could not be saved in this browser (" + errorName(err) +
              "): free some space or allow storage for this site.");
        }
      } else {
        stats.syncs++;
      }
      if (syncAgain) {
        syncAgain = false;
        syncStore();
      }
    });
  }
  Module.storeSynced = function () {
    return !syncing && !syncAgain;
  };

  // What the player's controls asked of the truck in the last frame (tests of touch input).
  Module.driverInput = { throttle: 0, brake: 0, steer: 0 };
  Module.afterGameFrame = function (ms, ended, scene, throttle, brake, steer) {
    stats.frames++;
    stats.scene = scene;
    Module.driverInput = { throttle: throttle, brake: brake, steer: steer };
    if (stats.firstFrameAt === null) {
      stats.firstFrameAt = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame(stats.firstFrameAt);
      console.log("haulroad page: first frame at " + Math.round(stats.firstFrameAt) + " ms");
    }
    var times = stats.byScene[scene] || (stats.byScene[scene] = []);
    if (times.length >= 20000) times.shift();
    times.push(ms);
    if (frameInterval !== null) {
      var gaps = stats.intervalsByScene[scene] || (stats.intervalsByScene[scene] = []);
      if (gaps.length >= 20000) gaps.shift();
      gaps.push(frameInterval);
    }
    var signature = storeSignature();
    if (signature !== lastSignature) {
      lastSignature = signature;
      syncStore();
    }
    if (ended) syncStore();
  };

  // Reading GL state back from WebGL makes the page wait until the browser has carried out all
  // the drawing asked of it so far: with WebGL drawn in software, most of a frame. The widget
  // renderer saves and restores the scissor box and the blend setup around its draws in every
  // frame, so the page keeps those values as they are set and answers from them. (A setter
  // handed a bad value would raise a GL error and change nothing; the game hands none.)
  var SCISSOR_BOX = 0x0c10;
  var BLEND_EQUATION_RGB = 0x8009, BLEND_EQUATION_ALPHA = 0x883d;
  var BLEND_DST_RGB = 0x80c8, BLEND_SRC_RGB = 0x80c9, BLEND_DST_ALPHA = 0x80ca,
      BLEND_SRC_ALPHA = 0x80cb;
  function keepScissorAndBlend(gl) {
    var kept = {};
    [SCISSOR_BOX, BLEND_EQUATION_RGB, BLEND_EQUATION_ALPHA, BLEND_DST_RGB, BLEND_SRC_RGB,
     BLEND_DST_ALPHA, BLEND_SRC_ALPHA].forEach(function (name) {
      kept[name] = gl.getParameter(name);
    });
    var getParameter = gl.getParameter, scissor = gl.scissor, blendFunc = gl.blendFunc,
        blendFuncSeparate = gl.blendFuncSeparate, blendEquation = gl.blendEquation,
        blendEquationSeparate = gl.blendEquationSeparate;
    gl.getParameter = function (name) {
      if (!(name in kept)) return getParameter.call(gl, name);
      return name === SCISSOR_BOX ? new Int32Array(kept[name]) : kept[name];
    };
    gl.scissor = function (x, y, width, height) {
      scissor.call(gl, x, y, width, height);
      if (width >= 0 && height >= 0) kept[SCISSOR_BOX] = [x, y, width, height];
    };
    gl.blendFunc = function (src, dst) {
      blendFunc.call(gl, src, dst);
      kept[BLEND_SRC_RGB] = kept[BLEND_SRC_ALPHA] = src;
      kept[BLEND_DST_RGB] = kept[BLEND_DST_ALPHA] = dst;
    };
    gl.blendFuncSeparate = function (srcRgb, dstRgb, srcAlpha, dstAlpha) {
      blendFuncSeparate.call(gl, srcRgb, dstRgb, srcAlpha, dstAlpha);
      kept[BLEND_SRC_RGB] = srcRgb;
      kept[BLEND_DST_RGB] = dstRgb;
      kept[BLEND_SRC_ALPHA] = srcAlpha;
      kept[BLEND_DST_ALPHA] = dstAlpha;
    };
    gl.blendEquation = function (mode) {
      blendEquation.call(gl, mode);
      kept[BLEND_EQUATION_RGB] = kept[BLEND_EQUATION_ALPHA] = mode;
    };
    gl.blendEquationSeparate = function (rgb, alpha) {
      blendEquationSeparate.call(gl, rgb, alpha);
      kept[BLEND_EQUATION_RGB] = rgb;
      kept[BLEND_EQUATION_ALPHA] = alpha;
    };
    // For tests: the kept values that differ from what the context itself says (read back, so
    // it waits like the reads it replaces).
    Module.keptStateMismatches = function () {
      return Object.keys(kept).filter(function (name) {
        return String(getParameter.call(gl, Number(name))) !== String(kept[name]);
      }).map(function (name) {
        return "0x" + Number(name).toString(16) + ": kept " + kept[name] + ", context " +
               getParameter.call(gl, Number(name));
      });
    };
  }

  // Before every frame of the browser's loop: the start of the frame, and the context's state
  // kept from the first frame on.
  var keptContext = null;
  Module.preMainLoop = function () {
    var now = performance.now();
    frameInterval = lastFrameStart === null ? null : now - lastFrameStart;
    lastFrameStart = now;
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (gl && gl !== keptContext) {
      keepScissorAndBlend(gl);
      keptContext = gl;
    }
  };

  function rendererOf(gl) {
    try {
      var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
      return info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    } catch (e) {
      return "";
    }
  }
  // Before the game's own context exists (the window's pixel density is chosen with it), a
  // throw-away context tells the renderer's name.
  var probedRenderer = null;
  Module.rendererName = function () {
    var gl = typeof GL !== "undefined" && GL.currentContext && GL.currentContext.GLctx;
    if (gl) return rendererOf(gl);
    if (probedRenderer === null) {
      var probe = document.createElement("canvas").getContext("webgl2");
      probedRenderer = rendererOf(probe);
      var lose = probe && probe.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
    }
    return probedRenderer;
  };

  Module.drawsInSoftware = function () {
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(Module.rendererName());
  };

  // ?sceneScale=F draws the 3D picture at that fraction of each side of the canvas, in a target
  // of its own stretched over it (the widgets sharp on top). The page leaves it at 1: on the
  // software WebGL of the test browser the stretch has to wait until the picture it samples is
  // finished, so the GPU process's threads share less of the frame, and the frames came later
  // than with a smaller canvas that the browser itself stretches (docs/performance.md).
  Module.sceneScale = function () {
    var asked = parseFloat(query.get("sceneScale"));
    return asked > 0 ? Math.min(asked, 1) : 1;
  };

  // Whether the game's frames run: held while a page message covers the game (the quit
  // question), and stopped for good after the end, a lost context or a fatal error.
  var held = false, stoppedForGood = false, pauseWanted = false;
  Module.testHold = false; // a test measuring another page holds the game's frames meanwhile
  Module.holdFrames = function () { return held || stoppedForGood || Module.testHold ? 1 : 0; };
  Module.requestPause = function () { pauseWanted = true; };
  Module.takePauseRequest = function () {
    var wanted = pauseWanted;
    pauseWanted = false;
    return wanted ? 1 : 0;
  };
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function silence() {
    var ctx = audioContext();
    if (ctx && ctx.state === "running") {
      soundStarted = true; // playing already (the browser let it start on its own)
      ctx.suspend().catch(function () {}); // a closed context has nothing to stop
    }
  }
  Module.stopForGood = function () {
    stoppedForGood = true;
    silence();
    syncStore();
  };
  // The game asks before it quits (PageHost): frames and sound wait for the answer.
  Module.askQuit = function () {
    held = true;
    silence();
    var answer = function (quit) {
      if (quit) {
        Module.stopForGood();
        quitConfirmed = true;
      } else {
        held = false;
        if (!document.hidden) resumeSound();
      }
    };
    if (Module.onQuitAsked) Module.onQuitAsked(answer);
    else answer(true);
  };
  var quitConfirmed = false;
  Module.quitConfirmed = function () { return quitConfirmed ? 1 : 0; };
  Module.pageEnded = function (quit) {
    stoppedForGood = true;
    silence();
    if (Module.onGameEnded) Module.onGameEnded(!!quit);
  };
  var soundStarted = false;
  function resumeSound() {
    var ctx = audioContext();
    if (ctx && soundStarted && !held && !stoppedForGood && ctx.state !== "running")
      ctx.resume().catch(function () {});
  }
  // No frame comes while the tab is hidden, so the sound is stopped here and not by the game.
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) {
      silence();
      syncStore();
    } else if (!stoppedForGood) {
      pauseWanted = true;
      resumeSound();
    }
  });
  Module.soundState = function () {
    var ctx = audioContext();
    return ctx ? ctx.state : "none";
  };
  // The browser may take the WebGL context away; the game's meshes and textures go with it.
  // The page stops the game (nothing ticks on unseen) and offers a reload; progress is saved.
  Module.canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    if (stoppedForGood) return;
    Module.stopForGood();
    if (Module.onContextLost) Module.onContextLost();
  });
  Module.onAbort = (function (pageAbort) {
    return function (what) {
      Module.stopForGood();
      if (pageAbort) pageAbort(what);
    };
  })(Module.onAbort);

  // Ask the browser to keep the saved progress when space runs short; where it will not, the
  // page says so once.
  Module.storagePersisted = null;
  function askToPersist() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (granted) {
      Module.storagePersisted = granted;
      if (!granted)
        say("This browser may clear your saved progress when it runs short of space (it did " +
            "not grant lasting storage).");
    }, function () { Module.storagePersisted = false; });
  }

  // The canvas's pixels per CSS pixel. Where WebGL is drawn in software the canvas keeps to
  // about 960 x 540 pixels (at least half a pixel per CSS pixel), and the browser stretches it
  // over the page: a phone's screen would have 4 to 9 times as many pixels to clear, draw and
  // present, a 1280 x 720 window about twice as many. ?pixelRatio=R sets it. The game's window
  // host reads the ratio from devicePixelRatio, so the page answers that with this one.
  var kSoftwarePixelBudget = 960 * 540;
  Module.pixelRatio = function () {
    var screenRatio = window.devicePixelRatio || 1;
    var asked = parseFloat(query.get("pixelRatio"));
    if (asked > 0) return Math.min(asked, screenRatio);
    if (!Module.drawsInSoftware()) return screenRatio;
    var cssPixels = Math.max(1, window.innerWidth * window.innerHeight);
    var fit = Math.sqrt(kSoftwarePixelBudget / cssPixels);
    return Math.min(screenRatio, Math.max(0.5, Math.min(1, fit)));
  };
  function setPixelRatio() {
    var ratio = Module.pixelRatio();
    if (ratio === window.devicePixelRatio) return;
    try {
      Object.defineProperty(window, "devicePixelRatio", {
        configurable: true, get: function () { return ratio; } });
    } catch (e) {
      console.log("haulroad page: the canvas keeps the screen's pixel ratio: " + e);
    }
  }

  // Left-right tilt of the device in the way the player holds it (landscape on phones).
  Module.tiltDegrees = undefined;
  function onOrientation(e) {
    if (e.beta === null || e.gamma === null) return;
    var angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    angle = ((angle % 360) + 360) % 360;
    if (angle === 90) Module.tiltDegrees = e.beta;
    else if (angle === 270) Module.tiltDegrees = -e.beta;
    else if (angle === 180) Module.tiltDegrees = -e.gamma;
    else Module.tiltDegrees = e.gamma;
  }
  Module.tiltOrNaN = function () {
    var t = Module.tiltDegrees;
    return typeof t === "number" && isFinite(t) ? t : NaN;
  };
  // Some browsers ask the player first, and only from within a touch or a click.
  Module.askForTilt = function () {
    if (typeof DeviceOrientationEvent === "undefined") return;
    var ask = DeviceOrientationEvent.requestPermission;
    if (typeof ask === "function") {
      ask.call(DeviceOrientationEvent).then(function (answer) {
        if (answer === "granted") window.addEventListener("deviceorientation", onOrientation);
      }, function () {});
    } else {
      window.addEventListener("deviceorientation", onOrientation);
    }
  };

  // Sound may start only after the player's first touch, click or key.
  function firstInput() {
    ["pointerdown", "touchstart", "keydown"].forEach(function (t) {
      window.removeEventListener(t, firstInput, true);
    });
    Module.askForTilt();
    soundStarted = true;
    resumeSound();
  }
  ["pointerdown", "touchstart", "keydown"].forEach(function (t) {
    window.addEventListener(t, firstInput, true);
  });

  function fetchScript(name) {
    addRunDependency("script");
    fetch(name, { cache: "no-store" }).then(function (r) {
      if (!r.ok) throw new Error(r.status + " " + r.statusText);
      return r.text();
    }).then(function (text) {
      FS.writeFile("/run.script", text);
      Module.arguments.push("--script", "/run.script");
    }, function (err) {
      console.log("haulroad page: cannot fetch the script " + name + ": " + err);
    }).then(function () { removeRunDependency("script"); });
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    setPixelRatio();
    FS.mkdir(storeDir);
    var script = query.get("script");
    if (script) fetchScript(script);
    var idb = null;
    try {
      idb = typeof indexedDB !== "undefined" ? indexedDB : null;
    } catch (e) {
      idb = null; // some browsers throw here when storage is switched off
    }
    if (!idb) {
      say("This browser keeps no saved progress: playing from memory.");
      return;
    }
    FS.mount(IDBFS, {}, storeDir);
    addRunDependency("store");
    FS.syncfs(true, function (err) {
      if (err) {
        say("This browser refused to keep saved progress: playing from memory.");
        try { FS.unmount(storeDir); } catch (e) {}
      } else {
        Module.storePersistent = true;
        askToPersist();
      }
      lastSignature = storeSignature();
      removeRunDependency("store");
    });
  });
})();
