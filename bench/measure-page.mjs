// The web page's costs in the system's Chromium, headless (puppeteer-core
// from tests/browser/node_modules): a paste of N lines of answers, handed
// over in one go, for N doubling, and then a key typed and a line entered at
// the end of the transcript it made, each the median of repeated runs.
//
//   node bench/measure-page.mjs [build/wasm32-wasi/paycalc.html] [CHROMIUM]
//
// A paste's time should double with N (the module takes each line in the
// same time however many came before it), and a key or a line should cost
// about the same whatever the transcript's length.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { launchHeadlessChromium } from '../tests/browser/headless_chromium.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const puppeteer = require('puppeteer-core');

const pagePath = process.argv[2] || path.join(here, '..', 'build', 'wasm32-wasi', 'paycalc.html');
const chromium = process.argv[3] || process.env.PAYCALC_CHROMIUM || '/usr/bin/chromium';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'paycalc-measure-page-'));
const browser = await launchHeadlessChromium(puppeteer, chromium, profile);

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.resolve(pagePath)).href);
  await page.waitForFunction(() => document.getElementById('transcript').textContent !== '',
    { polling: 'mutation' });
  console.log('lines\tpaste ms\tper line us\tkey ms\tline ms\ttranscript bytes');
  for (const changes of [1000, 2000, 4000, 8000]) {
    const lines = ['503', '5', '1', '2', '400', '0'];
    for (let i = 0; i < changes; ++i) lines.push('4', '2', String(300 + (i % 700)));
    const pastes = [];
    for (let run = 0; run < 5; ++run) {
      await page.click('#start-again');
      pastes.push(await page.evaluate((pasted) => {
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        const began = performance.now();
        document.getElementById('line').dispatchEvent(
          new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        document.documentElement.getBoundingClientRect();  // laid out
        return performance.now() - began;
      }, `${lines.join('\n')}\n`));
    }
    const keys = [];
    const entered = [];
    for (let run = 0; run < 21; ++run) {
      let began = Date.now();
      await page.keyboard.sendCharacter('4');
      keys.push(Date.now() - began);
      began = Date.now();
      await page.keyboard.press('Enter');
      entered.push(Date.now() - began);
    }
    const size = await page.$eval('#transcript', (transcript) => transcript.textContent.length);
    const paste = median(pastes);
    console.log(`${lines.length}\t${paste.toFixed(0)}\t${(paste * 1000 / lines.length).toFixed(1)}\t` +
      `${median(keys)}\t${median(entered)}\t${size}`);
  }
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
