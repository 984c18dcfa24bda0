// How the estimate leaves the phone from the preview: printed, copied as text,
// shown or shared as a picture, or sent as the page's own address. Most links
// to this page are opened inside a chat app's built-in browser, which has no
// share sheet, drops downloads, ignores window.print() and often refuses the
// clipboard; there a picture to long-press and a text to copy by hand take
// their place. Nothing here says a thing was saved, copied or shared unless
// the browser said it was.
'use strict';

// The tokens chat apps put in their built-in browser's user agent: WeChat and
// WeCom, QQ, DingTalk, Alipay, Weibo, and Android's WebView marker.
const BUILT_IN_BROWSER = /MicroMessenger|QQ\/|DingTalk|AlipayClient|Weibo|; wv\)/;

function inBuiltInBrowser() {
  return BUILT_IN_BROWSER.test(navigator.userAgent);
}

function setStatus(text) {
  document.getElementById('frmprint-status').textContent = text;
}

function hideHelp() {
  document.getElementById('by-hand').hidden = true;
  byControl('FrmPrint.PrintHelp').hidden = true;
}

// Shows TEXT in a read-only box, selected, with WORDS saying how to copy it.
function offerByHand(text, words) {
  const box = document.getElementById('by-hand');
  const area = document.getElementById('by-hand-text');
  document.getElementById('by-hand-words').textContent = words;
  area.value = text;
  box.hidden = false;
  area.focus();
  area.select();
  area.setSelectionRange(0, text.length);
}

// Copies TEXT with the clipboard API, else the old way; true only when the
// browser said it copied.
async function copied(text) {
  try {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      await navigator.clipboard.writeText(text);
      return true;
    }
  } catch (error) {
    // Refused (a built-in browser, a page not in focus): the old way next.
  }
  const area = element('textarea', {readonly: '', 'aria-hidden': 'true'});
  area.value = text;
  document.querySelector('dialog[open]').append(area);
  area.select();
  let done = false;
  try {
    done = document.execCommand('copy') === true;
  } catch (error) {
    done = false;
  }
  area.remove();
  return done;
}

async function copyText() {
  hideHelp();
  const text = reportLines.join('\n');
  if (await copied(text)) {
    setStatus('已复制估价单文字');
    return;
  }
  setStatus('无法自动复制估价单文字');
  offerByHand(text, '长按下面的文字，选「全选」，再选「复制」：');
}

// One A4 page per page of the window's print, each line at its place on paper.
// A chat app's browser prints nothing: it is told how to open the page in the
// phone's browser, and offered the picture.
function printPages() {
  hideHelp();
  setStatus('');
  if (inBuiltInBrowser()) {
    byControl('FrmPrint.PrintHelp').hidden = false;
    return;
  }
  const pages = document.getElementById('print-pages');
  pages.replaceChildren();
  for (const line of report.lines) {
    if (!pages.children[line.page]) {
      pages.append(element('section', {class: 'page'}));
    }
    const placed = element('div', {class: 'line'}, line.text);
    placed.style.top = `${line.top / report.twipsPerInch}in`;
    placed.style.left = `${report.left / report.twipsPerInch}in`;
    placed.style.font = `${report.face.points}pt ${report.face.families}`;
    pages.children[line.page].append(placed);
  }
  window.print();
}

// The QR encoder, a module of its own (codes.js), loaded the first time the
// preview opens: no visit waits for it before its first result.
function codeModule() {
  return loadModule('codes.js', () => QuillmereCodes());
}

// The code of LINK: {code}, null in it for a link too long for one; or
// {unavailable: true} with no encoder to be had (a page offline before it
// ever drew a picture).
async function encoded(link) {
  let module;
  try {
    module = await codeModule();
  } catch (error) {
    if (coding && coding.link === link) {
      coding = null;  // the encoder is asked for again at the next picture
    }
    return {unavailable: true};
  }
  const code = ask(module, link);
  return {code: code && code.size ? code : null};
}

// The code of the estimate's address, made as soon as the preview opens, so
// that "分享图片" finds it made: {link, code (a promise)}.
let coding = null;
function codeOf(link) {
  if (!coding || coding.link !== link) {
    coding = {link, code: link ? encoded(link) : Promise.resolve({code: null})};
  }
  return coding.code;
}

// What the picture of the open preview is drawn with: its resolution, its
// face's size and the address its code holds, asked of the engine as the
// preview opens (the estimate cannot change while it is open); the code is
// made then, while the preview is read.
let pictureFace = null;
function preparePicture() {
  const page = window.location.href.split('#')[0];
  pictureFace = call(`pictureFace\t${window.devicePixelRatio || 1}\t${page}`);
  codeOf(pictureFace.link).catch(() => {});
}

