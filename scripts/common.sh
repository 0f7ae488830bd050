# Shared by run.sh and test.sh: the Debian packages, their installation, and the builds.
# shellcheck shell=bash

# What building the game needs.
BUILD_PACKAGES=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-mixer-dev libcairo2-dev librsvg2-dev libfreetype-dev fonts-dejavu-core
    libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libbenchmark-dev
)
# What the tests need besides: a virtual X server for the window tests, ImageMagick to read
# their screenshots and xdotool to move their mouse; clang and its libFuzzer runtime for the
# fuzz targets.
TEST_PACKAGES=(xvfb xauth imagemagick xdotool clang libclang-rt-14-dev)

JOBS=${GR_JOBS:-$(nproc)}

# Installs the packages that are missing (as root, or through sudo); does nothing when all are
# there already.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "These packages are missing and there is no sudo: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build <folder> <cmake options...>: configures (once) and builds incrementally.
build() {
    local folder=$1
    shift
    cmake -S . -B "$folder" "$@"
    cmake --build "$folder" -j "$JOBS"
}
