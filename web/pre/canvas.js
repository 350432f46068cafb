// The canvas and its WebGL context: the renderer's real name (whether the pictures are drawn in
// software), the canvas's pixels per CSS pixel, the 3D picture's scale, and a lost context.
(function() {
var query = haulroadPage.query;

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
Module.rendererName = function() {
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

Module.drawsInSoftware = function() {
  return /SwiftShader|llvmpipe|softpipe|Software/i.test(Module.rendererName());
};

// ?sceneScale=F draws the 3D picture at that fraction of each side of the canvas, in a target
// of its own stretched over it (the widgets sharp on top). The page leaves it at 1: on the
// software WebGL of the test browser the stretch has to wait until the picture it samples is
// finished, so the GPU process's threads share less of the frame, and the frames came later
// than with a smaller canvas that the browser itself stretches (docs/performance.md).
Module.sceneScale = function() {
  var asked = parseFloat(query.get("sceneScale"));
  return asked > 0 ? Math.min(asked, 1) : 1;
};

// The canvas's pixels per CSS pixel. Where WebGL is drawn in software the canvas keeps to
// about 960 x 540 pixels (at least half a pixel per CSS pixel), and the browser stretches it
// over the page: a phone's screen would have 4 to 9 times as many pixels to clear, draw and
// present, a 1280 x 720 window about twice as many. ?pixelRatio=R sets it. The game's window
// host reads the ratio from devicePixelRatio, so the page answers that with this one.
var kSoftwarePixelBudget = 960 * 540;
Module.pixelRatio = function() {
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
      configurable: true,
      get: function() {
        return ratio;
      },
    });
  } catch (e) {
    console.log("haulroad page: the canvas keeps the screen's pixel ratio: " + e);
  }
}
Module.preRun = [].concat(Module.preRun || [], setPixelRatio);

// The browser may take the WebGL context away; the game's meshes and textures go with it.
// The page stops the game (nothing ticks on unseen) and offers a reload; progress is saved.
Module.canvas.addEventListener("webglcontextlost", function(e) {
  e.preventDefault();
  if (haulroadPage.stoppedForGood()) return;
  Module.stopForGood();
  if (Module.onContextLost) Module.onContextLost();
});
})();
