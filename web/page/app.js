// The phone page: the main window built from its own layout table, on the
// engine's model of it (engine_api.cpp). Every input, button and result
// carries the window's control name in data-control, so a test drives the page
// by the names the code uses.
'use strict';

let engine = null;
// The characters a typed key may put into a field, as the engine's key filter
// lets them through (the layout's "typed").
let typed = new Set();
const passes = (text) => [...text].every((c) => typed.has(c));

// What went wrong in the engine itself (not a run-time error of an operation,
// which is an answer): its message is shown in the box.
class EngineFailure extends Error {}

// The box's words the engine gives for what goes wrong outside an operation
// (the layout's "messages").
let messages = {failed: '', outOfMemory: ''};

// One request to a module of the page (bridge.js); what the module could not
// answer is the failure the box shows.
function ask(module, request) {
  return answered(callModule(module, request));
}

function answered(answer) {
  if (answer === undefined) {
    throw new EngineFailure(messages.outOfMemory);
  }
  if (answer && answer.failure) {
    throw new EngineFailure(answer.failure);
  }
  return answer;
}

// The page's modules besides the engine (the code encoder, the planner),
// each loaded the first time it is asked for: SRC makes the factory CREATE
// calls. A load that failed is tried again at the next ask; UNAVAILABLE (if
// given) is the message it fails with, for the box.
const pageModules = new Map();
function loadModule(src, create, unavailable) {
  if (!pageModules.has(src)) {
    const loading = new Promise((loaded, failed) => {
      const script = element('script', {src});
      script.onload = () => create().then(loaded, failed);
      script.onerror = (event) => failed(unavailable ? new EngineFailure(unavailable) : event);
      document.head.append(script);
    });
    pageModules.set(src, loading);
    loading.catch(() => pageModules.delete(src));
  }
  return pageModules.get(src);
}

function call(request) {
  return ask(engine, request);
}

// Runs what a button does; anything that goes wrong is shown in the box, so a
// button never silently does nothing.
async function guarded(action) {
  try {
    await action();
  } catch (error) {
    showMessage(error instanceof EngineFailure ? error.message : messages.failed + error);
  }
}

function byControl(name) {
  return document.querySelector(`[data-control="${name}"]`);
}

function idOf(control) {
  return 'c-' + control.replace(/[().]/g, '-');
}

// ---- Building the page from the table ----

// Controls the page leaves out: a result no one sees, and the button that ends
// the program (a page does not close itself). A label that names a control is
// built with that control.
const LEFT_OUT = new Set(['unseen result', 'close', 'names']);

function element(tag, attributes, text) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) {
    made.setAttribute(key, value);
  }
  if (text !== undefined && text !== null) {
    made.textContent = text;
  }
  return made;
}

// A field of CONTROL and its label, on a row: the main window's and the
// dialogs' alike.
function fieldRow(control, labelText, value, labelAttributes = {}, inputAttributes = {}) {
  const row = element('div', {class: 'row field'});
  const id = idOf(control);
  row.append(element('label', {for: id, ...labelAttributes}, labelText));
  row.append(element('input', {
    id, type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
    'data-control': control, value, ...inputAttributes,
  }));
  return row;
}

function buildField(entry, label) {
  return fieldRow(entry.control, label.caption, entry.caption, {'data-control': label.control});
}

function buildResult(entry, label) {
  const row = element('div', {class: 'row result'});
  const labelId = idOf(label.control);
  row.append(element('span', {id: labelId, 'data-control': label.control}, label.caption));
  row.append(element('output', {
    'data-control': entry.control, 'aria-labelledby': labelId, 'aria-live': 'polite',
  }, entry.caption));
  return row;
}

// A list whose lines are chosen by a tap (the plate list): a list box of
// options, each reached by Tab as well.
function buildList(entry, label) {
  const box = element('div', {class: 'list'});
  const labelId = idOf(label.control);
  box.append(element('span', {id: labelId, 'data-control': label.control}, label.caption));
  box.append(element('ul', {'data-control': entry.control, 'aria-labelledby': labelId,
    role: 'listbox'}));
  return box;
}

