// Serves build/web on 127.0.0.1 with python3's http.server and drives Debian's Chromium at it: a phone
// in landscape, with touch, that allows sound only after a gesture as phones do.
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "../..");
export const pageDir = process.env.EB_WEB_DIR || path.join(repo, "build/web");
export const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export const phoneLandscape = {width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true};
export const phonePortrait = {width: 390, height: 844, isMobile: true, hasTouch: true, isLandscape: false};

/// Starts the static server on a free port; resolves to {url, stop}.
export function serve(dir = pageDir) {
    return new Promise((resolve, reject) => {
        const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", dir, "0"],
                             {stdio: ["ignore", "pipe", "pipe"]});
        let out = "";
        const timer = setTimeout(() => {
            server.kill();
            reject(new Error("http.server did not start: " + out));
        }, 10000);
        const onData = (chunk) => {
            out += chunk;
            const m = /port (\d+)/.exec(out);
            if (m) {
                clearTimeout(timer);
                server.stdout.off("data", onData);
                resolve({
                    url: `http://127.0.0.1:${m[1]}/`,
                    stop: () => server.kill(),
                });
            }
        };
        server.stdout.on("data", onData);
        server.stderr.on("data", () => {}); // request lines
        server.on("error", reject);
    });
}

/// Launches headless Chromium with a profile of its own (so saves live as long as the browser).
export async function launch() {
    const profile = mkdtempSync(path.join(tmpdir(), "eb-chromium-"));
    const args = [
        // A phone's rule: no sound until the person has touched the page.
        "--autoplay-policy=document-user-activation-required",
        "--enable-unsafe-swiftshader",
        "--use-angle=swiftshader",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-timer-throttling",
    ];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (typeof process.getuid === "function" && process.getuid() === 0) {
        args.push("--no-sandbox");
    }
    const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

/// Opens the page as a phone and collects what it reports as going wrong and every request it makes.
export async function open(browser, url, {viewport = phoneLandscape, context = null, beforeLoad = null} = {}) {
    const page = await (context || browser).newPage();
    await page.setViewport(viewport);
    const problems = [];
    const requests = [];
    page.on("request", (r) => r.url().startsWith("data:") || requests.push(r.url()));
    page.on("pageerror", (e) => problems.push("page error: " + e.message));
    page.on("console", (m) => {
        if (m.type() === "error") {
            problems.push("console error: " + m.text());
        }
    });
    page.on("requestfailed", (r) => problems.push("request failed: " + r.url()));
    page.on("request", (r) => {
        if (!r.url().startsWith(url) && !r.url().startsWith("data:")) {
            problems.push("request outside the page: " + r.url());
        }
    });
    if (beforeLoad) {
        await beforeLoad(page);
    }
    await page.goto(url, {waitUntil: "load"});
    return {page, problems, requests};
}

// Reads go through the DevTools protocol without a user gesture: puppeteer's own evaluate counts as
// one, which would let the page make sound before anyone touched it.
async function read(page, expression) {
    page.ebSession = page.ebSession || (await page.createCDPSession());
    const r = await page.ebSession.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) {
        throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    }
    return r.result.value;
}

/// The game's state (eb_state), or null before the program runs.
export async function state(page) {
    return read(page, `(typeof Module === "undefined" || !Module.calledRun || !Module._eb_state) ? null
                       : JSON.parse(UTF8ToString(Module._eb_state()))`);
}

/// True once the page has had a gesture from the person (the browser's own record).
export async function hasBeenActive(page) {
    return read(page, "navigator.userActivation.hasBeenActive");
}

/// Polls the game's state until `test` accepts it; fails naming `what` and the last state seen.
export async function waitFor(page, what, test, timeoutMs = 15000) {
    const start = Date.now();
    let last = null;
    while (Date.now() - start < timeoutMs) {
        last = await state(page);
        if (last && test(last)) {
            return last;
        }
        await new Promise((r) => setTimeout(r, 50));
    }
    const brief = last ? JSON.stringify({...last, log: (last.log || []).slice(-8)}) : "no state";
    throw new Error(`timed out waiting for ${what}; last state: ${brief}`);
}

/// The centre of the interface element named `name`, in page pixels, or null.
export async function elementPoint(page, name) {
    return read(page, `(() => {
        const p = JSON.parse(UTF8ToString(Module.ccall("eb_element_point", "number", ["string"], [${JSON.stringify(name)}])));
        if (!p) {
            return null;
        }
        const r = Module.canvas.getBoundingClientRect();
        return {x: r.left + p[0], y: r.top + p[1]};
    })()`);
}

/// Raw touches through the DevTools protocol, so several fingers can be down at once.
export class Fingers {
    constructor(page) {
        this.page = page;
        this.down = new Map();
        this.session = null;
    }
    // The protocol releases whichever finger a touchMove no longer lists; touchEnd lists none.
    async send(type) {
        this.session = this.session || (await this.page.createCDPSession());
        const touchPoints = type === "touchEnd" ? [] : [...this.down.entries()].map(([id, p]) => ({x: p.x, y: p.y, id}));
        await this.session.send("Input.dispatchTouchEvent", {type, touchPoints});
    }
    async press(id, point) {
        this.down.set(id, point);
        await this.send("touchStart");
    }
    async lift(id) {
        this.down.delete(id);
        await this.send(this.down.size ? "touchMove" : "touchEnd");
    }
    async tap(id, point, holdMs = 80) {
        await this.press(id, point);
        await new Promise((r) => setTimeout(r, holdMs));
        await this.lift(id);
    }
}
