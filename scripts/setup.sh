#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; touches apt only when one is missing.
set -euo pipefail

packages=(
    qt6-base-dev libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-server
    firebird3.0-utils
    libxlsxwriter-dev libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build g++
    poppler-utils unzip clang-format fonts-wine fonts-liberation2 qt6-translations-l10n ccache lld
    # to look at the program's windows on a virtual screen: xvfb-run, xdotool, import -window root;
    # a window manager for the tests that hand the focus between windows of two processes
    xvfb xauth imagemagick xdotool openbox
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The Firebird server package starts a system-wide service when installed. The tests start a
# private server of their own (own folder, port and lock files) and do not use it, so, where the
# machine has no policy of its own, the package's scripts are told not to start services.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
    "${sudo_cmd[@]}" chmod 755 "$policy"
    trap '"${sudo_cmd[@]}" rm -f "$policy"' EXIT
fi

echo "Instalando pacotes: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
