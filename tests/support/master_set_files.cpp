/*
 * Pairs fourteen set numbers with working master names and writes both sides to disk, with content
 * that tells which file it was first written to.
 */
#include "support/master_set_files.h"

#include "support/test_station.h"

namespace qvn::test {

const std::vector<std::pair<int, std::string>> MasterSetTargets = {
    {1, "frline2.qvn"},  {2, "master.qvn"},   {3, "frmhead.qvn"},  {4, "frmnodat.qvn"}, {5, "nsline2.qvn"},
    {6, "nsmtext.qvn"},  {7, "mxline2.qvn"},  {8, "mxmtext.qvn"},  {9, "snline2.qvn"},  {10, "snmtext.qvn"},
    {11, "flline2.qvn"}, {12, "flmtext.qvn"}, {13, "dpline2.qvn"}, {14, "dpmtext.qvn"},
};

std::string setFile(const char* prefix, int number) {
    return prefix + std::to_string(number) + ".qvn";
}

std::string oldTargetContent(const std::string& target) {
    // For "master.qvn" this gives 314 characters: 4 for "old ", 10 for the name and 300 of filler.
    return "old " + target + std::string(300, '#');
}

void writeSetAndOldTargets(const char* prefix) {
    for (const auto& [number, target] : MasterSetTargets) {
        writeFile(setFile(prefix, number), setFile(prefix, number) + "\r\ncontent\n");
        writeFile(target, oldTargetContent(target));
    }
}

} // namespace qvn::test
