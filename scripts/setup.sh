#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need (only those missing),
# then configures and builds one preset. Usage: scripts/setup.sh [PRESET] (default: dev).
set -euo pipefail
cd "$(dirname "$0")/.."

# Keep this the one list of what the project needs from Debian.
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  clang  # scripts/fuzz.sh: libFuzzer
  libpugixml-dev libsqlite3-dev libhidapi-dev libudev-dev libcli11-dev
  libevdev-dev libsystemd-dev  # corvane-vhidd: evdev grab and uinput clone, socket activation and seat sessions
  qemu-system-x86 linux-image-amd64 busybox-static cpio  # the driver pair test on a real kernel in a virtual machine
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libminizip-dev  # updates: HTTP downloads and zip packages
  libx11-dev libxext-dev libxrandr-dev libxi-dev libxtst-dev xvfb xauth  # TarnUI's X11 backend; its smoke tests run under Xvfb
  openbox  # the window manager the X11 smoke tests start for activation and restore
  trayer  # the system tray the tray icon's X11 smoke test starts
  dbus-daemon  # a private message bus for the sleep-signal test
  dpkg-dev lintian debootstrap  # the Debian package: shared-library dependencies, its check, scripts/package-test.sh
  x11-utils  # scripts/run-demo.sh: xdpyinfo tells whether a display is there
  libxkbcommon-dev  # typed characters from keysyms beyond Latin-1 (Turkish letters)
  libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-open-sans fonts-noto-cjk  # TarnUI drawing: Cairo, Pango, fonts (Open Sans embedded and for tests, CJK as the product font)
  libfreetype-dev  # the skin generator reads the product font with FreeType
  libsndfile1-dev  # corvanectl music render reads WAV files
  libpng-dev  # corvanectl reads and writes the music and screen pictures without the drawing stack
  libpulse-dev pulseaudio pulseaudio-utils  # music capture from the default sink's monitor; its test starts a private server
  libxdamage-dev  # screen colour sync: reads only what was drawn since the last read
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

preset="${1:-dev}"
if [ "${SETUP_NO_BUILD:-0}" = "1" ]; then exit 0; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
