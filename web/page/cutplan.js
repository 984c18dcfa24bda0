// The cut plan (开料图): the estimate's glass on the shop's stock sheets,
// planned by the cut planner, a module of its own (cuts.js) loaded the first
// time 开料图 opens: the page asks it of a stock row's line, and its worker
// (cutworker.js) works the plans out beside the page, so that the fields
// answer at once while a plan takes its time. The stock list, the trim and
// the gap are kept on the phone between visits, never in the estimate's
// address; the sheets are drawn, as the engine lays them out, into one
// picture to long-press.
'use strict';

const STOCK_KEY = 'quillmere.cutStock';
const UNAVAILABLE = '开料图的排料程序没有载入（第一次要联网）';
// What the totals say while a plan is worked out, once it takes longer than
// a quick one would.
const PLANNING = '正在排料……';
const PLANNING_SAID_AFTER = 300;
let cutGlass = null;
let cutStock = null;

function cutModule() {
  return loadModule('cuts.js', () => QuillmereCuts(), UNAVAILABLE);
}

// The worker and the plan it works out ({worker, settle}); a plan asked for
// while another is worked out ends that worker (the older plan's answer, never
// shown, is null) and starts another.
let planner = null;
// The number of the newest plan asked for: only its answer is shown.
let planned = 0;

function stopPlanning() {
  if (planner && planner.settle) {
    planner.worker.terminate();
    planner.settle(null);
    planner = null;
  }
}

function planBeside(request) {
  stopPlanning();
  if (!planner) {
    planner = {worker: new Worker('cutworker.js'), settle: null};
  }
  const mine = planner;
  return new Promise((done, failed) => {
    const finish = (error, answer) => {
      mine.settle = null;
      if (error) {
        // A worker that failed is not asked again.
        mine.worker.terminate();
        planner = planner === mine ? null : planner;
        failed(error);
      } else {
        done(answer);
      }
    };
    mine.settle = (answer) => finish(null, answer);
    mine.worker.onmessage = (event) => {
      if (event.data.unavailable) {
        finish(new EngineFailure(UNAVAILABLE));
        return;
      }
      try {
        finish(null, answered(event.data.answer));
      } catch (error) {
        finish(error);
      }
    };
    mine.worker.onerror = (event) => {
      event.preventDefault();
      finish(new EngineFailure(event.message ? messages.failed + event.message : UNAVAILABLE));
    };
    mine.worker.postMessage(request);
  });
}

// The stock as the phone kept it, or one sheet of 3660 x 2440 as many as needed.
function storedStock() {
  try {
    const kept = JSON.parse(localStorage.getItem(STOCK_KEY));
    if (kept && Array.isArray(kept.stock) && typeof kept.trim === 'string' && typeof kept.gap === 'string') {
      return kept;
    }
  } catch (unreadable) {
    // Kept by another version, or not at all: the start stock instead.
  }
  return {stock: [{length: '3660', width: '2440', count: ''}], trim: '0', gap: '0'};
}

function keepStock() {
  try {
    localStorage.setItem(STOCK_KEY, JSON.stringify(cutStock));
  } catch (refused) {
    // A browser that keeps nothing (a private window) plans all the same.
  }
}

async function openCutPlan(glass) {
  const module = await cutModule();
  cutGlass = glass;
  cutStock = storedStock();
  byControl('FrmCut.T_Trim').value = cutStock.trim;
  byControl('FrmCut.T_Gap').value = cutStock.gap;
  byControl('FrmCut.List1').replaceChildren(...cutStock.stock.map((row) => stockItem(module, row)));
  chooseStock(null);
  byControl('FrmCut').showModal();
  await replan();
}

// A row's line in the list, as the planner words it.
function stockItem(module, row) {
  const answer = ask(module, `stockRow\t${JSON.stringify(row)}`);
  return element('li', {role: 'option', tabindex: '0', 'aria-selected': 'false'},
    answer.line || answer.error);
}

function chooseStock(li) {
  markChosen(byControl('FrmCut.List1'), li, byControl('FrmCut.Com_Del'));
}

// Plans the glass again on the stock, trim and gap as they stand, and shows
// it once planned, unless a newer plan was asked for meanwhile.
async function replan() {
  cutStock.trim = byControl('FrmCut.T_Trim').value;
  cutStock.gap = byControl('FrmCut.T_Gap').value;
  keepStock();
  const mine = ++planned;
  const dialog = byControl('FrmCut');
  const picture = byControl('FrmCut.Picture1');
  const totals = byControl('FrmCut.LabTotal');
  // As wide as the window copies and prints it: the picture shrinks to the
  // screen, and a long-press saves it whole, every label readable.
  const width = 720;
  dialog.setAttribute('aria-busy', 'true');
  const slow = setTimeout(() => {
    totals.textContent = PLANNING;
    picture.hidden = true;
  }, PLANNING_SAID_AFTER);
  let answer;
  try {
    answer = await planBeside(`cutSheets\t${JSON.stringify({...cutStock, glass: cutGlass, width})}`);
  } catch (error) {
    if (mine === planned) {
      totals.textContent = '';
    }
    throw error;
  } finally {
    clearTimeout(slow);
    if (mine === planned) {
      dialog.removeAttribute('aria-busy');
    }
  }
  if (answer === null || mine !== planned) {
    return;
  }
  byControl('FrmCut.LabNote').textContent = answer.message;
  totals.textContent = answer.totals.join('\n');
  if (answer.sheets.length > 0) {
    picture.src = sheetsCanvas(answer).toDataURL('image/png');
    picture.hidden = false;
  } else {
    picture.removeAttribute('src');
    picture.hidden = true;
  }
}

