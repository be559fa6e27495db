// SDL sizes the canvas's drawing buffer at this many pixels a CSS pixel,
// asking again whenever the page's size changes: the page chooses it
// (page.js), rather than the screen's own ratio.
mergeInto(LibraryManager.library, {
    emscripten_get_device_pixel_ratio: function() {
        return Module["drawingRatio"] ? Module["drawingRatio"]() : (devicePixelRatio || 1);
    },
});
