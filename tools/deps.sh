#!/usr/bin/env bash
# Installs the Debian packages the build needs, once; prints the command when not root.
set -euo pipefail
# clang's sanitizer runtime (libclang-rt-dev) is only a recommendation of clang: name it.
PKGS=(cmake ninja-build g++ clang libclang-rt-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
      libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev libtweeny-dev libspdlog-dev libsqlite3-dev
      libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libcurl4-openssl-dev
      libnotify4)
for opt in "$@"; do
  case "$opt" in
    --with-display) PKGS+=(xvfb xauth) ;;
    # Only tools/balance needs these; the build and its tests never do.
    --with-balance) PKGS+=(python3-dask python3-distributed python3-matplotlib) ;;
  esac
done
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
