// Journeys typed into the page in headless Chromium and into the terminal
// build in tmux: every screen must be the same, files byte for byte.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, Pair, serveSite } from './harness.mjs';

const FIXTURES = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'fixtures');

let browser;
let site;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.close();
});

// A journey from the title banner on; the pair is closed whatever happens.
function journey(name, steps, options) {
  test(name, async () => {
    const pair = await Pair.start(browser, site, options);
    try {
      await pair.same('the start');
      await pair.keys('Space');
      await steps(pair);
    } finally {
      await pair.close();
    }
  });
}

// Alt+A, the name, then the answer to the format question (Enter: a
// worksheet file).
async function save(pair, name, ...format) {
  await pair.keys('M-a');
  await pair.keys(name, 'Enter');
  for (const key of format.length ? format : ['Enter']) await pair.keys(key);
}

async function pageFiles(pair) {
  await pair.stored();
  return pair.page.$$eval('#file-list li span', (spans) => spans.map((span) => span.textContent));
}

journey('entry, formulas, Alt+C and the rows the browser keeps', async (pair) => {
  await pair.keys('Umsatz', 'Enter', 'Right', '1234,5', 'Enter', 'Right', '(1,2)*#2#', 'Enter');
  await pair.keys('Down', '[(1,3)]>[#2000#]#1#;#0#', 'Enter');
  await pair.keys('M-c');
  await pair.keys('C-PageDown');
  await pair.keys('C-PageUp');
  await pair.keys('C-b', 'Text auf B', 'Enter', 'C-a');
  await pair.keys('M-u');
});

journey('save, download byte for byte, New, load', async (pair) => {
  await pair.keys('Miete', 'Enter', 'Right', '850', 'Enter', 'Down', '(1,2)*#12#', 'Enter');
  await save(pair, 'miete');
  assert.deepEqual(await pair.download('MIETE.CAL'), pair.nativeFile('MIETE.CAL'));
  await pair.keys('M-n');
  await pair.keys('M-l');
  await pair.keys('Enter');
  await pair.keys('Enter');
});

journey('a text export downloads as the terminal writes it', async (pair) => {
  await pair.keys('Liste', 'Enter', 'Right', '3,25', 'Enter');
  await save(pair, 'liste', 'a', 'Enter');
  const names = fs.readdirSync(pair.work).filter((name) => name.toUpperCase().startsWith('LISTE'));
  assert.equal(names.length, 1, `the export's file: ${names}`);
  assert.deepEqual(await pair.download(names[0]), pair.nativeFile(names[0]));
});

journey('print output downloads as the terminal prints it', async (pair) => {
  await pair.keys('Posten', 'Enter', 'Right', '12,5', 'Enter');
  await pair.keys('M-d');
  await pair.keys('Enter');
  await pair.keys('j');
  assert.deepEqual(await pair.download('LPT1.PRN'), pair.nativeFile('LPT1.PRN'));
});

journey('the row-and-column menu', async (pair) => {
  let row = 1;
  for (const value of ['5', '3', '9', '1']) {
    await pair.keys(value, 'Enter', 'Right', `(${row},1)*#2#`, 'Enter', 'Left', 'Down');
    row += 1;
  }
  await pair.keys('(1,1+4,1)', 'Enter', 'Up', 'Up', 'Up', 'Up');
  await pair.keys('F8', 'F5');
  await pair.keys('ZE', 'Enter');
  await pair.keys('1', 'Enter');
  await pair.keys('F5', 'ZS', 'Enter');
  await pair.keys('2', 'Enter', '5', 'Enter');
  await pair.keys('Z');
  await pair.keys('Enter');
  await pair.keys('F5', 'ZL', 'Enter');
  await pair.keys('1', 'Enter');
  await pair.keys('F8', 'M-c');
});

