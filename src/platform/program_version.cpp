/*
 * Joins the name and the version, adding the git revision in brackets only when it is not empty.
 */
#include "platform/program_version.h"

#include "qvn_revision.h"

namespace qvn {

std::string programVersion(const std::string& name) {
    std::string text = name + " " + QVN_VERSION;
    if (const std::string revision = QVN_GIT_REVISION; !revision.empty()) text += " (git " + revision + ")";
    return text;
}

} // namespace qvn
