#!/usr/bin/env bash
# The real program on a real kernel with the driver pair installed: boots Debian's kernel in qemu
# with uhid and uinput, starts corvane-vhidd, a private Xvfb and `corvane` from the build's program
# folder, waits for its first painted frame, then ends it with SIGTERM. Passes when the program
# found the driver pair (no install-driver message), painted its window and ended with status 0.
# Not part of the CI run (it copies the whole program folder into the machine); run it by hand:
#   bash tools/vhidvm/run-program-vm.sh [BUILD_DIR]      (default build/dev)
# Exit 77 when this machine cannot run it (no qemu, kernel, Xvfb or build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
bin="$build/bin"
source tools/vhidvm/vm-lib.sh
[ -x "$bin/corvane" ] || skip "no $bin/corvane: build it first"
daemon="$(find "$build" -name corvane-vhidd -type f -perm -u+x | head -n1)"
[ -n "$daemon" ] || skip "no corvane-vhidd in $build"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/setup.sh)"
vm_find_kernel

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
mkdir -p "$root"/{bin,proc,sys,dev,run,tmp,etc/corvane,modules,opt,usr/bin,usr/share/X11,home}
cp /bin/busybox "$root/bin/busybox"
for tool in sh mount insmod poweroff sleep mkdir cat echo kill grep; do ln -s busybox "$root/bin/$tool"; done
cp -a "$bin" "$root/opt/corvane"
rm -f "$root"/opt/corvane/corvanectl "$root"/opt/corvane/corvane-demo
cp /usr/bin/Xvfb /usr/bin/xkbcomp "$root/usr/bin/"
cp -a /usr/share/X11/xkb "$root/usr/share/X11/"
[ -d /etc/fonts ] && cp -a /etc/fonts "$root/etc/"
if [ -d /usr/share/fonts/truetype/dejavu ]; then
  mkdir -p "$root/usr/share/fonts/truetype" && cp -a /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/"
fi
vm_copy_libs "$root" "$daemon" "$root/usr/bin/Xvfb" "$root/usr/bin/xkbcomp" "$root"/opt/corvane/corvane "$root"/opt/corvane/*.so*
cp "$daemon" "$root/bin/"
find "$root" -type f \( -name '*.so*' -o -path "$root/bin/*" -o -path "$root/opt/corvane/corvane*" \) \
  ! -name busybox -exec strip --strip-debug {} + 2>/dev/null || true
vm_copy_modules "$root"
printf '[keyboards]\n3A71:0201\n' > "$root/etc/corvane/vhidflt.inf"
cat > "$root/init" <<'INIT'
#!/bin/sh
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmp /tmp
for m in hid uhid hid-generic evdev uinput; do insmod /modules/$m.ko; done
/bin/corvane-vhidd --config /etc/corvane/vhidflt.inf --socket /run/corvane/vhidflt.sock &
Xvfb :1 -screen 0 1280x800x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
sleep 2
export DISPLAY=:1 HOME=/home LANG=C.UTF-8 CORVANE_TRACE=start XDG_RUNTIME_DIR=/tmp
/opt/corvane/corvane >/tmp/corvane.log 2>&1 &
pid=$!
n=0
while [ $n -lt 120 ] && ! grep -q "first frame" /tmp/corvane.log; do sleep 0.5; n=$((n + 1)); done
kill -TERM $pid
wait $pid
status=$?
cat /tmp/corvane.log
echo "PROGRAMVM EXIT $status"
poweroff -f
INIT
chmod +x "$root/init"
(cd "$root" && find . | cpio -o -H newc --quiet) > "$work/initrd.cpio"
echo "run-program-vm: machine image $(du -sh "$work/initrd.cpio" | cut -f1)"
log="$work/console.log"
boot() { vm_boot "$1" "$2" 2048 "$work/initrd.cpio" "$log" "PROGRAMVM EXIT"; }
# KVM when it works (a nested set-up may hang in early boot), else software emulation (minutes).
if ! { [ -r /dev/kvm ] && [ -w /dev/kvm ] && boot kvm 60; }; then
  boot tcg 900 || true
fi
grep -v "^\s*$" "$log" | grep -i "corvane\|PROGRAMVM\|vhidd" || true
if grep -q "PROGRAMVM EXIT 0" "$log" && grep -q "first frame" "$log" && ! grep -q "driver is not installed" "$log"; then
  echo "run-program-vm: PASS (corvane found the driver pair, painted its window and ended with status 0)"
  exit 0
fi
echo "run-program-vm: FAIL; the machine's console:"
tail -40 "$log"
exit 1
