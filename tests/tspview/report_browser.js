// report_browser.js: opens a report page in headless Chromium through the
// browser's own debugging protocol (over a pipe, no extra package) and
// prints what it measured; the test that runs it checks the figures.
//
//   node report_browser.js CHROMIUM PAGE.html SHOT.png
//
// Measured: console errors and uncaught exceptions; every request but the
// page's own; the map's city marks and tour links; after a click on rank
// 3's row the overlay's links by class and the legend's counts; after Enter
// on rank 2's row the same for 3 against 2; the first rank after sorting by
// length twice; a click on rank 4's valley point; the printed page's size
// and count; the page opened at #compare-2-3; when the page's script was done (ms from the start of the
// navigation); a screenshot; and, with JavaScript disabled, what is there.
// Output: one "name value" line per figure, names joined by dots
// ("rank3.common 37"), a list's entries joined by " | " after its count.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [chrome, page, shot] = process.argv.slice(2);
const url = 'file://' + path.resolve(page);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tspview-chromium-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--user-data-dir=' + profile, '--remote-debugging-pipe', '--window-size=1000,1200',
  '--hide-scrollbars', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const browser = spawn(chrome, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let stderr = '';
browser.stderr.on('data', (d) => { stderr += d; });

let nextId = 1, buffered = '';
const waiting = new Map(), listeners = [];
browser.stdio[4].on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const msg = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (msg.id && waiting.has(msg.id)) {
      const w = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) w.reject(new Error(w.method + ': ' + msg.error.message));
      else w.resolve(msg.result);
    } else if (msg.method) {
      listeners.slice().forEach((l) => l(msg));
    }
  }
});

function send(method, params, sessionId) {
  const id = nextId++;
  const msg = { id, method, params: params || {} };
  if (sessionId) msg.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(msg) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
}
function once(method) {
  return new Promise((resolve) => {
    const l = (msg) => {
      if (msg.method !== method) return;
      listeners.splice(listeners.indexOf(l), 1);
      resolve(msg.params);
    };
    listeners.push(l);
  });
}

