#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under the offscreen platform (the tests of the real
# program's end start a window system of their own).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${TEST_PACKAGES[@]}"
build -DVELMORA_TESTS=ON
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1

# The users' desktops run under the German locale: every test does too. The locales that the tests switch between
# are made into the build folder when the machine lacks one of them (localedef needs no root there).
GEBIETSSCHEMATA=(de_DE de_AT fr_FR en_US)
for g in "${GEBIETSSCHEMATA[@]}"; do
    locale -a 2>/dev/null | grep -qix "$g.utf-\?8" && continue
    mkdir -p build/locale
    for h in "${GEBIETSSCHEMATA[@]}"; do
        [ -d "build/locale/$h.UTF-8" ] || localedef -i "$h" -f UTF-8 "build/locale/$h.UTF-8" || true
        [ -d "build/locale/$h.UTF-8" ] || { echo "Das Gebietsschema $h.UTF-8 konnte nicht erzeugt werden." >&2; exit 1; }
    done
    export LOCPATH="$PWD/build/locale"
    break
done
for v in $(env | grep -o '^LC_[A-Z_]*='); do unset "${v%=}"; done
export LANG=de_DE.UTF-8

ctest --test-dir build --output-on-failure --parallel "$(nproc)"
