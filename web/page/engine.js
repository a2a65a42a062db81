// The page's side of the worker: requests by id, answered by promises, and
// channels in which the newest request wins.

// The worker that runs the engine. When it stops (its module cannot be
// loaded, it fails past recovery, the browser ends it), every request
// waiting and every later one is answered { failed, stopped: true } with
// why in words, and `onStop` is told once; start() begins a new worker.
export class Engine {
  constructor(url, onStop) {
    this.url = url;
    this.onStop = onStop;
    this.start();
  }

  start() {
    const worker = new Worker(this.url);
    this.worker = worker;
    this.next = 1;
    this.waiting = new Map();
    this.stopped = null;
    const current = () => worker === this.worker && !this.stopped;
    worker.onmessage = (event) => {
      if (!current()) {
        return;
      }
      if (event.data.stopped) {
        this.stop(event.data.stopped);
      } else if (event.data.lock) {
        // The worker holds this lock for as long as it lives: granted
        // here, it has ended, however it ended.
        navigator.locks?.request(event.data.lock, () => {
          if (current()) {
            this.stop('the engine stopped without a word (the browser may have ended it)');
          }
        });
      } else {
        const resolve = this.waiting.get(event.data.id);
        this.waiting.delete(event.data.id);
        resolve?.(event.data);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (current()) {
        this.stop(`the engine could not be run (${event.message || 'its script velmora.js did not load'})`);
      }
    };
    worker.onmessageerror = () => {
      if (current()) {
        this.stop('the engine sent an answer the page could not read');
      }
    };
  }

  stop(reason) {
    this.stopped = reason;
    this.worker.terminate();
    const waiting = [...this.waiting.values()];
    this.waiting.clear();
    waiting.forEach((resolve) => resolve({ failed: reason, stopped: true }));
    this.onStop(reason);
  }

  // `transfer`: buffers of `data` handed over rather than copied.
  request(kind, data = {}, transfer = []) {
    if (this.stopped) {
      return Promise.resolve({ failed: this.stopped, stopped: true });
    }
    const id = this.next++;
    return new Promise((resolve) => {
      this.waiting.set(id, resolve);
      this.worker.postMessage({ id, kind, ...data }, transfer);
    });
  }
}

// At most one request of a kind in the worker and one waiting: a request
// made while another waits takes its place, and an answer already
// overtaken when it arrives is not shown. Every caller's promise resolves
// with the answer that was shown in the end, its own or a newer one's.
// An answer of a stopped engine is shown to nobody: the page says it once.
export class Latest {
  constructor(engine, kind, show) {
    this.engine = engine;
    this.kind = kind;
    this.show = show;
    this.running = null;  // callers waiting on the request in the worker
    this.queued = null;   // { data, callers } waiting for the worker
  }

  post(data) {
    return new Promise((resolve) => {
      if (this.queued) {
        this.queued.data = data;
        this.queued.callers.push(resolve);
      } else if (this.running) {
        this.queued = { data, callers: [resolve] };
      } else {
        this.start(data, [resolve]);
      }
    });
  }

  async start(data, callers) {
    this.running = callers;
    const answer = await this.engine.request(this.kind, data);
    this.running = null;
    if (answer.stopped) {
      const waiting = [...callers, ...(this.queued?.callers ?? [])];
      this.queued = null;
      waiting.forEach((resolve) => resolve({ ok: false, message: answer.failed }));
      return;
    }
    if (this.queued) {
      const { data: newer, callers: later } = this.queued;
      this.queued = null;
      this.start(newer, [...callers, ...later]);
      return;
    }
    const shown = await this.show(answer, data);
    callers.forEach((resolve) => resolve(shown));
  }
}
