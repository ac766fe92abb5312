#!/usr/bin/env bash
# Builds Tarvolin and runs all its tests (widgets without a display), once under C.UTF-8 and
# once under cs_CZ.UTF-8, the locale of the program's users, where the C library reads and
# writes numbers with a decimal comma.
set -euo pipefail
koren=$(cd "$(dirname "$0")/.." && pwd)
"$koren/skripty/priprav.sh"
cd "$koren/build"
vysledek=0
for jazyk in C.UTF-8 cs_CZ.UTF-8; do
    echo "== Testy pod $jazyk"
    LANG=$jazyk LC_ALL=$jazyk QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" ||
        vysledek=1
done
exit $vysledek
