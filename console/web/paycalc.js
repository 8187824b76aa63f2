// The browser's side of the console: the WASI program below (in base64) runs
// in the page as it runs under a shell with its input piped in, the lines
// typed or pasted into the page its standard input, and what it writes the
// transcript. A browser cannot wait inside a call, so the module was built to
// stop at a read with nothing to read (binaryen's Asyncify) and go on from
// there when the next line comes: every line costs the same, however long
// the session.
'use strict';

(() => {
  const kModuleBase64 = '@MODULE_BASE64@';

  // WASI's numbers (wasi_snapshot_preview1): errno values, and the file
  // type and rights a descriptor reports.
  const kSuccess = 0;
  const kBadDescriptor = 8;
  const kNoSuchCall = 52;
  const kNotSeekable = 70;
  const kUnknownFileType = 0;
  const kRightToRead = 2n;
  const kRightToWrite = 64n;
  const kStandardInput = 0;
  const kStandardOutput = 1;
  const kStandardError = 2;
  const kProgramName = 'paycalc';

  // Where Asyncify keeps the stack of a stopped module: a page of the
  // module's memory, taken before it starts, whose first two words say where
  // the saved part ends and where the room does.
  const kPageSize = 65536;

  // Thrown through the module by proc_exit, to end it there.
  class ProgramExit {
    constructor(status) {
      this.status = status;
    }
  }

  // What the program is given to read, in order: lines as a terminal hands
  // them over, one a read, or the end of input. A piece is taken from the
  // front without moving the rest, so a long paste costs no more per line
  // than a short one.
  class PendingInput {
    constructor() {
      this.pieces = [];
      this.first = 0;
    }
    push(piece) {
      this.pieces.push(piece);
    }
    get empty() {
      return this.first === this.pieces.length;
    }
    get front() {
      return this.pieces[this.first];
    }
    drop() {
      this.first += 1;
      if (this.first > 1024 && this.first * 2 > this.pieces.length) {
        this.pieces = this.pieces.slice(this.first);
        this.first = 0;
      }
    }
  }

  const encoder = new TextEncoder();
  const lineOf = (text) => ({ text, bytes: encoder.encode(text), taken: 0 });
  const kEndOfInput = { end: true };

  // One run of the program. `screen` is told what it writes (write(fd,
  // text)), when it takes a line (echo(text)) and how it ended
  // (ended(status, failure)). run() goes on until the program waits for a
  // line that has not come, or ends.
  class ProgramRun {
    constructor(module, input, screen) {
      this.input = input;
      this.screen = screen;
      this.state = 'starting';  // then running, unwinding, waiting, rewinding, ended
      this.closed = new Set();
      this.decoders = new Map([
        [kStandardOutput, new TextDecoder()],
        [kStandardError, new TextDecoder()],
      ]);
      this.instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: this.calls(module) });
      this.exports = this.instance.exports;
      this.memory = this.exports.memory;
      this.saved = this.memory.grow(1) * kPageSize;
    }

    get waiting() {
      return this.state === 'waiting' || this.state === 'starting';
    }

    run() {
      if (!this.waiting) return;
      try {
        if (this.state === 'waiting') {
          this.state = 'rewinding';
          this.exports.asyncify_start_rewind(this.saved);
        } else {
          this.state = 'running';
        }
        this.exports._start();
        if (this.state === 'unwinding') {
          this.exports.asyncify_stop_unwind();
          this.state = 'waiting';
        } else {
          this.end(0, null);
        }
      } catch (thrown) {
        if (thrown instanceof ProgramExit) this.end(thrown.status, null);
        else this.end(null, thrown);
      }
    }

    end(status, failure) {
      this.state = 'ended';
      this.screen.ended(status, failure);
    }

    // Stops the module inside fd_read: it returns, and so does every caller,
    // saving where it was, out to run().
    stopForInput() {
      const words = new Uint32Array(this.memory.buffer, this.saved, 2);
      words[0] = this.saved + 8;
      words[1] = this.saved + kPageSize;
      this.exports.asyncify_start_unwind(this.saved);
      this.state = 'unwinding';
    }

    // The buffers of an I/O vector: [address, length] pairs.
    buffers(vector, count) {
      const view = new DataView(this.memory.buffer);
      const list = [];
      for (let i = 0; i < count; i++) {
        list.push([view.getUint32(vector + 8 * i, true), view.getUint32(vector + 8 * i + 4, true)]);
      }
      return list;
    }

    read(fd, vector, count, readOut) {
      if (this.state === 'rewinding') {
        this.exports.asyncify_stop_rewind();
        this.state = 'running';
      }
      if (fd !== kStandardInput || this.closed.has(fd)) return kBadDescriptor;
      if (this.input.empty) {
        this.stopForInput();
        return kSuccess;
      }
      const piece = this.input.front;
      let size = 0;
      if (piece.end) {
        this.input.drop();
      } else {
        if (piece.taken === 0) this.screen.echo(piece.text);
        const bytes = new Uint8Array(this.memory.buffer);
        for (const [address, length] of this.buffers(vector, count)) {
          const part = piece.bytes.subarray(piece.taken, piece.taken + length);
          bytes.set(part, address);
          piece.taken += part.length;
          size += part.length;
        }
        if (piece.taken === piece.bytes.length) this.input.drop();
      }
      new DataView(this.memory.buffer).setUint32(readOut, size, true);
      return kSuccess;
    }

    write(fd, vector, count, writtenOut) {
      const decoder = this.decoders.get(fd);
      if (decoder === undefined || this.closed.has(fd)) return kBadDescriptor;
      let size = 0;
      let text = '';
      for (const [address, length] of this.buffers(vector, count)) {
        text += decoder.decode(new Uint8Array(this.memory.buffer, address, length), { stream: true });
        size += length;
      }
      this.screen.write(fd, text);
      new DataView(this.memory.buffer).setUint32(writtenOut, size, true);
      return kSuccess;
    }

    // The standard descriptors are no terminal, as pipes are not: at the end
    // of input the program ends no line of its own, and the page shows the
    // ending below the transcript. Nor are they files.
    describe(fd, statOut) {
      if (fd > kStandardError || this.closed.has(fd)) return kBadDescriptor;
      const view = new DataView(this.memory.buffer);
      for (let i = 0; i < 24; i += 4) view.setUint32(statOut + i, 0, true);
      view.setUint8(statOut, kUnknownFileType);
      const rights = fd === kStandardInput ? kRightToRead : kRightToWrite;
      view.setBigUint64(statOut + 8, rights, true);
      return kSuccess;
    }

    close(fd) {
      if (fd > kStandardError || this.closed.has(fd)) return kBadDescriptor;
      this.closed.add(fd);
      return kSuccess;
    }

    // The calls the module imports; any other than these fails, saying it
    // is not there.
    calls(module) {
      const known = {
        fd_read: (...args) => this.read(...args),
        fd_write: (...args) => this.write(...args),
        fd_fdstat_get: (...args) => this.describe(...args),
        fd_close: (fd) => this.close(fd),
        fd_seek: () => kNotSeekable,
        args_sizes_get: (countOut, sizeOut) => this.argumentSizes(countOut, sizeOut),
        args_get: (listOut, textOut) => this.argumentsInto(listOut, textOut),
        environ_sizes_get: (countOut, sizeOut) => this.noEnvironment(countOut, sizeOut),
        environ_get: () => kSuccess,
        proc_exit: (status) => {
          throw new ProgramExit(status);
        },
      };
      const calls = {};
      for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        if (from === 'wasi_snapshot_preview1') calls[name] = known[name] || (() => kNoSuchCall);
      }
      return calls;
    }

    // The program's name is its only argument.
    argumentSizes(countOut, sizeOut) {
      const view = new DataView(this.memory.buffer);
      view.setUint32(countOut, 1, true);
      view.setUint32(sizeOut, kProgramName.length + 1, true);
      return kSuccess;
    }
    argumentsInto(listOut, textOut) {
      new DataView(this.memory.buffer).setUint32(listOut, textOut, true);
      const bytes = new Uint8Array(this.memory.buffer, textOut, kProgramName.length + 1);
      bytes.set(encoder.encode(kProgramName));
      bytes[kProgramName.length] = 0;
      return kSuccess;
    }
    noEnvironment(countOut, sizeOut) {
      const view = new DataView(this.memory.buffer);
      view.setUint32(countOut, 0, true);
      view.setUint32(sizeOut, 0, true);
      return kSuccess;
    }
  }

  // The page: the transcript with the input line at its end, what the
  // program said when it ended, and the two buttons.
  const transcript = document.getElementById('transcript');
  const line = document.getElementById('line');
  const ending = document.getElementById('ending');
  const message = document.getElementById('message');
  const status = document.getElementById('status');
  const endButton = document.getElementById('end-input');

  // The transcript grows in parts. The last flows on into the input line;
  // once it holds a few thousand characters and ends a line, it is closed
  // into a block of its own layout (an inline block, which adds nothing to
  // the text, as a copy of it shows), laid out only while on screen, and a
  // new part begins. So a key typed or a line added lays out the last part
  // alone, and a long paste little more than what it shows, however long
  // the transcript has grown.
  const kPartSize = 8192;
  let part = null;
  let partSize = 0;
  let endsLine = true;

  function beginTranscript() {
    while (transcript.firstChild !== line) transcript.removeChild(transcript.firstChild);
    part = document.createElement('span');
    transcript.insertBefore(part, line);
    partSize = 0;
    endsLine = true;
  }

  function show(node, text) {
    if (partSize >= kPartSize && endsLine) {
      part.className = 'part';
      part = document.createElement('span');
      transcript.insertBefore(part, line);
      partSize = 0;
    }
    part.append(node);
    partSize += text.length;
    endsLine = text.endsWith('\n');
  }

  const screen = {
    write(fd, text) {
      if (text === '') return;
      if (fd === kStandardOutput) show(document.createTextNode(text), text);
      else message.append(text);
    },
    echo(text) {
      const answer = document.createElement('span');
      answer.className = 'answer';
      answer.textContent = text;
      show(answer, text);
    },
    ended(exitStatus, failure) {
      line.hidden = true;
      endButton.disabled = true;
      if (failure !== null) {
        message.append(`The program stopped: ${failure}\n`);
        status.textContent = 'stopped without an exit status';
      } else {
        status.textContent = exitStatus === 0 ? 'finished' : `exit status ${exitStatus}`;
      }
      ending.hidden = false;
    },
  };

  let module = null;
  let input = new PendingInput();
  let program = null;

  function showEnd() {
    window.scrollTo(0, document.documentElement.scrollHeight);
  }

  function go() {
    if (program !== null) program.run();
    showEnd();
  }

  function startAgain() {
    beginTranscript();
    message.textContent = '';
    status.textContent = '';
    ending.hidden = true;
    line.hidden = false;
    line.value = '';
    endButton.disabled = false;
    input = new PendingInput();
    program = module === null ? null : new ProgramRun(module, input, screen);
    go();
    line.focus();
  }

  // Hands the pieces to the program, which takes them as it reads.
  function handOver(pieces) {
    if (program !== null && !program.waiting) return;
    for (const piece of pieces) input.push(piece);
    go();
  }

  // What Ctrl-D does at a terminal: the line typed so far goes as it is,
  // without a newline; on an empty line, input ends.
  function endInput() {
    const typed = line.value;
    line.value = '';
    handOver([typed === '' ? kEndOfInput : lineOf(typed)]);
    line.focus();
  }

  line.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      const typed = line.value;
      line.value = '';
      handOver([lineOf(`${typed}\n`)]);
    } else if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'd') {
      event.preventDefault();
      endInput();
    }
  });

  // Several lines pasted at once go over one by one, the first with what was
  // typed before it; what follows the last newline stays on the input line.
  line.addEventListener('paste', (event) => {
    const pasted = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
    if (!pasted.includes('\n')) return;
    event.preventDefault();
    const whole = line.value.slice(0, line.selectionStart) + pasted + line.value.slice(line.selectionEnd);
    const lines = whole.split('\n');
    line.value = lines.pop();
    handOver(lines.map((text) => lineOf(`${text}\n`)));
  });

  endButton.addEventListener('click', endInput);
  document.getElementById('start-again').addEventListener('click', startAgain);
  // A click on the page puts the focus back on the input line, unless it
  // selected something.
  document.querySelector('main').addEventListener('click', () => {
    if (!line.hidden && window.getSelection().isCollapsed) line.focus({ preventScroll: true });
  });

  beginTranscript();
  const bytes = Uint8Array.from(atob(kModuleBase64), (c) => c.charCodeAt(0));
  WebAssembly.compile(bytes).then(
    (compiled) => {
      module = compiled;
      program = new ProgramRun(module, input, screen);
      go();
    },
    (failure) => screen.ended(null, failure),
  );
  line.focus();
})();
