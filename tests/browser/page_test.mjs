// The web page (paycalc.html) in a real browser: the system's Chromium,
// headless, driven through puppeteer-core, which downloads nothing. The page
// is opened from disk, typed into and read back as a person would, and must
// show what the program prints, ask for nothing, and fit a phone.
//
//   node page_test.mjs --page paycalc.html --module paycalc.wasm --readme README.md
//        --cmake CMAKE --sessions seeded_sessions.cmake --count 300
//        --digests session_digests.txt --scratch DIR [--chromium PATH]
//
// The seeded sessions' answers come from their generator (--sessions, run by
// --cmake), the first --count of them; the digests are the native
// program's, of its output, standard error and exit status. --scratch holds
// the answers and the browser's profile, made afresh and removed. Prints
// each test's result and "N passed, N failed"; exits 0 when all passed, 1
// when one failed, 77 (skipped) without Chromium or puppeteer-core, unless
// PAYCALC_BROWSER_TESTS is "required".
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { launchHeadlessChromium } from './headless_chromium.mjs';

const kSkipped = 77;

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' },
    module: { type: 'string' },
    readme: { type: 'string' },
    cmake: { type: 'string' },
    sessions: { type: 'string' },
    count: { type: 'string' },
    digests: { type: 'string' },
    scratch: { type: 'string' },
    chromium: { type: 'string' },
  },
});
for (const name of ['page', 'module', 'readme', 'cmake', 'sessions', 'count', 'digests', 'scratch']) {
  if (options[name] === undefined) {
    console.error(`page_test: --${name} is missing`);
    process.exit(2);
  }
}

// Where they must run (PAYCALC_BROWSER_TESTS=required, as in CI), what
// would skip them fails them.
function skip(why) {
  const required = process.env.PAYCALC_BROWSER_TESTS === 'required';
  console.log(`${required ? 'FAILED, not run' : 'skipped'}: ${why}`);
  process.exit(required ? 1 : kSkipped);
}

function runnable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// Chromium as named (--chromium, or PAYCALC_CHROMIUM in the environment), or
// as the system has it on its PATH.
function findChromium() {
  const named = options.chromium || process.env.PAYCALC_CHROMIUM;
  if (named) {
    if (!runnable(named)) skip(`no Chromium at ${named}`);
    return named;
  }
  for (const directory of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (runnable(path.join(directory, name))) return path.join(directory, name);
    }
  }
  skip('no Chromium on the PATH (apt-get install chromium, or set PAYCALC_CHROMIUM)');
  return null;
}

const chromium = findChromium();
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  skip(`no puppeteer-core (npm ci in ${path.dirname(new URL(import.meta.url).pathname)})`);
}

// The tests, each a name and a function that throws what went wrong.
const results = { passed: 0, failed: 0 };
async function check(name, test) {
  const began = Date.now();
  try {
    await test();
    results.passed += 1;
    console.log(`ok: ${name} (${Date.now() - began} ms)`);
  } catch (failure) {
    results.failed += 1;
    console.log(`FAILED: ${name}\n  ${String(failure.message || failure).replace(/\n/g, '\n  ')}`);
  }
}
function expectEqual(actual, expected, what) {
  if (actual !== expected) {
    throw new Error(`${what}:\n expected ${JSON.stringify(expected)}\n got      ${JSON.stringify(actual)}`);
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const pageUrl = pathToFileURL(path.resolve(options.page)).href;

// The README's session: the block after "A session, with what was typed
// after each prompt", as the page must show it, and the answers typed in it.
function readmeSession() {
  const readme = fs.readFileSync(options.readme, 'utf8');
  const found = /A session, with what was typed[^]*?\n```\n([^]*?\n)```\n/.exec(readme);
  if (found === null) throw new Error(`no sample session in ${options.readme}`);
  return found[1];
}
const kReadmeAnswers = ['503', '5', '1', '1', '10', '40', '0', '0'];

// What the page shows: the transcript; the program's output alone (the
// transcript less the answers); the answers; what it wrote to standard error;
// the ending's words, and whether the input line is there.
async function shown(page) {
  return page.evaluate(() => {
    const transcript = document.getElementById('transcript');
    let output = '';
    const walker = document.createTreeWalker(transcript, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      if (node.parentElement.closest('.answer') === null) output += node.data;
    }
    const answers = [...transcript.querySelectorAll('.answer')].map((answer) => answer.textContent);
    return {
      transcript: transcript.textContent,
      output,
      answers,
      message: document.getElementById('message').textContent,
      status: document.getElementById('ending').hidden ? null : document.getElementById('status').textContent,
      typing: !document.getElementById('line').hidden && document.activeElement.id === 'line',
    };
  });
}

// The exit status the ending's words give: "finished" is 0.
function statusOf(words) {
  if (words === 'finished') return 0;
  const found = /^exit status (\d+)$/.exec(words || '');
  return found === null ? null : Number(found[1]);
}

// Until the program has asked its first question (the module is compiled
// once the page has loaded, and at once when it starts again).
async function ready(page) {
  await page.waitForFunction(() => document.getElementById('transcript').textContent !== '',
    { polling: 'mutation' });
}

// A page of its own window, so that none is a tab in the background, which
// the browser would not draw.
async function open(browser, viewport) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport(viewport);
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(pageUrl);
  await ready(page);
  return page;
}

// Types each line's keys, then Enter.
async function typeKeys(page, lines) {
  for (const text of lines) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
}
// Enters each line at once, as a phone's keyboard or an input method does.
async function enterLines(page, lines) {
  for (const text of lines) {
    if (text !== '') await page.keyboard.sendCharacter(text);
    await page.keyboard.press('Enter');
  }
}
// A paste as the browser hands it to the page: a paste event with the
// clipboard's text.
async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    document.getElementById('line').dispatchEvent(event);
  }, text);
}
async function startAgain(page) {
  await page.click('#start-again');
  await ready(page);
}

