// Firefox for the browser tests: Debian's firefox-esr, driven through
// WebDriver BiDi (which Firefox has built in) by puppeteer-core, on the Node
// that runs this file. One browser, one tab, for one test.
//
// The tests are Python (tests/browser/fuchs.py drives this file): it reads
// one JSON command a line on standard input and answers each with one JSON
// line on standard output, {"ok": result} or {"fehler": "text"}, in order:
//
//   {"tun": "starten", "kopflos": false}      -> Firefox's version
//   {"tun": "vorab", "skript": "..."}         runs before each page's own scripts
//   {"tun": "oeffnen", "url": "..."}          navigates (waits for the document)
//   {"tun": "neu_laden"}                      reloads, as F5 does
//   {"tun": "skript", "skript": "...", "args": [...], "warten": false}
//        the script as a function body with `arguments` (selenium's
//        execute_script); with "warten" its last argument is the callback
//        that ends it (execute_async_script). An argument {"__element": ID}
//        is the page's element with that id.
//   {"tun": "konsole"}                        -> the console entries since last
//                                                asked: [[level, text], ...]
//   {"tun": "zeiger", "x": X, "y": Y}         the mouse moves to viewport (X, Y)
//   {"tun": "klick", "x": X, "y": Y}          a left click there
//   {"tun": "rad", "x": X, "y": Y, "dy": DY}  the wheel there, DY pixels
//   {"tun": "taste", "name": "ArrowUp"}       one key pressed and released
//   {"tun": "schliessen"}
//
// Headless Firefox has no WebGL at all; with a display (Xvfb) it has WebGL 2
// through Mesa. So the tests that need the pages' WebGL run it with
// "kopflos": false in a display of their own (scripts/anzeige.sh).
import { createInterface } from 'node:readline';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const FIREFOX = process.env.PIXELTAFEL_FIREFOX || '/usr/bin/firefox-esr';

let browser = null;
let seite = null;
let profil = null;
let konsole = [];

// The arguments of a script, with element references resolved in the page.
function seitenskript(skript, args, warten) {
  return seite.evaluate(
    (skript, args, warten) => {
      const echt = args.map((a) =>
        a && typeof a === 'object' && '__element' in a ? document.getElementById(a.__element) : a);
      const f = new Function(skript);
      if (!warten) return f.apply(null, echt);
      return new Promise((fertig) => f.apply(null, [...echt, fertig]));
    },
    skript, args, warten);
}

const befehle = {
  async starten({ kopflos = false }) {
    profil = mkdtempSync(join(tmpdir(), 'pixeltafel-firefox.'));
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: FIREFOX,
      headless: kopflos,
      userDataDir: profil,
      args: ['--width=600', '--height=700'],
      extraPrefsFirefox: {
        // No first-run pages, updates or telemetry in the tests' profile.
        'browser.shell.checkDefaultBrowser': false,
        'app.update.disabledForTesting': true,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.reportingpolicy.firstRun': false,
      },
    });
    seite = (await browser.pages())[0] || (await browser.newPage());
    await seite.setViewport({ width: 600, height: 700 });
    // A first visit on a busy machine (Firefox compiling the page's code
    // beside the tests' other work) can take longer than puppeteer's 30 s;
    // the Python side bounds every command anyway.
    seite.setDefaultNavigationTimeout(90000);
    seite.on('console', (m) => konsole.push([m.type(), m.text()]));
    seite.on('pageerror', (e) => konsole.push(['error', String(e && e.message ? e.message : e)]));
    return browser.version();
  },
  async vorab({ skript }) {
    await seite.evaluateOnNewDocument(skript);
    return null;
  },
  async oeffnen({ url }) {
    await seite.goto(url, { waitUntil: 'domcontentloaded' });
    return null;
  },
  async neu_laden() {
    await seite.reload({ waitUntil: 'domcontentloaded' });
    return null;
  },
  async skript({ skript, args = [], warten = false }) {
    const r = await seitenskript(skript, args, warten);
    return r === undefined ? null : r;
  },
  async konsole() {
    const r = konsole;
    konsole = [];
    return r;
  },
  async zeiger({ x, y }) {
    await seite.mouse.move(x, y);
    return null;
  },
  async klick({ x, y }) {
    await seite.mouse.click(x, y);
    return null;
  },
  async rad({ x, y, dy }) {
    await seite.mouse.move(x, y);
    await seite.mouse.wheel({ deltaY: dy });
    return null;
  },
  async taste({ name }) {
    await seite.keyboard.press(name);
    return null;
  },
  async schliessen() {
    if (browser) await browser.close();
    browser = null;
    if (profil) rmSync(profil, { recursive: true, force: true });
    return null;
  },
};

const zeilen = createInterface({ input: process.stdin });
for await (const zeile of zeilen) {
  let antwort;
  try {
    const befehl = JSON.parse(zeile);
    antwort = { ok: await befehle[befehl.tun](befehl) };
  } catch (e) {
    antwort = { fehler: String(e && e.stack ? e.stack : e) };
  }
  process.stdout.write(JSON.stringify(antwort) + '\n');
}
if (browser) await befehle.schliessen();
