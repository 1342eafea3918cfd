// SPDX-License-Identifier: MIT
// Headless Chromium driven over the DevTools protocol with node's own WebSocket (node 20:
// --experimental-websocket), and the page's server: both started here and stopped by close(),
// with a fresh profile each time, so nothing is left behind and nothing waits for ever.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits for check() to give something truthy, every `every` ms, at most `ms`.
export async function waitFor(what, ms, check, every = 50) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
    await sleep(every);
  }
}

// The site folder on 127.0.0.1, on a port the system picks; resolves to its address.
export async function startServer(serveScript, site) {
  const child = spawn('python3', [serveScript, '--site', site, '--port', '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  const url = await waitFor('the server', 10000, () => {
    if (child.exitCode !== null) throw new Error('the server ended: ' + out);
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
    return m && m[0];
  });
  return { url, close: () => child.kill('SIGTERM') };
}

class Session {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (e) => {
      const msg = JSON.parse(e.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    });
  }

  send(method, params = {}, sessionId = undefined, ms = 30000) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method} had no answer in ${ms} ms`));
      }, ms);
      this.pending.set(id, {
        method,
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
      this.socket.send(JSON.stringify(message));
    });
  }

  on(listener) { this.listeners.push(listener); }
}

// A page of a headless Chromium, with the console lines it printed.
export class Browser {
  static async launch({ width = 1136, height = 640 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'vandrell-chromium-'));
    const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                  '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                  '--no-first-run', '--no-default-browser-check', '--disable-extensions',
                  '--disable-background-networking', '--disable-component-update',
                  '--autoplay-policy=user-gesture-required', '--mute-audio',
                  `--window-size=${width},${height}`, 'about:blank'];
    // Chromium's sandbox refuses root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || 'chromium', args,
                        { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (d) => { errors += d; });
    const browser = new Browser(child, profile);
    try {
      const portFile = join(profile, 'DevToolsActivePort');
      const lines = await waitFor('Chromium to start', 20000, () => {
        if (child.exitCode !== null) throw new Error('Chromium ended: ' + errors.slice(-2000));
        return existsSync(portFile) && readFileSync(portFile, 'utf8').split('\n');
      });
      if (!lines[1]) throw new Error('Chromium gave no DevTools address');
      const socket = new WebSocket(`ws://127.0.0.1:${lines[0]}${lines[1]}`);
      await new Promise((resolve, reject) => {
        socket.addEventListener('open', resolve);
        socket.addEventListener('error', () => reject(new Error('no DevTools connection')));
      });
      browser.session = new Session(socket);
      await browser.attach(width, height);
    } catch (e) {
      await browser.close();
      throw e;
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.console = [];
    this.exceptions = [];
  }

  async attach(width, height) {
    const s = this.session;
    const { targetInfos } = await s.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await s.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    this.sessionId = sessionId;
    s.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.exceptions.push((d.exception && d.exception.description) || d.text);
      }
    });
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.viewport(width, height, 1, false);
  }

  send(method, params = {}, ms) { return this.session.send(method, params, this.sessionId, ms); }

  // The page's size in CSS pixels, its pixel ratio, and whether it is a phone (touch, mobile).
  async viewport(width, height, scale, mobile) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: scale, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
  }

  async goto(url) {
    this.console.length = 0;
    await this.send('Page.navigate', { url });
  }

  async reload() {
    this.console.length = 0;
    await this.send('Page.reload', { ignoreCache: false });
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async eval(expression, ms) {
    const r = await this.send('Runtime.evaluate',
                              { expression, returnByValue: true, awaitPromise: true }, ms);
    if (r.exceptionDetails) {
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async close() {
    try { if (this.session) this.session.socket.close(); } catch (e) { /* already gone */ }
    if (this.child.exitCode === null) {
      this.child.kill('SIGTERM');
      const gone = await Promise.race([new Promise((r) => this.child.once('exit', () => r(true))),
                                       sleep(5000).then(() => false)]);
      if (!gone) this.child.kill('SIGKILL');
    }
    // Chromium's helpers may still be writing their last files for a moment.
    try { rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch (e) { /* left in the temporary folder */ }
  }
}
