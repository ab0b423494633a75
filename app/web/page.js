// The page around the game: loading bar, full-screen control, the storage notice and start-up failures.
// Nothing here talks to the network; emberblade.js fetches its .wasm and .data from this folder only.
"use strict";
(function () {
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const fill = document.getElementById("loading-fill");
    const loadingText = document.getElementById("loading-text");
    const fullscreen = document.getElementById("fullscreen");
    const notice = document.getElementById("notice");
    const failure = document.getElementById("failure");

    function showNotice(text) {
        notice.textContent = text;
        notice.hidden = false;
        setTimeout(function () {
            notice.hidden = true;
        }, 8000);
    }

    function fail(text) {
        loading.classList.add("done");
        failure.textContent = text;
        failure.hidden = false;
    }

    // Emscripten reports download progress as "Downloading data... (done/total)".
    function setStatus(text) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
        if (m && Number(m[2]) > 0) {
            const share = Math.min(1, Number(m[1]) / Number(m[2]));
            fill.style.width = (share * 100).toFixed(1) + "%";
            loadingText.textContent = "Loading " + Math.round(share * 100) + "%";
        } else if (text) {
            loadingText.textContent = text.replace(/\.\.\.$/, "");
        }
    }

    function fullscreenAllowed() {
        return document.fullscreenEnabled || document.webkitFullscreenEnabled;
    }

    function isFullscreen() {
        return Boolean(document.fullscreenElement || document.webkitFullscreenElement);
    }

    function updateFullscreenButton() {
        fullscreen.hidden = !fullscreenAllowed() || isFullscreen();
    }

    // Full screen needs the tap itself (browsers refuse it from the game loop); landscape is locked
    // where the phone allows it.
    fullscreen.addEventListener("click", function (event) {
        event.preventDefault();
        const root = document.documentElement;
        const request = root.requestFullscreen || root.webkitRequestFullscreen;
        if (!request) {
            return;
        }
        Promise.resolve(request.call(root, {navigationUI: "hide"}))
            .then(function () {
                if (screen.orientation && screen.orientation.lock) {
                    return screen.orientation.lock("landscape").catch(function () {});
                }
            })
            .catch(function () {});
        canvas.focus();
    });
    document.addEventListener("fullscreenchange", updateFullscreenButton);
    document.addEventListener("webkitfullscreenchange", updateFullscreenButton);

    window.Module = {
        canvas: canvas,
        setStatus: setStatus,
        print: function (text) {
            console.log(text);
        },
        printErr: function (text) {
            console.warn(text);
        },
        onStorageNotice: showNotice,
        onFailure: fail,
        onRuntimeInitialized: function () {
            loading.classList.add("done");
            updateFullscreenButton();
            canvas.focus();
        },
        onAbort: function (what) {
            fail("The game stopped: " + what);
        },
    };
    window.addEventListener("error", function (event) {
        if (event.target && event.target.tagName === "SCRIPT") {
            fail("The game could not be loaded.");
        }
    }, true);
})();
