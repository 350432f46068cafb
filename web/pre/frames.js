// Frame figures by scene for the page and the tests: the milliseconds of each frame's own work
// (engine step, pictures, widgets) and the milliseconds from the start of the frame before to
// the start of this one, which the browser's frame pacing and its drawing of the previous
// frames bound as well; and what the player's controls asked of the truck in the last frame
// (tests of touch input).
(function() {
var stats = {
  frames: 0,
  firstFrameAt: null,
  byScene: {},
  intervalsByScene: {},
  syncs: 0,  // counted by store.js
  syncErrors: 0,
};
var kKeptFrames = 20000;
var lastFrameStart = null;
var frameInterval = null;  // of the frame under way
Module.frameStats = stats;
haulroadPage.stats = stats;

function keep(list, value) {
  if (list.length >= kKeptFrames) list.shift();
  list.push(value);
}

haulroadPage.beforeFrame.push(function() {
  var now = performance.now();
  frameInterval = lastFrameStart === null ? null : now - lastFrameStart;
  lastFrameStart = now;
});

Module.driverInput = {
  throttle: 0,
  brake: 0,
  steer: 0
};
Module.afterGameFrame = function(ms, ended, scene, throttle, brake, steer) {
  stats.frames++;
  stats.scene = scene;
  Module.driverInput = { throttle: throttle, brake: brake, steer: steer };
  if (stats.firstFrameAt === null) {
    stats.firstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame(stats.firstFrameAt);
    console.log("haulroad page: first frame at " + Math.round(stats.firstFrameAt) + " ms");
  }
  keep(stats.byScene[scene] || (stats.byScene[scene] = []), ms);
  if (frameInterval !== null)
    keep(stats.intervalsByScene[scene] || (stats.intervalsByScene[scene] = []), frameInterval);
  if (ended) haulroadPage.syncStore();
};
})();
