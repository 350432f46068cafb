// The saved progress lives in /store, a file system kept in the browser's IndexedDB: read before
// the game starts, and written back whenever the game's store tells of a commit (through
// Module.storeCommitted, see src/platform/web/PageHost.cpp), when the tab is hidden and at the
// end. Where the browser refuses storage the game plays from memory and the page says so.
(function() {
var storeDir = haulroadPage.storeDir;
var stats = haulroadPage.stats;
var say = haulroadPage.say;
Module.storePersistent = false;

var lastSaveWarning = 0;
function errorName(err) {
  var text = String((err && (err.name || err.message)) || err);
  return /quota/i.test(text) || (err && err.errno === 44) ? "the storage is full" : text;
}

// One copy at a time; a commit told meanwhile makes one more after it.
var syncing = false;
var syncAgain = false;
function syncStore() {
  if (!Module.storePersistent) return;
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, function(err) {
    syncing = false;
    if (err) {
      stats.syncErrors++;
      console.log("haulroad page: saving progress failed: " + err);
      if (stats.syncErrors === 1 || Date.now() - lastSaveWarning > 60000) {
        lastSaveWarning = Date.now();
        say("Your progress could not be saved in this browser (" + errorName(err) +
            "): free some space or allow storage for this site.");
      }
    } else {
      stats.syncs++;
    }
    if (syncAgain) {
      syncAgain = false;
      syncStore();
    }
  });
}
haulroadPage.syncStore = syncStore;
Module.storeCommitted = syncStore;
Module.storeSynced = function() {
  return !syncing && !syncAgain;
};

// Ask the browser to keep the saved progress when space runs short; where it will not, the
// page says so once.
Module.storagePersisted = null;
function askToPersist() {
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persist().then(
      function(granted) {
        Module.storagePersisted = granted;
        if (!granted)
          say("This browser may clear your saved progress when it runs short of space (it did " +
              "not grant lasting storage).");
      },
      function() {
        Module.storagePersisted = false;
      });
}

Module.preRun = [].concat(Module.preRun || [], function() {
  FS.mkdir(storeDir);
  var idb = null;
  try {
    idb = typeof indexedDB !== "undefined" ? indexedDB : null;
  } catch (e) {
    idb = null;  // some browsers throw here when storage is switched off
  }
  if (!idb) {
    say("This browser keeps no saved progress: playing from memory.");
    return;
  }
  FS.mount(IDBFS, {}, storeDir);
  addRunDependency("store");
  FS.syncfs(true, function(err) {
    if (err) {
      say("This browser refused to keep saved progress: playing from memory.");
      try {
        FS.unmount(storeDir);
      } catch (e) {
        // nothing was mounted to take away
      }
    } else {
      Module.storePersistent = true;
      askToPersist();
    }
    removeRunDependency("store");
  });
});
})();
