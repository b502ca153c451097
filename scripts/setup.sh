#!/usr/bin/env bash
# Installs every Debian package the project needs, then configures and builds.
#   scripts/setup.sh [PRESET [TARGET...]]   (default: release, every target)
# Safe to run again: apt skips what is present and CMake rebuilds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake ninja-build pkg-config fonts-dejavu-core
  dpkg-dev
  desktop-file-utils
  appstream
  shared-mime-info
  groff-base
  lintian
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6sql6-sqlite qt6-translations-l10n
  libcurl4-openssl-dev libsqlite3-dev pxlib-dev libpq-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick poppler-utils python3-pyftpdlib locales
  postgresql libqt6sql6-psql python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The exports must write a decimal point under a Russian locale; the tests
# switch to this one to prove it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

PRESET="${1:-release}"
shift || true
cmake --preset "$PRESET"
if [ $# -gt 0 ]; then
  cmake --build --preset "$PRESET" -j"$(nproc)" --target "$@"
else
  cmake --build --preset "$PRESET" -j"$(nproc)"
fi
