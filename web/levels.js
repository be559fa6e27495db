// The levels' files come after those of the first screens, which the game
// starts with: levels.data is fetched once the game runs, while the title and
// the map play, and its files are written into the game's file system. A level
// asked for before they are in waits behind the page's loading look, which
// shows how far they have come, and starts once they arrive.
"use strict";

const levelFiles = {
    received: 0,
    total: 0,
    waiting: false,

    // The game asks for a level whose files are still coming (LevelFiles.cpp).
    waitFor() {
        this.waiting = true;
        loadingLook.progress(this.received, this.total);
        loadingLook.show();
    },

    // Fetches the pack, again and again if the network fails, until it is in.
    async fetch() {
        for (let attempt = 1; ; attempt++) {
            try {
                this.unpack(await this.download());
                break;
            } catch (problem) {
                console.warn(`page: the levels' files did not come (${problem}); trying again`);
                await new Promise((resolve) => setTimeout(resolve, Math.min(30, 2 * attempt) * 1000));
            }
        }
        console.log("page: the levels' files are in after " + Math.round(performance.now()) + " ms");
        if (this.waiting) {
            loadingLook.hide();
            this.waiting = false;
        }
        Module._levelFilesArrived();
    },

    // The pack's bytes. Its first line lists the files, and so tells its
    // whole size, from which the progress is shown.
    async download() {
        const response = await fetch("levels.data");
        if (!response.ok) {
            throw new Error("the server answered " + response.status);
        }
        const reader = response.body.getReader();
        const chunks = [];
        this.received = 0;
        this.total = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                break;
            }
            chunks.push(value);
            this.received += value.length;
            if (!this.total) {
                this.total = this.sizeFromIndex(chunks);
            }
            if (this.waiting) {
                loadingLook.progress(this.received, this.total);
            }
        }
        const pack = new Uint8Array(this.received);
        let at = 0;
        for (const chunk of chunks) {
            pack.set(chunk, at);
            at += chunk.length;
        }
        return pack;
    },

    sizeFromIndex(chunks) {
        const start = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
        chunks.reduce((at, chunk) => (start.set(chunk, at), at + chunk.length), 0);
        const end = start.indexOf(10);
        if (end < 0) {
            return 0;
        }
        const index = JSON.parse(new TextDecoder().decode(start.subarray(0, end)));
        return index.reduce((total, [, size]) => total + size, end + 1);
    },

    unpack(pack) {
        const end = pack.indexOf(10);
        const index = JSON.parse(new TextDecoder().decode(pack.subarray(0, end)));
        let at = end + 1;
        if (index.reduce((total, [, size]) => total + size, at) !== pack.length) {
            throw new Error("the pack came cut short");
        }
        for (const [path, size] of index) {
            const folder = path.slice(0, path.lastIndexOf("/"));
            Module.FS.mkdirTree(folder);
            // A file of an unpacking that failed half-way is written again.
            if (Module.FS.analyzePath(path).exists) {
                Module.FS.unlink(path);
            }
            // The file keeps its slice of the pack rather than a copy of it.
            Module.FS.createDataFile(folder, path.slice(folder.length + 1), pack.subarray(at, at + size), true, false, true);
            at += size;
        }
    },
};
Module.levelFiles = levelFiles;
