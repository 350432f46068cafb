// Life in a tab: the game's frames are held while a page message covers the game (the quit
// question) and stopped for good after the end, a lost WebGL context or a fatal error; sound
// stops the moment the tab is hidden and the game pauses when it shows again.
(function() {
var held = false, stoppedForGood = false, pauseWanted = false, quitConfirmed = false;
var silence = haulroadPage.silence;

haulroadPage.stoppedForGood = function() {
  return stoppedForGood;
};
// Whether the game's frames run, the test's hold aside.
haulroadPage.framesRun = function() {
  return !held && !stoppedForGood;
};

Module.testHold = false;  // a test measuring another page holds the game's frames meanwhile
Module.holdFrames = function() {
  return held || stoppedForGood || Module.testHold ? 1 : 0;
};
Module.requestPause = function() {
  pauseWanted = true;
};
Module.takePauseRequest = function() {
  var wanted = pauseWanted;
  pauseWanted = false;
  return wanted ? 1 : 0;
};
Module.stopForGood = function() {
  stoppedForGood = true;
  silence();
  haulroadPage.syncStore();
};
// The game asks before it quits (PageHost): frames and sound wait for the answer.
Module.askQuit = function() {
  held = true;
  silence();
  var answer = function(quit) {
    if (quit) {
      Module.stopForGood();
      quitConfirmed = true;
    } else {
      held = false;
      if (!document.hidden) haulroadPage.resumeSound();
    }
  };
  if (Module.onQuitAsked)
    Module.onQuitAsked(answer);
  else
    answer(true);
};
Module.quitConfirmed = function() {
  return quitConfirmed ? 1 : 0;
};
Module.pageEnded = function(quit) {
  stoppedForGood = true;
  silence();
  if (Module.onGameEnded) Module.onGameEnded(!!quit);
};

// No frame comes while the tab is hidden, so the sound is stopped here and not by the game.
document.addEventListener("visibilitychange", function() {
  if (document.hidden) {
    silence();
    haulroadPage.syncStore();
  } else if (!stoppedForGood) {
    pauseWanted = true;
    haulroadPage.resumeSound();
  }
});

Module.onAbort = (function(pageAbort) {
  return function(what) {
    Module.stopForGood();
    if (pageAbort) pageAbort(what);
  };
})(Module.onAbort);
})();