journey('the calculator', async (pair) => {
  await pair.keys('6', 'Enter');
  await pair.keys('1', 'F9');
  await pair.keys('*7', 'Enter');
  await pair.keys('F9');
  await pair.keys('Enter');
  await pair.keys('F9');
  // The long double of the terminal build has other last digits than the
  // page's, unless the arithmetic takes care.
  await pair.keys('C', '0.1+0.2-0.3', 'Enter');
  await pair.keys('C', '1/3*3-1', 'Enter');
  await pair.keys('C', '2/3', 'Enter');
  await pair.keys('C', '123456789*987654321', 'Enter');
  await pair.keys('Escape');
});

journey('help', async (pair) => {
  await pair.keys('F4');
  await pair.keys('PageDown');
  await pair.keys('PageDown');
  await pair.keys('Escape');
});

journey('the print preview', async (pair) => {
  await pair.keys('Vorschau', 'Enter', 'Down', '123', 'Enter');
  await pair.keys('F7');
  await pair.keys('PageDown');
  await pair.keys('Escape');
});

journey('mouse clicks', async (pair) => {
  await pair.keys('Hallo', 'Enter');
  await pair.click(58, 25);
  await pair.click(45, 13);
  await pair.click(80, 22);
  await pair.click(26, 6);
  await pair.click(40, 10, 1);
});

const KASSE = path.join(FIXTURES, '..', 'tool', 'KASSE.CAL');
journey('a .CAL from the disk loads, opened or dropped', async (pair) => {
  assert.deepEqual((await pageFiles(pair)).filter((name) => name.endsWith('.CAL')), ['GOLDEN.CAL', 'KASSE.CAL']);
  await pair.keys('M-l');
  await pair.keys('golden', 'Enter');
  await pair.keys('M-c');
  await pair.keys('M-l');
  await pair.keys('Enter');
  await pair.keys('kasse', 'Enter');
}, { files: [path.join(FIXTURES, 'GOLDEN.CAL'), KASSE], drop: KASSE });

journey('files survive a reload, F6 deletes them', async (pair) => {
  await pair.keys('Bleibt', 'Enter');
  await save(pair, 'bleibt');
  await pair.stored();
  assert.deepEqual(await pair.restart(), [], 'nothing unsaved: the page goes without a question');
  await pair.same('the new start');
  assert.ok((await pageFiles(pair)).includes('BLEIBT.CAL'));
  await pair.keys('Space');
  await pair.keys('M-l');
  await pair.keys('bleibt', 'Enter');
  await pair.keys('F6');
  await pair.keys('bleibt', 'Enter');
  await pair.keys('n');
  assert.ok(!(await pageFiles(pair)).includes('BLEIBT.CAL'));
});

journey('unsaved sheets are rescued when the page goes anyway', async (pair) => {
  await pair.keys('Gerettet', 'Enter', 'Right', '42', 'Enter');
  const asked = await pair.restart((work) => fs.existsSync(path.join(work, 'ZWRETT_A.CAL')));
  assert.deepEqual(asked, ['beforeunload'], 'unsaved changes: the page asks before it goes');
  await pair.same('the start after the rescue');
  assert.deepEqual(await pair.download('ZWRETT_A.CAL'), pair.nativeFile('ZWRETT_A.CAL'));
  await pair.keys('Enter');
});

test('End leaves the page ready to start again', async () => {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => window.zellwerk && window.zellwerk.frames > 0);
    await page.keyboard.type(' ');
    await page.keyboard.press('Alt+e');
    await page.waitForFunction(() => window.zellwerk.ended === 0);
    await page.click('#restart');
    // The title banner of a new start.
    await page.waitForFunction(() => {
      const buffer = window.zellwerk?.terminal.buffer.active;
      return window.zellwerk?.ended === null &&
        Array.from({ length: 25 }, (_, i) => buffer.getLine(i).translateToString(true))
          .some((row) => row.includes('Drücken Sie eine Taste'));
    });
  } finally {
    await context.close();
  }
});
