// Drives a running headless browser over its DevTools protocol: opens the game's page with a
// script of commands, waits for the script's end, saves a screenshot, reloads the page with a
// second script (progress kept across the reload) and prints the page's figures.
//   node --experimental-websocket drive.mjs DEVTOOLS_PORT PAGE_URL RUN.json
// RUN.json: {"name", "width", "height", "scale", "mobile", "touch", "screenshot",
//            "first": "script name", "second": "script name", "timeoutSeconds",
//            "touchDrive": true (while the first script drives, two fingers hold the on-screen
//            gas pedal and the steer-right button at once until the truck is seen to take both)}
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

const [port, pageUrl, runFile] = process.argv.slice(2);
const run = JSON.parse(readFileSync(runFile, "utf8"));
const base = `http://127.0.0.1:${port}`;
const say = (text) => console.log(`[${run.name}] ${text}`);

async function connect() {
  for (let tries = 0; ; ++tries) {
    try {
      const r = await fetch(`${base}/json/new?about:blank`, { method: "PUT" });
      return await r.json();
    } catch (e) {
      if (tries > 100) throw e;
      await new Promise((ok) => setTimeout(ok, 100));
    }
  }
}

const target = await connect();
const socket = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((ok, fail) => {
  socket.onopen = ok;
  socket.onerror = fail;
});
let nextId = 1;
const waiting = new Map();
const listeners = [];
socket.onmessage = (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && waiting.has(msg.id)) {
    const { ok, fail } = waiting.get(msg.id);
    waiting.delete(msg.id);
    if (msg.error) fail(new Error(JSON.stringify(msg.error)));
    else ok(msg.result);
  } else if (msg.method) {
    for (const l of listeners) l(msg);
  }
};
const send = (method, params = {}) =>
  new Promise((ok, fail) => {
    const id = nextId++;
    waiting.set(id, { ok, fail });
    socket.send(JSON.stringify({ id, method, params }));
  });
