#!/usr/bin/env bash
# Installs the Debian packages Kardenza builds, tests and runs with.
# A no-op when everything is present (no package manager called, nothing printed);
# otherwise one `apt-get update`, then one install. Every name is a real package, not one
# that another only provides: dpkg never reports those as installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev
  qt6-multimedia-dev libxkbcommon-dev libgl-dev
  qt6-qpa-plugins
  libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick jq
  desktop-file-utils appstream
  fonts-liberation fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Another installation may hold the package manager's locks: wait for them, up to five
# minutes, saying so, rather than fail the build.
apt_get() {
  local err waited=0 status
  err=$(mktemp)
  while true; do
    status=0
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 "$@" 2>"$err" || status=$?
    if [ $status -ne 0 ] && [ $waited -lt 300 ] && grep -q 'Could not get lock\|Unable to lock' "$err"; then
      [ $waited -eq 0 ] && echo "Another installation holds the package manager's lock; waiting for it (up to 5 minutes)..."
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return $status
  done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
