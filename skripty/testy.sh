#!/usr/bin/env bash
# Builds Tarvolin and runs all its tests (widgets without a display).
set -euo pipefail
koren=$(cd "$(dirname "$0")/.." && pwd)
"$koren/skripty/priprav.sh"
cd "$koren/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
