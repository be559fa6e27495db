// The settings a page's address may carry: ?no-ads, ?mute, ?no-hints, ?seed=3. Anything
// else (a newsletter's utm_source, the fbclid an app adds to a shared link,
// the desktop program's own options) is left out with a warning, and a
// setting whose value it cannot take keeps its default: whatever the address,
// the game starts. The store pages are the build's, never the address's.
"use strict";

const SWITCH_VALUES = new Map([
    ["", true], ["1", true], ["true", true], ["yes", true], ["on", true],
    ["0", false], ["false", false], ["no", false], ["off", false],
]);

const ADDRESS_SETTINGS = new Map([
    ["no-ads", "switch"],
    ["mute", "switch"],
    ["no-hints", "switch"],
    ["seed", "whole number"],
]);

// A whole number from 0 to 4294967295, as the random numbers' seed takes.
function isSeed(value) {
    return /^\d{1,10}$/.test(value) && Number(value) <= 0xffffffff;
}

// ?no-ads&seed=3 becomes the arguments --no-ads --seed 3.
function argumentsFromAddress(search) {
    const chosen = new Map();
    for (const [name, value] of new URLSearchParams(search)) {
        const kind = ADDRESS_SETTINGS.get(name);
        if (!kind) {
            console.warn(`page: "${name}" in the address is no setting of the game's; left out`);
        } else if (kind === "switch" && SWITCH_VALUES.has(value)) {
            chosen.set(name, SWITCH_VALUES.get(value) ? [] : null);
        } else if (kind === "whole number" && isSeed(value)) {
            chosen.set(name, [value]);
        } else {
            console.warn(`page: "${name}=${value}" in the address is no ${kind} the game takes; ${name} keeps its default`);
            chosen.delete(name);
        }
    }
    const list = [];
    for (const [name, values] of chosen) {
        if (values) {
            list.push("--" + name, ...values);
        }
    }
    return list;
}
