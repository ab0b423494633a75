// Runs before the program: mounts the save folder on the browser's IndexedDB and reads the saved files
// into it before main() starts, so the preferences store opens its files as on a desktop. The program
// writes the folder back after each save (Module.ebPage.flush); a write asked for while one is running
// follows it, so the last save is the one that stays.
Module.ebPage = {
    hidden: false,
    visibilityChanges: 0,
    gesture: false,
    storage: false,
    flushing: false,
    flushAgain: false,
    flushed: 0,
    flushFailed: 0,
    notice: null,
    flush: function () {
        const page = Module.ebPage;
        if (!page.storage) {
            return;
        }
        if (page.flushing) {
            page.flushAgain = true;
            return;
        }
        page.flushing = true;
        FS.syncfs(false, function (err) {
            page.flushing = false;
            if (err) {
                page.flushFailed += 1;
                console.warn("saving to the browser's storage failed: " + err);
            } else {
                page.flushed += 1;
            }
            if (page.flushAgain) {
                page.flushAgain = false;
                page.flush();
            }
        });
    },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    const page = Module.ebPage;
    const folder = "/save";
    FS.mkdir(folder);
    const noStorage = function (why) {
        page.storage = false;
        page.notice = "Progress is not saved in this browser (" + why + ")";
        console.warn(page.notice);
        if (Module.onStorageNotice) {
            Module.onStorageNotice(page.notice);
        }
    };
    let db = null;
    try {
        db = typeof indexedDB !== "undefined" ? indexedDB : null;
    } catch (e) {
        db = null; // some private modes throw on the mere access
    }
    if (!db) {
        noStorage("no storage");
        return;
    }
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        noStorage("" + e);
        return;
    }
    addRunDependency("eb-saves");
    FS.syncfs(true, function (err) {
        if (err) {
            // The folder stays mounted but is never written back: the game plays on from memory.
            noStorage("" + err);
        } else {
            page.storage = true;
        }
        removeRunDependency("eb-saves");
    });
});
