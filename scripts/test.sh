#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under the offscreen platform (the tests of the real
# program's end start a window system of their own).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${TEST_PACKAGES[@]}"
build -DVELMORA_TESTS=ON
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
