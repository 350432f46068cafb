// The page around the game: downloads its files with one loading bar, checks for WebGL 2, and
// shows what the game cannot (turn the phone, a fatal error, a lost picture, the quit question
// and the screen after it). The glue the game itself talks to is in pre/, built into game.js.
"use strict";
(function() {
var fill = document.getElementById("fill");
var statusLine = document.getElementById("status");
var loading = document.getElementById("loading");
var noticeBox = document.getElementById("notice");
var noticeTimer = null;
var stopped = false;  // the game will draw no more frames in this page

function notice(text) {
  noticeBox.textContent = text;
  noticeBox.style.display = "block";
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(function() {
    noticeBox.style.display = "none";
  }, 8000);
}

// A full-page message with buttons: [{label, plain, action}]. Returns nothing; a button's
// action decides what comes next.
function message(title, text, buttons) {
  document.getElementById("messageTitle").textContent = title;
  document.getElementById("messageText").textContent = text;
  var row = document.getElementById("messageButtons");
  row.textContent = "";
  (buttons || []).forEach(function(b) {
    var button = document.createElement("button");
    button.textContent = b.label;
    if (b.plain) button.className = "plain";
    button.addEventListener("click", b.action);
    row.appendChild(button);
  });
  loading.hidden = true;
  document.getElementById("message").hidden = false;
  window.pageMessage = title;  // for tests
}
function hideMessage() {
  document.getElementById("message").hidden = true;
  window.pageMessage = null;
}
var reloadButton = {
  label: "Reload",
  action: function() {
    location.reload();
  }
};

// The game stops for good: its sound too, and a message says why.
function stop(title, text) {
  if (Module.stopForGood) Module.stopForGood();
  stopped = true;
  message(title, text, [reloadButton]);
}

var Module = window.Module = {
  canvas: document.getElementById("canvas"),
  print: function(text) {
    console.log(text);
  },
  printErr: function(text) {
    console.error(text);
  },
  setStatus: function() {},  // the page keeps its own loading bar (below)
  // game.js runs from the downloaded copy: any file it asks for is next to the page
  locateFile: function(path) {
    return new URL(path, location.href).href;
  },
  onFirstFrame: function() {
    loading.hidden = true;
    document.getElementById("fullscreen").hidden = !fullscreenAvailable();
    checkTurn();
  },
  onNotice: notice,
  // The player chose Quit: asked first, then a quiet screen to play again from.
  onQuitAsked: function(answer) {
    message("Quit the game?", "Your progress is saved.", [
      {
        label: "Keep playing",
        plain: true,
        action: function() {
          hideMessage();
          answer(false);
        }
      },
      {
        label: "Quit",
        action: function() {
          answer(true);
        }
      }
    ]);
  },
  onGameEnded: function(quit) {
    stopped = true;
    message(
        quit ? "Thanks for playing" : "The game has ended",
        "Your progress is saved in this browser.", [{
          label: "Play again",
          action: function() {
            location.reload();
          }
        }]);
  },
  onContextLost: function() {
    stop(
        "The picture was lost",
        "The browser took the game's graphics away (this happens when a device runs short " +
            "of memory or its graphics restart). Your progress is saved: reload to go on.");
  },
  onAbort: function(what) {
    if (stopped) return;
    stop(
        "The game stopped",
        "Something went wrong: " + what + ". Your progress up to the last " +
            "save is kept: reload to go on.");
  }
};

window.addEventListener("error", function(e) {
  Module.onAbort(String(e.message || e));
});
window.addEventListener("unhandledrejection", function(e) {
  Module.onAbort(String(e.reason && e.reason.message || e.reason));
});

// Landscape is the game's shape: in portrait a screen asks to turn the phone, and the game
// pauses behind it.
var turn = document.getElementById("turn");
function checkTurn() {
  var portrait = window.innerHeight > window.innerWidth;
  if (portrait === !turn.hidden) return;
  turn.hidden = !portrait;
  window.pagePortrait = portrait;  // for tests
  if (portrait && Module.requestPause) Module.requestPause();
}
window.addEventListener("resize", checkTurn);
window.addEventListener("orientationchange", checkTurn);
checkTurn();

function fullscreenAvailable() {
  var page = document.documentElement;
  return !!(page.requestFullscreen || page.webkitRequestFullscreen);
}
function lockLandscape() {
  if (screen.orientation && screen.orientation.lock)
    screen.orientation.lock("landscape").catch(function() {});
}
document.getElementById("fullscreen").addEventListener("click", function() {
  var page = document.documentElement;
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function() {});
    return;
  }
  var ask = page.requestFullscreen || page.webkitRequestFullscreen;
  Promise.resolve(ask.call(page, { navigationUI: "hide" })).then(lockLandscape, function() {});
  document.getElementById("canvas").focus();
});
// Full screen entered some other way (the browser's own menu, a key) locks as well.
document.addEventListener("fullscreenchange", function() {
  if (document.fullscreenElement) lockLandscape();
});
// Installed, the page runs in a window of its own: lock there too where the browser allows.
if (window.matchMedia && matchMedia("(display-mode: standalone)").matches) lockLandscape();