const result = { consoleErrors: [], requests: [] };
listeners.push((msg) => {
  const p = msg.params;
  if (msg.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert'))
    result.consoleErrors.push(p.args.map((a) => a.value || a.description).join(' '));
  if (msg.method === 'Runtime.exceptionThrown')
    result.consoleErrors.push(p.exceptionDetails.text + ' ' +
      (p.exceptionDetails.exception ? p.exceptionDetails.exception.description : ''));
  if (msg.method === 'Log.entryAdded' && p.entry.level === 'error')
    result.consoleErrors.push(p.entry.text);
  if (msg.method === 'Network.requestWillBeSent' && p.request.url !== url)
    result.requests.push(p.request.url);
});

async function main() {
  const { targetInfos } = await send('Target.getTargets');
  const target = targetInfos.find((t) => t.type === 'page');
  const { sessionId: s } = await send('Target.attachToTarget',
    { targetId: target.targetId, flatten: true });
  const cmd = (m, p) => send(m, p, s);
  const value = async (expr) => {
    const r = await cmd('Runtime.evaluate', { expression: expr, returnByValue: true });
    if (r.exceptionDetails) throw new Error(expr + ': ' + r.exceptionDetails.text);
    return r.result.value;
  };
  const load = async () => {
    const loaded = once('Page.loadEventFired');
    await cmd('Page.navigate', { url });
    await loaded;
  };
  for (const d of ['Page', 'Runtime', 'Log', 'Network']) await cmd(d + '.enable');
  await load();
  result.ready = await value("document.documentElement.getAttribute('data-ready')");
  result.loadEvent = await value(
    "performance.getEntriesByType('navigation')[0].loadEventEnd");
  const count = (sel) => value("document.querySelectorAll(" + JSON.stringify(sel) + ").length");
  result.cities = await count('#mapsvg circle.city');
  result.tourLinks = await count('#mapsvg line.tour');
  const overlay = async () => ({
    common: await count('#overlay line.common'),
    onlyA: await count('#overlay line.only-a'),
    onlyB: await count('#overlay line.only-b'),
    legend: await value("Array.from(document.querySelectorAll('#compare .count'))" +
      ".map((e) => e.textContent)"),
    tourShown: await value("getComputedStyle(document.querySelector('#mapsvg line.tour'))" +
      ".display"),
  });
  // A real click on rank 3's row, at its middle.
  const row = await value("(() => { const r = document.getElementById('rank-3');" +
    " r.scrollIntoView({block: 'center'}); const b = r.getBoundingClientRect();" +
    " return [b.x + b.width / 2, b.y + b.height / 2]; })()");
  for (const type of ['mousePressed', 'mouseReleased'])
    await cmd('Input.dispatchMouseEvent', { type, x: row[0], y: row[1], button: 'left',
      clickCount: 1 });
  result.rank3 = await overlay();
  // Enter on rank 2's row: the second choice, 3 against 2.
  await value("document.getElementById('rank-2').focus()");
  for (const type of ['keyDown', 'keyUp'])
    await cmd('Input.dispatchKeyEvent', { type, key: 'Enter', code: 'Enter',
      windowsVirtualKeyCode: 13, text: type === 'keyDown' ? '\r' : undefined });
  result.pair32 = await overlay();
  // Sorted by length, falling (a second press turns the order round).
  for (let i = 0; i < 2; ++i)
    await value("document.querySelectorAll('#tourtable thead button')[1].click()");
  result.sortedFirst = await value("document.querySelector('#tourtable tbody tr')" +
    ".getAttribute('data-rank')");
  // A valley point chooses its tour: with two chosen, it starts again (1 against 4).
  const dot = await value("(() => { const a = document.querySelector(" +
    "'#valleysvg a[data-rank=\"4\"] circle'); a.scrollIntoView({block: 'center'});" +
    " const b = a.getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2]; })()");
  for (const type of ['mousePressed', 'mouseReleased'])
    await cmd('Input.dispatchMouseEvent', { type, x: dot[0], y: dot[1], button: 'left',
      clickCount: 1 });
  result.valley4 = await overlay();
  result.focused = await value("document.activeElement.id");
  // Esc on the focused row clears the choice: the best tour alone again.
  for (const type of ['keyDown', 'keyUp'])
    await cmd('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape',
      windowsVirtualKeyCode: 27 });
  result.cleared = await overlay();
  // Printed: the page's own A4 size.
  const pdf = Buffer.from((await cmd('Page.printToPDF', { preferCSSPageSize: true })).data,
    'base64').toString('latin1');
  result.pdfPages = (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
  const box = (pdf.match(/\/MediaBox\s*\[([^\]]*)\]/) || [, ''])[1].trim().split(/\s+/);
  result.pdfPageSize = box.length === 4 ? Math.round(box[2] - box[0]) + 'x' +
    Math.round(box[3] - box[1]) : 'none';
  await value("window.scrollTo(0, 0)");
  const pic = await cmd('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(shot, Buffer.from(pic.data, 'base64'));
  // A link naming a choice: #compare-2-3 draws rank 2 against rank 3.
  const reloaded = once('Page.loadEventFired');
  await value("location.hash = '#compare-2-3'; location.reload()");
  await reloaded;
  result.named = await overlay();
  // The same page without JavaScript.
  await cmd('Emulation.setScriptExecutionDisabled', { value: true });
  await load();
  result.noScript = {
    ready: await value("document.documentElement.getAttribute('data-ready')"),
    summaryRows: await count('#summary tr'),
    cities: await count('#mapsvg circle.city'),
    tourLinks: await count('#mapsvg line.tour'),
    tourRows: await count('#tourtable tbody tr'),
    statsTables: await count('#stats table'),
    valleyPoints: await count('#valleysvg a circle'),
    hint: await value("getComputedStyle(document.querySelector('.hint')).display"),
  };
  // The neighbour network's check box works without the script.
  const shown = "getComputedStyle(document.querySelector('#mapsvg line.neighbour')).display";
  result.noScript.network = await value(shown);
  const tick = await value("(() => { const c = document.getElementById('shownet');" +
    " c.scrollIntoView({block: 'center'}); const b = c.getBoundingClientRect();" +
    " return [b.x + b.width / 2, b.y + b.height / 2]; })()");
  for (const type of ['mousePressed', 'mouseReleased'])
    await cmd('Input.dispatchMouseEvent', { type, x: tick[0], y: tick[1], button: 'left',
      clickCount: 1 });
  result.noScript.networkTicked = await value(shown);
}

const timer = setTimeout(() => { console.error('timed out; browser said:\n' + stderr);
  browser.kill('SIGKILL'); process.exit(2); }, 60000);
function lines(obj, prefix) {
  return Object.keys(obj).flatMap((k) => {
    const v = obj[k], name = prefix + k;
    if (Array.isArray(v)) return [name + ' ' + v.length + (v.length ? ' ' + v.join(' | ') : '')];
    if (v && typeof v === 'object') return lines(v, name + '.');
    return [name + ' ' + v];
  });
}
main().then(() => {
  console.log(lines(result, '').join('\n'));
}, (e) => {
  console.error(e.stack + '\nbrowser said:\n' + stderr);
  process.exitCode = 1;
}).finally(() => {
  clearTimeout(timer);
  send('Browser.close').catch(() => {});
  browser.on('exit', () => fs.rmSync(profile, { recursive: true, force: true }));
  setTimeout(() => browser.kill('SIGKILL'), 3000).unref();
});
