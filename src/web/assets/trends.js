// Draws the trend page's individuals control chart with uPlot from the series
// the page names in data-series (the same JSON the API gives): the tests at
// their stored times (the test's number of the table in the legend), the
// mean and the control limits, the tolerance limits of limits.toml, and
// the points that break a Western Electric rule. Loaded as a file: the page's
// Content-Security-Policy allows no inline script.
"use strict";
(function () {
  const box = document.getElementById("trend-chart");
  if (!box || typeof uPlot === "undefined") return;

  function say(text) {
    box.textContent = text;
    box.dataset.state = "failed";
  }

  function line(label, stroke, dash) {
    return { label: label, stroke: stroke, width: 1.5, dash: dash, points: { show: false }, value: (u, v) => v == null ? "" : v.toPrecision(4) };
  }

  function draw(trend) {
    const points = trend.points;
    if (points.length === 0) return say("No test has this figure for these filters.");
    // Seconds since 1970, as uPlot's time axis counts; two tests in one second stay apart.
    const x = [];
    points.forEach((p, k) => x.push(Math.max(Date.parse(p.stored_at) / 1000, k ? x[k - 1] + 0.001 : -Infinity)));
    const values = points.map((p) => p.value);
    const limits = trend.limits;
    const flat = (v) => points.map(() => (limits ? v : null));
    const broken = points.map((p) => (p.rules && p.rules.length ? p.value : null));
    const specLower = points.map((p) => p.spec_lower);
    const specUpper = points.map((p) => p.spec_upper);
    const data = [x, values, flat(limits && limits.mean), flat(limits && limits.upper), flat(limits && limits.lower), broken,
                  specUpper, specLower];
    const name = trend.title + (trend.unit ? " (" + trend.unit + ")" : "");
    const when = (v) => new Date(v * 1000).toLocaleString(undefined, { dateStyle: "medium", timeStyle: "short" });
    const options = {
      width: Math.max(box.clientWidth, 320),
      height: 360,
      scales: { x: { time: true } },
      axes: [{ label: "stored (" + Intl.DateTimeFormat().resolvedOptions().timeZone + ")" }, { label: name }],
      series: [
        { label: "stored", value: (u, v, s, k) => (k == null ? "" : when(v) + " \u2013 test #" + (k + 1)) },
        { label: trend.title, stroke: "#1f5fa8", width: 1.5, points: { show: true, size: 6, fill: "#1f5fa8" } },
        line("mean", "#2e7d32", [6, 4]),
        line("+3\u03c3", "#c62828", [3, 3]),
        line("\u22123\u03c3", "#c62828", [3, 3]),
        { label: "rule broken", stroke: "#c62828", width: 0, paths: () => null, points: { show: true, size: 14, width: 3, stroke: "#8e0000", fill: "#e53935" } },
        { label: "upper tolerance", show: specUpper.some((v) => v != null), stroke: "#e65100", width: 2, spanGaps: true, points: { show: false }, value: (u, v) => v == null ? "" : v.toPrecision(4) },
        { label: "lower tolerance", show: specLower.some((v) => v != null), stroke: "#e65100", width: 2, spanGaps: true, points: { show: false }, value: (u, v) => v == null ? "" : v.toPrecision(4) },
      ],
    };
    box.textContent = "";
    const chart = new uPlot(options, data, box);
    box.chart = chart; // for a look from the browser's console (and the browser tests)
    window.addEventListener("resize", () => chart.setSize({ width: Math.max(box.clientWidth, 320), height: 360 }));
    box.dataset.state = "drawn";
    box.dataset.points = String(points.length);
    box.dataset.first = String(x[0]);
    box.dataset.last = String(x[x.length - 1]);
  }

  fetch(box.dataset.series, { headers: { Accept: "application/json" } })
    .then((r) => (r.ok ? r.json() : r.json().then((e) => Promise.reject(e.error))))
    .then(draw)
    .catch((why) => say("The trend could not be loaded: " + why));
})();
