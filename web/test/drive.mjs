// Drives a running headless browser over its DevTools protocol: opens the game's page with a
// script of commands, waits for the script's end, saves a screenshot, reloads the page with a
// second script (progress kept across the reload) and prints the page's figures.
//   node --experimental-websocket drive.mjs DEVTOOLS_PORT PAGE_URL RUN.json
// RUN.json: {"name", "width", "height", "scale", "mobile", "touch", "screenshot",
//            "first": "script name", "second": "script name", "timeoutSeconds",
//            "touches": [[x, y, seconds], ...] (fingers held at canvas fractions during the first)}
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

async function untilEnded(what, timeoutSeconds) {
  const start = Date.now();
  while (ended === null) {
    if ((Date.now() - start) / 1000 > timeoutSeconds) throw new Error(`${what}: no end within ${timeoutSeconds} s`);
    await sleep(0.2);
  }
  const status = ended;
  ended = null;
  if (status !== 0) throw new Error(`${what}: the script ended with status ${status}`);
}

async function untilStored() {
  for (let i = 0; i < 100; ++i) {
    if (await evaluate("Module.storeSynced()")) return;
    await sleep(0.1);
  }
  throw new Error("the saved progress was not written to the browser's storage");
}

// Fingers held at fractions of the page while the first script runs (the touch run).
async function holdTouches(touches) {
  const points = touches.map(([x, y], i) => ({ x: x * run.width, y: y * run.height, id: i + 1 }));
  for (let i = 0; i < points.length; ++i)
    await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points.slice(0, i + 1) });
  const seconds = Math.max(...touches.map((t) => t[2]));
  await sleep(seconds);
  await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const url = (script) => `${pageUrl}?script=${encodeURIComponent(script)}`;
const opened = Date.now();
await send("Page.navigate", { url: url(run.first) });
if (run.touchesAfter) {
  // wait for the message that tells the driver to put its fingers down
  const start = Date.now();
  while (!logLines.some((l) => l.includes(run.touchesAfter))) {
    if ((Date.now() - start) / 1000 > run.timeoutSeconds) throw new Error("no cue for the touches");
    await sleep(0.05);
  }
  await holdTouches(run.touches);
}
await untilEnded(run.first, run.timeoutSeconds);
const firstRunSeconds = (Date.now() - opened) / 1000;
const figures = await evaluate(`(() => {
  const s = Module.frameStats, out = { firstFrameMs: Math.round(s.firstFrameAt), syncs: s.syncs,
    syncErrors: s.syncErrors, persistent: Module.storePersistent, renderer: Module.rendererName(),
    canvas: [Module.canvas.width, Module.canvas.height], scenes: {} };
  for (const [name, t] of Object.entries(s.byScene)) {
    const sorted = t.slice().sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    out.scenes[name || "(none)"] = { frames: t.length, medianMs: +at(0.5).toFixed(2),
      p95Ms: +at(0.95).toFixed(2), worstMs: +sorted[sorted.length - 1].toFixed(2) };
  }
  return out;
})()`);
const shot = await send("Page.captureScreenshot", { format: "png" });
writeFileSync(run.screenshot, Buffer.from(shot.data, "base64"));
say(`screenshot ${run.screenshot}`);
await untilStored();

await send("Page.navigate", { url: url(run.second) });
await untilEnded(run.second, run.timeoutSeconds);
say(`figures ${JSON.stringify({ ...figures, firstRunSeconds })}`);
writeFileSync(`${run.screenshot}.json`, JSON.stringify(figures, null, 1));
await send("Page.close").catch(() => {});
socket.close();
say("passed");
process.exit(0);
