// The static servers a release is tried on, each on 127.0.0.1 and a free port,
// serving a folder as it stands on disk:
// - nginx (Debian's), an instance of our own (its prefix, configuration and
//   logs in a temporary folder, not the system's service) with its defaults
//   (Last-Modified, ETag) and precompressed files (gzip_static), optionally
//   every answer with Cache-Control: no-cache;
// - Python's http.server, which knows nothing of .gz copies and answers
//   If-Modified-Since with 304 for any file no newer than the date asked.
import { spawn } from "node:child_process";
import { chmod, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createServer, connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

async function freePort() {
  const s = createServer();
  await new Promise((ok) => s.listen(0, "127.0.0.1", ok));
  const { port } = s.address();
  await new Promise((ok) => s.close(ok));
  return port;
}

async function listening(port, proc, log, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    if (proc.exitCode !== null) throw new Error(`the server ended (${proc.exitCode}): ${await log()}`);
    const up = await new Promise((ok) => {
      const c = connect(port, "127.0.0.1", () => { c.end(); ok(true); });
      c.on("error", () => ok(false));
    });
    if (up) return;
    if (Date.now() > end) throw new Error(`the server did not listen on ${port}: ${await log()}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

function stopper(proc) {
  return async () => {
    if (proc.exitCode !== null) return;
    const gone = new Promise((ok) => proc.once("exit", ok));
    proc.kill("SIGTERM");
    await gone;
  };
}

// nginx serving ROOT; `noCache` adds Cache-Control: no-cache to every answer.
export async function nginx(root, { noCache = false } = {}) {
  const prefix = await mkdtemp(join(tmpdir(), "nestegg-nginx-"));
  // Its workers run as nobody when started as root: the served folder must be readable.
  await chmod(prefix, 0o755);
  for (let attempt = 0; ; attempt++) {
    const port = await freePort();
    const conf = `worker_processes 1;
daemon off;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log warn;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${prefix}/access.log;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
  sendfile on;
  gzip_static on;
  server {
    listen 127.0.0.1:${port};
    root ${root};
${noCache ? "    add_header Cache-Control no-cache;\n" : ""}  }
}
`;
    await writeFile(join(prefix, "nginx.conf"), conf);
    const proc = spawn("/usr/sbin/nginx", ["-p", prefix, "-c", join(prefix, "nginx.conf"), "-e", join(prefix, "error.log")],
      { stdio: ["ignore", "ignore", "pipe"] });
    let err = "";
    proc.stderr.on("data", (d) => { err += d; });
    const log = async () => `${err}${await readFile(join(prefix, "error.log"), "utf8").catch(() => "")}`;
    try {
      await listening(port, proc, log);
    } catch (e) {
      await stopper(proc)();
      if (attempt < 3 && /Address already in use/.test(await log())) continue; // the port was taken meanwhile
      await rm(prefix, { recursive: true, force: true });
      throw e;
    }
    const stop = stopper(proc);
    return {
      name: noCache ? "nginx with Cache-Control: no-cache" : "nginx",
      url: `http://127.0.0.1:${port}/`,
      down: async () => { await stop(); await rm(prefix, { recursive: true, force: true }); },
    };
  }
}

// python3 -m http.server serving ROOT.
export async function pythonServer(root) {
  for (let attempt = 0; ; attempt++) {
    const port = await freePort();
    const proc = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", root],
      { stdio: ["ignore", "ignore", "pipe"] });
    let err = "";
    proc.stderr.on("data", (d) => { err = (err + d).slice(-4000); });
    try {
      await listening(port, proc, async () => err);
    } catch (e) {
      await stopper(proc)();
      if (attempt < 3 && /Address already in use/.test(err)) continue;
      throw e;
    }
    return { name: "Python's http.server", url: `http://127.0.0.1:${port}/`, down: stopper(proc) };
  }
}
