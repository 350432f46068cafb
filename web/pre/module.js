// The page's glue, built into game.js ahead of the game itself from the files of this folder in
// the order web/CMakeLists.txt names them; each adds one job to `Module` (what the game and the
// page call) and shares what the others need through `haulroadPage`. This one: the page address
// hands the game its command line (?verbose prints every debug line; ?script=NAME, script.js).
var Module = typeof Module !== "undefined" ? Module : {};

// What the page's files share among themselves.
var haulroadPage = {
  query: new URLSearchParams(location.search),
  storeDir: "/store",  // the saved progress (store.js)
  // A line for the player (when the page shows notices) and for the log.
  say: function(text) {
    if (Module.onNotice) Module.onNotice(text);
    console.log("haulroad page: " + text);
  },
  beforeFrame: [],  // what runs before every frame of the browser's loop
};

Module.preMainLoop = function() {
  haulroadPage.beforeFrame.forEach(function(run) {
    run();
  });
};

(function() {
var args = ["--data-dir", haulroadPage.storeDir];
if (haulroadPage.query.has("verbose")) args.push("--verbose");
Module.arguments = (Module.arguments || []).concat(args);
})();
