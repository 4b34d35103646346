#!/usr/bin/env bash
# The chart, verdict, export and web layers report a failure as an error of
# their own: none of them throws or catches ProgramExit, which only the top of
# the program turns into an exit code, and none picks a file name or a reason
# out of an error's message text. Each kind is first found in a planted line,
# so the check cannot pass by matching nothing.
# Usage: no_program_exit_outside_top.sh QVN-STATION BUILD-DIR (both unused: the check reads sources only).
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/../..")
source "$(dirname "$0")/lib/script_test.bash"

layers=(src/charts src/verdict src/export src/web)
# Each kind: an extended regular expression, then what it finds.
kinds=(
  'throw[[:space:]]+(qvn::)?ProgramExit\>' 'throws ProgramExit'
  'catch[[:space:]]*\([[:space:]]*(const[[:space:]]+)?(qvn::)?ProgramExit\>' 'catches ProgramExit'
  '(message|what)\(\)\)?[[:space:]]*\.[[:space:]]*(substr|find|rfind|find_first_of|find_last_of|starts_with|ends_with|compare)\>' 'parses an error message'
  "rfind\('/'\)" 'cuts a file name out of a message'
)

# The lines of the files under the folders that show one kind, as FILE:LINE: KIND: TEXT.
offending_lines() {
  local k
  for ((k = 0; k < ${#kinds[@]}; k += 2)); do
    grep -rnE --include='*.cpp' --include='*.h' "${kinds[k]}" "$@" | sed "s|^\([^:]*:[0-9]*\):|\1: ${kinds[k + 1]}:|" || true
  done
}

make_scratch_folder
mkdir "$work/planted"
cat >"$work/planted/found.cpp" <<'CPP'
    if (!content) throw ProgramExit(ExitCode::WorkingFileNotOpened, "cannot open " + name);
    } catch (const ProgramExit& missing) {
        throw ChartFilesMissing(missing.message().substr(7));
    const std::string cut = std::string(e.what()).find("cannot");
        return text.substr(text.rfind('/') + 1);
CPP
cat >"$work/planted/passed.cpp" <<'CPP'
    if (!content) throw ChartFilesMissing(name);
    } catch (const ChartFilesMissing& missing) {
        sendError(request, response, 404, missing.what());
    const std::filesystem::path file = folder / name;
CPP
planted=$(offending_lines "$work/planted")
[ "$(grep -c found.cpp <<<"$planted")" -eq 5 ] || fail "the planted lines were not all found:
$planted"
grep -q passed.cpp <<<"$planted" && fail "lines of another error were taken for ProgramExit: $planted"

cd "$source_dir"
found=$(offending_lines "${layers[@]}")
[ -z "$found" ] || fail "ProgramExit or a message parsed in ${layers[*]}:
$found"
echo "no ProgramExit thrown, caught or parsed in ${layers[*]}"
