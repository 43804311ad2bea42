// The page on a phone or a tablet (linked with --js-library; called on the
// browser's main thread): touch and pen, the canvas fitted to the viewport in
// whole device pixels per unit, and the phone's keyboard for the zoom entry.
//
// - Touch and pen. GLFW's port turns a touchstart into a mouse button press
//   at the last mouse position and ignores touchmove; the browser adds mouse
//   events of its own after a touch. So this script takes touch and pen
//   pointer events itself, one primary finger or pen, with preventDefault
//   (no emulated mouse events, no scrolling, no double-tap zoom, no long-press
//   menu), and keeps the touch events from GLFW's listeners. The mouse stays
//   GLFW's. A second finger makes the gesture a pinch: the primary finger's
//   gesture ends without a tap, and every 1.25x change of the fingers'
//   distance is one wheel step over their midpoint.
// - Size. The canvas gets k device pixels per toolkit unit, k whole, so a
//   cell is a block of k x k device pixels: k is the device pixel ratio
//   rounded up (at least one CSS pixel per unit, as on a desktop, so the
//   browser's zoom never makes the board smaller), made smaller until the
//   canvas fits the viewport above the on-screen keys (tasten.js), when
//   they show. Its position is rounded to device pixels.
// - The zoom entry's keyboard. A phone shows its keyboard for a focused text
//   field only: a transparent <input inputmode="decimal"> lies over the
//   entry. A touch on the entry focuses it; its text is the entry's (each
//   edit goes to the entry as typing does, and the entry's text comes back
//   after the zoom handler rewrote it). Its key events are kept from GLFW,
//   which would type them a second time, except Enter, Tab and Escape.
mergeInto(LibraryManager.library, {
  $Beruehrung: {
    feld: null,       // the transparent input over the zoom entry
    breite: 0,        // the window's size in toolkit units
    hoehe: 0,
    massstab: 0,      // device pixels per unit, as set last
    primaer: null,    // the pointerId of the primary finger or pen
    finger: null,     // touch pointers down: pointerId -> [x, y] (a Map)
    kneifen: 0,       // the fingers' distance at the last pinch step (0: none)

    // Canvas pixels (GLFW's screen coordinates) of a pointer event.
    lage: function(e) {
      var c = Module['canvas'];
      var r = c.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return [0, 0];
      return [(e.clientX - r.left) * c.width / r.width, (e.clientY - r.top) * c.height / r.height];
    },

    abstand: function() {
      var p = Array.from(Beruehrung.finger.values());
      return Math.hypot(p[0][0] - p[1][0], p[0][1] - p[1][1]);
    },

    // Art: 0 press, 1 move, 2 release, 3 cancel (as GlfwFenster's
    // Beruehrung). Returns the area: 1 is the zoom entry.
    melden: function(art, xy) {
      return _pixeltafel_beruehrt(art, xy[0], xy[1]);
    },

    zeigerRunter: function(e) {
      if (e.pointerType === 'mouse') return;
      e.preventDefault();
      var B = Beruehrung;
      var xy = B.lage(e);
      if (e.pointerType === 'touch') B.finger.set(e.pointerId, xy);
      if (B.primaer === null && (e.pointerType !== 'touch' || B.finger.size === 1)) {
        B.primaer = e.pointerId;
        try { Module['canvas'].setPointerCapture(e.pointerId); } catch (f) {}
        // Within the touch's own handler, so that the phone shows its keyboard.
        if (B.melden(0, xy) === 1) B.feld.focus({preventScroll: true});
        return;
      }
      if (e.pointerType === 'touch' && B.finger.size === 2) {
        if (B.primaer !== null && B.finger.has(B.primaer)) {
          B.melden(3, B.finger.get(B.primaer));
          B.primaer = null;
        }
        B.kneifen = B.abstand();
      }
    },

    zeigerBewegt: function(e) {
      if (e.pointerType === 'mouse') return;
      e.preventDefault();
      var B = Beruehrung;
      var xy = B.lage(e);
      if (B.finger.has(e.pointerId)) B.finger.set(e.pointerId, xy);
      if (e.pointerId === B.primaer) {
        B.melden(1, xy);
        return;
      }
      if (B.kneifen > 0 && B.finger.size === 2) {
        var p = Array.from(B.finger.values());
        var mx = (p[0][0] + p[1][0]) / 2, my = (p[0][1] + p[1][1]) / 2;
        var d = B.abstand();
        // Spreading the fingers enlarges the board, as the wheel turned
        // towards the user.
        while (d >= B.kneifen * 1.25) { _pixeltafel_gekniffen(1, mx, my); B.kneifen *= 1.25; }
        while (d <= B.kneifen / 1.25) { _pixeltafel_gekniffen(-1, mx, my); B.kneifen /= 1.25; }
      }
    },

    zeigerHoch: function(e) {
      if (e.pointerType === 'mouse') return;
      e.preventDefault();
      var B = Beruehrung;
      var xy = B.lage(e);
      B.finger.delete(e.pointerId);
      if (B.finger.size < 2) B.kneifen = 0;
      if (e.pointerId === B.primaer) {
        B.primaer = null;
        B.melden(e.type === 'pointercancel' ? 3 : 2, xy);
      }
    },

    // Fits the canvas to the viewport (see above) and tells the display.
    anpassen: function() {
      var B = Beruehrung;
      var c = Module['canvas'];
      var dpr = window.devicePixelRatio || 1;
      // The on-screen keys' strip along the bottom is not the board's.
      var vb = document.documentElement.clientWidth, vh = window.innerHeight - Bildschirmtasten.hoehe();
      // The margin of the desktop's page where there is room for it, else none.
      var rand = 0;
      var k = Math.max(1, Math.ceil(dpr - 0.01));
      for (;; k--) {
        var cb = B.breite * k / dpr, ch = B.hoehe * k / dpr;
        if (cb + 2 * 16 <= vb && ch + 2 * 16 <= vh) { rand = 16; break; }
        if ((cb <= vb && ch <= vh) || k === 1) break;
      }
      if (k !== B.massstab) {
        B.massstab = k;
        _pixeltafel_massstab(k);
      }
      // After the display resized the canvas (which clears its style size).
      c.style.width = (B.breite * k / dpr) + 'px';
      c.style.height = (B.hoehe * k / dpr) + 'px';
      var links = Math.max(0, Math.round((vb - B.breite * k / dpr) / 2 * dpr) / dpr);
      c.style.margin = rand + 'px 0 ' + rand + 'px ' + links + 'px';
      B.feldLegen();
    },

    // The entry's rectangle in toolkit units, kept for a new layout.
    rechteck: [-1, -1, -1, -1],
    feldLegen: function() {
      var B = Beruehrung;
      var c = Module['canvas'];
      var r = c.getBoundingClientRect();
      var q = B.rechteck;
      if (q[2] <= q[0] || B.breite <= 0) return;
      var s = r.width / B.breite;  // CSS pixels per unit
      B.feld.style.left = (r.left + q[0] * s) + 'px';
      B.feld.style.top = (r.top + q[1] * s) + 'px';
      B.feld.style.width = ((q[2] - q[0]) * s) + 'px';
      B.feld.style.height = ((q[3] - q[1]) * s) + 'px';
    },
  },

  // Before GLFW and the display's key listener are installed: this script's
  // listeners come first on the canvas and on the window.
  pixeltafel_beruehrung_einrichten__deps: ['$Beruehrung', '$Bildschirmtasten'],
  pixeltafel_beruehrung_einrichten: function() {
    var B = Beruehrung;
    var c = Module['canvas'];
    B.finger = new Map();
    // The board fits anew whenever the on-screen keys come or go (tasten.js).
    Bildschirmtasten.einrichten(function() { if (B.breite > 0) B.anpassen(); });
    var feld = document.createElement('input');
    feld.id = 'pixeltafel-zoomfeld';
    feld.type = 'text';
    feld.setAttribute('inputmode', 'decimal');
    feld.setAttribute('enterkeyhint', 'done');
    feld.setAttribute('autocomplete', 'off');
    feld.setAttribute('autocorrect', 'off');
    feld.setAttribute('autocapitalize', 'off');
    feld.setAttribute('aria-label', 'Zoom');
    feld.spellcheck = false;
    feld.tabIndex = -1;
    // 16 px: a smaller text makes some phones zoom the page when it is focused.
    // Fixed: it never makes the page larger than the viewport.
    feld.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
      'opacity:0;font-size:16px;color:transparent;background:transparent;caret-color:transparent;' +
      'pointer-events:none;outline:none';
    document.body.appendChild(feld);
    B.feld = feld;
    feld.addEventListener('input', function() {
      var text = feld.value.slice(0, 200);
      var n = lengthBytesUTF8(text) + 1;
      var stapel = stackSave();
      var p = stackAlloc(n);
      stringToUTF8(text, p, n);
      _pixeltafel_feld_getippt(p);
      stackRestore(stapel);
    });
    // Enter goes on to the entry as on the desktop, and closes the phone's
    // keyboard (the key's label says "done"); the entry keeps the focus.
    feld.addEventListener('keydown', function(e) {
      if (e.key === 'Enter') feld.blur();
    });
    ['keydown', 'keypress', 'keyup'].forEach(function(art) {
      window.addEventListener(art, function(e) {
        if (e.target === feld && e.key !== 'Enter' && e.key !== 'Tab' && e.key !== 'Escape') {
          e.stopImmediatePropagation();
        }
      }, true);
    });

    c.addEventListener('pointerdown', B.zeigerRunter, {passive: false});
    c.addEventListener('pointermove', B.zeigerBewegt, {passive: false});
    c.addEventListener('pointerup', B.zeigerHoch, {passive: false});
    c.addEventListener('pointercancel', B.zeigerHoch, {passive: false});
    // The touch events themselves: no scrolling, zooming or emulated mouse
    // events, and nothing for GLFW's listeners (registered after these).
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(art) {
      c.addEventListener(art, function(e) {
        e.preventDefault();
        e.stopImmediatePropagation();
      }, {capture: true, passive: false});
    });
  },

  // Once the display is set up: the first fit, and a new one whenever the
  // viewport or the device pixel ratio changes.
  pixeltafel_beruehrung_anpassen__deps: ['$Beruehrung'],
  pixeltafel_beruehrung_anpassen: function(breite, hoehe) {
    var B = Beruehrung;
    B.breite = breite;
    B.hoehe = hoehe;
    B.anpassen();
    window.addEventListener('resize', B.anpassen);
    // A change of the ratio alone (the browser's zoom) need not resize.
    var beobachten = function() {
      var m = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      m.addEventListener('change', function() { B.anpassen(); beobachten(); }, {once: true});
    };
    beobachten();
  },

  // The entry as the frame drew it: its text for the input, whether it has
  // the focus (else the input gives up its own, and the keyboard closes), its
  // rectangle in canvas pixels (GLFW's screen coordinates).
  pixeltafel_feld_spiegeln__deps: ['$Beruehrung'],
  pixeltafel_feld_spiegeln: function(text, fokus, x0, y0, x1, y1) {
    var B = Beruehrung;
    var t = UTF8ToString(text);
    if (B.feld.value !== t) B.feld.value = t;
    if (!fokus && document.activeElement === B.feld) B.feld.blur();
    var k = B.massstab > 0 ? B.massstab : 1;
    B.rechteck = [x0 / k, y0 / k, x1 / k, y1 / k];
    B.feldLegen();
  },
});
