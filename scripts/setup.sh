# Sourced by the other scripts: installs what scripts/packages.txt lists and is missing, then configures a preset.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/sailrace-ccache}"

sailrace_install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$ROOT/scripts/packages.txt")
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "sailrace: this machine has no apt-get; install these packages by hand: ${missing[*]}" >&2
        exit 1
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "sailrace: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
        sudo="sudo"
    fi
    echo "sailrace: installing ${missing[*]}" >&2
    $sudo apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

sailrace_configure() {
    local preset="$1"
    if [ ! -f "$ROOT/build/$preset/build.ninja" ]; then
        cmake --preset "$preset" -S "$ROOT" >/dev/null
    fi
}

sailrace_jobs() {
    local n
    n=$(nproc)
    echo "${SAILRACE_JOBS:-$n}"
}