// The report's picture, laid out by the engine as the window's is, in the
// print face at the resolution the engine gives this screen. The page
// measures its text in that face; the engine places it. Below the report, the
// code of the page's address with this estimate (what "分享链接" gives), which
// opens it again on any phone, and the line that says so, or why there is
// none.
async function reportCanvas() {
  const face = pictureFace;
  const {code, unavailable} = await codeOf(face.link);
  const below = code ? face.lines.code : !face.link ? face.lines.none :
    unavailable ? face.lines.unavailable : face.lines.tooLong;
  const font = `${face.pixels}px ${report.face.families}`;
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d');
  context.font = font;
  const width = Math.max(0, ...reportLines.map((line) => context.measureText(line).width));
  // The face's own line, from its ascent to its descent; each line's top at
  // its place and its baseline the ascent below, as the window paints it.
  const metrics = context.measureText(reportLines.join(''));
  const ascent = metrics.fontBoundingBoxAscent ?? metrics.actualBoundingBoxAscent;
  const descent = metrics.fontBoundingBoxDescent ?? metrics.actualBoundingBoxDescent;
  const lineWidth = context.measureText(below).width;
  const modules = code ? code.size : 0;
  const layout = call(`picture\t${face.dpi}\t${reportLines.length}\t${width.toFixed(3)}\t` +
    `${(ascent + descent).toFixed(3)}\t${lineWidth.toFixed(3)}\t${modules}`);
  canvas.width = layout.width;
  canvas.height = layout.height;
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = '#000000';
  context.font = font;
  context.textBaseline = 'alphabetic';
  reportLines.forEach((line, i) => context.fillText(line, layout.margin, layout.tops[i] + ascent));
  context.fillText(below, layout.margin, layout.lineTop + ascent);
  const {left, top, module} = layout.code;
  (code ? code.rows : []).forEach((row, y) => [...row].forEach((dark, x) => {
    if (dark === '1') {
      context.fillRect(left + x * module, top + y * module, module, module);
    }
  }));
  return canvas;
}

const PICTURE_NAME = '鱼缸玻璃估价单.png';

// The picture in the page, as a data: address: a long-press menu reads the
// image outside the page, where a blob: address means nothing.
function showPicture(canvas) {
  byControl('FrmPrint.Image').src = canvas.toDataURL('image/png');
  byControl('FrmPrint.Picture').showModal();
}

async function sharePicture() {
  hideHelp();
  setStatus('');
  const canvas = await reportCanvas();
  if (navigator.canShare && navigator.share) {
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    const file = blob && new File([blob], PICTURE_NAME, {type: 'image/png'});
    if (file && navigator.canShare({files: [file]})) {
      try {
        await navigator.share({files: [file], title: '鱼缸玻璃估价单'});
        setStatus('已分享估价单图片');
        return;
      } catch (error) {
        if (error.name === 'AbortError') {
          return;  // the person closed the share sheet
        }
      }
    }
  }
  showPicture(canvas);
}

// A download where the browser has them; it cannot tell the page whether it
// happened, so the page says nothing of it.
function savePicture() {
  const link = element('a', {href: byControl('FrmPrint.Image').src, download: PICTURE_NAME});
  document.body.append(link);
  link.click();
  link.remove();
}

async function shareLink() {
  hideHelp();
  setStatus('');
  const address = window.location.href;
  if (inBuiltInBrowser()) {
    setStatus('本页的地址里有这份估价单：点右上角的「···」，选「发送给朋友」，发出的就是本页。');
    offerByHand(address, '也可以复制本页地址，发给朋友：');
    return;
  }
  if (navigator.share) {
    try {
      await navigator.share({title: '鱼缸玻璃估价单', url: address});
      setStatus('已分享本页的链接');
      return;
    } catch (error) {
      if (error.name === 'AbortError') {
        return;
      }
    }
  }
  if (await copied(address)) {
    setStatus('已复制本页的链接：发给朋友，打开就是这份估价单');
    return;
  }
  setStatus('无法自动复制本页的链接');
  offerByHand(address, '长按下面的链接，选「全选」，再选「复制」：');
}

// What the preview says of a way out, and a box to copy a text from by hand
// where the browser would not copy it: below the preview's buttons.
function addStatus() {
  const box = element('div', {id: 'by-hand', hidden: ''});
  box.append(element('label', {id: 'by-hand-words', for: 'by-hand-text'}));
  box.append(element('textarea', {id: 'by-hand-text', readonly: '', rows: '4'}));
  byControl('FrmPrint.Command2').parentElement.after(
    element('p', {id: 'frmprint-status', role: 'status'}), box);
}

function wirePreview() {
  addStatus();
  const actions = {
    'FrmPrint.Command1': printPages,
    'FrmPrint.CopyText': copyText,
    'FrmPrint.SharePicture': sharePicture,
    'FrmPrint.ShareLink': shareLink,
    'FrmPrint.ShowPicture': async () => showPicture(await reportCanvas()),
    'FrmPrint.SavePicture': savePicture,
    'FrmPrint.ClosePicture': () => byControl('FrmPrint.Picture').close(),
    'FrmPrint.Command2': () => byControl('FrmPrint').close(),
  };
  for (const [control, action] of Object.entries(actions)) {
    byControl(control).addEventListener('click', () => guarded(action));
  }
}