function buildPage(layout) {
  const form = document.getElementById('form1');
  typed = new Set(layout.typed);
  const labelOf = new Map(layout.controls.filter((c) => c.role === 'names').map((c) => [c.names, c]));
  const containers = new Map();
  const parentOf = (entry) => (entry.container ? containers.get(entry.container) : form);

  for (const entry of layout.controls) {
    if (LEFT_OUT.has(entry.role)) {
      continue;
    }
    const parent = parentOf(entry);
    switch (entry.kind) {
      case 'PictureBox': {
        const banner = element('header', {'data-control': entry.control});
        containers.set(entry.control, banner);
        parent.append(banner);
        break;
      }
      case 'Frame': {
        const frame = element('fieldset', {'data-control': entry.control});
        frame.append(element('legend', {}, entry.caption || entry.accessibleName));
        containers.set(entry.control, frame);
        parent.append(frame);
        break;
      }
      case 'TextBox':
        parent.append(buildField(entry, labelOf.get(entry.control)));
        break;
      case 'ListBox':
        parent.append(buildList(entry, labelOf.get(entry.control)));
        break;
      case 'CommandButton': {
        const button = element('button', {type: 'button', 'data-control': entry.control}, entry.caption);
        if (entry.role === 'removes') {
          // Off until a line of its list is chosen.
          button.disabled = true;
          button.dataset.removes = entry.names;
        }
        parent.append(button);
        break;
      }
      case 'Label':
        if (entry.role === 'result') {
          parent.append(buildResult(entry, labelOf.get(entry.control)));
        } else if (entry.role === 'link') {
          parent.append(element('a', {href: layout.homepage, 'data-control': entry.control},
            layout.greeting + new URL(layout.homepage).host));
        } else {
          // The window's title is the page's heading.
          const tag = entry.role === 'heading' ? 'h1' : 'p';
          parent.append(element(tag, {'data-control': entry.control, 'data-role': entry.role},
            entry.caption));
        }
        break;
    }
  }
  form.removeAttribute('aria-busy');
}

// A window over the main one (the preview), from its table: a dialog headed by
// its caption, its controls in the table's order, a row of buttons where they
// follow one another, and the page's own windows (the picture) as dialogs of
// their own. Each control's data-control is the window's name and its own.
function buildDialog(name, table) {
  const dialogOf = (control, caption) => {
    const dialog = element('dialog', {'data-control': control, id: idOf(control),
      'aria-labelledby': idOf(control) + '-caption'});
    dialog.append(element('h2', {id: idOf(control) + '-caption'}, caption));
    document.body.insertBefore(dialog, document.getElementById('print-pages'));
    return dialog;
  };
  const containers = new Map([[null, dialogOf(name, table.caption)]]);
  const labelOf = new Map(table.controls.filter((c) => c.role === 'names').map((c) => [c.names, c]));
  for (const entry of table.controls) {
    const control = `${name}.${entry.control}`;
    const parent = containers.get(entry.container);
    const attributes = {'data-control': control, id: idOf(control)};
    if (entry.role === 'names' || entry.role === 'window only') {
      continue;  // a label is built with its field; the page has no way to do the other
    }
    if (entry.kind === 'TextBox') {
      const label = labelOf.get(entry.control);
      parent.append(fieldRow(control, label ? label.caption : entry.accessibleName, entry.caption || '',
        {}, {'aria-label': entry.accessibleName}));
    } else if (entry.role === 'page window') {
      containers.set(entry.control, dialogOf(control, entry.caption));
    } else if (entry.kind === 'Frame') {
      const frame = element('div', {...attributes, hidden: ''});
      containers.set(entry.control, frame);
      parent.append(frame);
    } else if (entry.kind === 'CommandButton') {
      // Buttons that follow one another share a row.
      let row = parent.lastElementChild;
      if (!row || !row.classList.contains('buttons')) {
        row = element('div', {class: 'buttons'});
        parent.append(row);
      }
      const button = element('button', {...attributes, type: 'button'}, entry.caption);
      if (entry.role === 'removes') {
        button.disabled = true;  // until a line of its list is chosen
      }
      row.append(button);
    } else if (entry.kind === 'ListBox') {
      // A list whose lines are chosen (it has a button that takes one out)
      // is a list box of options; the others are read in order.
      const chosen = table.controls.some((c) => c.role === 'removes' && c.names === entry.control);
      parent.append(chosen ?
        element('ul', {...attributes, role: 'listbox', class: 'choices', 'aria-label': entry.accessibleName}) :
        element('ol', {...attributes, 'aria-label': entry.accessibleName}));
    } else if (entry.kind === 'PictureBox') {
      const frame = element('div', {class: 'picture-frame'});
      frame.append(element('img', {...attributes, alt: entry.accessibleName}));
      parent.append(frame);
    } else {
      parent.append(element('p', {...attributes, 'data-role': entry.role}, entry.caption));
    }
  }
  return containers.get(null);
}

// ---- The key filter and paste ----

