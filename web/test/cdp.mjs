// The DevTools protocol of a running headless browser, as the web tests use it: a tab with its
// own connection, and the CPU time of the browser's GPU process.
import {execFileSync} from "node:child_process";
import {readFileSync} from "node:fs";

export const sleep = (s) => new Promise((ok) => setTimeout(ok, s * 1000));

// A tab of its own window: in one window only the front tab is shown (and draws).
export async function openTab(base, url = "about:blank") {
  let browserUrl;
  for (let tries = 0;; ++tries) {
    try {
      browserUrl = (await (await fetch(`${base}/json/version`)).json()).webSocketDebuggerUrl;
      break;
    } catch (e) {
      if (tries > 100) throw e;
      await new Promise((ok) => setTimeout(ok, 100));
    }
  }
  const browser = new WebSocket(browserUrl);
  await new Promise((ok, fail) => {
    browser.onopen = ok;
    browser.onerror = fail;
  });
  const created = await new Promise((ok, fail) => {
    browser.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id === 1) msg.error ? fail(new Error(JSON.stringify(msg.error))) : ok(msg.result);
    };
    browser.send(
        JSON.stringify({ id: 1, method: "Target.createTarget", params: { url, newWindow: true } }));
  });
  browser.close();
  const target = {
    webSocketDebuggerUrl:
        `${browserUrl.replace(/\/devtools\/browser\/.*/, "")}/devtools/page/${created.targetId}`
  };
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
      if (msg.error)
        fail(new Error(JSON.stringify(msg.error)));
      else
        ok(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  };
  const send = (method, params = {}) => new Promise((ok, fail) => {
    const id = nextId++;
    waiting.set(id, { ok, fail });
    socket.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const r =
        await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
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
  const close = async () => {
    // the answer may never come: the page's connection goes with the page
    await Promise.race([send("Page.close").catch(() => {}), sleep(1)]);
    socket.close();
  };
  return { send, evaluate, probe, listeners, close };
}


// CPU milliseconds the browser's GPU process has used so far (it carries out the WebGL calls, in
// software here), or null where it cannot be found (BROWSER_PID names the browser).
export function gpuProcessCpuMs() {
  try {
    const rows = execFileSync("ps", ["-eo", "pid=,ppid=,args="])
                     .toString()
                     .trim()
                     .split("\n")
                     .map((line) => line.trim().split(/\s+/));
    const parent = new Map(rows.map((r) => [r[0], r[1]]));
    const ours = (pid) => {
      for (let p = pid; p && p !== "1"; p = parent.get(p))
        if (p === process.env.BROWSER_PID) return true;
      return false;
    };
    const gpu = rows.find((r) => r.includes("--type=gpu-process") && ours(r[0]));
    const fields = readFileSync(`/proc/${gpu[0]}/stat`, "utf8").split(") ")[1].split(" ");
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;  // clock ticks of 1/100 s
  } catch {
    return null;
  }
}

// The widgets' CSS pixels per reference pixel as the window host chooses them: the 1280 x 720
// canvas scaled to fit, or, where that would leave a 56-pixel control under 44 CSS pixels (a
// phone), 44/56 as far as a 960 x 480 canvas still fits. `compact` says which.
export function uiScale(w, h) {
  const fit = Math.min(w / 1280, h / 720), finger = 44 / 56;
  return fit < finger ?
      { scale: Math.max(fit, Math.min(finger, w / 960, h / 480)), compact: true } :
      { scale: fit, compact: false };
}

// The advert cards (one as the menu opens, one as the job starts) stay until the player closes
// them: a click (or a tap in the touch run) on its close button, placed as the window host places
// it.
export async function closeAdvertOn({send, probe}, run, scene) {
  const start = Date.now();
  while (!(await probe(
      `(Module.frameStats && Module.frameStats.byScene["${scene}"] || []).length > 40`))) {
    if ((Date.now() - start) / 1000 > run.timeoutSeconds)
      throw new Error(`no ${scene} frames within ${run.timeoutSeconds} s`);
    await sleep(0.1);
  }
  // a card of 1040 x 600 reference pixels, or what the screen holds of it
  const w = run.width, h = run.height, { scale, compact } = uiScale(w, h);
  const halfX = Math.min(520 * scale, w / 2 - 10 * scale),
        halfY = Math.min(300 * scale, h / 2 - 10 * scale);
  const rows = halfY / (300 * scale);
  const x = w / 2 + halfX - 83 * scale,
        y = h / 2 - halfY + (16 * rows + (compact ? 29 : 27)) * scale;
  if (run.touch) {
    await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
    await sleep(0.3);
    await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } else {
    await send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await send(
        "Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
    await sleep(0.3);
    await send(
        "Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
  }
  console.log(`[${run.name}] closed the advert at ${Math.round(x)},${Math.round(y)}`);
}


// Closes every page a run before may have left open (a failed run leaves its game drawing, which
// would load the browser's GPU process under the next run's figures).
export async function closeLeftTabs(base) {
  for (let tries = 0;; ++tries) {
    try {
      const pages =
          (await (await fetch(`${base}/json/list`)).json()).filter((t) => t.type === "page");
      for (const p of pages)
        if (p.url !== "about:blank") await fetch(`${base}/json/close/${p.id}`);
      return;
    } catch (e) {
      if (tries > 100) throw e;
      await sleep(0.1);
    }
  }
}
