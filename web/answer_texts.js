// Prints every line the result label can show, one a line, from the built
// module itself: their characters go into the page's fonts.
//   node answer_texts.js zelqua.js
'use strict';

const { readFileSync } = require('node:fs');

const script = process.argv[2];
const createZelqua = require(script);
// Handed over as bytes: node's fetch cannot read a local file.
const wasmBinary = readFileSync(script.replace(/\.js$/, '.wasm'));

createZelqua({ wasmBinary }).then((zelqua) => {
  const lines = [];
  for (let verdict = 0; zelqua._zelqua_verdict_line(verdict); ++verdict) {
    const start = zelqua._zelqua_line_text();
    lines.push(new TextDecoder().decode(zelqua.HEAPU8.slice(start, start + zelqua._zelqua_line_length())));
  }
  process.stdout.write(lines.join('\n') + '\n');
});
