// The window's behaviour: 查询 asks the C++ query compiled to WebAssembly and
// shows its line in Label3, or its error in the box; 退出 ends the program.
'use strict';

(() => {
  const edit = document.getElementById('Edit1');
  const result = document.getElementById('Label3');
  const box = document.getElementById('ErrorBox');
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  const utf16 = new TextDecoder('utf-16le');
  // The module is loaded, and the offline cache registered, after the form's
  // first frame, so that neither holds the form back from the screen.
  const module = document.createElement('script');
  const ready = new Promise((resolve, reject) => {
    module.addEventListener('load', () => resolve(createZelqua()));
    module.addEventListener('error', reject);
  });
  requestAnimationFrame(() => setTimeout(() => {
    module.src = 'zelqua.js';
    document.body.append(module);
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js');
    }
  }));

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

  function showBox(zelqua) {
    const program = new URL(module.src).pathname;
    const title = withText(zelqua, program, (address, length) =>
      zelqua.UTF16ToString(zelqua._zelqua_box_title(address, length)));
    document.getElementById('ErrorBoxTitle').textContent = title;
    document.getElementById('ErrorBoxText').textContent =
      utf16At(zelqua, zelqua._zelqua_box_text(), zelqua._zelqua_box_length());
    box.showModal();
    document.getElementById('ErrorBoxOk').focus();
  }

  async function query() {
    const zelqua = await ready;
    const isLine = withText(zelqua, edit.value, (address, length) =>
      zelqua._zelqua_answer(address, length));
    if (isLine) {
      showLine(zelqua);
    } else {
      showBox(zelqua);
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
})();
