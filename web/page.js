// The page around the game: hands it the canvas and the address's settings,
// shows the download until the game runs, and keeps the browser's own
// gestures away from a child's fingers.
"use strict";

const canvas = document.getElementById("canvas");

// ?no-ads&seed=3 becomes the arguments --no-ads --seed 3.
function argumentsFromAddress() {
    const list = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
        list.push("--" + name);
        if (value !== "") {
            list.push(value);
        }
    }
    return list;
}

var Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (status) => {
        const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
        if (progress) {
            document.getElementById("filled").style.width = (100 * progress[1] / progress[2]) + "%";
        }
    },
    onRuntimeInitialized: () => {
        document.getElementById("loading").remove();
        console.log("page: the game runs after " + Math.round(performance.now()) + " ms");
    },
};

// No long-press menu, no pinch zoom, no double-tap zoom, no pull to refresh.
for (const type of ["contextmenu", "gesturestart", "dblclick", "selectstart"]) {
    document.addEventListener(type, (event) => event.preventDefault());
}
document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });

// The first touch of a phone or tablet takes the page to full screen, held in
// landscape where the browser allows it (a mouse leaves the window as it is).
let fullScreenAsked = false;
document.addEventListener("pointerup", (event) => {
    if (fullScreenAsked || event.pointerType !== "touch") {
        return;
    }
    fullScreenAsked = true;
    const root = canvas;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) {
        return;
    }
    Promise.resolve(request.call(root, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
});
