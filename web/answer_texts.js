// Prints every line the result label can show, one a line, from the built
// module itself: their characters go into the page's fonts.
'use strict';

const createZelqua = require(process.argv[2]);

createZelqua().then((zelqua) => {
  const lines = [];
  for (let verdict = 0; zelqua._zelqua_verdict_line(verdict); ++verdict) {
    const start = zelqua._zelqua_line_text();
    lines.push(new TextDecoder().decode(zelqua.HEAPU8.slice(start, start + zelqua._zelqua_line_length())));
  }
  process.stdout.write(lines.join('\n') + '\n');
});
