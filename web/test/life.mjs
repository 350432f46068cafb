// The page's life in a browser tab, over the DevTools protocol of a running headless browser:
//  1. a browser without WebGL 2 is told so on the page;
//  2. lasting storage refused: the page says so; a job starts, the tab is hidden (the sound
//     stops at once, no frame runs) and shown again (the game is paused); QUIT asks, "keep
//     playing" goes on, QUIT again and "quit" leave a quiet screen with a button to play again;
//  3. lasting storage granted; the service worker keeps the files, and the page starts with the
//     network cut off; the compressed bytes that came over the wire are counted; a save that
//     fails is told; a new build's service worker takes over;
//  4. a lost WebGL context stops the game with a message and a reload button;
//  5. a portrait phone is asked to turn (a screenshot of that screen).
//   node --experimental-websocket life.mjs DEVTOOLS_PORT PAGE_URL OUT_DIR
import {readFileSync, readlinkSync, symlinkSync, unlinkSync, writeFileSync} from "node:fs";

import {closeAdvertOn, closeLeftTabs, openTab, sleep} from "./cdp.mjs";

const [port, pageUrl, outDir] = process.argv.slice(2);
const base = `http://127.0.0.1:${port}`;
const origin = new URL(pageUrl).origin;
const say = (text) => console.log(`[life] ${text}`);
const run = {
  name: "life",
  width: 1280,
  height: 720,
  touch: false,
  timeoutSeconds: 120
};

