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
// The plant's archive of prepare_plant_station.sh and its own server.
let plantDir, plantServer, plant;
const dialogs = [];

// Serves `folder` in UTC; resolves to [the process, its base URL].
function startServer(folder) {
  return new Promise((resolve, reject) => {
    const child = spawn(station, ["serve", "--listen=127.0.0.1:0"], {
      cwd: folder, stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, TZ: "UTC" } });
    let err = "";
    child.stderr.on("data", (chunk) => {
      err += chunk;
      const m = err.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) resolve([child, m[1]]);
    });
    child.on("exit", (code) => reject(new Error("serve ended with " + code + ": " + err)));
  });
}

async function stopServer(child) {
  if (!child || child.exitCode !== null) return;
  const ended = new Promise((resolve) => child.on("exit", resolve));
  child.kill("SIGTERM");
  assert.equal(await ended, 0, "serve ends with 0 on SIGTERM");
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
  [server, base] = await startServer(dir);
  plantDir = mkdtempSync(join(tmpdir(), "qvn-web-plant-"));
  execFileSync("bash", [join(here, "prepare_plant_station.sh"), station, plantDir], { stdio: "inherit" });
  [plantServer, plant] = await startServer(plantDir);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"],
  });
});

after(async () => {
  if (browser) await browser.close();
  await stopServer(server);
  await stopServer(plantServer);
  if (dir) rmSync(dir, { recursive: true, force: true });
  if (plantDir) rmSync(plantDir, { recursive: true, force: true });
});

test("the list shows the stored tests, newest first, and filters by batch", async () => {
  const page = await newPage();
  await page.goto(base + "/tests", { waitUntil: "load" });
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
  const images = await page.$$eval(".screens img", (imgs) =>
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
  await page.goto(base + "/trends?figure=sn_ratio&product=", { waitUntil: "load" }); // every product
  const trend = await (await series).json();
  await page.waitForSelector("#trend-chart[data-state=drawn] canvas");
  assert.equal(trend.figure, "sn_ratio");
  assert.equal(trend.points.length, 3);
  assert.ok(trend.limits && trend.limits.lower < trend.limits.mean && trend.limits.mean < trend.limits.upper);
  const table = await page.$$eval("table.trend tbody tr", (trs) => trs.map((tr) => tr.cells[1].textContent));
  assert.deepEqual(table, trend.points.map((p) => String(p.record)), "the table holds the chart's tests, oldest first");
  const drawn = await page.evaluate((limit) => {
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
  await page.goto(base + "/tests", { waitUntil: "load" });
  const listed = await page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => tr.cells[7].textContent));
  assert.ok(listed.includes(hostile), listed.join(" | "));
  assert.equal(await page.$$eval("main script", (s) => s.length), 0);
  const json = await (await fetch(base + "/api/tests/3")).json();
  assert.equal(json.identification.operator.trim(), hostile);
  assert.deepEqual(dialogs, [], "no alert was raised");
  await page.close();
});

// The plant's tests as `qvn-station export` writes them (JSON lines), in UTC like the server.
function exported() {
  const text = execFileSync(station, ["export", "--columns=4", "--format=json"], { cwd: plantDir, env: { ...process.env, TZ: "UTC" } });
  return text.toString().trim().split("\n").map((line) => JSON.parse(line));
}

const listedRecords = (page) =>
  page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => Number(tr.dataset.record)));

