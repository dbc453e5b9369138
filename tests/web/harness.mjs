// The web page in headless Chromium beside the terminal build in tmux: the
// same keys to both, every screen compared. Environment: ZELLWERK_BIN (the
// terminal build), ZELLWERK_SITE (build-web/site), ZELLWERK_SHARE (share/).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const BIN = process.env.ZELLWERK_BIN;
export const SITE = process.env.ZELLWERK_SITE;
export const SHARE = process.env.ZELLWERK_SHARE;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// How long a screen may take to settle before the difference counts.
const SETTLE_MS = 20000;
const POLL_MS = 100;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

// The site on a loopback port of its own.
export async function serveSite(root = SITE) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/index.html`, close: () => server.close() };
}

export function findChromium() {
  if (process.env.ZELLWERK_CHROMIUM) return process.env.ZELLWERK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export async function launchBrowser() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args });
}

// Keys by name, as lib.sh of the tmux tests names them; anything else is
// typed as it stands. Ctrl+PgUp/PgDn reach the page by their second binding.
const KEYS = {
  Enter: ['Enter', 'Enter'], Escape: ['Escape', 'Escape'], Space: ['Space', ' '], Tab: ['Tab', 'Tab'],
  Backspace: ['BSpace', 'Backspace'], Delete: ['DC', 'Delete'], Insert: ['IC', 'Insert'],
  Up: ['Up', 'ArrowUp'], Down: ['Down', 'ArrowDown'], Left: ['Left', 'ArrowLeft'], Right: ['Right', 'ArrowRight'],
  Home: ['Home', 'Home'], End: ['End', 'End'], PageUp: ['PageUp', 'PageUp'], PageDown: ['PageDown', 'PageDown'],
  'C-Home': ['C-Home', 'Control+Home'], 'C-End': ['C-End', 'Control+End'],
  'C-PageUp': ['C-PageUp', 'Alt+PageUp'], 'C-PageDown': ['C-PageDown', 'Alt+PageDown'],
};
for (let n = 1; n <= 10; ++n) KEYS[`F${n}`] = [`F${n}`, `F${n}`];
function keyOf(token) {
  if (KEYS[token]) return KEYS[token];
  const alt = /^M-(.)$/.exec(token);
  if (alt) return [token, `Alt+${alt[1]}`];
  const ctrl = /^C-([a-z])$/.exec(token);
  if (ctrl) return [token, `Control+${ctrl[1]}`];
  return null;
}

function trimmed(lines) {
  const rows = lines.map((line) => line.replace(/\s+$/, ''));
  while (rows.length < 25) rows.push('');
  return rows.slice(0, 25).join('\n');
}

function difference(native, page) {
  const a = native.split('\n');
  const b = page.split('\n');
  const out = [];
  for (let i = 0; i < 25; ++i) {
    if (a[i] !== b[i]) out.push(`row ${i + 1}\n  terminal: |${a[i]}|\n  page:     |${b[i]}|`);
  }
  return out.join('\n');
}

// One journey: the terminal build in a tmux pane of 80 x 25 in a fresh
// directory (its first printer port a file there, as the page's always is),
// and the page in a fresh browser context (empty storage).
export class Pair {
  // files are put beside the terminal build and taken into the page (drop:
  // the one of them dropped on the page).
  static async start(browser, site, { files = [], drop = null } = {}) {
    const pair = new Pair();
    pair.work = fs.mkdtempSync(path.join(os.tmpdir(), 'zellwerk-web-'));
    pair.socket = `zwweb-${process.pid}-${Math.floor(Math.random() * 1e9)}`;
    for (const name of ['ZELLWERK.CFG', 'ZELLWERK.DOC']) fs.copyFileSync(path.join(SHARE, name), path.join(pair.work, name));
    for (const file of files) fs.copyFileSync(file, path.join(pair.work, path.basename(file)));
    const env = `env LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_CONFIG_HOME=${pair.work}/.config XDG_STATE_HOME=${pair.work}/state ` +
      `TMPDIR=${pair.work} ZELLWERK_CANVAS=braille ZELLWERK_LPT1=LPT1.PRN`;
    pair.command = `${env} ${BIN}; echo "EXIT $?"; exec sleep 600`;
    pair.startNative();
    pair.context = await browser.newContext({ viewport: { width: 1300, height: 800 }, acceptDownloads: true });
    pair.page = await pair.context.newPage();
    pair.page.on('pageerror', (error) => console.log('page error:', error.message));
    await pair.open(site.url);
    for (const file of files) await pair.upload(file, { drop: file === drop });
    return pair;
  }

  startNative() {
    this.tmux('-f', '/dev/null', 'new-session', '-d', '-s', 'zw', '-x', '80', '-y', '25', '-c', this.work, this.command);
  }

  // Both programs cut off and started again: the terminal's hung up (once
  // done() says its end has written what it writes), the page reloaded
  // with the browser's question answered "leave". Returns the kinds of the
  // questions the page asked.
  async restart(done = () => true) {
    this.tmux('kill-server');
    const deadline = Date.now() + SETTLE_MS;
    while (!done(this.work)) {
      if (Date.now() > deadline) throw new Error('the terminal build did not finish its end');
      await sleep(POLL_MS);
    }
    this.startNative();
    const asked = [];
    const leave = (dialog) => {
      asked.push(dialog.type());
      dialog.accept();
    };
    this.page.on('dialog', leave);
    await this.page.reload();
    await this.page.waitForFunction(() => window.zellwerk && window.zellwerk.frames > 0, null, { timeout: SETTLE_MS });
    this.page.off('dialog', leave);
    return asked;
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, ...args], { encoding: 'utf8' });
  }

  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.zellwerk && window.zellwerk.frames > 0, null, { timeout: SETTLE_MS });
  }

  // A file from the disk through the page's file input, or dropped on the
  // page as a file manager drops it.
  async upload(file, { drop = false } = {}) {
    if (drop) {
      const bytes = Array.from(fs.readFileSync(file));
      const transfer = await this.page.evaluateHandle(([name, data]) => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(data)], name));
        return dt;
      }, [path.basename(file), bytes]);
      await this.page.dispatchEvent('body', 'drop', { dataTransfer: transfer });
    } else {
      await this.page.setInputFiles('#open-file', file);
    }
    await this.page.waitForFunction((name) => Array.from(document.querySelectorAll('#file-list li span'))
      .some((span) => span.textContent === name), path.basename(file), { timeout: SETTLE_MS });
    await this.stored();
  }

  // Until the page's files have reached the browser's storage.
  async stored() {
    await this.page.waitForFunction(() => !window.zellwerk.storing, null, { timeout: SETTLE_MS });
  }

  nativeScreen() {
    return trimmed(this.tmux('capture-pane', '-p', '-t', 'zw').split('\n'));
  }

  async pageScreen() {
    return trimmed(await this.page.evaluate(() => {
      const buffer = window.zellwerk.terminal.buffer.active;
      const rows = [];
      for (let i = 0; i < 25; ++i) rows.push(buffer.getLine(i).translateToString(true));
      return rows;
    }));
  }

  // Keys to both, then both screens compared once they have settled.
  async keys(...tokens) {
    for (const token of tokens) {
      const key = keyOf(token);
      if (key) {
        this.tmux('send-keys', '-t', 'zw', key[0]);
        if (key[1] === ' ') await this.page.keyboard.type(' ');
        else await this.page.keyboard.press(key[1]);
      } else {
        this.tmux('send-keys', '-t', 'zw', '-l', token);
        await this.page.keyboard.type(token);
      }
      // A lone Esc needs its pause before the next byte.
      if (token === 'Escape') await sleep(100);
    }
    return this.same(tokens.join(' '));
  }

  // A click of the left button (or another: 0 left, 1 middle, 2 right) on
  // a screen cell, column and row from 1.
  async click(col, row, button = 0) {
    this.tmux('send-keys', '-t', 'zw', '-l', `\x1b[<${button};${col};${row}M\x1b[<${button};${col};${row}m`);
    const box = await this.page.locator('#screen .xterm-screen').boundingBox();
    const x = box.x + (col - 0.5) * (box.width / 80);
    const y = box.y + (row - 0.5) * (box.height / 25);
    await this.page.mouse.click(x, y, { button: ['left', 'middle', 'right'][button] });
    return this.same(`click ${col},${row}`);
  }

  // Both screens equal and unchanged over one poll; the last screen.
  async same(what) {
    const deadline = Date.now() + SETTLE_MS;
    let last = null;
    for (;;) {
      const native = this.nativeScreen();
      const page = await this.pageScreen();
      if (native === page && native === last) {
        if (process.env.ZELLWERK_WEB_SHOW) console.log(`--- after ${what} ---\n${page}`);
        return page;
      }
      if (Date.now() > deadline) {
        throw new Error(`after ${what} the screens differ:\n${difference(native, page)}\n--- terminal ---\n${native}`);
      }
      last = native === page ? native : null;
      await sleep(POLL_MS);
    }
  }

  nativeFile(name) {
    return fs.readFileSync(path.join(this.work, name));
  }

  // A stored file through the page's download button.
  async download(name) {
    await this.stored();
    const [download] = await Promise.all([
      this.page.waitForEvent('download'),
      this.page.click(`button[title="${name} herunterladen"]`),
    ]);
    return fs.readFileSync(await download.path());
  }

  async close() {
    try {
      this.tmux('kill-server');
    } catch {
      // already gone
    }
    await this.context.close();
    fs.rmSync(this.work, { recursive: true, force: true });
  }
}
