// The cut planner beside the page: 开料图's plans are worked out here, in a
// worker of their own, so that no plan holds the page's screen. It answers
// each request (cutplan.js sends one at a time) with the planner's answer,
// undefined where its memory ran out, or says the planner did not load.
'use strict';
importScripts('bridge.js', 'cuts.js');

const planner = QuillmereCuts();
self.onmessage = (event) => {
  planner.then((module) => self.postMessage({answer: callModule(module, event.data)}),
    () => self.postMessage({unavailable: true}));
};
