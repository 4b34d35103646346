#include "results/starter_master.h"

namespace qvn {

bool isStarterMaster(const HeaderFile& typed) {
    return typed.oxideBatch == StarterOxideBatch && typed.operatorName == StarterOperator;
}

} // namespace qvn
