#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds
# into build/. Used by spust.sh and testy.sh.
set -euo pipefail
koren=$(cd "$(dirname "$0")/.." && pwd)

balicky=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n
    libsimpleini-dev libqrencode-dev libcurl4-openssl-dev
    fonts-dejavu-core
    libgtest-dev
    # used only by the tests
    poppler-utils zbar-tools openssl
)
chybi=()
for b in "${balicky[@]}"; do
    dpkg-query -W -f='${Status}' "$b" 2>/dev/null | grep -q "install ok installed" || chybi+=("$b")
done
if [ ${#chybi[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${chybi[@]}"
fi

cmake -S "$koren" -B "$koren/build" -G Ninja
cmake --build "$koren/build" --parallel "$(nproc)"
