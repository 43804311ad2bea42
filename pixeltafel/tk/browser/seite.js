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

  // Workers for the threads a page starts later (the clock task, twice for
  // the moment of a restart), made after the first frame: every worker loads
  // the program's script, and the page's start waits for none of them
  // (-sPTHREAD_POOL_DELAY_LOAD), but they would take the processor from it.
  // Tops the unused workers up to `anzahl` and tells the display when they
  // have loaded (a thread started before then gets a worker made for it, a
  // little later).
  pixeltafel_arbeiter_bereitstellen__deps: ['$PThread'],
  pixeltafel_arbeiter_bereitstellen: function(anzahl) {
    var laden = 0;
    var geladen = function() {
      if (--laden == 0) _pixeltafel_arbeiter_bereit();
    };
    while (PThread.unusedWorkers.length < anzahl) {
      PThread.allocateUnusedWorker();
      ++laden;
      PThread.loadWasmModuleToWorker(PThread.unusedWorkers[PThread.unusedWorkers.length - 1], geladen);
    }
    if (laden == 0) _pixeltafel_arbeiter_bereit();
  },
});
