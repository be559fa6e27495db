// A browser lets a page's sound start only in answer to a gesture: a click
// or a key, and on a phone or tablet the end of a touch, not its start.
// SDL's own resume listens to touchstart, so that a finger alone would never
// start the sound; here every such gesture resumes it.
"use strict";

function resumeSound() {
    const context = typeof Module !== "undefined" && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") {
        context.resume().catch(() => {});
    }
}

for (const type of ["touchend", "click", "mousedown", "keydown"]) {
    document.addEventListener(type, resumeSound, true);
}