function guardField(input) {
  // A typed key puts its text in only when every character passes.
  input.addEventListener('beforeinput', (event) => {
    if ((event.inputType === 'insertText' || event.inputType === 'insertReplacementText') &&
        event.data !== null && !passes(event.data)) {
      event.preventDefault();
    }
  });
  // An input method commits whole strings: the digits and points of them are kept.
  let before = null;
  input.addEventListener('compositionstart', () => {
    before = {value: input.value, start: input.selectionStart, end: input.selectionEnd};
  });
  input.addEventListener('compositionend', (event) => {
    const kept = [...(event.data || '')].filter((c) => typed.has(c)).join('');
    if (before && kept !== event.data) {
      input.value = before.value.slice(0, before.start) + kept + before.value.slice(before.end);
      input.setSelectionRange(before.start + kept.length, before.start + kept.length);
    }
    before = null;
  });
  // Pasted text is not filtered, as in the window: the operation that reads
  // the field judges it. Only line breaks go, as a one-line field drops them.
  input.addEventListener('paste', (event) => {
    event.preventDefault();
    const text = (event.clipboardData ? event.clipboardData.getData('text/plain') : '').replace(/[\r\n]/g, '');
    input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
  });
}

// ---- The operations ----

const messageBox = () => document.getElementById('msgbox');

function showMessage(message) {
  const box = messageBox();
  document.getElementById('msgbox-text').textContent = message;
  const opener = document.activeElement;
  box.addEventListener('close', () => opener && opener.focus(), {once: true});
  box.showModal();
}

// Shows what the engine holds; returns the elements whose text it changed, in
// the page's order.
function showCaptions(state) {
  const changed = [];
  document.querySelectorAll('output[data-control]').forEach((output) => {
    const text = state.controls[output.dataset.control];
    if (output.textContent !== text) {
      output.textContent = text;
      changed.push(output);
    }
  });
  const list = byControl('List1');
  const kept = [...list.children].findIndex((li, i) => li.textContent !== state.List1[i]);
  if (kept >= 0) {
    // A line taken out: the lines from it on are listed again.
    [...list.children].slice(kept).forEach((li) => li.remove());
  }
  for (let i = list.children.length; i < state.List1.length; ++i) {
    list.append(element('li', {role: 'option', tabindex: '0', 'aria-selected': 'false'},
      state.List1[i]));
    changed.push(list.lastElementChild);
  }
  showSelected(state.selected);
  return changed;
}

// The line CHOSEN (or none) of a list box marked; its REMOVER on only then.
function markChosen(list, chosen, remover) {
  [...list.children].forEach((li) => li.setAttribute('aria-selected', String(li === chosen)));
  remover.disabled = !chosen;
}

// A list box whose lines are chosen by a tap, Enter or Space (CHOOSE gets
// the line); Delete in it presses REMOVER while that is on.
function wireChoices(list, choose, remover) {
  list.addEventListener('click', (event) => {
    const li = event.target.closest('li');
    if (li) {
      choose(li);
    }
  });
  list.addEventListener('keydown', (event) => {
    const li = event.target.closest('li');
    if (li && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      choose(li);
    } else if (event.key === 'Delete' && !remover.disabled) {
      remover.click();
    }
  });
}

// The line chosen, as the engine holds it; a removal is possible only then.
function showSelected(line) {
  const list = byControl('List1');
  const chosen = line === null || line === undefined ? null : list.children[line];
  markChosen(list, chosen, document.querySelector('#form1 button[data-removes="List1"]'));
}

// Hands every field to the engine as it stands.
function handOver() {
  document.querySelectorAll('#form1 input[data-control]').forEach((input) => {
    call(`set\t${input.dataset.control}\t${input.value}`);
  });
}

// Shows the fields as the engine holds them.
function showFields(state) {
  document.querySelectorAll('#form1 input[data-control]').forEach((input) => {
    input.value = state.controls[input.dataset.control];
  });
}

// A line chosen by a tap (or Enter or Space): the engine puts its plate's
// texts into the plate's fields, so a corrected plate is one 删除 and one 增加
// away.
function choose(li) {
  pristine = false;
  handOver();
  const result = call(`select\t${[...li.parentElement.children].indexOf(li)}`);
  if (result) {
    showFields(result.state);
    showSelected(result.state.selected);
  }
}

// Nothing typed or computed since the page opened: only then may a new
// version replace the page (update.js).
let pristine = true;

// The estimate in the page's address. A browser may refuse to change the
// address too often (WebKit: a hundred times in ten seconds, as a hundred
// plates added in a row do): the latest address is then written as soon as it
// lets, nothing lost and no failure shown for it.
let addressToWrite = null;
let addressRetry = null;
function writeAddress(address) {
  addressToWrite = address;
  try {
    history.replaceState(history.state, '', '#' + addressToWrite);
    addressToWrite = null;
  } catch (refused) {
    if (addressRetry === null) {
      addressRetry = setTimeout(() => {
        addressRetry = null;
        if (addressToWrite !== null) {
          writeAddress(addressToWrite);
        }
      }, 1000);
    }
  }
}