await closeLeftTabs(base);
const tab = await openTab(base);
const { send, evaluate, probe, listeners } = tab;
listeners.push((msg) => {
  if (msg.method === "Runtime.consoleAPICalled")
    say(`page: ${msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ")}`);
  else if (msg.method === "Runtime.exceptionThrown")
    say(`page error: ${
        msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
});
// Bytes as they came over the wire, by file, for the first full load.
const wire = new Map();
const urls = new Map();
let counting = false;
listeners.push((msg) => {
  if (msg.method === "Network.responseReceived")
    urls.set(msg.params.requestId, msg.params.response);
  if (msg.method === "Network.loadingFinished" && counting) {
    const r = urls.get(msg.params.requestId);
    if (r)
      wire.set(new URL(r.url).pathname, {
        bytes: msg.params.encodedDataLength,
        encoding: (r.headers["Content-Encoding"] || r.headers["content-encoding"] || "none")
      });
  }
});
await send("Runtime.enable");
await send("Page.enable");
await send("Network.enable");
const metrics = (width, height, scale, mobile) => send("Emulation.setDeviceMetricsOverride", {
  width,
  height,
  deviceScaleFactor: scale,
  mobile,
  screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } :
                                      { type: "portraitPrimary", angle: 0 }
});
await metrics(1280, 720, 1, false);
await send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });

let failures = 0;
function check(ok, what) {
  say(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
}
async function until(expression, seconds, what) {
  const start = Date.now();
  for (;;) {
    const v = await probe(expression);
    if (v) return v;
    if ((Date.now() - start) / 1000 > seconds) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(0.1);
  }
}
const frames = () => probe("Module.frameStats ? Module.frameStats.frames : -1");
async function framesStand(what) {
  const before = await frames();
  await sleep(1);
  check((await frames()) === before, `${what}: no frame ran (${before})`);
}
const click = (label) =>
    evaluate(`(() => { const b = [...document.querySelectorAll("#messageButtons button")]
  .find((b) => b.textContent === ${JSON.stringify(label)}); if (b) b.click(); return !!b; })()`);
const setPersist = (setting) =>
    send("Browser.setPermission", { permission: { name: "persistent-storage" }, setting, origin });

// A failure closes the tab too, so that its game does not go on drawing beside the next run.
try {
  // 1. No WebGL 2.
  const noGl = await send("Page.addScriptToEvaluateOnNewDocument", {
    source: `
    (() => { const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest); }; })();`
  });
  await send("Page.navigate", { url: pageUrl });
  const noGlMessage = await until("window.pageMessage", 20, "the no-WebGL 2 message");
  check(
      /cannot show the game/.test(noGlMessage) &&
          (await evaluate(
              "!document.getElementById('message').hidden && typeof Module.instantiateWasm === 'undefined'")),
      `without WebGL 2 the page says "${noGlMessage}" and downloads nothing`);
  await send("Page.removeScriptToEvaluateOnNewDocument", { identifier: noGl.identifier });

  // 2. Storage refused; hidden and shown; the quit question and the screen after it.
  await setPersist("denied");
  counting = true;
  await send(
      "Page.navigate", { url: `${pageUrl}?script=${encodeURIComponent("test/life-play.txt")}` });
  await until("Module.storagePersisted === false", 30, "the answer to persist()");
  check(
      /may clear your saved progress/.test(
          await evaluate("document.getElementById('notice').textContent")),
      "refused lasting storage is told on the page");
  await closeAdvertOn(tab, run, "Menu");
  await closeAdvertOn(tab, run, "Game");
  counting = false;
  await until(
      "Module.driverInput.throttle >= 0 && Module.frameStats.byScene.Game.length > 80", 60,
      "the job");
  const win = await send("Browser.getWindowForTarget");
  await send(
      "Browser.setWindowBounds", { windowId: win.windowId, bounds: { windowState: "minimized" } });
  await until("document.hidden", 5, "the hidden tab");
  const sound = await evaluate("Module.soundState()");
  check(sound !== "running", `hidden: the sound is stopped at once (${sound})`);
  await framesStand("hidden");
  await send(
      "Browser.setWindowBounds", { windowId: win.windowId, bounds: { windowState: "normal" } });
  // The script goes on only when the game is paused: expect-active pausePanel, then QUIT.
  await until("window.pageMessage === 'Quit the game?'", 60, "the quit question");
  check((await evaluate("Module.soundState()")) !== "running", "while asking, the game is silent");
  await framesStand("asking");
  check(await click("Keep playing"), "keep playing");
  await until("window.pageMessage === null && Module.frameStats.frames > 0", 5, "playing again");
  await until("window.pageMessage === 'Quit the game?'", 60, "the second quit question");
  check(await click("Quit"), "quit");
  await until("window.pageMessage === 'Thanks for playing'", 10, "the screen after quitting");
  check(
      await evaluate(
          "[...document.querySelectorAll('#messageButtons button')].some((b) => b.textContent === 'Play again')"),
      "the screen after quitting offers to play again");
  check((await evaluate("Module.soundState()")) !== "running", "after quitting, nothing sounds");
  await framesStand("after quitting");
  await send("Page.captureScreenshot", {
    format: "png"
  }).then((shot) => writeFileSync(`${outDir}/web-quit.png`, Buffer.from(shot.data, "base64")));

  let total = 0;
  for (const [path, w] of wire) {
    if (!/\.(wasm|data|js|html|json|webmanifest|svg)$|\/$/.test(path)) continue;
    say(`on the wire: ${path} ${w.bytes} bytes (${w.encoding})`);
    total += w.bytes;
  }
  say(`bytes on the wire for the first visit: ${total} (${(total / 1024).toFixed(0)} KiB)`);
  check(
      [...wire].some(([p, w]) => /game\.wasm$/.test(p) && w.encoding !== "none"),
      "the wasm came compressed");

  // 3. Storage granted; offline after the first visit.
  await setPersist("granted");
  await send("Page.navigate", { url: pageUrl });
  await until("Module.storagePersisted === true", 30, "lasting storage granted");
  check(true, "lasting storage granted: Module.storagePersisted is true");
  await until(
      "navigator.serviceWorker.controller !== null && Module.frameStats && Module.frameStats.frames > 5",
      60, "the service worker in charge");
  await send(
      "Network.emulateNetworkConditions",
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await send("Page.navigate", { url: pageUrl });
  await until("Module.frameStats && Module.frameStats.frames > 20", 60, "the game started offline");
  check(true, "the game starts with the network cut off");
  await send(
      "Network.emulateNetworkConditions",
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // A save the browser refuses is told to the player (here every write to IndexedDB fails as
  // a full storage does, and the page is told of a commit as the game's store tells it).
  await evaluate(`(() => { const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("The storage is full", "QuotaExceededError"); };
    window.restorePut = () => { IDBObjectStore.prototype.put = put; };
    FS.writeFile("/store/filler", "x"); Module.storeCommitted(); return true; })()`);
  await until("Module.frameStats.syncErrors > 0", 30, "a refused save");
  const saveNotice = await evaluate("document.getElementById('notice').textContent");
  check(
      /could not be saved.*the storage is full/.test(saveNotice),
      `a refused save is told ("${saveNotice}")`);
  await evaluate("restorePut(), FS.unlink('/store/filler'), true");

  // A new build on the server: its service worker takes over and the page says so.
  const workerFile = `${outDir}/site/sw.js`;
  const workerTarget = readlinkSync(workerFile);
  const worker = readFileSync(workerFile, "utf8");
  unlinkSync(workerFile);
  writeFileSync(
      workerFile, worker.replace(/const version = "([^"]*)"/, "const version = \"$1-next\""));
  try {
    await send("Page.navigate", { url: pageUrl });
    await until(
        "document.getElementById('notice').textContent.includes('new version')", 60, "the update");
    // the old copy goes as the new worker takes over; the page may see it a moment later
    let names = [];
    for (let i = 0; i < 50; ++i) {
      names = await evaluate("caches.keys()");
      if (names.length === 1) break;
      await sleep(0.1);
    }
    check(
        names.length === 1 && names[0].endsWith("-next"),
        `a new build is taken up and the old copy dropped (${names.join(", ")})`);
  } finally {
    unlinkSync(workerFile);
    symlinkSync(workerTarget, workerFile);
  }

  // 4. A lost WebGL context.
  await evaluate("GL.currentContext.GLctx.getExtension('WEBGL_lose_context').loseContext(), true");
  const lost = await until("window.pageMessage", 10, "the lost-context message");
  check(
      /picture was lost/.test(lost) &&
          (await evaluate(
              "[...document.querySelectorAll('#messageButtons button')].some((b) => b.textContent === 'Reload')")),
      `a lost context is told, with a reload button ("${lost}")`);
  await framesStand("after the context was lost");

  // 5. Portrait.
  await metrics(390, 844, 3, true);
  await send("Page.navigate", { url: pageUrl });
  await until(
      "window.pagePortrait === true && !document.getElementById('turn').hidden", 20,
      "the turn screen");
  await until(
      "Module.frameStats && Module.frameStats.frames > 5", 60, "the game behind the turn screen");
  // The screen covers the whole page, in front of the game and of the full-screen button, and
  // its words read on a phone.
  const turn = await evaluate(`(() => {
    const t = document.getElementById("turn"), r = t.getBoundingClientRect();
    const at = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    const px = (sel) => parseFloat(getComputedStyle(t.querySelector(sel)).fontSize);
    return { covers: r.width >= innerWidth && r.height >= innerHeight && t.contains(at),
             title: px(".title"), text: px("p"), words: t.textContent.replace(/\\s+/g, " ").trim() };
  })()`);
  check(
      turn.covers && turn.title >= 14 && turn.text >= 14 && /Turn your phone/.test(turn.words),
      `a portrait phone is asked to turn ("${turn.words}", ${turn.title} and ${turn.text} CSS px)`);
  await send("Page.captureScreenshot", {
    format: "png"
  }).then((shot) => writeFileSync(`${outDir}/web-portrait.png`, Buffer.from(shot.data, "base64")));
} catch (e) {
  say(`FAILED: ${e.message}`);
  failures++;
}
await tab.close();
if (failures) {
  say(`${failures} check(s) FAILED`);
  process.exit(1);
}
say("passed");
process.exit(0);
