// The player's first input (which lets sound start and asks for the tilt) and the device's
// left-right tilt in the way the player holds it (landscape on phones).
(function() {
Module.tiltDegrees = undefined;
function onOrientation(e) {
  if (e.beta === null || e.gamma === null) return;
  var angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
  angle = ((angle % 360) + 360) % 360;
  if (angle === 90)
    Module.tiltDegrees = e.beta;
  else if (angle === 270)
    Module.tiltDegrees = -e.beta;
  else if (angle === 180)
    Module.tiltDegrees = -e.gamma;
  else
    Module.tiltDegrees = e.gamma;
}
Module.tiltOrNaN = function() {
  var t = Module.tiltDegrees;
  return typeof t === "number" && isFinite(t) ? t : NaN;
};
// Some browsers ask the player first, and only from within a touch or a click.
Module.askForTilt = function() {
  if (typeof DeviceOrientationEvent === "undefined") return;
  var ask = DeviceOrientationEvent.requestPermission;
  if (typeof ask === "function") {
    ask.call(DeviceOrientationEvent)
        .then(
            function(answer) {
              if (answer === "granted") window.addEventListener("deviceorientation", onOrientation);
            },
            function() {});
  } else {
    window.addEventListener("deviceorientation", onOrientation);
  }
};

var firstInputs = ["pointerdown", "touchstart", "keydown"];
function firstInput() {
  firstInputs.forEach(function(t) {
    window.removeEventListener(t, firstInput, true);
  });
  Module.askForTilt();
  haulroadPage.startSound();
}
firstInputs.forEach(function(t) {
  window.addEventListener(t, firstInput, true);
});
})();