const SHEET = '#ebebeb';
const TRIM = '#bebebe';
const PIECE = '#c8e1f5';
const OFFCUT = '#969696';

// Offcuts hatched, as the window draws them.
function hatch(context) {
  const tile = document.createElement('canvas');
  tile.width = tile.height = 8;
  const pen = tile.getContext('2d');
  pen.strokeStyle = OFFCUT;
  pen.beginPath();
  pen.moveTo(0, 8);
  pen.lineTo(8, 0);
  pen.stroke();
  return context.createPattern(tile, 'repeat');
}

// Every sheet below its caption and the totals below them, on white, at the
// screen's own resolution where the browser can make a picture that large
// (the plan's PICTURE says how large), else as large as it can.
function sheetsCanvas({sheets, totals, picture}) {
  const families = getComputedStyle(document.body).fontFamily;
  const line = 22;
  const margin = 8;
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d');
  context.font = `14px ${families}`;
  const wide = Math.max(...sheets.map((sheet) => sheet.width),
    ...[...sheets.map((sheet) => sheet.caption), ...totals].map((text) => context.measureText(text).width));
  const tall = sheets.reduce((sum, sheet) => sum + line + sheet.height + margin, margin) + line * totals.length;
  const across = wide + 2 * margin;
  const down = tall + margin;
  const ratio = Math.min(window.devicePixelRatio || 1, Math.sqrt(picture.mostPixels / (across * down)),
    picture.longestSide / across, picture.longestSide / down);
  canvas.width = Math.max(1, Math.floor(across * ratio));
  canvas.height = Math.max(1, Math.floor(down * ratio));
  context.scale(ratio, ratio);
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, wide + 2 * margin, tall + margin);
  const hatched = hatch(context);
  let top = margin;
  const text = (words, y) => {
    context.fillStyle = '#000000';
    context.font = `14px ${families}`;
    context.textAlign = 'left';
    context.textBaseline = 'middle';
    context.fillText(words, margin, y + line / 2);
  };
  for (const sheet of sheets) {
    text(sheet.caption, top);
    const x0 = margin;
    const y0 = top + line;
    context.fillStyle = TRIM;
    context.fillRect(x0, y0, sheet.width, sheet.height);
    context.fillStyle = SHEET;
    context.fillRect(x0 + sheet.trim, y0 + sheet.trim, sheet.width - 2 * sheet.trim, sheet.height - 2 * sheet.trim);
    context.lineWidth = 1;
    for (const box of sheet.boxes) {
      context.fillStyle = box.piece ? PIECE : hatched;
      context.fillRect(x0 + box.x, y0 + box.y, box.width, box.height);
      context.strokeStyle = box.piece ? '#000000' : OFFCUT;
      context.strokeRect(x0 + box.x + 0.5, y0 + box.y + 0.5, box.width - 1, box.height - 1);
      if (box.lines.length > 0) {
        context.fillStyle = '#000000';
        context.font = `${box.fontPixels}px ${families}`;
        context.textAlign = 'center';
        context.textBaseline = 'middle';
        const centre = y0 + box.y + box.height / 2;
        box.lines.forEach((words, i) => context.fillText(words, x0 + box.x + box.width / 2,
          centre + (i - (box.lines.length - 1) / 2) * box.fontPixels * 1.2));
      }
    }
    context.strokeStyle = '#000000';
    context.strokeRect(x0 + 0.5, y0 + 0.5, sheet.width - 1, sheet.height - 1);
    top += line + sheet.height + margin;
  }
  totals.forEach((words) => {
    text(words, top);
    top += line;
  });
  return canvas;
}

function wireCutPlan() {
  const list = byControl('FrmCut.List1');
  byControl('FrmCut.Command2').addEventListener('click', () => byControl('FrmCut').close());
  for (const field of ['T_Len', 'T_Wid', 'T_Num', 'T_Trim', 'T_Gap']) {
    const input = byControl(`FrmCut.${field}`);
    guardField(input);
    selectOnFocus(input);
  }
  for (const field of ['T_Trim', 'T_Gap']) {
    byControl(`FrmCut.${field}`).addEventListener('change', () => guarded(replan));
  }
  // A plan no one will see is not worked out to its end.
  byControl('FrmCut').addEventListener('close', () => {
    planned += 1;
    stopPlanning();
  });
  byControl('FrmCut.Com_Add').addEventListener('click', () => guarded(async () => {
    const module = await cutModule();
    const row = {length: byControl('FrmCut.T_Len').value, width: byControl('FrmCut.T_Wid').value,
      count: byControl('FrmCut.T_Num').value};
    // A row the planner would refuse is never listed: the box says why, the fields keep it.
    const answer = ask(module, `stockRow\t${JSON.stringify(row)}`);
    if (answer.error) {
      showMessage(answer.error);
      return;
    }
    cutStock.stock.push(row);
    list.append(stockItem(module, row));
    await replan();
  }));
  const remove = () => guarded(async () => {
    const chosen = list.querySelector('[aria-selected="true"]');
    if (!chosen) {
      return;
    }
    cutStock.stock.splice([...list.children].indexOf(chosen), 1);
    chosen.remove();
    chooseStock(null);
    await replan();
  });
  byControl('FrmCut.Com_Del').addEventListener('click', remove);
  wireChoices(list, chooseStock, byControl('FrmCut.Com_Del'));
}
