// What the browser's display asks of the page itself, beyond GLFW's port
// (linked with --js-library; called on the browser's main thread).
mergeInto(LibraryManager.library, {
  // The program's icon (breite x hoehe RGBA pixels at `daten`) as the page's
  // icon, a PNG drawn by a canvas.
  pixeltafel_seitensymbol: function(breite, hoehe, daten) {
    var leinwand = document.createElement('canvas');
    leinwand.width = breite;
    leinwand.height = hoehe;
    var ctx = leinwand.getContext('2d');
    var bild = ctx.createImageData(breite, hoehe);
    bild.data.set(HEAPU8.slice(daten, daten + breite * hoehe * 4));
    ctx.putImageData(bild, 0, 0);
    var link = document.querySelector('link[rel="icon"]') || document.createElement('link');
    link.rel = 'icon';
    link.href = leinwand.toDataURL('image/png');
    document.head.appendChild(link);
  },

  // What the page lacks, said on the page in its language (`fehlt`: a key
  // of the page's texts, Seite.html.in), where its canvas would stay blank.
  pixeltafel_seite_hinweis: function(fehlt) {
    var hinweisen = Module['pixeltafelHinweis'];
    if (hinweisen) hinweisen(UTF8ToString(fehlt));
  },

  // The rest of the page's start, after its first frame, which a program's
  // timings must not see (the display's warm-up waits for it: Vorwaermen.cpp).
  // Workers for the threads a page starts later (the clock task, twice for
  // the moment of a restart): every worker loads the program's script, and
  // the page's start waits for none of them (-sPTHREAD_POOL_DELAY_LOAD), but
  // they would take the processor from it; the unused workers are topped up
  // to `arbeiter` (a thread started before they have loaded gets a worker
  // made for it, a little later). And the service worker, which the page
  // registers here (Module.pixeltafelDienst, Seite.html.in) and which, on a
  // first visit, fetches and keeps the page's files. Tells the display when
  // both are done.
  pixeltafel_seite_starten__deps: ['$PThread'],
  pixeltafel_seite_starten: function(arbeiter) {
    var teile = [];
    while (PThread.unusedWorkers.length < arbeiter) {
      PThread.allocateUnusedWorker();
      var neu = PThread.unusedWorkers[PThread.unusedWorkers.length - 1];
      teile.push(new Promise(function(fertig) { PThread.loadWasmModuleToWorker(neu, fertig); }));
    }
    var dienst = Module['pixeltafelDienst'];
    if (dienst) {
      teile.push(new Promise(function(fertig) {
        // Whatever becomes of the service worker, the start goes on; an
        // older build's worker, still in charge for a moment after an
        // update, does not answer.
        Promise.resolve().then(dienst).then(fertig, fertig);
        setTimeout(fertig, 2000);
      }));
    }
    Promise.all(teile).then(function() { _pixeltafel_seite_gestartet(); });
  },
});
