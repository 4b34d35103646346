# Writes the git revision of the source tree (SRC) as a header (OUT), touching
# it only when the revision changed, so a build without a change recompiles nothing.
# Outside a checkout (a source tarball) the revision is empty.
execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=10
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  set(revision "")
endif()
set(content "#pragma once\n#define QVN_GIT_REVISION \"${revision}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
