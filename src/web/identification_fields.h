#pragma once
// The twelve lines of a roll's identification as the web view names them: a
// key for the JSON API (the export's column names) and a label for the pages.
#include "results/header_file.h"

#include <string>
#include <vector>

namespace qvn {

struct IdentificationField {
    const char* key;   // "oxide_batch"
    const char* label; // "Oxide batch"
    std::string value; // as typed (code page 437)
};

std::vector<IdentificationField> identificationFields(const HeaderFile& header);

} // namespace qvn
