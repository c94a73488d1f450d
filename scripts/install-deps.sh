#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Зюрвень need.
# Only what is missing is installed, so a second run costs a second.
set -euo pipefail

packages=(
  # build
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n libfontconfig-dev libxcb1-dev
  zlib1g-dev
  # card faces and the pictures on the backs and icons
  kdegames-card-data-kf5 fonts-noto-color-emoji tango-icon-theme
  # metric twins of Arial and Times New Roman
  fonts-croscore
  # help file: libmspack, the game's reader; chmlib and chmls (of fp-utils)
  # read the packer's archives in its tests as well
  fp-utils libchm-dev libmspack-dev
  # tests, fuzzing and benchmarks
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # the house style's checks: layout and names
  clang-format clang-tidy
  # tests on a real X server
  xvfb xauth xdotool imagemagick openbox x11-utils
  # a desktop panel with a task list, to see the disguise as a desktop shows it
  tint2
  # other window managers that show the disguise their own way (xfwm4's
  # Alt+Tab, icewm's task bar), and a Wayland desktop with XWayland (weston)
  # with Qt's Wayland plugin, which the game must not pick while X is there
  xfwm4 icewm weston xwayland qt6-wayland
  # the Debian package: dpkg-shlibdeps, and the checks of the menu entry and
  # the AppStream file; man-db renders the manual pages in their test,
  # shared-mime-info and GIO look up the saved games' type, lintian checks the
  # package
  dpkg-dev desktop-file-utils appstream man-db shared-mime-info libglib2.0-bin lintian
  # the start-up benchmark's session bus
  dbus-daemon
  # the accessibility test: the accessibility bus and its Python reader
  at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
