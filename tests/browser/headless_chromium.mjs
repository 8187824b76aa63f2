// The system's Chromium, headless, as the page's tests and its measurements
// run it: through a pipe rather than a port, with a profile of the caller's,
// and with its own traffic (updates, sync, first-run pages) turned off, so
// that any request a run sees is the page's.
export function launchHeadlessChromium(puppeteer, executablePath, userDataDir) {
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    executablePath,
    headless: true,
    pipe: true,
    userDataDir,
    args: [
      ...(isRoot ? ['--no-sandbox'] : []),
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}
