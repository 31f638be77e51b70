// The game offline: every file the game starts from is kept in one cache per
// version, and answers come from that cache first. The build fills in the
// version (a hash of the files), the file list and each file's SHA-256.
const VERSION = "__VERSION__";
const CORE = __FILES__;
const SUMS = __SUMS__;
const CACHE = `nestegg-${VERSION}`;
const PREFIX = "nestegg-";
// A marker in the new cache: the page shows its notice once, at the next start.
const UPDATED = "./__updated";
// The stored language the next start opens on (the page tells it), and the
// page the build drew the title into for it.
const TITLE = "./__title";
const titlePage = (lang) => `./title-${lang}.html`;
const isLang = (url) => new URL(url).pathname.includes("/Lang/");
const relative = (url) => `./${new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length)}`;

async function sumOf(res) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await res.clone().arrayBuffer()));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// One file of this version into the cache. The page has just loaded most of
// them, so the browser's HTTP cache holds them: taken from there without a
// second download, each checked against this version's SHA-256; a copy that
// differs (an older version) is fetched again from the server.
async function take(cache, file) {
  let res = await fetch(file, { cache: "force-cache" });
  if (!res.ok || (SUMS[file] !== undefined && (await sumOf(res)) !== SUMS[file])) res = await fetch(file, { cache: "reload" });
  if (!res.ok) throw new Error(`${file}: HTTP ${res.status}`);
  await cache.put(file, res);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(CORE.map((f) => take(cache, f)));
    // The language files the player has used, and the title drawn for the
    // stored language, come along into the new version: an unchanged file
    // straight from the old cache.
    for (const name of await caches.keys()) {
      if (!name.startsWith(PREFIX) || name === CACHE) continue;
      const old = await caches.open(name);
      const title = await old.match(TITLE);
      if (title) await cache.put(TITLE, title.clone());
      for (const req of await old.keys()) {
        const file = relative(req.url);
        if (!isLang(req.url) && !/^\.\/title-\w+\.html$/.test(file)) continue;
        if (SUMS[file] === undefined) continue; // not in this version
        try {
          const res = await old.match(req);
          if (res && (await sumOf(res)) === SUMS[file]) await cache.put(file, res);
          else await cache.add(new Request(file, { cache: "reload" }));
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

// The page names the stored language, whose drawn title the next start opens on.
async function rememberTitle(lang) {
  const cache = await caches.open(CACHE);
  if (lang !== "" && SUMS[titlePage(lang)] !== undefined && !(await cache.match(titlePage(lang)))) {
    try {
      await take(cache, titlePage(lang));
    } catch {
      // The next start draws its title itself.
    }
  }
  await cache.put(TITLE, new Response(lang, { headers: { "Content-Type": "text/plain" } }));
}

// The page names the language files it fetched before this worker took it over.
self.addEventListener("message", (event) => {
  const title = event.data && event.data.title;
  if (typeof title === "string" && /^\d{0,3}$/.test(title)) {
    event.waitUntil(rememberTitle(title));
    return;
  }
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
      // The page ignores nothing in its address but ?seed=; any start is the
      // game, opened on the title drawn for the stored language when there is one.
      const marker = await cache.match(TITLE);
      const lang = marker ? await marker.text() : "";
      const drawn = lang !== "" ? await cache.match(titlePage(lang)) : undefined;
      const hit = drawn ?? (await cache.match("./", { ignoreSearch: true }));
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
