// Draws the trend page's individuals control chart with uPlot from the series
// the page names in data-series (the same JSON the API gives). Loaded as a file:
// the page's Content-Security-Policy allows no inline script.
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
    const x = points.map((p, k) => k + 1);
    const values = points.map((p) => p.value);
    const limits = trend.limits;
    const flat = (v) => points.map(() => (limits ? v : null));
    const outside = points.map((p) => (p.outside ? p.value : null));
    const data = [x, values, flat(limits && limits.mean), flat(limits && limits.upper), flat(limits && limits.lower), outside];
    const options = {
      width: Math.max(box.clientWidth, 320),
      height: 360,
      title: trend.figure,
      scales: { x: { time: false } },
      // The tests are counted, never split: whole steps only on the x axis.
      axes: [{ label: "test, oldest first (the table's #)", incrs: [1, 2, 5, 10, 20, 50, 100, 200, 500], values: (u, ticks) => ticks.map((t) => String(t)) },
             { label: trend.figure }],
      series: [
        { label: "test" },
        { label: trend.figure, stroke: "#1f5fa8", width: 1.5, points: { show: true, size: 6, fill: "#1f5fa8" } },
        line("mean", "#2e7d32", [6, 4]),
        line("+3\u03c3", "#c62828", [3, 3]),
        line("\u22123\u03c3", "#c62828", [3, 3]),
        { label: "outside", stroke: "#c62828", width: 0, paths: () => null, points: { show: true, size: 14, width: 3, stroke: "#8e0000", fill: "#e53935" } },
      ],
    };
    box.textContent = "";
    const chart = new uPlot(options, data, box);
    window.addEventListener("resize", () => chart.setSize({ width: Math.max(box.clientWidth, 320), height: 360 }));
    box.dataset.state = "drawn";
    box.dataset.points = String(points.length);
  }

  fetch(box.dataset.series, { headers: { Accept: "application/json" } })
    .then((r) => (r.ok ? r.json() : r.json().then((e) => Promise.reject(e.error))))
    .then(draw)
    .catch((why) => say("The trend could not be loaded: " + why));
})();