const evaluate = async (expression) => {
  const r = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
  return r.result.value;
};
// For polling: while a page is still loading (or being replaced by a reload) `Module` may not
// exist yet, which is "not yet", not a failure.
const probe = async (expression) => {
  try {
    return await evaluate(expression);
  } catch {
    return null;
  }
};
const sleep = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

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
    say(`page error: ${msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
  }
});

await send("Runtime.enable");
await send("Page.enable");
await send("Emulation.setDeviceMetricsOverride", {
  width: run.width, height: run.height, deviceScaleFactor: run.scale ?? 1, mobile: !!run.mobile,
  screenOrientation: run.width > run.height ? { type: "landscapePrimary", angle: 90 }
                                            : { type: "portraitPrimary", angle: 0 },
});
if (run.touch) await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

// The screenshot is taken while the truck is on its way (after `shotAtGameFrames` frames of
// the level), or at the script's end.
let shotTaken = false;
async function screenshot() {
  const shot = await send("Page.captureScreenshot", { format: "png" });
  writeFileSync(run.screenshot, Buffer.from(shot.data, "base64"));
  say(`screenshot ${run.screenshot}`);
  shotTaken = true;
}

async function untilEnded(what, timeoutSeconds) {
  const start = Date.now();
  while (ended === null) {
    if (!shotTaken && run.shotAtGameFrames &&
        (await probe("(Module.frameStats && Module.frameStats.byScene.Game || []).length")) >= run.shotAtGameFrames)
      await screenshot();
    if ((Date.now() - start) / 1000 > timeoutSeconds) throw new Error(`${what}: no end within ${timeoutSeconds} s`);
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

// The on-screen controls sit where the window host puts them: the 1280 x 720 reference
// canvas scaled to fit the page, anchored to its bottom corners.
function controlCenters() {
  const w = run.width, h = run.height, scale = Math.min(w / 1280, h / 720);
  const bottom = (y) => h - (720 - y) * scale;
  return { right: { x: 255 * scale, y: bottom(610) }, gas: { x: w - (1280 - 990) * scale, y: bottom(595) } };
}

// The advert cards (one as the menu opens, one as the job starts) stay until the player closes them: a click (or a tap in
// the touch run) on its close button, placed as the window host places it.
async function closeAdvert(scene) {
  const start = Date.now();
  while (!(await probe(`(Module.frameStats && Module.frameStats.byScene["${scene}"] || []).length > 40`))) {
    if ((Date.now() - start) / 1000 > run.timeoutSeconds) throw new Error(`no ${scene} frames within ${run.timeoutSeconds} s`);
    await sleep(0.1);
  }
  const w = run.width, h = run.height, scale = Math.min(w / 1280, h / 720);
  const x = w / 2 + 437 * scale, y = h / 2 - 257 * scale;
  if (run.touch) {
    await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
    await sleep(0.3);
    await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } else {
    await send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
    await sleep(0.3);
    await send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
  }
  say(`closed the advert at ${Math.round(x)},${Math.round(y)}`);
}

// Two fingers, gas and steer right, held together until the game reads both from the same frame.
async function touchDrive(timeoutSeconds) {
  const start = Date.now();
  while (!(await probe("!!(Module.frameStats && Module.frameStats.byScene.Game)"))) {
    if ((Date.now() - start) / 1000 > timeoutSeconds) throw new Error("the level never started");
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
      say(`two fingers at once: throttle ${seen.throttle.toFixed(2)}, steer ${seen.steer.toFixed(2)}`);
      return;
    }
    await sleep(0.3);
  }
  throw new Error("the truck never took gas and steering from two fingers at once");
}

// CPU milliseconds the browser's GPU process has used so far (it carries out the WebGL calls, in
// software here), or null where it cannot be found (BROWSER_PID names the browser).
function gpuProcessCpuMs() {
  try {
    const rows = execFileSync("ps", ["-eo", "pid=,ppid=,args="]).toString().trim().split("\n")
      .map((line) => line.trim().split(/\s+/));
    const parent = new Map(rows.map((r) => [r[0], r[1]]));
    const ours = (pid) => {
      for (let p = pid; p && p !== "1"; p = parent.get(p)) if (p === process.env.BROWSER_PID) return true;
      return false;
    };
    const gpu = rows.find((r) => r.includes("--type=gpu-process") && ours(r[0]));
    const fields = readFileSync(`/proc/${gpu[0]}/stat`, "utf8").split(") ")[1].split(" ");
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100; // clock ticks of 1/100 s
  } catch {
    return null;
  }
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
if (run.touchDrive) await touchDrive(run.timeoutSeconds);
else await closeAdvert("Game");
const driveStart = { cpu: gpuProcessCpuMs(), frames: await framesSoFar() };
await untilEnded(run.first, run.timeoutSeconds);
const driveEnd = { cpu: gpuProcessCpuMs(), frames: await framesSoFar() };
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
  figures.gpuProcessCpuMsPerFrame = +((driveEnd.cpu - driveStart.cpu) / (driveEnd.frames - driveStart.frames)).toFixed(1);
// The scissor box and blend setup the page answers from must be the context's own.
const mismatches = await evaluate("Module.keptStateMismatches ? Module.keptStateMismatches() : ['none kept']");
if (mismatches.length) throw new Error(`the page's kept GL state is wrong: ${mismatches.join("; ")}`);
if (!shotTaken) await screenshot();
await untilStored();

await send("Page.navigate", { url: url(run.second) });
await untilEnded(run.second, run.timeoutSeconds);
say(`figures ${JSON.stringify({ ...figures, firstRunSeconds })}`);
writeFileSync(`${run.screenshot}.json`, JSON.stringify(figures, null, 1));
await send("Page.close").catch(() => {});
socket.close();
say("passed");
process.exit(0);
