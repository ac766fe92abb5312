#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and the Czech locale the
# tests run under, then configures and builds into build/. Used by spust.sh and testy.sh.
set -euo pipefail
koren=$(cd "$(dirname "$0")/.." && pwd)

balicky=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n
    libsimpleini-dev libqrencode-dev libcurl4-openssl-dev
    fonts-dejavu-core
    libgtest-dev
    # used only by the tests
    poppler-utils zbar-tools openssl locales
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
chybi=()
for b in "${balicky[@]}"; do
    dpkg-query -W -f='${Status}' "$b" 2>/dev/null | grep -q "install ok installed" || chybi+=("$b")
done
if [ ${#chybi[@]} -gt 0 ]; then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${chybi[@]}"
fi

# The program's users run it under cs_CZ.UTF-8 (a decimal comma); the tests run under it too.
# Kept in /etc/locale.gen, so that a later locale-gen does not drop it.
if ! locale -a 2>/dev/null | grep -ix 'cs_CZ\.utf-\?8' >/dev/null; then
    if grep -q '^# *cs_CZ\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        $sudo sed -i 's/^# *\(cs_CZ\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^cs_CZ\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'cs_CZ.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen
fi

# A build folder keeps the generator it was made with (a plain "cmake -S . -B build" makes
# Makefiles); naming another one would stop CMake with a mismatch.
if [ -f "$koren/build/CMakeCache.txt" ]; then
    cmake -S "$koren" -B "$koren/build"
else
    cmake -S "$koren" -B "$koren/build" -G Ninja
fi
cmake --build "$koren/build" --parallel "$(nproc)"
