/*
 * Pairs each header item with its key and label in one fixed order, so the lists of two rolls can
 * be matched by index; the values keep the blanks the header file pads them with.
 */
#include "web/identification_fields.h"

namespace qvn {

std::vector<IdentificationField> identificationFields(const HeaderFile& h) {
    return {{"header_date", "Date", h.dateItem},        {"header_time", "Time", h.timeItem},
            {"oxide_batch", "Oxide batch", h.oxideBatch}, {"product_type", "Product type", h.productType},
            {"bias", "Bias", h.bias},                     {"record_level", "Record level", h.recordLevel},
            {"thickness", "Thickness", h.thickness},      {"viscosity", "Viscosity", h.viscosity},
            {"coater", "Coater", h.coater},               {"roll_size", "Size of roll", h.rollSize},
            {"roll_number", "Roll number", h.rollNumber}, {"operator", "Operator", h.operatorName}};
}

} // namespace qvn
