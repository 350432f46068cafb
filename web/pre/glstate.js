// Reading GL state back from WebGL makes the page wait until the browser has carried out all
// the drawing asked of it so far: with WebGL drawn in software, most of a frame. The widget
// renderer saves and restores the scissor box and the blend setup around its draws in every
// frame, so the page keeps those values as they are set and answers from them. (A setter handed
// a bad value would raise a GL error and change nothing; the game hands none.)
(function() {
var SCISSOR_BOX = 0x0c10;
var BLEND_EQUATION_RGB = 0x8009, BLEND_EQUATION_ALPHA = 0x883d;
var BLEND_DST_RGB = 0x80c8, BLEND_SRC_RGB = 0x80c9, BLEND_DST_ALPHA = 0x80ca,
    BLEND_SRC_ALPHA = 0x80cb;

function keepScissorAndBlend(gl) {
  var kept = {};
  [SCISSOR_BOX,
   BLEND_EQUATION_RGB,
   BLEND_EQUATION_ALPHA,
   BLEND_DST_RGB,
   BLEND_SRC_RGB,
   BLEND_DST_ALPHA,
   BLEND_SRC_ALPHA,
  ].forEach(function(name) {
    kept[name] = gl.getParameter(name);
  });
  var getParameter = gl.getParameter, scissor = gl.scissor, blendFunc = gl.blendFunc,
      blendFuncSeparate = gl.blendFuncSeparate, blendEquation = gl.blendEquation,
      blendEquationSeparate = gl.blendEquationSeparate;
  gl.getParameter = function(name) {
    if (!(name in kept)) return getParameter.call(gl, name);
    return name === SCISSOR_BOX ? new Int32Array(kept[name]) : kept[name];
  };
  gl.scissor = function(x, y, width, height) {
    scissor.call(gl, x, y, width, height);
    if (width >= 0 && height >= 0) kept[SCISSOR_BOX] = [x, y, width, height];
  };
  gl.blendFunc = function(src, dst) {
    blendFunc.call(gl, src, dst);
    kept[BLEND_SRC_RGB] = kept[BLEND_SRC_ALPHA] = src;
    kept[BLEND_DST_RGB] = kept[BLEND_DST_ALPHA] = dst;
  };
  gl.blendFuncSeparate = function(srcRgb, dstRgb, srcAlpha, dstAlpha) {
    blendFuncSeparate.call(gl, srcRgb, dstRgb, srcAlpha, dstAlpha);
    kept[BLEND_SRC_RGB] = srcRgb;
    kept[BLEND_DST_RGB] = dstRgb;
    kept[BLEND_SRC_ALPHA] = srcAlpha;
    kept[BLEND_DST_ALPHA] = dstAlpha;
  };
  gl.blendEquation = function(mode) {
    blendEquation.call(gl, mode);
    kept[BLEND_EQUATION_RGB] = kept[BLEND_EQUATION_ALPHA] = mode;
  };
  gl.blendEquationSeparate = function(rgb, alpha) {
    blendEquationSeparate.call(gl, rgb, alpha);
    kept[BLEND_EQUATION_RGB] = rgb;
    kept[BLEND_EQUATION_ALPHA] = alpha;
  };
  // For tests: the kept values that differ from what the context itself says (read back, so
  // it waits like the reads it replaces).
  Module.keptStateMismatches = function() {
    return Object.keys(kept)
        .filter(function(name) {
          return String(getParameter.call(gl, Number(name))) !== String(kept[name]);
        })
        .map(function(name) {
          return (
              "0x" + Number(name).toString(16) + ": kept " + kept[name] + ", context " +
              getParameter.call(gl, Number(name)));
        });
  };
}

// The context's state is kept from the first frame on.
var keptContext = null;
haulroadPage.beforeFrame.push(function() {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  if (gl && gl !== keptContext) {
    keepScissorAndBlend(gl);
    keptContext = gl;
  }
});
})();
