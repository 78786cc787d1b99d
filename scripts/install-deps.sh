#!/usr/bin/env bash
# Installs the Debian packages Solvane needs, and only those that are missing.
#   scripts/install-deps.sh          building, playing and testing (make play, make test)
#   scripts/install-deps.sh tools    also what `make format` and tools/ use: clang-format,
#                                    sox with its Ogg writer, python3
#   scripts/install-deps.sh fuzz     also clang and its libFuzzer runtime (make fuzz)
#   scripts/install-deps.sh bench    also valgrind, whose callgrind counts a turn's
#                                    instructions (make bench, bench/turn-instructions)
# Quiet when everything is there; otherwise runs `apt-get update` once and installs.
# As root it calls apt-get directly; as another user it uses sudo where sudo exists.
set -euo pipefail

packages=(
  make cmake ninja-build g++ pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev libfmt-dev libspdlog-dev libsqlite3-dev
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libboost-dev libboost-stacktrace-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
for extra in "$@"; do
  case "$extra" in
    tools) packages+=(clang-format sox libsox-fmt-base python3) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(valgrind) ;;
    *)
      echo "install-deps: unknown set '$extra' (known: tools, fuzz, bench)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: missing ${missing[*]}; run this script as root (there is no sudo here)" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
