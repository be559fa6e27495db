// A phone held upright shows the turn-me picture (page.css) and nothing else,
// and while the page's loading look is up the game waits behind it: no touch,
// click or key reaches the game beneath either, and the page does not go to
// full screen (page.js) until the phone is turned. A finger's lift still goes
// through: the game lets go of a finger it never had, and a finger held while
// the phone turned is not left down for good.
"use strict";

const uprightPhone = matchMedia("(orientation: portrait) and (pointer: coarse)");
const loadingElement = document.getElementById("loading");

function gameCovered() {
    return uprightPhone.matches || !loadingElement.hidden;
}

for (const type of ["touchstart", "touchmove", "pointerdown", "pointermove", "mousedown", "mousemove", "click",
                    "dblclick", "wheel", "keydown", "keyup", "keypress"]) {
    window.addEventListener(type, (event) => {
        if (gameCovered()) {
            event.stopImmediatePropagation();
            if (event.cancelable) {
                event.preventDefault();
            }
        }
    }, { capture: true, passive: false });
}
