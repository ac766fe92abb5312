#!/usr/bin/env bash
# Builds Tarvolin and starts it.
set -euo pipefail
koren=$(cd "$(dirname "$0")/.." && pwd)
"$koren/skripty/priprav.sh"
exec "$koren/build/program/tarvolin"
