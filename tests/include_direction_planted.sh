#!/usr/bin/env bash
# Shows that scripts/check-includes catches what it must and only that: a tree of planted sources
# (one include each) checked with the build's own layer map; the faults it reports must be exactly
# the expected file:line list, and it must fail.
# Usage: include_direction_planted.sh CHECKER MAP SCRATCH
set -uo pipefail
checker=$1 map=$2 scratch=$3
rm -rf "$scratch"
plant() { mkdir -p "$scratch/$(dirname "$1")" && printf '#include <string>\n%s\n' "$2" >"$scratch/$1"; }
# A layer including one above it, by layer and by sub-folder.
plant core/hacia_arriba.cpp '#include "validator/validar_fiebdc.h"'
plant platform/os/hacia_arriba.h '#include "core/cadenas.h"'
plant mdt/hacia_costeo.cpp '#include "mdt/costeo/costeo.h"'
plant platform/toolkit/hacia_qt.cpp '#include "platform/toolkit/qt/backend.h"'
plant bank/hacia_fiebdc.h '#  include "fiebdc/lector.h"'
plant generators/hacia_core.cpp '#include "core/literales.h"'
# A platform header outside platform/.
plant works/posix.cpp '#include <unistd.h>'
# Allowed: its own layer, a layer below (directly or through another), a folder of the same layer,
# the program including the Qt backend it links, tests and benchmarks, system headers in platform/.
plant validator/abajo.cpp '#include "platform/os/codepage.h"'
plant fiebdc/abajo.cpp '#include "persistence/base_gbd.h"'
plant bank/mismo_nivel.cpp '#include "plan/plan.h"'
plant platform/toolkit/qt/abajo.cpp '#include "platform/toolkit/storage/zaf_storage.h"'
plant validator/main.cpp '#include "platform/toolkit/qt/backend.h"'
plant tests/core/prueba.cpp '#include "validator/validar_fiebdc.h"'
plant platform/os/posix.cpp '#include <unistd.h>'
expected='bank/hacia_fiebdc.h:2
core/hacia_arriba.cpp:2
generators/hacia_core.cpp:2
mdt/hacia_costeo.cpp:2
platform/os/hacia_arriba.h:2
platform/toolkit/hacia_qt.cpp:2
works/posix.cpp:2'
output=$("$checker" "$scratch" "$map" 2>&1)
code=$?
printf '%s\n' "$output"
found=$(printf '%s\n' "$output" | grep -oE '^[^: ]+:[0-9]+' | sort)
if [ "$code" -ne 1 ]; then
  echo "FAIL: the check ended with $code, not 1"
  exit 1
fi
if [ "$found" != "$expected" ]; then
  echo "FAIL: faults reported:"; printf '%s\n' "$found"; echo "expected:"; printf '%s\n' "$expected"
  exit 1
fi
echo "the check names exactly the planted faults"