// After an operation: what it wrote is scrolled into view (the results lie
// below the buttons on a phone), and the page's address carries the estimate,
// replacing the entry it had (no new history entry).
function shown(result) {
  const changed = showCaptions(result.state);
  if (changed.length > 0) {
    changed[changed.length - 1].scrollIntoView({block: 'nearest'});
    changed[0].scrollIntoView({block: 'nearest'});
  }
  writeAddress(result.address);
  if (result.error) {
    showMessage(result.error);
  }
}

// Hands the fields to the engine as they stand, runs the button's operation
// and shows what it wrote, as the window does; a failure shows its message and
// keeps every field as typed. An operation that gives the report ("打印预览")
// opens the preview with it.
function operate(button) {
  pristine = false;
  handOver();
  const result = call(`click\t${button}`);
  shown(result);
  if (result.report) {
    openPreview(result.report);
  }
  if (result.reference) {
    openReference(result.reference);
  }
  if (result.cut) {
    return openCutPlan(result.cut);
  }
}

// ---- The safety and weight reference ----

// Its lines, a wall below the safety factor in red (its words say so too).
function openReference(lines) {
  byControl('FrmSafe.List1').replaceChildren(...lines.map(
    (line) => element('li', line.marked ? {class: 'marked'} : {}, line.text)));
  document.getElementById('frmsafe-status').textContent = '';
  byControl('FrmSafe').showModal();
}

function wireReference() {
  byControl('FrmSafe.Command2').parentElement.after(
    element('p', {id: 'frmsafe-status', role: 'status'}));
  byControl('FrmSafe.Command2').addEventListener('click', () => byControl('FrmSafe').close());
  byControl('FrmSafe.CopyText').addEventListener('click', () => guarded(async () => {
    const text = [...byControl('FrmSafe.List1').children].map((li) => li.textContent).join('\n');
    document.getElementById('frmsafe-status').textContent =
      await copied(text) ? '已复制参考文字' : '无法自动复制：请长按文字，选「复制」';
  }));
}

// An address that carries an estimate: the engine opens it (as data, part by
// part) and the page shows its fields and what it computed.
function reopen(fragment) {
  pristine = false;
  const result = call(`open\t${fragment}`);
  showFields(result.state);
  shown(result);
}

// ---- The preview: print, copy, share ----

// The preview's report: its lines placed on A4 paper by the engine, as the
// window's print places them.
let report = {pitch: 0, left: 0, lines: []};
let reportLines = [];

function openPreview(placed) {
  report = placed;
  reportLines = report.lines.map((line) => line.text);
  const list = byControl('FrmPrint.List1');
  list.replaceChildren(...reportLines.map((line) => element('li', {}, line)));
  setStatus('');
  hideHelp();
  byControl('FrmPrint').showModal();
  preparePicture();
}

// ---- Start ----

// A field's whole text is selected when it takes the focus, so what is typed
// replaces it: a tap left of "0" would otherwise make 60 into 600. The tap's
// own mouseup, which would put the caret back, is let go once.
function selectOnFocus(input) {
  let justFocused = false;
  input.addEventListener('focus', () => {
    input.select();
    justFocused = true;
  });
  input.addEventListener('mouseup', (event) => {
    if (justFocused) {
      event.preventDefault();
    }
    justFocused = false;
  });
  input.addEventListener('input', () => {
    pristine = false;
  });
}

function wire() {
  document.querySelectorAll('#form1 input[data-control]').forEach((input) => {
    guardField(input);
    selectOnFocus(input);
  });
  document.querySelectorAll('#form1 button[data-control]').forEach((button) => {
    button.addEventListener('click', () => guarded(() => operate(button.dataset.control)));
  });
  wireList();
  wirePreview();
  wireReference();
  wireCutPlan();
  // The preview has no cancel button: Escape does not close it, as in the window.
  byControl('FrmPrint').addEventListener('cancel', (event) => event.preventDefault());
}

// The plate list: a tap, Enter or Space chooses a line; Delete takes the
// chosen one out, as its 删除 button does.
function wireList() {
  wireChoices(byControl('List1'), (li) => guarded(() => choose(li)),
    document.querySelector('#form1 button[data-removes="List1"]'));
}

function start() {
  QuillmereEngine().then((loaded) => {
    engine = loaded;
    const layout = call('layout');
    messages = layout.messages;
    buildPage(layout);
    buildDialog('FrmPrint', layout.FrmPrint);
    buildDialog('FrmSafe', layout.FrmSafe);
    buildDialog('FrmCut', layout.FrmCut);
    document.getElementById('loading').remove();
    wire();
    const fragment = window.location.hash.slice(1);
    if (fragment) {
      guarded(() => reopen(fragment));
    }
    document.body.dataset.ready = 'true';
    performance.mark('quillmere-ready');
  }).catch((error) => {
    document.getElementById('loading').textContent = '计算器无法载入：' + error;
  });
  watchForUpdates();
}

start();
