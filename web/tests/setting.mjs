// What the browser tests share: where the page and velmora-render are, and
// how long a step may wait.
import { availableParallelism, loadavg } from 'node:os';
import { join, resolve } from 'node:path';

export const root = resolve(new URL('../..', import.meta.url).pathname);
export const WEB = process.env.VELMORA_WEB ?? join(root, 'build/web');
export const RENDER = process.env.VELMORA_RENDER ?? join(root, 'build/bin/velmora-render');
export const CHROMIUM = process.env.VELMORA_CHROMIUM ?? '/usr/lib/chromium/chromium';

// Two minutes for a step on a machine of eight free processors, more on one
// with fewer (taskset counts) or busy with builds, as the test suite's own
// machine often is.
export const WAIT_MS = (() => {
  const cores = availableParallelism();
  const fewer = Math.max(1, Math.ceil(8 / cores));
  const busier = Math.max(1, Math.ceil(loadavg()[0] / cores));
  return 120_000 * Math.min(fewer * busier, 16);
})();
