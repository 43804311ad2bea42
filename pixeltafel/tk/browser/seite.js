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
});
