// The web page in a real (headless) Chromium held like a phone: it loads cleanly, a player gets from the
// start into level 1 by touch, runs and jumps, hears sound only after the first tap, and keeps the coins
// collected across a reload; without storage it still plays, with a notice.
import assert from "node:assert/strict";
import {mkdirSync} from "node:fs";
import path from "node:path";
import {after, before, test} from "node:test";

import {
    elementPoint,
    Fingers,
    hasBeenActive,
    launch,
    open,
    phonePortrait,
    repo,
    serve,
    state,
    waitFor,
} from "./harness.mjs";

const kLevel1 = 3;
const shots = path.join(repo, "build/web-test");
mkdirSync(shots, {recursive: true});

let server;
let browser;

before(async () => {
    server = await serve();
    browser = await launch();
});

after(async () => {
    await browser?.close();
    server?.stop();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function centreOf(page, name) {
    const point = await elementPoint(page, name);
    assert.ok(point, `no interface element named ${name} on screen`);
    return point;
}

// Menus are walked by their buttons' names (the report's "buttons"), in the order a player would pick.
const kForward = [/^play$/i, /start/i, /continue/i, /^(level ?)?1$/i];

async function walkToLevel1(page, fingers) {
    for (let step = 0; step < 12; ++step) {
        const s = await waitFor(page, "a running scene", (x) => x.frames > 5);
        if (s.scene === kLevel1) {
            return s;
        }
        const names = s.buttons || [];
        const pick = kForward.map((re) => names.find((n) => re.test(n))).find(Boolean);
        const point = pick ? await elementPoint(page, pick) : null;
        // A title screen without buttons starts on a tap anywhere.
        const target = point || {x: 422, y: 195};
        await fingers.tap(1, target);
        await waitFor(page, `the scene after scene ${s.scene}`, (x) => x.scene !== s.scene, 5000).catch(() => {});
    }
    throw new Error("touch did not lead to level 1; state: " + JSON.stringify(await state(page)));
}

test("the page loads cleanly, draws, and asks for nothing outside itself", async () => {
    const {page, problems, requests} = await open(browser, server.url);
    const s = await waitFor(page, "frames drawn", (x) => x.frames > 30);
    const loaded = requests.length;
    await sleep(1000);
    assert.deepEqual(requests.slice(loaded), [], "no network once the game runs");
    assert.deepEqual(requests.map((u) => u.slice(server.url.length)).sort(),
                     ["", "emberblade.data", "emberblade.js", "emberblade.wasm", "page.css", "page.js"]);
    assert.equal(await page.$eval("#loading", (e) => getComputedStyle(e).display), "none");
    assert.equal(s.storage, true, "IndexedDB backs the saves");
    const cookies = await page.cookies();
    assert.deepEqual(cookies, []);
    const canvas = await page.$eval("#canvas", (c) => [c.width, c.height]);
    assert.deepEqual(canvas, [844, 390], "the canvas fills the page");
    const errors = s.log.filter((l) => l.level === "error");
    assert.deepEqual(errors, []);
    assert.deepEqual(problems, []);
    await page.close();
});

test("touch leads into level 1, the hero runs and jumps, and sound starts with the first tap", async () => {
    const {page, problems} = await open(browser, server.url);
    const first = await waitFor(page, "sound opened", (x) => x.frames > 10 && x.audio.open);
    assert.equal(await hasBeenActive(page), false, "nothing has touched the page yet");
    assert.equal(first.audio.context, "suspended", "no sound before a gesture");
    await new Promise((r) => setTimeout(r, 300));
    assert.equal((await state(page)).audio.framesMixed, first.audio.framesMixed, "nothing mixed while suspended");

    const fingers = new Fingers(page);
    await walkToLevel1(page, fingers);
    await waitFor(page, "the hero standing", (x) => x.trace.grounded === true);
    if (!(await hasBeenActive(page))) {
        // Level 1 was the first scene: the first tap lands on the sky, away from every control.
        await fingers.tap(9, {x: 422, y: 60});
    }
    const heard = await waitFor(page, "sound running", (x) => x.audio.context === "running" && x.audio.framesMixed > 0);
    assert.ok(heard.audio.open);
    const shotBefore = await page.screenshot({path: path.join(shots, "level1-start.png")});
    const before = await state(page);

    // Hold right, and while it is held tap jump with a second finger.
    await fingers.press(1, await centreOf(page, "Right"));
    await sleep(700);
    await fingers.press(2, await centreOf(page, "Jump"));
    let peak = -Infinity;
    let airborne = false;
    for (let i = 0; i < 12; ++i) {
        const s = await state(page);
        peak = Math.max(peak, s.trace.y);
        airborne = airborne || s.trace.grounded === false;
        await sleep(40);
    }
    await fingers.lift(2);
    await sleep(300);
    await fingers.lift(1);
    const after = await waitFor(page, "the hero landing", (x) => x.trace.grounded === true);
    const shotAfter = await page.screenshot({path: path.join(shots, "level1-moved.png")});
    assert.ok(!Buffer.from(shotBefore).equals(Buffer.from(shotAfter)), "the picture changed as the hero moved");

    assert.ok(after.trace.x > before.trace.x + 2, `ran right: ${before.trace.x} -> ${after.trace.x}`);
    assert.ok(airborne && peak > before.trace.y + 0.5, `jumped: y ${before.trace.y}, peak ${peak}`);
    assert.ok(after.audio.framesMixed > heard.audio.framesMixed, "sound keeps playing");
    assert.deepEqual(problems, []);
    await page.close();
});

test("a hidden page runs no frames and holds its sound; back in view it goes on", async () => {
    const {page, problems} = await open(browser, server.url);
    const fingers = new Fingers(page);
    await walkToLevel1(page, fingers);
    await fingers.tap(9, {x: 422, y: 60});
    await waitFor(page, "sound running", (x) => x.audio.context === "running");

    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor(page, "sound held", (x) => x.audio.context === "suspended");
    await sleep(200); // a sound buffer already on its way may still be filled
    const hidden = await state(page);
    await sleep(600);
    const still = await state(page);
    assert.equal(still.frames, hidden.frames, "no frames while hidden");
    assert.equal(still.trace.time, hidden.trace.time, "game time stands still");
    assert.equal(still.audio.framesMixed, hidden.audio.framesMixed, "nothing mixed while hidden");

    const shownAt = Date.now();
    await page.bringToFront();
    const back = await waitFor(page, "frames again", (x) => x.frames > still.frames + 5 && x.audio.context === "running");
    const awake = (Date.now() - shownAt) / 1000;
    // The time away is a pause, not a stall to catch up on: game time moves only by the time in view.
    assert.ok(back.trace.time - still.trace.time < awake + 0.1,
              `game time ${still.trace.time} -> ${back.trace.time} in ${awake} s back in view`);
    await other.close();
    assert.deepEqual(problems, []);
    await page.close();
});

test("the keyboard and the mouse drive the hero too", async () => {
    const {page, problems} = await open(browser, server.url);
    const fingers = new Fingers(page);
    await walkToLevel1(page, fingers);
    const start = await waitFor(page, "the hero standing", (x) => x.trace.grounded === true);
    await page.keyboard.down("ArrowRight");
    await sleep(500);
    await page.keyboard.up("ArrowRight");
    const walked = await waitFor(page, "the hero standing", (x) => x.trace.grounded === true);
    assert.ok(walked.trace.x > start.trace.x + 1, `arrow key: ${start.trace.x} -> ${walked.trace.x}`);

    const jump = await centreOf(page, "Jump");
    await page.mouse.move(jump.x, jump.y);
    await page.mouse.down();
    const up = await waitFor(page, "a jump from the mouse", (x) => x.trace.y > walked.trace.y + 0.5, 3000);
    await page.mouse.up();
    assert.ok(up.trace.grounded === false);
    assert.deepEqual(problems, []);
    await page.close();
});

// Headless Chromium has no gamepad, so the page gets a standard one through the Gamepad API's own
// entry points: navigator.getGamepads() and a "gamepadconnected" event.
function fakeGamepad() {
    const pad = {
        id: "Test Standard Gamepad",
        index: 0,
        connected: true,
        mapping: "standard",
        timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    };
    window.ebTestPad = pad;
    Object.defineProperty(Navigator.prototype, "getGamepads", {value: () => [pad, null, null, null], configurable: true});
    window.ebTestPadSet = (what, value) => {
        if (typeof what === "number") {
            pad.buttons[what] = {pressed: value > 0, touched: value > 0, value};
        } else {
            pad.axes[Number(what.slice(4))] = value;
        }
        pad.timestamp += 1;
    };
    window.ebTestPadConnect = () => {
        const e = new Event("gamepadconnected");
        Object.defineProperty(e, "gamepad", {value: pad});
        window.dispatchEvent(e);
    };
}

test("a gamepad runs and jumps the hero", async () => {
    const {page, problems} = await open(browser, server.url, {beforeLoad: (p) => p.evaluateOnNewDocument(fakeGamepad)});
    const fingers = new Fingers(page);
    await walkToLevel1(page, fingers);
    await page.evaluate(() => window.ebTestPadConnect());
    // SDL takes a stick's first reading as its resting point, as a real stick's idle jitter gives it.
    await page.evaluate(() => window.ebTestPadSet("axis0", 0.002));
    const rest = await state(page);
    const start = await waitFor(page, "the stick read at rest", (x) => x.trace.grounded === true && x.frames > rest.frames + 3);
    await page.evaluate(() => window.ebTestPadSet("axis0", 1));
    const ran = await waitFor(page, "running on the stick", (x) => x.trace.x > start.trace.x + 1, 5000);
    await page.evaluate(() => window.ebTestPadSet("axis0", 0));
    const landed = await waitFor(page, "the hero standing", (x) => x.trace.grounded === true && x.frames > ran.frames + 10);
    await page.evaluate(() => window.ebTestPadSet(0, 1)); // A
    await waitFor(page, "a jump on A", (x) => x.trace.y > landed.trace.y + 0.5, 3000);
    await page.evaluate(() => window.ebTestPadSet(0, 0));
    assert.deepEqual(problems, []);
    await page.close();
});

test("coins collected stay collected after the page reloads and after the tab closes", async () => {
    const {page, problems} = await open(browser, server.url);
    const fingers = new Fingers(page);
    const start = await walkToLevel1(page, fingers);
    const coinsBefore = start.saved.Coin || 0;
    await fingers.press(1, await centreOf(page, "Right"));
    const got = await waitFor(page, "a coin", (x) => (x.saved.Coin || 0) > coinsBefore, 10000);
    await fingers.lift(1);
    const saved = await waitFor(page, "the save written to storage", (x) => x.flushes > start.flushes);
    assert.equal(saved.failedFlushes, 0);
    const total = saved.saved.Coin;
    assert.ok(total >= got.saved.Coin);

    await page.reload({waitUntil: "load"});
    const reloaded = await waitFor(page, "the reloaded game", (x) => x.frames > 5);
    assert.equal(reloaded.saved.Coin, total, "the coin total survives the reload");
    assert.deepEqual(problems, []);
    await page.close();

    const again = await open(browser, server.url);
    const reopened = await waitFor(again.page, "the game in a new tab", (x) => x.frames > 5);
    assert.equal(reopened.saved.Coin, total, "and a closed tab");
    await again.page.close();
});

test("a damaged save is set aside and the game starts from the backup, as on the desktop", async () => {
    const {page} = await open(browser, server.url);
    await waitFor(page, "frames", (x) => x.frames > 5);
    await page.evaluate(
        () => new Promise((resolve, reject) => {
            Module.FS.writeFile("/save/prefs.json.bak", JSON.stringify({Coin: 4321}));
            Module.FS.writeFile("/save/prefs.json", "{\"Coin\": 12, \"Coin\": oops");
            Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
        }));
    await page.reload({waitUntil: "load"});
    const s = await waitFor(page, "the reloaded game", (x) => x.frames > 5);
    assert.equal(s.saved.Coin, 4321, "the backup's values");
    const warned = s.log.filter((l) => l.level === "warning" && /damaged/.test(l.text));
    assert.equal(warned.length, 1, JSON.stringify(s.log));
    const files = await page.evaluate(() => Module.FS.readdir("/save"));
    assert.ok(files.some((f) => f.startsWith("prefs.json.damaged-")), files.join(" "));
    await page.close();
});

test("without storage (a private window) the game plays on and says so in one line", async () => {
    const context = await browser.createBrowserContext();
    const {page, problems} = await open(browser, server.url, {
        context,
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
            Object.defineProperty(window, "indexedDB", {get: () => undefined});
        }),
    });
    const s = await waitFor(page, "frames", (x) => x.frames > 30);
    assert.equal(s.storage, false);
    const notice = await page.$eval("#notice", (e) => (e.hidden ? "" : e.textContent));
    assert.match(notice, /not saved/);
    assert.equal(s.log.filter((l) => l.level === "warning" && /no storage/.test(l.text)).length, 1);
    assert.deepEqual(problems.filter((p) => !/not saved/.test(p)), []);
    await context.close();
});

test("held upright the page asks to turn the phone; full screen is one tap away", async () => {
    const {page} = await open(browser, server.url, {viewport: phonePortrait});
    await waitFor(page, "frames", (x) => x.frames > 5);
    assert.equal(await page.$eval("#turn", (e) => getComputedStyle(e).display), "flex");
    await page.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true});
    assert.equal(await page.$eval("#turn", (e) => getComputedStyle(e).display), "none");
    await page.tap("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
    await page.close();
});
