// The web view in a real browser: Debian's chromium, headless, driven by
// puppeteer-core, against `qvn-station serve` on a station directory made by
// prepare_station.sh. Starts and stops both itself; loopback only.
// Usage: node web_view_browser_test.mjs QVN_STATION_BINARY [SCREENSHOT_DIR]
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { test, after, before } from "node:test";
import assert from "node:assert/strict";

// A runtime-only set-up (scripts/setup --runtime) has neither the driver nor
// the browser: that is a skip (77), not a failure.
const chromium = process.env.QVN_CHROMIUM || "/usr/bin/chromium";
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  console.log("skipped: puppeteer-core is not installed (npm ci)");
  process.exit(77);
}
if (!existsSync(chromium)) {
  console.log(`skipped: no browser at ${chromium}`);
  process.exit(77);
}

const here = dirname(fileURLToPath(import.meta.url));
const station = resolve(process.argv[2]);
const screenshots = process.argv[3] || process.env.QVN_SCREENSHOT_DIR || "";
const hostile = "<script>alert(1)</script>";

let dir, server, browser, base;
const dialogs = [];

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(station, ["serve", "--listen=127.0.0.1:0"], { cwd: dir, stdio: ["ignore", "ignore", "pipe"] });
    let err = "";
    server.stderr.on("data", (chunk) => {
      err += chunk;
      const m = err.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) resolve(m[1]);
    });
    server.on("exit", (code) => reject(new Error("serve ended with " + code + ": " + err)));
  });
}

async function newPage() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  page.on("dialog", async (d) => {
    dialogs.push(d.message());
    await d.dismiss();
  });
  return page;
}

async function shot(page, name) {
  if (!screenshots) return;
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, name), fullPage: true });
}

// A blank page (no policy of the view's) where rgba(base64 PNG) decodes a picture to its pixels.
async function pixelPage() {
  const page = await browser.newPage();
  await page.evaluate(() => {
    window.rgba = async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
  });
  return page;
}

before(async () => {
  dir = mkdtempSync(join(tmpdir(), "qvn-web-browser-"));
  execFileSync("bash", [join(here, "prepare_station.sh"), station, dir], { stdio: "inherit" });
  base = await startServer();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server && server.exitCode === null) {
    const ended = new Promise((resolve) => server.on("exit", resolve));
    server.kill("SIGTERM");
    assert.equal(await ended, 0, "serve ends with 0 on SIGTERM");
  }
  if (dir) rmSync(dir, { recursive: true, force: true });
});

test("the list shows the stored tests, newest first, and filters by batch", async () => {
  const page = await newPage();
  await page.goto(base + "/", { waitUntil: "load" });
  const rows = await page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepEqual(rows.map((r) => r[0]), ["3", "2", "1"]);
  assert.deepEqual(rows.map((r) => r[3]), ["K12", "K13", "K12"]);
  await shot(page, "tests-list.png");

  await page.type("input[name=batch]", "K13");
  await Promise.all([page.waitForNavigation(), page.click("form.filters button[type=submit]")]);
  assert.match(page.url(), /batch=K13/);
  const filtered = await page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => tr.cells[3].textContent));
  assert.deepEqual(filtered, ["K13"]);
  await page.close();
});

