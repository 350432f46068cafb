// Drives a running headless browser over its DevTools protocol: opens the game's page with a
// script of commands, waits for the script's end, saves a screenshot, reloads the page with a
// second script (progress kept across the reload) and prints the page's figures.
//   node --experimental-websocket drive.mjs DEVTOOLS_PORT PAGE_URL RUN.json
// RUN.json: {"name", "width", "height", "scale", "mobile", "touch", "screenshot",
//            "first": "script name", "second": "script name", "timeoutSeconds",
//            "touchDrive": true (while the first script drives, two fingers hold the on-screen
//            gas pedal and the steer-right button at once until the truck is seen to take both)}
import {readFileSync, writeFileSync} from "node:fs";

import {closeAdvertOn, closeLeftTabs, gpuProcessCpuMs, openTab, sleep, uiScale} from "./cdp.mjs";

const [port, pageUrl, runFile] = process.argv.slice(2);
const run = JSON.parse(readFileSync(runFile, "utf8"));
const base = `http://127.0.0.1:${port}`;
const say = (text) => console.log(`[${run.name}] ${text}`);

await closeLeftTabs(base);
const tab = await openTab(base);
const { send, evaluate, probe, listeners } = tab;

let ended = null;
const logLines = [];
listeners.push((msg) => {
  if (msg.method === "Runtime.consoleAPICalled") {
    const text = msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
    logLines.push(text);
    say(`page: ${text}`);
    const m = text.match(/script ended with status (\d+)/);
    if (m) ended = Number(m[1]);
  } else if (msg.method === "Runtime.exceptionThrown") {
    say(`page error: ${
        msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
  }
});

await send("Runtime.enable");
await send("Page.enable");
await send("Emulation.setDeviceMetricsOverride", {
  width: run.width,
  height: run.height,
  deviceScaleFactor: run.scale ?? 1,
  mobile: !!run.mobile,
  screenOrientation: run.width > run.height ? { type: "landscapePrimary", angle: 90 } :
                                              { type: "portraitPrimary", angle: 0 },
});
if (run.touch)
  await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

// The screenshot is taken while the truck is on its way (after `shotAtGameFrames` frames of
// the level), or at the script's end.
let shotTaken = false;
async function screenshot() {
  const shot = await send("Page.captureScreenshot", { format: "png" });
  writeFileSync(run.screenshot, Buffer.from(shot.data, "base64"));
  say(`screenshot ${run.screenshot}`);
  shotTaken = true;
}

// With "fingerSizes": every control the game shows is at least 44 x 44 CSS px and every text
// at least 14 CSS px (from the game's own widget rects, Module.widgetReport); with that or
// "fullScreenClear" the page's full-screen button, itself at least 44 x 44, lies over none of
// them. Sampled about once a second on every screen the scripts pass.
const measuring = run.fingerSizes || run.fullScreenClear;
const sizes = {
  samples: 0,
  screens: new Set(),
  control: null,
  text: null,
  button: null,
  faults: new Set()
};
async function measureWidgets() {
  // null while a page loads (between the two scripts) or before its first frame
  const got = await probe(`(() => {
    if (typeof Module === "undefined" || !Module._hr_report_widgets || !Module.frameStats ||
        !Module.frameStats.frames) return null;
    Module._hr_report_widgets();
    const c = Module.canvas.getBoundingClientRect(), b = document.getElementById("fullscreen");
    const r = b.hidden ? null : b.getBoundingClientRect();
    return { widgets: JSON.parse(Module.widgetReport),
      button: r && { x: r.left - c.left, y: r.top - c.top, w: r.width, h: r.height } };
  })()`);
  if (!got) return;
  sizes.samples++;
  // the screens met, told apart by the panels their controls stand on
  const screen = [
    ...new Set(got.widgets.filter((w) => w.control)
                   .map((w) => w.path.split("/").slice(0, -1).slice(0, 3).join("/")))
  ].sort().join(" ");
  if (screen) sizes.screens.add(screen);
  const b = got.button;
  if (b) {
    sizes.button = b;
    if (b.w < 44 || b.h < 44) sizes.faults.add(`the full-screen button is ${b.w} x ${b.h} CSS px`);
  }
  for (const w of got.widgets) {
    if (w.control && run.fingerSizes) {
      if (!sizes.control || Math.min(w.w, w.h) < Math.min(sizes.control.w, sizes.control.h))
        sizes.control = w;
      if (w.w < 43.5 || w.h < 43.5) sizes.faults.add(`${w.path} is ${w.w} x ${w.h} CSS px`);
    }
    if (w.text > 0 && run.fingerSizes) {
      if (!sizes.text || w.text < sizes.text.text) sizes.text = w;
      if (w.text < 13.95) sizes.faults.add(`${w.path}: text at ${w.text} CSS px`);
    }
    if (b && w.x < b.x + b.w && b.x < w.x + w.w && w.y < b.y + b.h && b.y < w.y + w.h)
      sizes.faults.add(`the full-screen button covers ${w.path}`);
  }
}
function reportSizes() {
  if (!measuring) return;
  const c = sizes.control, t = sizes.text, b = sizes.button;
  say(`widgets: ${sizes.samples} samples of ${sizes.screens.size} screens (${
              [...sizes.screens].join("; ")}); smallest control ` +
      (c ? `${c.w} x ${c.h} CSS px (${c.path})` : "none") + `; smallest text ` +
      (t ? `${t.text} CSS px (${t.path})` : "none") + `; full-screen button ` +
      (b ? `${b.w} x ${b.h} at ${Math.round(b.x)},${Math.round(b.y)}` : "hidden"));
  if (sizes.faults.size)
    throw new Error(`too small for a finger or covered:\n  ${[...sizes.faults].join("\n  ")}`);
  if (run.fingerSizes && sizes.screens.size < 4)
    throw new Error(`the game's widgets were measured on ${sizes.screens.size} screens only`);
}

async function untilEnded(what, timeoutSeconds) {
  const start = Date.now();
  let measuredAt = 0;
  while (ended === null) {
    if (measuring && Date.now() - measuredAt > 1000) {
      measuredAt = Date.now();
      await measureWidgets();
    }
    if (!shotTaken && run.shotAtGameFrames &&
        (await probe("(Module.frameStats && Module.frameStats.byScene.Game || []).length")) >=
            run.shotAtGameFrames)
      await screenshot();
    if ((Date.now() - start) / 1000 > timeoutSeconds)
      throw new Error(`${what}: no end within ${timeoutSeconds} s`);
    await sleep(0.2);
  }
  const status = ended;
  ended = null;
  if (status !== 0) throw new Error(`${what}: the script ended with status ${status}`);
}

async function untilStored() {
  for (let i = 0; i < 100; ++i) {
    if (await probe("Module.storeSynced()")) return;
    await sleep(0.1);
  }
  throw new Error("the saved progress was not written to the browser's storage");
}

// The on-screen controls sit where the window host puts them: on the reference canvas at the
// widgets' scale, anchored to the page's bottom corners.
function controlCenters() {
  const w = run.width, h = run.height, { scale } = uiScale(w, h);
  const bottom = (y) => h - (720 - y) * scale;
  return {
    right: { x: 255 * scale, y: bottom(610) },
    gas: { x: w - (1280 - 990) * scale, y: bottom(595) }
  };
}

const closeAdvert = (scene) => closeAdvertOn(tab, run, scene);

// Two fingers, gas and steer right, held together until the game reads both from the same frame.
async function touchDrive(timeoutSeconds) {
  const start = Date.now();
  while (!(await probe("!!(Module.frameStats && Module.frameStats.byScene.Game)"))) {
    if ((Date.now() - start) / 1000 > timeoutSeconds) throw new Error("the level never started");
    if (measuring) await measureWidgets();  // the menus pass meanwhile
    await sleep(0.2);
  }
  await closeAdvert("Game");
  const c = controlCenters();
  const gas = { x: c.gas.x, y: c.gas.y, id: 1 }, steer = { x: c.right.x, y: c.right.y, id: 2 };
  while ((Date.now() - start) / 1000 < timeoutSeconds) {
    await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [gas] });
    await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [gas, steer] });
    let seen = null;
    for (let i = 0; i < 20 && !seen; ++i) {
      await sleep(0.1);
      const d = (await probe("Module.driverInput")) || {};
      if (process.env.WEB_TEST_DEBUG) say(`input ${JSON.stringify(d)}`);
      if (d.throttle > 0.5 && d.steer > 0.5) seen = d;
    }
    await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    if (seen) {
      say(`two fingers at once: throttle ${seen.throttle.toFixed(2)}, steer ${
          seen.steer.toFixed(2)}`);
      return;
    }
    await sleep(0.3);
  }
  throw new Error("the truck never took gas and steering from two fingers at once");
}

