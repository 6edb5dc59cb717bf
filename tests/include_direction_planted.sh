#!/usr/bin/env bash
# Shows that scripts/check-includes catches what it must and only that: a tree of planted sources
# (one include each, in every spelling the compiler accepts) checked with the build's own layer map;
# the faults it reports must be exactly the expected file:line list, and it must fail.
# Usage: include_direction_planted.sh CHECKER MAP SCRATCH
set -uo pipefail
checker=$1 map=$2 scratch=$3
rm -rf "$scratch"
plant() { mkdir -p "$scratch/$(dirname "$1")" && printf '#include <string>\n%s\n' "$2" >"$scratch/$1"; }
# A header of the tree that the includes below reach (empty).
header() { mkdir -p "$scratch/$(dirname "$1")" && : >"$scratch/$1"; }
header works/obra.h
header validator/validar_fiebdc.h
header core/cadenas.h
header mdt/costeo/costeo.h
# A layer including one above it, by layer and by sub-folder.
plant core/hacia_arriba.cpp '#include "validator/validar_fiebdc.h"'
plant platform/os/hacia_arriba.h '#include "core/cadenas.h"'
plant mdt/hacia_costeo.cpp '#include "mdt/costeo/costeo.h"'
plant platform/toolkit/hacia_qt.cpp '#include "platform/toolkit/qt/backend.h"'
plant bank/hacia_fiebdc.h '#  include "fiebdc/lector.h"'
plant generators/hacia_core.cpp '#include "core/literales.h"'
# The same, spelled otherwise: in angle brackets, beside the including file (a sub-folder of
# another layer), through a comment, a continued line, the digraph %:, #include_next, #import, a
# comment that runs over two lines.
plant core/angulos.cpp '#include <works/obra.h>'
plant core/angulos_punto.cpp '#include <./validator/../works/obra.h>'
plant mdt/junto.cpp '#include "costeo/costeo.h"'
plant core/comentario.cpp '#/* x */include "works/obra.h"'
plant core/continuada.cpp $'#include \\\n  <works/obra.h>'
plant core/digrafo.cpp '%:include "works/obra.h"'
plant core/siguiente.cpp '#include_next <works/obra.h>'
plant core/importa.cpp '#import <works/obra.h>'
plant core/dos_lineas.cpp $'# /* a comment\n  over two lines */ include "works/obra.h"'
# A relative path that leaves its folder, even to a layer it may use; an absolute path; an include
# named by a macro: refused outright.
plant core/relativa.cpp '#include "../validator/validar_fiebdc.h"'
plant validator/relativa_abajo.cpp '#include "../core/cadenas.h"'
plant core/fuera.cpp '#include <../fuera.h>'
plant core/absoluta.cpp '#include "/usr/include/string.h"'
plant core/macro.cpp $'#define CABECERA "core/cadenas.h"\n#include CABECERA'
# A platform header outside platform/.
plant works/posix.cpp '#include <unistd.h>'
plant works/posix_digrafo.cpp '%:  include <sys/stat.h>'
# Allowed: its own layer, a layer below (directly or through another), a folder of the same layer,
# the program including the Qt backend it links, tests and benchmarks, system headers in platform/.
plant validator/abajo.cpp '#include "platform/os/codepage.h"'
plant fiebdc/abajo.cpp '#include "persistence/base_gbd.h"'
plant bank/mismo_nivel.cpp '#include "plan/plan.h"'
plant platform/toolkit/qt/abajo.cpp '#include "platform/toolkit/storage/zaf_storage.h"'
plant validator/main.cpp '#include "platform/toolkit/qt/backend.h"'
plant tests/core/prueba.cpp '#include "validator/validar_fiebdc.h"'
plant platform/os/posix.cpp '#include <unistd.h>'
plant validator/angulos_abajo.cpp '#include <core/cadenas.h>'
plant core/junto.cpp '#include "cadenas.h"'
plant core/punto.cpp '#include "./cadenas.h"'
plant core/comentado.cpp $'/*\n#include "../validator/validar_fiebdc.h"\n*/\n// #include <works/obra.h>'
plant core/cadena.cpp $'const char* s = "/* not a comment";\n#include "core/cadenas.h"'
plant core/separador.cpp $'int n = 1\'000; /* a digit separator, then a comment\n#include <works/obra.h>\n*/'
expected='bank/hacia_fiebdc.h:2
core/absoluta.cpp:2
core/angulos.cpp:2
core/angulos_punto.cpp:2
core/comentario.cpp:2
core/continuada.cpp:2
core/digrafo.cpp:2
core/dos_lineas.cpp:2
core/fuera.cpp:2
core/hacia_arriba.cpp:2
core/importa.cpp:2
core/macro.cpp:3
core/relativa.cpp:2
core/siguiente.cpp:2
generators/hacia_core.cpp:2
mdt/hacia_costeo.cpp:2
mdt/junto.cpp:2
platform/os/hacia_arriba.h:2
platform/toolkit/hacia_qt.cpp:2
validator/relativa_abajo.cpp:2
works/posix.cpp:2
works/posix_digrafo.cpp:2'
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
