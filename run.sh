#!/usr/bin/env bash
# Builds the game (Release, in build/) and starts it in a window. Installs the Debian packages it
# needs first, when any is missing. Quick the second time: nothing to install, an incremental build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build build -DCMAKE_BUILD_TYPE=Release
exec build/grillrangers "$@"
