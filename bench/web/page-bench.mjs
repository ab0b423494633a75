// The web page's costs, measured in headless Chromium held like a phone:
//   sizes      every file of build/web, raw, gzip -9 and brotli (what a phone downloads)
//   load       page start to the end of the first drawn frame, over fresh loads with an empty cache
//   frame      level 1 with the hero running right: the game's own work per frame and the frame rate
// Run after ./web and `npm ci` in tests/web:  node bench/web/page-bench.mjs [--loads N] [--seconds S]
import {readdirSync, readFileSync, statSync} from "node:fs";
import path from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

import {elementPoint, Fingers, launch, open, pageDir, serve, state, waitFor} from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? Number(args[i + 1]) : fallback;
};
const loads = option("--loads", 5);
const seconds = option("--seconds", 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kb = (n) => (n / 1024).toFixed(0).padStart(6) + " KB";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function sizes() {
    console.log("== sizes (build/web)");
    console.log("file".padEnd(18) + "raw".padStart(9) + "gzip -9".padStart(10) + "brotli".padStart(10));
    const total = {raw: 0, gz: 0, br: 0};
    for (const name of readdirSync(pageDir).sort()) {
        const file = path.join(pageDir, name);
        if (!statSync(file).isFile()) {
            continue;
        }
        const bytes = readFileSync(file);
        const gz = gzipSync(bytes, {level: 9}).length;
        const br = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
        total.raw += bytes.length;
        total.gz += gz;
        total.br += br;
        console.log(name.padEnd(18) + kb(bytes.length) + " " + kb(gz) + " " + kb(br));
    }
    console.log("total".padEnd(18) + kb(total.raw) + " " + kb(total.gz) + " " + kb(total.br));
}

async function load(browser, url) {
    console.log(`== load to first drawn frame (${loads} fresh loads, empty cache, served from 127.0.0.1)`);
    const times = [];
    for (let i = 0; i < loads; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        await page.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true});
        await page.goto(url, {waitUntil: "load"});
        const s = await waitFor(page, "the first frame", (x) => x.timing.firstFrameMs !== null, 30000);
        times.push(s.timing.firstFrameMs);
        await context.close();
    }
    console.log(`first frame at ${times.map((t) => t.toFixed(0)).join(", ")} ms; median ${median(times).toFixed(0)} ms`);
}

async function frame(browser, url) {
    console.log(`== level 1, hero running right (${seconds} s after 2 s of warm-up)`);
    const {page} = await open(browser, url + "?scene=3");
    await waitFor(page, "level 1 running", (x) => x.frames > 30 && x.scene === 3, 30000);
    const fingers = new Fingers(page);
    await fingers.press(1, await elementPoint(page, "Right"));
    await sleep(2000);
    await page.evaluate(() => Module._eb_timing_restart());
    const a = await state(page);
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const b = await state(page);
    const wall = (Date.now() - t0) / 1000;
    await fingers.lift(1);
    const t = b.timing;
    console.log(`frames ${b.frames - a.frames} in ${wall.toFixed(2)} s = ${((b.frames - a.frames) / wall).toFixed(1)} fps`);
    console.log(`game work per frame over the last ${t.recentFrames} frames: mean ${t.workMeanMs.toFixed(2)} ms, ` +
                `median ${t.workMedianMs.toFixed(2)} ms, p95 ${t.workP95Ms.toFixed(2)} ms, max ${t.workMaxMs.toFixed(2)} ms`);
    await page.close();
}

sizes();
const server = await serve();
const browser = await launch();
try {
    await load(browser, server.url);
    await frame(browser, server.url);
} finally {
    await browser.close();
    server.stop();
}
