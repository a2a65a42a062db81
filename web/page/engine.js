// The page's side of the worker: requests by id, answered by promises, and
// channels in which the newest request wins.

export class Engine {
  constructor(url) {
    this.worker = new Worker(url);
    this.next = 1;
    this.waiting = new Map();
    this.worker.onmessage = (event) => {
      const resolve = this.waiting.get(event.data.id);
      this.waiting.delete(event.data.id);
      resolve(event.data);
    };
  }

  // `transfer`: buffers of `data` handed over rather than copied.
  request(kind, data = {}, transfer = []) {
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
