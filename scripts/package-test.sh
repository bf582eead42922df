#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it into a fresh Debian 12 chroot
# made with debootstrap, runs `corvanectl --emulate 201:cable scan` from the installed files and
# removes the package again. Needs root and a Debian mirror; not part of every CI run.
# Usage: scripts/package-test.sh [BUILD_DIR]   (default build/package, an optimised build made here)
# About 5 minutes on the shared 2-core machine with a built package: debootstrap 3, install 1.
# Environment: MIRROR (default http://deb.debian.org/debian), KEEP_CHROOT=1 keeps the chroot,
# DEB=path tests a package built before instead of building one.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
step() { echo "package-test: $* ($(( $(date +%s) - start )) s)"; }

build="${1:-build/package}"
mirror="${MIRROR:-http://deb.debian.org/debian}"
if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: needs root (debootstrap and chroot)" >&2
  exit 2
fi
for tool in debootstrap lintian cpack dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "package-test: $tool is missing (scripts/setup.sh)" >&2; exit 2; }
done

if [ -n "${DEB:-}" ]; then
  deb="$DEB"
  mkdir -p "$build"
else
  if [ ! -f "$build/CMakeCache.txt" ]; then
    step "configuring $build"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DENABLE_BENCHMARKS=OFF >/dev/null
  fi
  step "building"
  cmake --build "$build" >/dev/null
  step "packaging"
  rm -f "$build"/corvane_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  deb=$(ls "$build"/corvane_*_amd64.deb)
fi
echo "package-test: $deb"

step "lintian"
# Errors fail the test; warnings are printed for a reader.
lintian --tag-display-limit 0 "$deb" | tee "$build/lintian.txt" || true
if grep -q '^E:' "$build/lintian.txt"; then
  echo "package-test: lintian reports errors" >&2
  exit 1
fi

root=$(mktemp -d /tmp/corvane-chroot-XXXXXX)
cleanup() {
  for m in dev/pts dev proc sys; do umount -l "$root/$m" 2>/dev/null || true; done
  if [ "${KEEP_CHROOT:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT
step "debootstrap into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$build/debootstrap.log" 2>&1 || {
  tail -20 "$build/debootstrap.log" >&2
  exit 1
}
mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C "$@"; }

step "installing the package"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$build/install.log" 2>&1 || {
  tail -30 "$build/install.log" >&2
  exit 1
}
required=()
if dpkg-deb -c "$deb" | grep '\./usr/lib/corvane/corvane$' >/dev/null; then required+=(/usr/bin/corvane); fi
for f in "${required[@]}" /usr/bin/corvanectl /usr/lib/corvane/config.xml /usr/lib/corvane/driver/x64/corvane-vhidd \
         /usr/lib/corvane/driver/x64/vhidctl /etc/corvane/vhidflt.inf /usr/share/applications/corvane.desktop \
         /etc/systemd/system/sockets.target.wants/corvane-vhidd.socket; do
  [ -e "$root$f" ] || [ -L "$root$f" ] || { echo "package-test: $f is missing after the install" >&2; exit 1; }
done

step "corvanectl --emulate 201:cable scan"
out=$(in_root corvanectl --emulate 201:cable scan)
echo "$out" | grep -E '^(present|connected|connection_mode)'
echo "$out" | grep -q $'^present\t1$' || { echo "package-test: the installed corvanectl found no emulated keyboard" >&2; exit 1; }

step "removing the package"
in_root apt-get purge -y -qq corvane >"$build/remove.log" 2>&1 || { tail -30 "$build/remove.log" >&2; exit 1; }
for f in /usr/lib/corvane /usr/bin/corvanectl /etc/corvane/vhidflt.inf /etc/systemd/system/sockets.target.wants/corvane-vhidd.socket; do
  if [ -e "$root$f" ] || [ -L "$root$f" ]; then echo "package-test: $f is left after the removal" >&2; exit 1; fi
done
step "passed"