// The floor: a page of the test's own that only clears and draws one full-screen triangle
// (web/test/floor.html), in the game's context attributes and at its canvas size, measured in
// turns with the game while it drives, in the same browser: a few seconds of each, three times,
// the other drawing nothing meanwhile, in a frame over the game in its own tab (a second tab
// would be hidden, or hide the game). The ratios of the game's
// frame interval to the floor's tell what the game costs beyond what this browser can show.
const spreadOf = (t) => {
  const sorted = t.slice().sort((a, b) => a - b);
  const at = (q) =>
      sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
  return { medianMs: +at(0.5).toFixed(2), p95Ms: +at(0.95).toFixed(2), frames: sorted.length };
};
async function measureAgainstFloor(rounds = 3, seconds = 4) {
  const game = await evaluate(`({ width: Module.canvas.width, height: Module.canvas.height,
    attributes: GL.currentContext.GLctx.getContextAttributes() })`);
  const floorUrl = new URL("test/floor.html", pageUrl);
  floorUrl.search = new URLSearchParams({
                      width: game.width,
                      height: game.height,
                      attributes: JSON.stringify(game.attributes)
                    }).toString();
  // In the game's own tab, over the game's canvas (a second tab or window would be hidden, or
  // hide the game): shown only for its turns.
  const frame = "document.getElementById('floorFrame')";
  await evaluate(`(() => { const f = document.createElement("iframe"); f.id = "floorFrame";
    f.src = ${JSON.stringify(floorUrl.href)};
    f.style.cssText = "position:fixed;left:0;top:0;width:100vw;height:100vh;border:0;z-index:10;display:none";
    document.body.appendChild(f); return true; })()`);
  const floorTab = {
    evaluate: (e) => evaluate(`${frame}.contentWindow.eval(${JSON.stringify(e)})`),
    probe: (e) => probe(`${frame}.contentWindow.eval(${JSON.stringify(e)})`)
  };
  const freeze = async (t, held) => {
    if (t === tab) return evaluate(`Module.testHold = ${held}`);
    await evaluate(`${frame}.style.display = ${JSON.stringify(held ? "none" : "block")}`);
    return floorTab.evaluate(`floor.hold = ${held}`);
  };
  await freeze(tab, true);
  await evaluate(`${frame}.style.display = "block"`);
  for (let i = 0; !(await floorTab.probe("window.floor && window.floor.frames > 10")); ++i) {
    if (i > 200) throw new Error("the floor page draws no frames");
    await sleep(0.1);
  }
  await freeze(floorTab, true);
  await freeze(tab, false);
  const gameGaps = [], floorGaps = [], gameCpu = [], floorCpu = [];
  const gameIntervals = "(Module.frameStats.intervalsByScene.Game || [])";
  for (let round = 0; round < rounds; ++round) {
    if ((await probe("Module.frameStats.scene")) !== "Game") break;  // the job is done
    await sleep(0.5);                                                // past the gap of the thaw
    let from = await evaluate(`${gameIntervals}.length`);
    let cpu = gpuProcessCpuMs();
    await sleep(seconds);
    const gaps = await evaluate(`${gameIntervals}.slice(${from})`);
    gameGaps.push(...gaps);
    if (cpu !== null && gaps.length) gameCpu.push((gpuProcessCpuMs() - cpu) / gaps.length);
    await freeze(tab, true);
    await freeze(floorTab, false);
    await sleep(0.5);
    from = await floorTab.evaluate("floor.intervals.length");
    cpu = gpuProcessCpuMs();
    await sleep(seconds);
    const floorPart = await floorTab.evaluate(`floor.intervals.slice(${from})`);
    floorGaps.push(...floorPart);
    if (cpu !== null && floorPart.length)
      floorCpu.push((gpuProcessCpuMs() - cpu) / floorPart.length);
    await freeze(floorTab, true);
    await freeze(tab, false);
  }
  await evaluate(`${frame}.remove()`);
  const g = spreadOf(gameGaps), f = spreadOf(floorGaps);
  const result = {
    canvas: [game.width, game.height],
    game: g,
    floor: f,
    gpuProcessCpuMsPerFrame:
        { game: gameCpu.map((v) => +v.toFixed(1)), floor: floorCpu.map((v) => +v.toFixed(1)) },
    medianRatio: +(g.medianMs / f.medianMs).toFixed(2),
    p95Ratio: +(g.p95Ms / f.medianMs).toFixed(2)
  };
  say(`floor ${JSON.stringify(result)}`);
  const size = `${run.width}x${run.height}${(run.scale ?? 1) !== 1 ? ` at ${run.scale}x` : ""}`;
  console.log(`frame ratio to floor: median ${result.medianRatio.toFixed(2)}, 95th ${
      result.p95Ratio.toFixed(2)} (${size})`);
  return result;
}

