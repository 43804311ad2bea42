// The page's on-screen keys (linked with --js-library; on the browser's main
// thread): a phone has no keyboard, so a program played with keys shows a
// strip of keys under the board there, each sending its key as a keyboard
// does: the press, auto-repeats while it is held, the release. They reach the
// program as the same raw key input (pixeltafel_bildschirmtaste,
// Seitenaufrufe.cpp), so key listeners hear them and Gedrueckt holds them.
//
// - Which keys. The program's own, once it names them
//   (Pixeltafel::Bildschirmtasten); until then the page's (the canvas's
//   data-tasten, which the build writes), else the arrow keys and Space.
// - Where. Only where the primary pointer is coarse (a finger): a desktop
//   has a keyboard. A key from a physical keyboard hides them for good: the
//   phone or tablet has one after all. The keys lie in a strip along the
//   bottom of the viewport, which the board's fit leaves free
//   (beruehrung.js), so they never cover it.
// - Touch. Each key takes its pointers with preventDefault (no scrolling,
//   zooming, long-press menu or emulated mouse): several keys can be held
//   at once, as two players on a keyboard do.
mergeInto(LibraryManager.library, {
  $Bildschirmtasten: {
    leiste: null,         // the strip (a <div>), or null before the setup
    grob: null,           // the media query of a coarse primary pointer
    tastatur: false,      // a physical key has arrived
    geaendert: null,      // called when the strip appears, goes or changes
    gedrueckt: null,      // key name -> {zeiger: its pointerIds (a Set), knopf, uhr: repeat timer} (a Map)

    // Auto-repeat as a keyboard's: after half a second, 25 times a second.
    VERZOEGERUNG: 500,
    ABSTAND: 40,
    STANDARD: 'Left Right Up Down Space',
    ZEICHEN: {Left: '\u25c0', Right: '\u25b6', Up: '\u25b2', Down: '\u25bc'},

    // Art: 0 press, 1 auto-repeat, 2 release, 3 only whether `name` is a
    // key's. Returns that.
    melden: function(name, art) {
      var n = lengthBytesUTF8(name) + 1;
      var stapel = stackSave();
      var p = stackAlloc(n);
      stringToUTF8(name, p, n);
      var gilt = _pixeltafel_bildschirmtaste(p, art);
      stackRestore(stapel);
      return gilt !== 0;
    },

    // The strip's height in CSS pixels while it shows, else 0.
    hoehe: function() {
      var T = Bildschirmtasten;
      return T.leiste && T.leiste.style.display !== 'none' ? T.leiste.getBoundingClientRect().height : 0;
    },

    sichtbar: function() {
      var T = Bildschirmtasten;
      return T.grob.matches && !T.tastatur && T.leiste.childElementCount > 0;
    },

    // Shows or hides the strip as the rules above say; a key held when it
    // goes is released.
    zeigen: function() {
      var T = Bildschirmtasten;
      var an = T.sichtbar();
      if (!an) T.allesLos();
      var anzeige = an ? 'flex' : 'none';
      if (T.leiste.style.display === anzeige) return;
      T.leiste.style.display = anzeige;
      if (T.geaendert) T.geaendert();
    },

    los: function(name) {
      var T = Bildschirmtasten;
      var g = T.gedrueckt.get(name);
      if (!g) return;
      clearTimeout(g.uhr);
      T.gedrueckt.delete(name);
      if (g.knopf) g.knopf.style.background = '';
      T.melden(name, 2);
    },

    allesLos: function() {
      var T = Bildschirmtasten;
      Array.from(T.gedrueckt.keys()).forEach(T.los);
    },

    // The strip with a key for each name (names apart by spaces); names no
    // key has are left out, and said on the console.
    setzen: function(namen) {
      var T = Bildschirmtasten;
      T.allesLos();
      T.leiste.textContent = '';
      namen.split(' ').filter(function(n) { return n !== ''; }).forEach(function(name) {
        if (!T.melden(name, 3)) {
          console.warn('Pixeltafel: no key is named "' + name + '": it gets no key on the screen');
          return;
        }
        var knopf = document.createElement('button');
        knopf.type = 'button';
        knopf.tabIndex = -1;
        knopf.textContent = T.ZEICHEN[name] || name;
        knopf.setAttribute('aria-label', name);
        knopf.dataset.taste = name;
        knopf.style.cssText = 'flex:1 1 0;min-width:0;max-width:96px;height:48px;margin:0;padding:0;' +
          'border:1px solid #808080;border-radius:6px;background-color:#fff;color:#000;font:18px sans-serif;' +
          'touch-action:none;user-select:none;-webkit-user-select:none;-webkit-touch-callout:none;' +
          '-webkit-tap-highlight-color:transparent';
        knopf.addEventListener('pointerdown', T.runter, {passive: false});
        knopf.addEventListener('pointerup', T.hoch, {passive: false});
        knopf.addEventListener('pointercancel', T.hoch, {passive: false});
        knopf.addEventListener('lostpointercapture', T.hoch);
        knopf.addEventListener('contextmenu', function(e) { e.preventDefault(); });
        T.leiste.appendChild(knopf);
      });
      T.leiste.style.display = '';  // shown or hidden anew by zeigen, and the board fitted again
      T.zeigen();
    },

    runter: function(e) {
      e.preventDefault();
      var T = Bildschirmtasten;
      var knopf = e.currentTarget;
      var name = knopf.dataset.taste;
      try { knopf.setPointerCapture(e.pointerId); } catch (f) {}
      var g = T.gedrueckt.get(name);
      if (g) {
        g.zeiger.add(e.pointerId);  // a second finger on a key held already
        return;
      }
      g = {zeiger: new Set([e.pointerId]), knopf: knopf, uhr: 0};
      T.gedrueckt.set(name, g);
      knopf.style.background = '#c0c0c0';
      T.melden(name, 0);
      var wiederholen = function() {
        if (T.gedrueckt.get(name) !== g) return;
        T.melden(name, 1);
        g.uhr = setTimeout(wiederholen, T.ABSTAND);
      };
      g.uhr = setTimeout(wiederholen, T.VERZOEGERUNG);
    },

    hoch: function(e) {
      var T = Bildschirmtasten;
      var name = e.currentTarget.dataset.taste;
      var g = T.gedrueckt.get(name);
      if (e.type !== 'lostpointercapture') e.preventDefault();
      if (!g || !g.zeiger.delete(e.pointerId)) return;
      if (g.zeiger.size === 0) T.los(name);
    },

    // Once: the strip, empty and hidden until the keys are set.
    einrichten: function(geaendert) {
      var T = Bildschirmtasten;
      T.geaendert = geaendert;
      T.gedrueckt = new Map();
      var leiste = document.createElement('div');
      leiste.id = 'pixeltafel-tasten';
      leiste.style.cssText = 'position:fixed;left:0;right:0;bottom:0;box-sizing:border-box;height:60px;' +
        'padding:6px;gap:6px;justify-content:center;align-items:center;background:#f0f0f2;' +
        'touch-action:none;user-select:none;-webkit-user-select:none;display:none';
      document.body.appendChild(leiste);
      T.leiste = leiste;
      T.grob = window.matchMedia('(pointer: coarse)');
      T.grob.addEventListener('change', T.zeigen);
      // A key from a keyboard: not one the phone's own keyboard types into
      // the zoom entry's input (those are text, or "Unidentified"), and not
      // one the page made.
      window.addEventListener('keydown', function(e) {
        if (!e.isTrusted || T.tastatur || e.isComposing || e.keyCode === 229) return;
        if (e.key === 'Unidentified' || e.key === 'Process') return;
        var ziel = e.target;
        if (ziel && (ziel.tagName === 'INPUT' || ziel.tagName === 'TEXTAREA')) return;
        T.tastatur = true;
        T.zeigen();
      }, true);
      // A hidden page hears no release: its keys count as released.
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) T.allesLos();
      });
      var seite = Module['canvas'].dataset.tasten;
      T.setzen(seite !== undefined ? seite : T.STANDARD);
    },
  },

  // The program named its keys (names apart by spaces; none: no keys).
  pixeltafel_bildschirmtasten_setzen__deps: ['$Bildschirmtasten'],
  pixeltafel_bildschirmtasten_setzen: function(namen) {
    Bildschirmtasten.setzen(UTF8ToString(namen));
  },
});
