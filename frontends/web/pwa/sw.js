// The game offline: every file the game starts from is kept in one cache per
// version, and answers come from that cache first. The build fills in the
// version (a hash of the files) and the file list.
const VERSION = "__VERSION__";
const CORE = __FILES__;
const CACHE = `nestegg-${VERSION}`;
const PREFIX = "nestegg-";
// A marker in the new cache: the page shows its notice once, at the next start.
const UPDATED = "./__updated";
const isLang = (url) => new URL(url).pathname.includes("/Lang/");

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(CORE.map((f) => new Request(f, { cache: "reload" })));
    // The language files the player has used come along into the new version.
    for (const name of await caches.keys()) {
      if (!name.startsWith(PREFIX) || name === CACHE) continue;
      const old = await caches.open(name);
      for (const req of await old.keys()) {
        if (!isLang(req.url)) continue;
        try {
          await cache.add(new Request(req.url, { cache: "reload" }));
        } catch {
          // Not to be had now: fetched again when the player asks for it.
        }
      }
    }
    // The running page keeps the code it has; the next start takes the new one.
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter((n) => n.startsWith(PREFIX) && n !== CACHE);
    await Promise.all(old.map((n) => caches.delete(n)));
    if (old.length > 0) {
      const cache = await caches.open(CACHE);
      await cache.put(UPDATED, new Response(VERSION, { headers: { "Content-Type": "text/plain" } }));
    }
    await self.clients.claim();
  })());
});

// The page names the language files it fetched before this worker took it over.
self.addEventListener("message", (event) => {
  const keep = event.data && event.data.keep;
  if (!Array.isArray(keep)) return;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const u of keep.slice(0, 32)) {
      let url;
      try {
        url = new URL(String(u), self.location.href);
      } catch {
        continue;
      }
      if (url.origin !== self.location.origin || !isLang(url.href) || (await cache.match(url.href))) continue;
      try {
        await cache.add(url.href);
      } catch {
        // Fetched again when the player next asks for it.
      }
    }
  })());
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET") return;
  const url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (req.mode === "navigate") {
      // The page ignores nothing in its address but ?seed=; any start is the game.
      const hit = await cache.match("./", { ignoreSearch: true });
      if (hit) return hit;
      return fetch(req);
    }
    const hit = await cache.match(req, { ignoreVary: true });
    if (hit) return hit;
    const res = await fetch(req);
    // A language file, fetched the first time the player picks it, stays for offline starts.
    if (res.ok && isLang(req.url)) await cache.put(req, res.clone());
    return res;
  })());
});
