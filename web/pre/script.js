// ?script=NAME fetches a script of commands from the server and hands it to the game (tests).
(function() {
function fetchScript(name) {
  addRunDependency("script");
  fetch(name, { cache: "no-store" })
      .then(function(r) {
        if (!r.ok) throw new Error(r.status + " " + r.statusText);
        return r.text();
      })
      .then(
          function(text) {
            FS.writeFile("/run.script", text);
            Module.arguments.push("--script", "/run.script");
          },
          function(err) {
            console.log("haulroad page: cannot fetch the script " + name + ": " + err);
          })
      .then(function() {
        removeRunDependency("script");
      });
}

Module.preRun = [].concat(Module.preRun || [], function() {
  var script = haulroadPage.query.get("script");
  if (script) fetchScript(script);
});
})();
