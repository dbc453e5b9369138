// The page in headless Chromium: the time from the start of the page to its
// first frame, from Alt+C on a full sheet to the last frame it causes (and
// from the program's taking the key, without the browser's way to it), and
// the bytes the browser fetches (raw and gzip-compressed).
//   node web_page_bench.mjs SITE SHEET.CAL [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, serveSite } from '../tests/web/harness.mjs';

const [site, sheet, runsText] = process.argv.slice(2);
const runs = Number(runsText || 15);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const shown = (ms) => ms.toFixed(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function sizes() {
  const rows = [];
  for (const name of ['zellwerk.wasm', 'zellwerk.js', 'xterm.js', 'page.js', 'index.html', 'page.css', 'xterm.css']) {
    const bytes = fs.readFileSync(path.join(site, name));
    rows.push({ name, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

// Until the page has written nothing for quiet milliseconds.
async function settled(page, quiet = 300) {
  for (;;) {
    const since = await page.evaluate(() => performance.now() - window.zellwerk.lastFrame);
    if (since >= quiet) return;
    await sleep(quiet - since);
  }
}

const server = await serveSite(path.resolve(site));
const browser = await launchBrowser();
try {
  const starts = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.zellwerk && window.zellwerk.firstFrame > 0);
    starts.push(await page.evaluate(() => window.zellwerk.firstFrame));
    await context.close();
  }

  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.zellwerk && window.zellwerk.frames > 0);
  await page.setInputFiles('#open-file', sheet);
  await page.waitForFunction(() => !window.zellwerk.storing);
  const name = path.basename(sheet, '.CAL');
  await page.keyboard.type(' ');
  await settled(page);
  await page.keyboard.press('Alt+l');
  await settled(page);
  await page.keyboard.type(name.toLowerCase());
  await page.keyboard.press('Enter');
  await settled(page);
  const screen = await page.evaluate(() => {
    const buffer = window.zellwerk.terminal.buffer.active;
    return Array.from({ length: 25 }, (_, i) => buffer.getLine(i).translateToString(true)).join('\n');
  });
  if (!screen.includes('Formel:(1,1+99,1)')) throw new Error(`the sheet did not load:\n${screen}`);
  const recalcs = [];
  const programs = [];  // from the program taking the key
  for (let i = 0; i < runs; ++i) {
    const frames = await page.evaluate(() => window.zellwerk.frames);
    await page.keyboard.press('Alt+c');
    await settled(page);
    const [after, ms, inProgram] = await page.evaluate(() => {
      const z = window.zellwerk;
      return [z.frames, z.lastFrame - z.lastInput, z.lastFrame - z.lastTaken];
    });
    if (after === frames) throw new Error('Alt+C drew nothing');
    recalcs.push(ms);
    programs.push(inProgram);
  }
  await context.close();

  console.log(`start to first frame: median ${shown(median(starts))} ms of ${runs} loads`);
  console.log(`Alt+C on ${path.basename(sheet)}, key to last frame: first ${shown(recalcs[0])} ms, ` +
    `median ${shown(median(recalcs))} ms, best ${shown(Math.min(...recalcs))} ms of ${runs}`);
  console.log(`  of which from the program taking the key to its last frame: first ${shown(programs[0])} ms, ` +
    `median ${shown(median(programs))} ms`);
  let bytes = 0;
  let gzip = 0;
  for (const row of sizes()) {
    console.log(`${row.name.padEnd(14)} ${String(row.bytes).padStart(8)} bytes, ${String(row.gzip).padStart(7)} gzip`);
    if (row.name.endsWith('.js') || row.name.endsWith('.wasm')) {
      bytes += row.bytes;
      gzip += row.gzip;
    }
  }
  console.log(`wasm + JS      ${String(bytes).padStart(8)} bytes, ${String(gzip).padStart(7)} gzip`);
} finally {
  await browser.close();
  server.close();
}