test("the test page's six chart images equal the station's screen dumps pixel for pixel", async () => {
  const page = await newPage();
  await page.goto(base + "/tests/1", { waitUntil: "load" });
  const images = await page.$$eval(".charts img", (imgs) =>
    imgs.map((i) => ({ src: i.getAttribute("src"), complete: i.complete, width: i.naturalWidth, height: i.naturalHeight })));
  assert.equal(images.length, 6);
  for (const image of images) assert.deepEqual([image.complete, image.width, image.height], [true, 640, 480], image.src);
  await shot(page, "test-page.png");

  const served = [];
  for (const image of images) served.push(Buffer.from(await (await fetch(base + image.src)).arrayBuffer()).toString("base64"));
  const dumps = [4, 5, 6, 7, 8, 9].map((n) => readFileSync(join(dir, "review", String(n).padStart(4, "0") + ".png")).toString("base64"));
  const blank = await pixelPage();
  const pixels = await blank.evaluate(async (a, b) => {
    const result = [];
    for (let k = 0; k < a.length; k++) {
      const x = await rgba(a[k]), y = await rgba(b[k]);
      let differ = x.length === y.length ? 0 : -1;
      for (let i = 0; differ >= 0 && i < x.length; i++) if (x[i] !== y[i]) differ++;
      const colours = new Set();
      for (let i = 0; i < x.length; i += 4) colours.add((x[i] << 16) | (x[i + 1] << 8) | x[i + 2]);
      result.push({ pixels: x.length / 4, differ, colours: colours.size });
    }
    return result;
  }, served, dumps);
  await blank.close();
  pixels.forEach((p, k) => {
    assert.equal(p.pixels, 640 * 480, "screen " + (k + 1));
    assert.equal(p.differ, 0, "screen " + (k + 1) + " differs from review/000" + (k + 4) + ".png");
    assert.ok(p.colours > 2, "screen " + (k + 1) + " is drawn, not blank");
  });
  const links = await page.$$eval(".downloads a", (as) => as.map((a) => a.getAttribute("href")));
  assert.deepEqual(links, ["/tests/1/export.csv", "/tests/1/export.json", "/tests/1/report.pdf"]);
  await page.close();
});

test("the trends page draws its control chart from the series it received, limits included", async () => {
  const page = await newPage();
  const series = page.waitForResponse((r) => r.url().includes("/api/trend?"));
  await page.goto(base + "/trends?figure=sn_ratio", { waitUntil: "load" });
  const trend = await (await series).json();
  await page.waitForSelector("#trend-chart[data-state=drawn] canvas");
  assert.equal(trend.figure, "sn_ratio");
  assert.equal(trend.points.length, 3);
  assert.ok(trend.limits && trend.limits.lower < trend.limits.mean && trend.limits.mean < trend.limits.upper);
  const table = await page.$$eval("table.trend tbody tr", (trs) => trs.map((tr) => tr.cells[1].textContent));
  assert.deepEqual(table, trend.points.map((p) => String(p.record)), "the table holds the chart's tests, oldest first");
  const drawn = await page.evaluate(() => {
    const chart = document.querySelector("#trend-chart");
    return { points: chart.dataset.points, legend: [...chart.querySelectorAll(".u-legend .u-series th")].map((th) => th.textContent.trim()) };
  });
  assert.equal(drawn.points, "3");
  for (const label of ["mean", "+3\u03c3", "\u22123\u03c3"]) assert.ok(drawn.legend.includes(label), label + " in " + drawn.legend);

  const canvas = await page.$("#trend-chart canvas");
  const picture = (await canvas.screenshot()).toString("base64");
  if (screenshots) await shot(page, "trends.png");
  const blank = await pixelPage();
  const colours = await blank.evaluate(async (b64) => {
    const d = await rgba(b64);
    let inked = 0;
    const set = new Set();
    for (let i = 0; i < d.length; i += 4) {
      set.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      if (d[i] < 200 || d[i + 1] < 200 || d[i + 2] < 200) inked++;
    }
    return { colours: set.size, inked };
  }, picture);
  await blank.close();
  assert.ok(colours.colours > 3 && colours.inked > 500, "the chart is not blank: " + JSON.stringify(colours));
  await page.close();
});

test("a hostile operator name shows as text and runs no script", async () => {
  const page = await newPage();
  await page.goto(base + "/tests/3", { waitUntil: "load" });
  const operator = await page.$$eval("table.identification tr", (trs) =>
    trs.filter((tr) => tr.cells[0].textContent === "Operator").map((tr) => tr.cells[1].textContent.trim()));
  assert.deepEqual(operator, [hostile]);
  assert.equal(await page.$$eval("script", (s) => s.length), 0, "no script element on the test page");
  await page.goto(base + "/", { waitUntil: "load" });
  const listed = await page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => tr.cells[7].textContent));
  assert.ok(listed.includes(hostile), listed.join(" | "));
  assert.equal(await page.$$eval("main script", (s) => s.length), 0);
  const json = await (await fetch(base + "/api/tests/3")).json();
  assert.equal(json.identification.operator.trim(), hostile);
  assert.deepEqual(dialogs, [], "no alert was raised");
  await page.close();
});