const framesSoFar = () => probe("Module.frameStats.frames");

// WEB_TEST_QUERY adds to the page address (e.g. "sceneScale=1" to compare the picture sizes).
const extra = process.env.WEB_TEST_QUERY ? `&${process.env.WEB_TEST_QUERY}` : "";
const url = (script) => `${pageUrl}?script=${encodeURIComponent(script)}${extra}`;
// Each run starts as a new player: nothing kept from an earlier run on this origin.
await send("Storage.clearDataForOrigin", { origin: new URL(pageUrl).origin, storageTypes: "all" });
const opened = Date.now();
await send("Page.navigate", { url: url(run.first) });
await closeAdvert("Menu");
if (measuring) await measureWidgets();  // the menu, its advert closed
if (run.touchDrive)
  await touchDrive(run.timeoutSeconds);
else
  await closeAdvert("Game");
const floor = run.floor === false ? null : await measureAgainstFloor();
// WEB_TEST_FLOOR_ONLY=1: the figures against the floor only (comparing builds or settings).
if (process.env.WEB_TEST_FLOOR_ONLY) {
  await tab.close();
  process.exit(0);
}
const driveStart = {
  cpu: gpuProcessCpuMs(),
  frames: await framesSoFar()
};
await untilEnded(run.first, run.timeoutSeconds);
const driveEnd = {
  cpu: gpuProcessCpuMs(),
  frames: await framesSoFar()
};
const firstRunSeconds = (Date.now() - opened) / 1000;
const figures = await evaluate(`(() => {
  const s = Module.frameStats, out = { firstFrameMs: Math.round(s.firstFrameAt), syncs: s.syncs,
    syncErrors: s.syncErrors, persistent: Module.storePersistent, renderer: Module.rendererName(),
    canvas: [Module.canvas.width, Module.canvas.height], scenes: {} };
  const spread = (t) => {
    const sorted = t.slice().sort((a, b) => a - b);
    const at = (q) => +sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
    return { medianMs: at(0.5), p95Ms: at(0.95), worstMs: at(1) };
  };
  // "work": the frame's own milliseconds; "interval": from one frame's start to the next's.
  for (const [name, t] of Object.entries(s.byScene)) {
    const gaps = s.intervalsByScene[name] || [];
    out.scenes[name || "(none)"] = { frames: t.length, work: spread(t),
      interval: gaps.length ? spread(gaps) : null };
  }
  return out;
})()`);
// From the level's start to the first script's end, nearly all of it driving: the GPU process's
// CPU time per frame.
if (driveStart.cpu !== null && driveEnd.cpu !== null && driveEnd.frames > driveStart.frames)
  figures.gpuProcessCpuMsPerFrame =
      +((driveEnd.cpu - driveStart.cpu) / (driveEnd.frames - driveStart.frames)).toFixed(1);
if (floor) figures.floor = floor;
// The scissor box and blend setup the page answers from must be the context's own.
const mismatches =
    await evaluate("Module.keptStateMismatches ? Module.keptStateMismatches() : ['none kept']");
if (mismatches.length)
  throw new Error(`the page's kept GL state is wrong: ${mismatches.join("; ")}`);
if (!shotTaken) await screenshot();
await untilStored();

await send("Page.navigate", { url: url(run.second) });
await untilEnded(run.second, run.timeoutSeconds);
reportSizes();
say(`figures ${JSON.stringify({...figures, firstRunSeconds })}`);
writeFileSync(`${run.screenshot}.json`, JSON.stringify(figures, null, 1));
await tab.close();
say("passed");
process.exit(0);
