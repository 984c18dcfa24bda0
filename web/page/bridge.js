// One request to a module of the page (the engine, the code encoder, the
// planner), answered in JSON by its quillmere_call, on the page and in the
// planner's worker alike. The request goes as UTF-8 bytes with their length:
// a pasted NUL stays in the field's text. What it allocates is freed whatever
// happens; undefined where the module has no memory left for the request.
'use strict';

function callModule(module, request) {
  const length = module.lengthBytesUTF8(request);
  const buffer = module._malloc(length + 1);
  if (!buffer) {
    return undefined;
  }
  try {
    module.stringToUTF8(request, buffer, length + 1);
    return JSON.parse(module.UTF8ToString(module._quillmere_call(buffer, length)));
  } finally {
    module._free(buffer);
  }
}
