// The window's behaviour: 查询 asks the C++ query compiled to WebAssembly and
// shows its line in Label3, or its error in the box; 退出 ends the program.
// The entry travels in the address's fragment, so that an answer can be
// bookmarked or sent.
'use strict';

(() => {
  const edit = document.getElementById('Edit1');
  const result = document.getElementById('Label3');
  const box = document.getElementById('ErrorBox');
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  const utf16 = new TextDecoder('utf-16le');
  const SCRIPT = 'zelqua.js';
  const BINARY = 'zelqua.wasm';

  function loadScript() {
    if (typeof createZelqua === 'function') {
      return Promise.resolve();
    }
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = SCRIPT;
      script.addEventListener('load', resolve);
      script.addEventListener('error', () => {
        script.remove();
        reject(new Error(`${SCRIPT} did not load`));
      });
      document.body.append(script);
    });
  }

  // The module compiles while it streams in, off the main thread.
  function instantiate() {
    return new Promise((resolve, reject) => {
      createZelqua({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiateStreaming(fetch(BINARY), imports)
            .then(({ instance, module }) => receive(instance, module), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  // A load that failed is forgotten, so that the next 查询 tries again.
  let loading = null;
  function zelquaModule() {
    loading ??= loadScript().then(instantiate).catch((error) => {
      loading = null;
      throw error;
    });
    return loading;
  }

  // Copies the text into the module's memory for the call, NULs and all.
  function withText(zelqua, text, call) {
    const bytes = encoder.encode(text);
    const address = zelqua._malloc(bytes.length + 1);
    zelqua.HEAPU8.set(bytes, address);
    try {
      return call(address, bytes.length);
    } finally {
      zelqua._free(address);
    }
  }

  function utf16At(zelqua, address, length) {
    return utf16.decode(zelqua.HEAPU8.slice(address, address + 2 * length));
  }

  function showLine(zelqua) {
    const start = zelqua._zelqua_line_text();
    const text = utf8.decode(zelqua.HEAPU8.slice(start, start + zelqua._zelqua_line_length()));
    // A new text node each time, so that a screen reader reads the same answer again.
    result.replaceChildren(document.createTextNode(text));
    result.style.setProperty('--colour', '#' + zelqua._zelqua_line_colour().toString(16).padStart(6, '0'));
  }

  function openBox(title, text) {
    document.getElementById('ErrorBoxTitle').textContent = title;
    document.getElementById('ErrorBoxText').textContent = text;
    if (!box.open) {
      box.showModal();
    }
    document.getElementById('ErrorBoxOk').focus();
  }

  function showBox(zelqua) {
    const program = new URL(SCRIPT, document.baseURI).pathname;
    const title = withText(zelqua, program, (address, length) =>
      zelqua.UTF16ToString(zelqua._zelqua_box_title(address, length)));
    openBox(title, utf16At(zelqua, zelqua._zelqua_box_text(), zelqua._zelqua_box_length()));
  }

  // The entry, percent-encoded, replaces the fragment without a new history
  // entry. A lone surrogate, which percent-encoding cannot carry, goes as the
  // replacement character that the query reads it as too.
  function keepInAddress(entry) {
    history.replaceState(history.state, '', '#' + encodeURIComponent(entry.toWellFormed()));
  }

  // The fragment's entry, or null without a fragment; a fragment that is not
  // valid percent-encoding is the entry as typed.
  function entryInAddress() {
    const mark = location.href.indexOf('#');
    if (mark < 0) {
      return null;
    }
    const fragment = location.href.slice(mark + 1);
    try {
      return decodeURIComponent(fragment);
    } catch {
      return fragment;
    }
  }

  async function query() {
    const entry = edit.value;
    let zelqua;
    try {
      zelqua = await zelquaModule();
    } catch {
      // The title element holds the form's caption with its blanks as they are.
      const caption = document.querySelector('title').textContent;
      openBox(caption, document.getElementById('NotLoaded').content.textContent);
      return;
    }
    const isLine = withText(zelqua, entry, (address, length) => zelqua._zelqua_answer(address, length));
    if (isLine) {
      showLine(zelqua);
    } else {
      showBox(zelqua);
    }
    keepInAddress(entry);
  }

  function queryAddress() {
    const entry = entryInAddress();
    if (entry !== null) {
      edit.value = entry;
      query();
    }
  }

  // A browser closes only a window that a script opened or that has a
  // history of one page; elsewhere the form goes and a note says so.
  function exit() {
    window.close();
    setTimeout(() => {
      document.body.replaceChildren(document.getElementById('Ended').content.cloneNode(true));
    }, 100);
  }

  document.getElementById('Button1').addEventListener('click', query);
  document.getElementById('Button2').addEventListener('click', exit);
  document.getElementById('ErrorBoxOk').addEventListener('click', () => box.close());
  // Enter presses the focused 确定; Esc cancels the box, which closes it.
  window.addEventListener('hashchange', queryAddress);
  queryAddress();

  // Without an entry in the address, the module is loaded, and the offline
  // cache registered, after the form's first frame, so that neither holds the
  // form back from the screen. A failed load is told when 查询 asks.
  requestAnimationFrame(() => setTimeout(() => {
    zelquaModule().catch(() => {});
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js');
    }
  }));
})();