// No WebGL 2, no game: said on the page before anything is downloaded.
function hasWebGl2() {
  try {
    return !!document.createElement("canvas").getContext("webgl2");
  } catch (e) {
    return false;
  }
}
if (!hasWebGl2()) {
  stopped = true;
  message(
      "This browser cannot show the game",
      "Haulroad needs WebGL 2, which this browser does not offer (or has switched off). " +
          "A recent Chrome, Edge, Firefox or Safari shows it.",
      []);
  return;
}

// The files, downloaded here so that one bar covers them all; their sizes as served (before
// any compression on the wire) come from build.json, which the build writes. The wasm is
// compiled while it downloads (one branch of its body to the compiler, one to the counter).
var sizes = {}, done = {};
function showProgress() {
  var got = 0, total = 0;
  Object.keys(done).forEach(function(f) {
    got += done[f];
    total += sizes[f] || done[f] || 1;
  });
  var fraction = total > 0 ? Math.min(1, got / total) : 0;
  fill.style.width = (100 * fraction).toFixed(1) + "%";
  statusLine.textContent = "Loading… " + Math.floor(100 * fraction) + "%";
}
// Reads a body to its end, counting; the bytes when `keep`.
function count(name, body, keep) {
  var reader = body.getReader(), parts = [], length = 0;
  function next() {
    return reader.read().then(function(step) {
      if (step.done) {
        if (!keep) return null;
        var all = new Uint8Array(length), at = 0;
        parts.forEach(function(p) {
          all.set(p, at);
          at += p.length;
        });
        return all.buffer;
      }
      if (keep) parts.push(step.value);
      length += step.value.length;
      done[name] = length;
      showProgress();
      return next();
    });
  }
  return next();
}
function get(name) {
  done[name] = 0;
  return fetch(name).then(function(r) {
    if (!r.ok) throw new Error(name + ": " + r.status + " " + r.statusText);
    return r;
  });
}
function download(name) {
  return get(name).then(function(r) {
    return r.body && r.body.getReader ? count(name, r.body, true) : r.arrayBuffer();
  });
}
function compileWasm(name) {
  return get(name).then(function(r) {
    if (!r.body || !r.body.tee || !WebAssembly.compileStreaming)
      return r.arrayBuffer().then(function(b) {
        return WebAssembly.compile(b);
      });
    var branches = r.body.tee();
    count(name, branches[1], false);
    return WebAssembly.compileStreaming(
        new Response(branches[0], { headers: { "Content-Type": "application/wasm" } }));
  });
}

fetch("build.json", { cache: "no-cache" })
    .then(
        function(r) {
          return r.ok ? r.json() : {};
        },
        function() {
          return {};
        })
    .then(function(build) {
      sizes = build.sizes || {};
      var compiled = compileWasm("game.wasm");
      return Promise.all([compiled, download("game.data"), download("game.js")]);
    })
    .then(function(got) {
      var compiled = got[0], data = got[1];
      Module.instantiateWasm = function(imports, receive) {
        WebAssembly.instantiate(compiled, imports)
            .then(
                function(instance) {
                  receive(instance, compiled);
                },
                function(err) {
                  Module.onAbort("the game's code would not start (" + err + ")");
                });
        return {};
      };
      Module.getPreloadedPackage = function(name) {
        return /game\.data$/.test(name) ? data : null;
      };
      statusLine.textContent = "Starting…";
      var script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([got[2]], { type: "text/javascript" }));
      document.body.appendChild(script);
    })
    .catch(function(err) {
      stop(
          "The game could not be loaded",
          String(err.message || err) + ". Check the connection and reload.");
    });

// Works offline after the first visit; a new build is fetched in the background and used the
// next time the page opens.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  // A worker that takes over from the one this page started with is a new build's.
  var startedWithWorker = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener("controllerchange", function() {
    if (startedWithWorker)
      notice(
          "A new version of the game was downloaded: it starts the next time you open the page.");
  });
  navigator.serviceWorker.register("sw.js").catch(function(err) {
    console.log("haulroad page: no offline copy: " + err);
  });
}
})();
