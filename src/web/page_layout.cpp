/*
 * Puts a page's finished body into the common frame and turns stored values, such as times,
 * verdicts and roll names, into the text or markup the pages share. Everything is computed from
 * the arguments, apart from the process's time zone used for local times.
 */
#include "web/page_layout.h"

#include "export/export_row.h"
#include "web/html_text.h"

#include <cctype>
#include <ctime>

namespace qvn {

namespace {

// The text goes in as HTML without escaping, which is why callers pass "&amp;" for an ampersand.
std::string navLink(const char* href, const char* text, bool current) {
    return std::string("<a href=\"") + href + "\"" + (current ? " aria-current=\"page\"" : "") + ">" + text + "</a>";
}

} // namespace

// Removes blanks at the end only; leading blanks and tabs stay, and a text of blanks alone becomes
// empty.
std::string trimmedField(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string htmlPage(const PageParts& parts) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += escapeHtml(parts.title) + " \xE2\x80\x93 qvn-station</title>\n";
    page += "<link rel=\"stylesheet\" href=\"/static/style.css\">\n" + parts.headLinks;
    page += "</head>\n<body>\n<header class=\"bar\"><span class=\"brand\">qvn-station</span><nav>";
    page += navLink("/", "Overview", parts.page == PageName::Overview);
    // A single test's page has no link of its own, so it marks "Tests" as current.
    page += navLink("/tests", "Tests", parts.page == PageName::Tests || parts.page == PageName::Test);
    page += navLink("/trends", "Trends", parts.page == PageName::Trends);
    page += navLink("/grr", "Gage R&amp;R", parts.page == PageName::Grr);
    page += "</nav></header>\n<main>\n" + parts.body + "</main>\n</body>\n</html>\n";
    return page;
}

std::string localStoredTime(const std::string& storedAt) {
    const auto time = storedTime(storedAt);
    // A text that does not parse as a stored time is shown as it stands, so an odd record still
    // gets a page.
    if (!time) return storedAt;
    std::tm local{};
    // The _r form writes to the caller's own tm; localtime's shared one could be overwritten by
    // another thread answering a page.
    localtime_r(&*time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &local);
    return text;
}

std::string storedTimeHtml(const std::string& storedAt) {
    const auto time = storedTime(storedAt);
    if (!time) return escapeHtml(storedAt);
    std::tm utc{};
    gmtime_r(&*time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return "<time datetime=\"" + escapeHtml(storedAt) + "\" title=\"" + text + "\">" +
           escapeHtml(localStoredTime(storedAt)) + "</time>";
}

std::string verdictBadge(Verdict verdict) {
    const std::string_view word = verdictWord(verdict);
    std::string kind;
    // FAIL gives the class verdict-fail. A blank becomes a hyphen, since it would otherwise split
    // the class name in two, and the cast keeps tolower from getting a negative value.
    for (char c : word) kind += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "<span class=\"verdict verdict-" + kind + "\">" + std::string(word) + "</span>";
}

std::string rollName(const HeaderFile& identification) {
    return identification.oxideBatch + identification.coater + identification.rollNumber;
}

} // namespace qvn
