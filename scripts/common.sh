# Shared by start.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libx11-dev libsqlite3-dev libgtest-dev sqlite3 python3
          qt6-webengine-dev qt6-pdf-dev libxlsxwriter-dev python3-xlwt python3-xlrd qt6-translations-l10n)

# The tests also run the real program in a window system of their own, under the German locale (made from the
# locales' data when the machine lacks it), with the fonts of an office desktop ("Arial" is Liberation Sans there).
TEST_PACKAGES=(xvfb openbox xdotool x11-utils locales fonts-liberation2)

# install_missing [more packages...]
install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Es fehlen Pakete. Bitte einmal ausführen:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build build --parallel "$(nproc)"
}
