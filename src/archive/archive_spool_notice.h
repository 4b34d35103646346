#pragma once
// What the operator is told about tests kept on the station for the plant
// database: on the screen for three seconds, and as a line on the standard
// output with the database's address (never a password) and the reason.
#include "core/station.h"

#include <filesystem>
#include <map>
#include <string>

namespace qvn {

inline constexpr const char* KeptOnStationText = "The Data-Base Cannot Be Reached: Test Kept On This Station";
inline constexpr const char* SentLaterText = "It Goes To The Data-Base As Soon As That Is Back";
inline constexpr const char* NotKeptText = "The Test Could Not Be Kept: Only Its Copies Are On Disk";
inline constexpr const char* KeptAfterFailureText = "The Test Is Kept On This Station And Stored At The Next Start";
inline constexpr const char* SentText = "Tests Kept On This Station Were Sent To The Data-Base:";
inline constexpr const char* WaitingText = "Tests Kept On This Station Wait For The Data-Base:";
inline constexpr const char* OtherArchiveText = "Tests Kept On This Station Wait For Another Archive:";

inline constexpr const char* KeptMessage = "Archive %s cannot be reached (%s): the test is kept in %s and sent "
                                           "when the database is back\n";
inline constexpr const char* NotKeptMessage = "Archive %s cannot be reached (%s) and the test cannot be kept in %s\n";
inline constexpr const char* KeptAfterFailureMessage = "Archive %s: the record cannot be written (%s): the test is kept "
                                                       "in %s and stored at the next store or start\n";
inline constexpr const char* NotKeptAfterFailureMessage = "Archive %s: the record cannot be written (%s) and the test "
                                                          "cannot be kept in %s\n";
inline constexpr const char* SentMessage = "%d tests kept on this station were sent to the archive %s\n";
inline constexpr const char* WaitingMessage = "%d tests kept on this station wait for the archive %s (%s)\n";
inline constexpr const char* OtherArchiveMessage =
    "%d tests kept on this station wait for the archive %s; this station stores into %s and leaves them in the spool\n";

// How long a notice stands: its three seconds, or, when the test is only kept
// or lost, after them until a key, so that the operator cannot miss it.
enum class Held { ForAWhile, UntilAKey };
void holdNotice(Station& station, Held held);

// The database out of reach: the test went to the spool (kept) or could not
// (the copies are all there is); failure is the storage's words for why. Held until a key.
void tellTestKept(Station& station, const std::filesystem::path& spoolFile, const std::string& failure);
void tellTestNotKept(Station& station, const std::string& failure);
// The record could not be written for another reason than the database out of
// reach: the line on the standard output; the store shows its failure text.
void printFailedTestKept(Station& station, const std::filesystem::path& spoolFile, const std::string& failure);
void printFailedTestNotKept(Station& station, const std::string& failure);
// After a send: how many went, and how many still wait (and why).
void tellSpoolSent(Station& station, int sent);
void tellSpoolWaiting(Station& station, int waiting, const std::string& failure);
// Tests meant for other archives than the station's, left in the spool: how many for which, until a key.
void tellSpoolForOtherArchives(Station& station, const std::map<std::string, int>& waiting);

} // namespace qvn