test("the overview's yield a day equals a count made from the export, and its Pareto's top bar lists exactly its tests", async () => {
  const tests = exported();
  assert.ok(tests.length >= 40);
  assert.equal(new Set(tests.map((t) => t.station)).size, 3);
  assert.equal(new Set(tests.map((t) => t.product_type)).size, 3);
  assert.equal(new Set(tests.map((t) => t.oxide_batch)).size, 4);
  const page = await newPage();
  await page.goto(plant + "/", { waitUntil: "load" });
  await shot(page, "overview.png");
  const days = await page.$$eval("table.by-day tbody tr", (trs) =>
    trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.equal(days.length, 30, "the last 30 days, today included");
  const counted = {};
  for (const t of tests) {
    const day = t.date_time.slice(0, 10);
    counted[day] ??= { tests: 0, passed: 0, failed: 0 };
    counted[day].tests++;
    if (t.verdict === "PASS") counted[day].passed++;
    if (t.verdict === "FAIL") counted[day].failed++;
  }
  let seen = 0;
  for (const [day, n, passed, failed] of days) {
    const want = counted[day] || { tests: 0, passed: 0, failed: 0 };
    assert.deepEqual([Number(n), Number(passed), Number(failed)], [want.tests, want.passed, want.failed], day);
    seen += Number(n);
  }
  assert.equal(seen, tests.length, "every exported test is on a day of the table");
  assert.equal(await page.$$eval(".day-chart g", (gs) => gs.length), 30, "a bar a day");

  const top = await page.$eval("a.pareto-bar", (a) => ({
    href: a.getAttribute("href"), measurement: a.dataset.measurement, label: a.dataset.label, tests: Number(a.dataset.tests) }));
  const prefix = top.measurement + " at " + top.label + ":";
  const failedThere = tests.filter((t) => t.failing_rows.some((r) => r.startsWith(prefix))).map((t) => t.record);
  assert.ok(failedThere.length > 0, prefix);
  assert.equal(top.tests, failedThere.length, "the bar counts the tests that failed there");
  for (const bar of await page.$$eval("a.pareto-bar", (as) => as.map((a) => Number(a.dataset.tests))))
    assert.ok(bar <= top.tests, "the top bar is the highest");
  await Promise.all([page.waitForNavigation(), page.click("a.pareto-bar")]);
  assert.equal(new URL(page.url()).pathname + new URL(page.url()).search, top.href);
  assert.deepEqual(await listedRecords(page), failedThere.sort((a, b) => b - a), "exactly the tests it counts, newest first");
  const why = await page.$$eval("table.tests tbody td.why", (tds) => tds.map((td) => td.textContent));
  for (const w of why) assert.ok(w.length > 0);
  await page.close();
});

test("a search by roll prefix, by operator in lower case, and a sort by verdict give the expected rows", async () => {
  const tests = exported();
  const newestFirst = [...tests].sort((a, b) => b.record - a.record);
  const page = await newPage();
  await page.goto(plant + "/tests", { waitUntil: "load" });
  await page.type("input[name=roll]", "12");
  await Promise.all([page.waitForNavigation(), page.click("form.filters button[type=submit]")]);
  assert.deepEqual(await listedRecords(page), newestFirst.filter((t) => t.roll_number.startsWith("12")).map((t) => t.record));
  assert.equal(await page.$eval("#matching", (s) => Number(s.textContent)), 10, "rolls 120 to 129");

  await page.goto(plant + "/tests?operator=dana", { waitUntil: "load" });
  const dana = newestFirst.filter((t) => t.operator.trim() === "Dana").map((t) => t.record);
  assert.ok(dana.length > 0);
  assert.deepEqual(await listedRecords(page), dana);

  await page.goto(plant + "/tests", { waitUntil: "load" });
  await Promise.all([page.waitForNavigation(), page.click("th[data-sort=verdict] a")]);
  const rank = { FAIL: 0, "NO DATA": 1, "NOT JUDGED": 2, PASS: 3 };
  const byVerdict = [...newestFirst].sort((a, b) => rank[a.verdict] - rank[b.verdict] || b.record - a.record);
  assert.deepEqual(await listedRecords(page), byVerdict.map((t) => t.record));
  // The verdict's badge: a simulated test's cell also says SIMULATED beside it.
  const verdicts = await page.$$eval("table.tests tbody tr", (trs) => trs.map((tr) => tr.cells[8].querySelector(".verdict").textContent));
  assert.deepEqual(verdicts, byVerdict.map((t) => t.verdict));
  await shot(page, "tests-list-by-verdict.png");

  // The CSV and the JSON hold exactly the rows shown.
  const csvHref = await page.$eval("p.count a[href^='/tests.csv']", (a) => a.getAttribute("href"));
  const csv = (await (await fetch(plant + csvHref)).text()).trim().split("\r\n").slice(1);
  assert.deepEqual(csv.map((line) => Number(line.split(",")[0])), byVerdict.map((t) => t.record));
  const jsonHref = await page.$eval("p.count a[href^='/tests.json']", (a) => a.getAttribute("href"));
  const json = await (await fetch(plant + jsonHref)).json();
  assert.deepEqual(json.tests.map((t) => t.record), byVerdict.map((t) => t.record));
  await page.close();
});

test("a new test stored while the list is open appears without a reload within 5 s, marked until seen", async () => {
  const page = await newPage();
  await page.goto(plant + "/tests", { waitUntil: "load" });
  const before = await listedRecords(page);
  await page.evaluate(() => { window.notReloaded = true; });
  const stored = Date.now();
  execFileSync(station, ["--display=headless", "--clock=virtual", "--start-time=1980-01-02T02:03:55", "--bus=sim",
    "--station-name=line-2", "--keys=9K13<Enter>PT9<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>46<Enter>2400<Enter>199<Enter>Late<Enter>s7"],
  { cwd: plantDir, stdio: "ignore", env: { ...process.env, TZ: "UTC" } });
  const newest = Math.max(...before) + 1;
  await page.waitForFunction((n) => document.querySelector(`table.tests tbody tr[data-record="${n}"]`), { timeout: 5000 }, newest);
  assert.ok(Date.now() - stored < 5000 + 2000, "shown within 5 s of its store");
  assert.equal(await page.evaluate(() => window.notReloaded), true, "the page was not reloaded");
  const row = await page.$eval(`tr[data-record="${newest}"]`, (tr) => ({ classes: tr.className, roll: tr.cells[6].textContent }));
  assert.equal(row.roll, "199");
  const verdict = exported().find((t) => t.record === newest).verdict;
  assert.equal(row.classes.includes("unseen"), verdict === "FAIL", "a new failure is marked, a pass is not: " + row.classes);
  if (verdict === "FAIL") {
    await shot(page, "tests-list-new-failure.png");
    await page.click("#refresh button");
    assert.equal(await page.$$eval("tr.unseen", (trs) => trs.length), 0, "marks gone once seen");
  }
  await page.close();
});

test("the list at phone width keeps the roll, the verdict and why, and a FAIL test page shows its verdict", async () => {
  const page = await newPage();
  await page.setViewport({ width: 390, height: 844 });
  await page.goto(plant + "/tests?verdict=FAIL", { waitUntil: "load" });
  const shown = await page.$$eval("table.tests thead th", (ths) =>
    ths.filter((th) => getComputedStyle(th).display !== "none").map((th) => th.dataset.sort));
  for (const column of ["record", "roll", "verdict", "why"]) assert.ok(shown.includes(column), column + " in " + shown);
  const right = await page.$eval("table.tests td.why", (td) => td.getBoundingClientRect().left);
  assert.ok(right < 390, "why starts on the screen");
  await shot(page, "tests-list-phone.png");
  await page.goto(plant + "/", { waitUntil: "load" });
  const lastFailures = await page.$$eval("table.last-failures thead th", (ths) =>
    ths.filter((th) => getComputedStyle(th).display !== "none").map((th) => th.textContent));
  assert.deepEqual(lastFailures, ["Record", "Roll", "Why"], "the overview's last failures at phone width");
  const failed = await page.$eval("table.tests tbody tr", (tr) => tr.dataset.record);
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(plant + "/tests/" + failed, { waitUntil: "load" });
  assert.equal(await page.$eval(".verdict-block .verdict", (s) => s.textContent), "FAIL");
  const time = await page.$eval("p.stored time", (t) => ({ text: t.textContent, title: t.title }));
  assert.match(time.text, / UTC$/);
  assert.match(time.title, /UTC$/);
  const drawings = await page.$$eval("section.charts img", (imgs) =>
    imgs.map((i) => ({ src: i.getAttribute("src"), complete: i.complete, width: i.naturalWidth })));
  assert.deepEqual(drawings.map((d) => d.src), [1, 2, 3, 4, 5, 6].map((k) => `/tests/${failed}/charts/${k}.svg`));
  for (const d of drawings) assert.deepEqual([d.complete, d.width], [true, 640], d.src);
  const svg = await fetch(plant + drawings[0].src);
  assert.equal(svg.headers.get("content-type"), "image/svg+xml");
  const text = await svg.text();
  assert.match(text, /^<\?xml[^]*<svg[^]*<path/, "vector drawing");
  const links = await page.$$eval("section.charts figcaption a", (as) => as.map((a) => a.getAttribute("href")));
  assert.deepEqual(links, [1, 2, 3, 4, 5, 6].map((k) => `/tests/${failed}/charts/${k}.png`), "the screen one click away");
  await shot(page, "test-page-fail.png");
  // On paper: the page without the navigation and the downloads.
  await page.emulateMediaType("print");
  const printed = await page.evaluate(() => ["header.bar", ".downloads", "section.charts"].map((s) => getComputedStyle(document.querySelector(s)).display));
  assert.deepEqual(printed, ["none", "none", "grid"]);
  await shot(page, "test-page-print.png");
  await page.emulateMediaType("screen");
  await page.close();
});

test("a trend is drawn over the stored times, one product by default, with the tolerance limit of limits.toml", async () => {
  const limit = Number(readFileSync(join(plantDir, "limits.toml"), "utf8").match(/^\[NewBase\.dropouts\][^[]*?total_maximum_count = (\d+)/m)[1]);
  const tests = exported();
  const newestProduct = tests.reduce((a, b) => (a.record > b.record ? a : b)).product_type;
  const page = await newPage();
  const series = page.waitForResponse((r) => r.url().includes("/api/trend?"));
  await page.goto(plant + "/trends?figure=dp_total", { waitUntil: "load" });
  const trend = await (await series).json();
  await page.waitForSelector("#trend-chart[data-state=drawn] canvas");
  const ofProduct = tests.filter((t) => t.product_type === newestProduct);
  assert.deepEqual(trend.points.map((p) => p.record), ofProduct.map((t) => t.record), "the newest test's product only");
  assert.equal(trend.title, "dropouts all times");
  assert.equal(trend.unit, "dropouts");
  for (const p of trend.points) assert.equal(p.spec_upper, limit, "the limit of limits.toml");
  const drawn = await page.evaluate((limit) => {
    const u = document.querySelector("#trend-chart").chart;
    const at = (v) => u.valToPos(v, "y");
    const spec = u.series.findIndex((s) => s.label === "upper tolerance");
    return { time: u.scales.x.time, x: u.data[0], ticks: u.axes[0]._values, spec, specY: at(u.data[spec][0]), limitY: at(limit),
             label: u.axes[1].label, legend: u.series.map((s) => s.label), tooltip: u.series[0].value(u, u.data[0][1], 0, 1) };
  }, limit);
  assert.equal(drawn.time, true, "a time axis");
  assert.deepEqual(drawn.x.map((v) => Math.round(v)), trend.points.map((p) => Math.round(Date.parse(p.stored_at) / 1000)));
  assert.ok(drawn.ticks.some((t) => /\d/.test(t) && /(Dec|Jan|\/|-)/.test(t)), "dates on the x axis: " + drawn.ticks);
  assert.match(drawn.tooltip, /test #2$/, "the test's number in the legend");
  assert.equal(drawn.label, "dropouts all times (dropouts)");
  assert.ok(drawn.spec > 0, "a tolerance series: " + drawn.legend);
  assert.equal(drawn.specY, drawn.limitY, "the line is drawn at " + limit);
  const header = await page.$$eval("table.trend thead th", (ths) => ths.map((th) => th.textContent));
  assert.ok(header.includes("Upper tolerance limit"));
  await shot(page, "trend.png");
  await page.close();
});