const requests = [];
const pageErrors = [];
const kDesktop = { width: 1280, height: 800 };
const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

// The scratch directory in the build tree, made afresh: a run that was
// killed leaves its files there until the next.
fs.rmSync(options.scratch, { recursive: true, force: true });
const profile = path.join(options.scratch, 'profile');
const answers = path.join(options.scratch, 'sessions');
fs.mkdirSync(profile, { recursive: true });
execFileSync(options.cmake, [`-Dfirst=1`, `-Dlast=${options.count}`, `-Danswers_to=${answers}`, '-P',
  options.sessions], { stdio: 'inherit' });
const browser = await launchHeadlessChromium(puppeteer, chromium, profile);

try {
  const page = await open(browser, kDesktop);
  const readme = readmeSession();

  await check('the module inside the page is the one the tests ran', async () => {
    const html = fs.readFileSync(options.page, 'latin1');
    const found = /const kModuleBase64 = '([A-Za-z0-9+/=]+)'/.exec(html);
    expect(found !== null, 'no module in the page');
    expect(Buffer.from(found[1], 'base64').equals(fs.readFileSync(options.module)), 'the modules differ');
  });

  await check('the page opens at the first question, the input line focused', async () => {
    const now = await shown(page);
    expectEqual(now.transcript, 'Tax Code\t: ', 'the transcript');
    expect(now.typing, 'the input line has not the focus');
  });

  await check("the README's session typed key by key is the README's text", async () => {
    await typeKeys(page, kReadmeAnswers);
    const now = await shown(page);
    expectEqual(now.transcript, readme, 'the transcript');
    expectEqual(now.answers.join(''), kReadmeAnswers.map((a) => `${a}\n`).join(''), 'the answers');
    expectEqual(now.status, 'finished', 'the ending');
    expectEqual(now.message, '', 'standard error');
  });

  await check('the table copies as tab-separated cells, each figure in its own', async () => {
    const rows = await page.evaluate(() => {
      const transcript = document.getElementById('transcript');
      const text = transcript.textContent;
      const first = text.indexOf('           \tWeekly');
      const last = text.indexOf('\n', text.indexOf('Net Pay'));
      // The text nodes that hold those offsets.
      const walker = document.createTreeWalker(transcript, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      let offset = 0;
      for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        const end = offset + node.data.length;
        if (first >= offset && first < end) range.setStart(node, first - offset);
        if (last >= offset && last <= end) range.setEnd(node, last - offset);
        offset = end;
      }
      const selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      const copied = selection.toString();
      selection.removeAllRanges();
      return copied.split('\n').map((row) => row.split('\t').map((cell) => cell.trim()).filter((cell) => cell !== ''));
    });
    expectEqual(JSON.stringify(rows), JSON.stringify([
      ['Weekly', 'Monthly', 'Yearly'],
      ['Gross Pay', '400.00', '1733.33', '20800.00'],
      ['Tax Relief', '96.91', '419.92', '5035.00'],
      ['Taxable Pay', '303.00', '1313.00', '15765.00'],
      ['Tax Paid', '61.69', '267.35', '3210.30'],
      ['NIC Paid', '33.33', '144.47', '1734.15'],
      ['Net Pay', '304.98', '1321.52', '15855.55'],
    ]), 'the cells copied');
  });

  await check('Start again begins a new run', async () => {
    await startAgain(page);
    const now = await shown(page);
    expectEqual(now.transcript, 'Tax Code\t: ', 'the transcript');
    expectEqual(now.status, null, 'the ending');
    expect(now.typing, 'the input line has not the focus');
    await typeKeys(page, ['503']);
    expect((await shown(page)).transcript.startsWith('Tax Code\t: 503\n\nTax Letter'), 'no second question');
  });

  await check('Backspace edits the line before it goes', async () => {
    await startAgain(page);
    await page.keyboard.type('5033');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    expectEqual((await shown(page)).answers.join(''), '503\n', 'the answer');
  });

  await check('a refused answer is echoed, refused and asked again', async () => {
    await startAgain(page);
    await typeKeys(page, ['503', '5', '1', '2', '1,000']);
    const now = await shown(page);
    expect(now.transcript.endsWith('Weekly Rate  : 1,000\n\nPlease enter a number!!\nWeekly Rate  : '),
      `the transcript ends ${JSON.stringify(now.transcript.slice(-80))}`);
    expectEqual(now.status, null, 'the ending');
  });

  await check("several lines pasted at once go over one by one: the README's session", async () => {
    await startAgain(page);
    await page.keyboard.type('50');
    await paste(page, `3\r\n${kReadmeAnswers.slice(1, 7).join('\n')}\n0`);
    let now = await shown(page);
    expectEqual(now.status, null, 'the ending before the last line goes');
    expectEqual(await page.$eval('#line', (line) => line.value), '0', 'what stays on the input line');
    await page.keyboard.press('Enter');
    now = await shown(page);
    expectEqual(now.transcript, readme, 'the transcript');
  });

  await check('End input at a question ends with status 1 and its message', async () => {
    await startAgain(page);
    await typeKeys(page, ['503', '5']);
    await page.click('#end-input');
    const now = await shown(page);
    expectEqual(now.output, 'Tax Code\t: \nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : \n' +
      'NIC Letter (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ', 'the output');
    expectEqual(now.message, 'paycalc: input ended while asking for the NIC letter\n', 'the message');
    expectEqual(now.status, 'exit status 1', 'the ending');
  });

  await check('Ctrl-D ends input as at a terminal: a half line first, then the end', async () => {
    await startAgain(page);
    await typeKeys(page, ['503 5 1 2']);
    await page.keyboard.type('x');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
    let now = await shown(page);
    expectEqual(now.answers.join('|'), '503 5 1 2\n|x', 'the answers');
    expectEqual(now.status, null, 'the ending after the half line');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
    now = await shown(page);
    expectEqual(now.message,
      'paycalc: input ended while asking for the weekly rate, after the refused answer "x"\n', 'the message');
    expectEqual(now.status, 'exit status 1', 'the ending');
  });

  await check('End input at the menu finishes', async () => {
    await startAgain(page);
    await typeKeys(page, kReadmeAnswers.slice(0, 7));
    await page.click('#end-input');
    const now = await shown(page);
    expectEqual(now.transcript, readme.slice(0, -2), 'the transcript');
    expectEqual(now.message, '', 'standard error');
    expectEqual(now.status, 'finished', 'the ending');
  });

  // The seeded sessions, typed a line at a time; those that do not quit end
  // with End input or Ctrl-D, in turn. Their output, standard error and exit
  // status must give the native program's digests.
  const digests = new Map();
  for (const row of fs.readFileSync(options.digests, 'utf8').split('\n')) {
    const found = /^(\d+) ([0-9a-f]{64})$/.exec(row);
    if (found !== null) digests.set(Number(found[1]), found[2]);
  }
  const sessions = fs.readdirSync(answers)
    .map((name) => /^session-(\d+)\.txt$/.exec(name))
    .filter((found) => found !== null)
    .map((found) => Number(found[1]))
    .sort((a, b) => a - b);
  await check('there are 300 seeded sessions or more', async () => {
    expect(sessions.length >= 300, `${sessions.length} sessions`);
  });
  // Several pages at once, each typing its share of the sessions.
  async function typeSession(tab, number) {
    const lines = fs.readFileSync(path.join(answers, `session-${number}.txt`), 'utf8').split('\n');
    lines.pop();  // after the last newline
    await startAgain(tab);
    await enterLines(tab, lines);
    let now = await shown(tab);
    if (now.status === null) {
      if (number % 2 === 0) {
        await tab.click('#end-input');
      } else {
        await tab.keyboard.down('Control');
        await tab.keyboard.press('KeyD');
        await tab.keyboard.up('Control');
      }
      now = await shown(tab);
    }
    const status = statusOf(now.status);
    expect(status !== null, `the ending says ${JSON.stringify(now.status)}`);
    const record = `${now.output}-- standard error\n${now.message}-- exit status ${status}\n`;
    const digest = createHash('sha256').update(record).digest('hex');
    expect(digests.has(number), `no digest for session ${number}`);
    if (digest !== digests.get(number)) throw new Error(`the digests differ; the page showed:\n${record}`);
    const typed = lines.map((text) => `${text}\n`).join('');
    expectEqual(typed.startsWith(now.answers.join('')), true, 'the answers echoed are those typed');
  }
  const kTabs = 6;
  const tabs = [page];
  while (tabs.length < kTabs) tabs.push(await open(browser, kDesktop));
  const queue = [...sessions];
  await Promise.all(tabs.map(async (tab) => {
    for (let number = queue.shift(); number !== undefined; number = queue.shift()) {
      await check(`seeded session ${number} prints what the native program printed`,
        () => typeSession(tab, number));
    }
  }));
  for (const tab of tabs.slice(1)) await tab.close();

  await check('a paste of 20,000 lines goes over whole, each line echoed and answered', async () => {
    await startAgain(page);
    const lines = ['503', '5', '1', '2', '400', '0'];
    const changes = 6700;
    for (let i = 0; i < changes; ++i) lines.push('4', '2', String(300 + (i % 700)));
    await paste(page, `${lines.join('\n')}\n`);
    const now = await shown(page);
    expectEqual(now.answers.length, lines.length, 'the answers echoed');
    expectEqual(now.status, null, 'the ending');
    expect(now.output.endsWith('? >>'), 'the program does not wait at the menu');
    expectEqual(now.output.split('Net Pay').length - 1, 1 + changes, 'the tables');
  });

  await check('on a phone the session fits: no sideways scrolling, no table line wrapped', async () => {
    const phone = await open(browser, kPhone);
    await typeKeys(phone, kReadmeAnswers);
    expectEqual((await shown(phone)).transcript, readme, 'the transcript');
    const fit = await phone.evaluate(() => {
      const transcript = document.getElementById('transcript');
      const text = transcript.textContent;
      const wrapped = [];
      let offset = 0;
      const walker = document.createTreeWalker(transcript, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        let start = 0;
        for (const row of node.data.split('\n')) {
          if (row.includes('\t') && row.trim() !== '') {
            const range = document.createRange();
            range.setStart(node, start);
            range.setEnd(node, start + row.length);
            const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
            if (tops.size > 1) wrapped.push(row);
          }
          start += row.length + 1;
        }
        offset += node.data.length;
      }
      return {
        scrollWidth: Math.max(document.documentElement.scrollWidth, document.body.scrollWidth),
        width: window.innerWidth,
        wrapped,
        length: text.length,
      };
    });
    expectEqual(fit.width, 390, 'the viewport');
    expect(fit.scrollWidth <= fit.width, `${fit.scrollWidth} pixels wide`);
    expectEqual(fit.wrapped.join('|'), '', 'table lines wrapped');
    await phone.close();
  });

  await check('no request besides the page itself, no policy violated, no error', async () => {
    const others = requests.filter((url) => url !== pageUrl);
    expectEqual(others.join(' '), '', 'requests');
    expectEqual(pageErrors.join(' '), '', 'errors');
    expectEqual((await page.evaluate(() => window.violations)).join(' '), '', 'violations');
  });

  await check('the page\'s policy refuses a request its own code would make', async () => {
    const refused = await page.evaluate(async () => {
      try {
        await fetch('https://paycalc.example/');
        return false;
      } catch {
        return true;
      }
    });
    expect(refused, 'the fetch was let through');
    const violations = await page.evaluate(() => window.violations);
    expect(violations.some((v) => v.startsWith('connect-src')), `violations: ${violations.join(' ')}`);
    expectEqual(requests.filter((url) => url !== pageUrl).join(' '), '', 'requests');
  });
} finally {
  await browser.close();
  fs.rmSync(options.scratch, { recursive: true, force: true });
}

console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
