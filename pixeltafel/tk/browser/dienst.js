// The pages' service worker (made from pixeltafel/tk/browser/dienst.js; the
// build writes its version, a hash of the pages' files). It does two things:
//
// - Offline. It keeps every file of the folder that a page loads in one cache
//   (and the folder's address and index.html) and answers from there first,
//   so a page visited once starts again without the network. A page asks it
//   to keep its files as soon as it is
//   registered ({behalten: [urls]}, with a port for the answer once they are
//   kept), since on the first visit the page's own requests have gone past
//   it. A new build is a new version: the new worker
//   takes over at once and drops its folder's old cache, and a page it takes
//   over from an older one reloads itself (Seite.html.in), so that no page
//   runs files of two builds.
// - Isolation. Every answer it gives carries the cross-origin isolation
//   headers (COOP same-origin, COEP require-corp) that give the page
//   SharedArrayBuffer and so its threads: the pages run from a static server
//   that sends no headers of its own. The page reloads itself once after the
//   worker first takes it over (Seite.html.in).
'use strict';

const VERSION = '@SEITEN_VERSION@';
// One cache per folder and build. Caches belong to the whole origin, and a
// host may serve several folders of pages (a learner's programs, one folder
// each), each with a worker of its own: a worker drops only its own
// folder's older builds, never another folder's files.
const ORDNER = 'pixeltafel ' + self.registration.scope + ' ';
const CACHE = ORDNER + VERSION;

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (ereignis) => {
  ereignis.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(ORDNER) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

function gleicherUrsprung(url) {
  return new URL(url, self.location.href).origin === self.location.origin;
}


// The folder's own address and its index.html, kept with any page's files:
// a host answers the bare folder address (http://HOST/FOLDER/) with its
// index.html, the address a link or a bookmark to the folder has, which must
// open without the network too.
const ORDNERSEITEN = [self.registration.scope, new URL('index.html', self.registration.scope).href];

self.addEventListener('message', (ereignis) => {
  const seiten = ereignis.data && Array.isArray(ereignis.data.behalten) ? ereignis.data.behalten : [];
  const urls = seiten.length ? seiten.concat(ORDNERSEITEN) : [];
  ereignis.waitUntil((async () => {
    try {
      const cache = await caches.open(CACHE);
      for (const url of urls) {
        if (typeof url !== 'string' || !gleicherUrsprung(url)) continue;
        if (await cache.match(url, {ignoreVary: true})) continue;
        // One file after the other, each kept before the next is fetched.
        await (await holen(new Request(url, {credentials: 'same-origin'}))).abgelegt;
      }
    } finally {
      // The page waits for this answer (the rest of its start).
      if (ereignis.ports[0]) ereignis.ports[0].postMessage(true);
    }
  })());
});

// The answer with the isolation headers. The body is the decoded one (the
// network's Content-Encoding has been undone), so neither encoding nor length
// is passed on. Kept as it is served: an answer straight from the cache lets
// the browser reuse the code it compiled from it (JavaScript, WebAssembly).
function isoliert(antwort) {
  if (antwort.type === 'opaque' || antwort.type === 'opaqueredirect' || antwort.status === 0) return antwort;
  const kopf = new Headers(antwort.headers);
  kopf.delete('Content-Encoding');
  kopf.delete('Content-Length');
  kopf.set('Cross-Origin-Opener-Policy', 'same-origin');
  kopf.set('Cross-Origin-Embedder-Policy', 'require-corp');
  kopf.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(antwort.body, {status: antwort.status, statusText: antwort.statusText, headers: kopf});
}

// A file as the network gives it, with the isolation headers (`antwort`;
// undefined when the fetch failed), and `abgelegt`, fulfilled once a copy is
// kept when it is whole (200), while the answer goes on.
async function holen(anfrage) {
  try {
    const antwort = isoliert(await fetch(anfrage));
    if (antwort.status !== 200) return {antwort, abgelegt: Promise.resolve()};
    const kopie = antwort.clone();
    const abgelegt = caches.open(CACHE).then((cache) => cache.put(anfrage, kopie)).catch(() => {});
    return {antwort, abgelegt};
  } catch (fehler) {
    return {antwort: undefined, abgelegt: Promise.resolve()};
  }
}

self.addEventListener('fetch', (ereignis) => {
  const anfrage = ereignis.request;
  if (anfrage.method !== 'GET' || !gleicherUrsprung(anfrage.url)) return;
  // DevTools' own requests of this kind fail when a worker answers them.
  if (anfrage.cache === 'only-if-cached' && anfrage.mode !== 'same-origin') return;
  ereignis.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Whatever encoding the network chose: the body kept is the decoded one.
    const gehalten = (await cache.match(anfrage, {ignoreVary: true})) ||
                     (anfrage.mode === 'navigate' ? await cache.match(anfrage, {ignoreVary: true, ignoreSearch: true})
                                                  : undefined);
    if (gehalten) return gehalten;
    const geholt = await holen(anfrage);
    // The event lives until the copy is kept.
    ereignis.waitUntil(geholt.abgelegt);
    return geholt.antwort || Response.error();
  })());
});
