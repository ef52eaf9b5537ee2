// The page around the game: shows the data's download, keeps the save folder in the browser's
// IndexedDB (read back before the game starts, written back while it runs and whenever the page
// is hidden), and starts the game at the first tap, the touch that lets a page play sound.
"use strict";

const kSaveFolder = "/save";
const kSaveEverySeconds = 2;
const cover = document.getElementById("cover");
const statusLine = document.getElementById("status");
const fill = document.getElementById("fill");
const note = document.getElementById("note");
let saving = Promise.resolve();  // the last write asked for
let started = false;

// Shown over the game, so a full or refused storage is seen; what was kept before stays kept.
function showStorageProblem(error) {
  note.textContent = error ? "Progress cannot be kept in this browser now (" + error + ")." : "";
}

// Writes the save folder back to IndexedDB, one write after another; resolves once what was
// there when called is kept.
function saveProgress() {
  if (!started) return Promise.resolve();
  Module._lumo_page_save();  // what the game otherwise writes only at shutdown
  saving = saving.then(() => new Promise((resolve) => FS.syncfs(false, (error) => {
    showStorageProblem(error);
    resolve();
  })));
  return saving;
}

function mountSaveFolder() {
  FS.mkdir(kSaveFolder);
  FS.mount(IDBFS, {}, kSaveFolder);
  addRunDependency("save folder");
  FS.syncfs(true, (error) => {
    if (error) note.textContent = "Progress kept in this browser cannot be read (" + error + ").";
    removeRunDependency("save folder");
  });
}

// The phone's back gesture or button leaves the page unless a history entry of ours is there to
// take it: each one taken is the game's back key (Escape, as on the desktop), and is put back.
function keepBackForTheGame() {
  history.pushState({ lumo: "back" }, "");
  window.addEventListener("popstate", () => {
    for (const type of ["keydown", "keyup"]) {
      const key = new KeyboardEvent(type, { key: "Escape", code: "Escape", bubbles: true });
      Object.defineProperty(key, "keyCode", { get: () => 27 });  // what SDL reads
      window.dispatchEvent(key);
    }
    history.pushState({ lumo: "back" }, "");
  });
}

function start(event) {
  if (started || !Module.ready) return;
  event.preventDefault();
  started = true;
  cover.hidden = true;
  keepBackForTheGame();
  Module.callMain(Module.arguments);
}

var Module = {
  canvas: document.getElementById("canvas"),
  noInitialRun: true,
  arguments: ["--userdata-dir", kSaveFolder, "--data-dir", "/assets"],
  preRun: [mountSaveFolder],
  ready: false,
  setStatus(text) {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])).toFixed(1) + "%";
  },
  onRuntimeInitialized() {
    Module.ready = true;
    fill.style.width = "100%";
    statusLine.textContent = "Tap to start";
  },
};

cover.addEventListener("pointerup", start);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") saveProgress();
});
window.addEventListener("pagehide", saveProgress);
setInterval(saveProgress, kSaveEverySeconds * 1000);
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("service-worker.js").catch(() => {});  // the game runs without it too
}
