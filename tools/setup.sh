#!/usr/bin/env bash
# Installs the Debian packages the build and its tests need, only those that are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libzip-dev libpugixml-dev
    libcurl4-openssl-dev libboost-dev libcpp-httplib-dev
    libfreetype-dev fonts-noto-cjk
    zip
    clang libclang-rt-14-dev libfuzzer-14-dev
    libprotobuf-dev protobuf-compiler
    libpng-dev libjpeg-dev libsdl2-dev libsdl2-mixer-dev
    # The window tests: the virtual X server, its input (xdotool) and its picture (xwd).
    xvfb xauth xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
