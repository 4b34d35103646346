// Keeps the overview and the list up to date on a wall display: asks the
// view every two seconds for its newest stored test and, when there is a
// newer one, reads the page again and puts its new content in place, without
// a reload. Failures stored since someone last pressed "Seen" stay marked.
// Loaded as a file: the page's Content-Security-Policy allows no inline script.
"use strict";
(function () {
  const PollMs = 2000;
  const SeenKey = "qvn-station.seen";
  let newest = Number((document.getElementById("refresh") || {}).dataset?.newest || 0);
  if (!document.getElementById("refresh")) return;
  if (!localStorage.getItem(SeenKey)) localStorage.setItem(SeenKey, String(newest));

  function mark() {
    const seen = Number(localStorage.getItem(SeenKey) || 0);
    let unseen = 0;
    for (const row of document.querySelectorAll("main tr[data-record]")) {
      const fresh = row.classList.contains("failed") && Number(row.dataset.record) > seen;
      row.classList.toggle("unseen", fresh);
      if (fresh) unseen++;
    }
    const box = document.getElementById("refresh");
    box.textContent = "";
    if (unseen === 0) return;
    box.append(unseen + (unseen === 1 ? " new failure " : " new failures "));
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = "Seen";
    button.addEventListener("click", () => {
      localStorage.setItem(SeenKey, String(newest));
      mark();
    });
    box.append(button);
  }

  async function poll() {
    try {
      const answer = await fetch("/api/newest", { headers: { Accept: "application/json" }, cache: "no-store" });
      if (!answer.ok) return;
      const record = (await answer.json()).record;
      if (record <= newest) return;
      const page = await fetch(location.href, { cache: "no-store" });
      if (!page.ok) return;
      const fresh = new DOMParser().parseFromString(await page.text(), "text/html").querySelector("main");
      if (!fresh) return;
      newest = record;
      document.querySelector("main").replaceChildren(...fresh.childNodes);
      document.body.dataset.refreshed = String(newest);
      mark();
    } catch {
      // The station's network may drop for a moment; the next poll tries again.
    } finally {
      setTimeout(poll, PollMs);
    }
  }

  mark();
  setTimeout(poll, PollMs);
})();
