// The game offline: every file the game starts from is kept in one cache per
// version, and answers come from that cache first. The build fills in the
// release, the version (a hash of the files), the file list and each file's
// SHA-256: no file goes into the cache unless its hash is this version's.
const RELEASE = "__RELEASE__";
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
// Kept when the page first fetches them: the language files, and the module
// the page fetches once the title is up (what the title never runs).
const keptWhenUsed = (url) => new URL(url).pathname.includes("/Lang/") || new URL(url).pathname.endsWith("/nestegg.deferred.wasm");
const relative = (url) => `./${new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length)}`;

async function sumOf(res) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await res.clone().arrayBuffer()));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file the server sent that is not this version's (another release half
// uploaded, a proxy that changed it): never stored.
class Refused extends Error {}

// One file of this version, checked. The page has just loaded most of them, so
// the browser's HTTP cache holds them: taken from there without a second
// download; a copy that differs (an older version) is fetched once more from
// the server, and refused when that one differs too. `first` is the first
// answer, or how to fetch it.
async function checked(file, first = "force-cache") {
  const want = SUMS[file];
  if (want === undefined) throw new Refused(`${file} is not a file of release ${RELEASE}`);
  let res = first instanceof Response ? first : await fetch(file, { cache: first });
  if (res.ok && (await sumOf(res)) === want) return res;
  res = await fetch(file, { cache: "reload" });
  if (!res.ok) throw new Error(`${file}: HTTP ${res.status}`);
  const got = await sumOf(res);
  if (got !== want) throw new Refused(`${file} has SHA-256 ${got}, release ${RELEASE} has ${want}`);
  return res;
}

async function take(cache, file, first) {
  await cache.put(file, await checked(file, first));
}

// Says why a file was refused, in the worker's log and to the open pages,
// which tell the player that the update is tried again at the next start.
async function refuse(err, clientId = null) {
  console.warn(`Nest Egg ${RELEASE}: ${err.message}; kept out of the offline copy`);
  const pages = clientId ? [await self.clients.get(clientId)] : await self.clients.matchAll({ type: "window", includeUncontrolled: true });
  for (const p of pages) p?.postMessage({ refused: RELEASE, why: err.message });
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const had = await caches.has(CACHE);
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(CORE.map((f) => take(cache, f)));
      // The language files the player has used, and the title drawn for the
      // stored language, come along into the new version: an unchanged file
      // straight from the old cache, a changed one from the server.
      for (const name of await caches.keys()) {
        if (!name.startsWith(PREFIX) || name === CACHE) continue;
        const old = await caches.open(name);
        const title = await old.match(TITLE);
        if (title) await cache.put(TITLE, title.clone());
        for (const req of await old.keys()) {
          const file = relative(req.url);
          if (!keptWhenUsed(req.url) && !/^\.\/title-\w+\.html$/.test(file)) continue;
          if (SUMS[file] === undefined) continue; // not in this version
          const res = await old.match(req);
          if (res && (await sumOf(res)) === SUMS[file]) {
            await cache.put(file, res);
            continue;
          }
          try {
            await take(cache, file, "reload");
          } catch (err) {
            if (err instanceof Refused) throw err;
            // Not to be had now: fetched again when the player asks for it.
          }
        }
      }
    } catch (err) {
      // The version running stays, with its cache; the next start tries again.
      if (!had) await caches.delete(CACHE);
      if (err instanceof Refused) await refuse(err);
      else console.warn(`Nest Egg ${RELEASE}: not installed (${err.message}); tried again at the next start`);
      throw err;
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
      await cache.put(UPDATED, new Response(RELEASE, { headers: { "Content-Type": "text/plain" } }));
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
    } catch (err) {
      // The next start draws its title itself.
      if (err instanceof Refused) await refuse(err);
    }
  }
  await cache.put(TITLE, new Response(lang, { headers: { "Content-Type": "text/plain" } }));
}

// The page names the language files (and the second module) it fetched before this worker took it over.
async function keep(list, clientId) {
  const cache = await caches.open(CACHE);
  for (const u of list.slice(0, 32)) {
    let url;
    try {
      url = new URL(String(u), self.location.href);
    } catch {
      continue;
    }
    if (url.origin !== self.location.origin || !keptWhenUsed(url.href) || (await cache.match(url.href))) continue;
    try {
      await take(cache, relative(url.href));
    } catch (err) {
      // Fetched again when the player next asks for it.
      if (err instanceof Refused) await refuse(err, clientId);
    }
  }
}

// The page asks at each start: the script as the server has it now goes into
// the HTTP cache, which the browser's own check then compares against (a
// server that answers 304 to an older script would hide a rollback).
async function lookForUpdate() {
  try {
    const res = await fetch("./sw.js", { cache: "reload" });
    await res.arrayBuffer();
    if (res.ok) await self.registration.update();
  } catch {
    // Offline, or the update was not taken: the next start tries again.
  }
}

self.addEventListener("message", (event) => {
  if (event.data && event.data.check === true) {
    event.waitUntil(lookForUpdate());
    return;
  }
  const title = event.data && event.data.title;
  if (typeof title === "string" && /^\d{0,3}$/.test(title)) {
    event.waitUntil(rememberTitle(title));
    return;
  }
  const list = event.data && event.data.keep;
  if (Array.isArray(list)) event.waitUntil(keep(list, event.source?.id ?? null));
});

// A language file (or the second module), fetched the first time it is needed, stays for
// offline starts when it is this version's; the page gets what the server sent.
async function firstUse(req, clientId) {
  const res = await fetch(req);
  if (!res.ok) return res;
  try {
    const good = await checked(relative(req.url), res.clone());
    await (await caches.open(CACHE)).put(req, good.clone());
    return good;
  } catch (err) {
    if (err instanceof Refused) await refuse(err, clientId);
    return res;
  }
}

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
    if (keptWhenUsed(req.url)) return firstUse(req, event.clientId || null);
    return fetch(req);
  })());
});
