#pragma once
// The frame of every page: head with the one stylesheet, the navigation, the
// page's own body; scripts only as files of the view itself (the CSP allows
// no inline script).
#include "export/stored_test.h"

#include <string>
#include <string_view>

namespace qvn {

enum class PageName { Overview, Tests, Test, Trends, Grr };

struct PageParts {
    PageName page = PageName::Tests;
    std::string title;    // plain text, escaped here
    std::string body;     // HTML, escaped by its maker
    std::string headLinks; // extra <link>/<script src> lines
};

std::string htmlPage(const PageParts& parts);

// A filter's text without the blanks a form or a script may leave after it.
std::string trimmedField(std::string text);

// The archive's UTC time as local time for people, with its zone: "2026-12-24 08:15:03 CET".
std::string localStoredTime(const std::string& storedAt);
// The same as HTML: <time datetime="..." title="2026-12-24 07:15:03 UTC">2026-12-24 08:15:03 CET</time>.
std::string storedTimeHtml(const std::string& storedAt);

// The verdict as a badge: <span class="verdict verdict-fail">FAIL</span>.
std::string verdictBadge(Verdict verdict);

// "K124507": the name the station gives the test's archive copies, of the normalised identification.
std::string rollName(const HeaderFile& identification);

} // namespace qvn
