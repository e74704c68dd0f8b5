# shellcheck shell=bash
# What ./play, ./test and ./bench share.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian, so nothing is installed; tools/packages.txt lists what is needed." >&2
        return
    fi
    local missing sudo=()
    mapfile -t missing < <(comm -23 \
        <(awk '/^[a-z0-9]/ {print $1}' "$root/tools/packages.txt" | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" {print $2}' | sort -u))
    ((${#missing[@]})) || return 0

    echo "Installing the missing packages: ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET TARGET...
build() (
    cd "$root"
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1" --log-level=WARNING >&2
    cmake --build "build/$1" --target "${@:2}" >&2
)
