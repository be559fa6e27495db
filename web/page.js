// The page around the game: hands it the canvas and the address's settings
// (address.js), shows the download until the game runs, and keeps the
// browser's own gestures away from a child's fingers.
"use strict";

const canvas = document.getElementById("canvas");

// The page's own loading look: the game's sky with a bar, over the canvas,
// until the game runs and while a level waits for its files (levels.js).
const loadingLook = {
    element: loadingElement,
    show() { this.element.hidden = false; },
    hide() { this.element.hidden = true; },
    progress(done, total) {
        document.getElementById("filled").style.width = (total > 0 ? 100 * Math.min(done / total, 1) : 0) + "%";
    },
};

// The pictures are drawn for the 960 x 640 canvas: a drawing buffer of more
// than one and a half of those pixels shows no more of them, and a phone's
// screen of three device pixels a CSS pixel would draw six times as many,
// too many for the full frame rate. So the buffer has at most 1.5 pixels a
// CSS pixel, no more pixels than that budget, and never fewer than one a
// CSS pixel.
const PIXEL_BUDGET = 1.5 * 960 * 640;
function drawingRatio() {
    const screenRatio = window.devicePixelRatio || 1;
    const cssPixels = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.min(screenRatio, Math.max(1, Math.min(1.5, Math.sqrt(PIXEL_BUDGET / cssPixels))));
}

var Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(location.search),
    drawingRatio: drawingRatio,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (status) => {
        const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
        if (progress) {
            loadingLook.progress(Number(progress[1]), Number(progress[2]));
        }
    },
    onRuntimeInitialized: () => {
        loadingLook.hide();
        loadingLook.progress(0, 0);
        console.log("page: the game runs after " + Math.round(performance.now()) + " ms");
        keepForOffline().then(() => levelFiles.fetch());
    },
};

// No long-press menu, no pinch zoom, no double-tap zoom, no pull to refresh.
for (const type of ["contextmenu", "gesturestart", "dblclick", "selectstart"]) {
    document.addEventListener(type, (event) => event.preventDefault());
}
document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });

// The first touch of a phone or tablet held the right way takes the page to
// full screen, held in landscape where the browser allows it (a mouse leaves
// the window as it is). The whole page goes, not the canvas alone, so that
// the turn-me picture still covers it if the phone is turned upright.
let fullScreenAsked = false;
document.addEventListener("pointerup", (event) => {
    if (fullScreenAsked || event.pointerType !== "touch" || uprightPhone.matches) {
        return;
    }
    fullScreenAsked = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) {
        return;
    }
    Promise.resolve(request.call(root, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
});
