// The game's sound, played through SDL's audio context: it may start only after the player's
// first touch, click or key (input.js), and it stops whenever the game does not run (life.js).
(function() {
var started = false;  // the player's first input came, or the browser let it start on its own

function audioContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}

haulroadPage.silence = function() {
  var ctx = audioContext();
  if (ctx && ctx.state === "running") {
    started = true;                      // playing already (the browser let it start on its own)
    ctx.suspend().catch(function() {});  // a closed context has nothing to stop
  }
};

// Plays on unless the game is held or stopped (life.js says whether it runs).
haulroadPage.resumeSound = function() {
  var ctx = audioContext();
  if (ctx && started && haulroadPage.framesRun() && ctx.state !== "running")
    ctx.resume().catch(function() {});
};

haulroadPage.startSound = function() {
  started = true;
  haulroadPage.resumeSound();
};

Module.soundState = function() {
  var ctx = audioContext();
  return ctx ? ctx.state : "none";
};
})();
