#!/usr/bin/env bash
# The driver pair on a real kernel: boots Debian's own kernel (linux-image-amd64) under
# qemu-system-x86_64, with KVM when it works and software emulation otherwise, from a small
# initramfs holding busybox, corvane-vhidd, the check program and the uhid, uinput, evdev and HID
# modules. The check (VhidVmCheck.cpp) prints "VHIDVM PASS" when a remapped key came out of
# vhidev, another passed through the clone, and clearing the table let the keyboard go.
#
# usage: run-vm-test.sh CORVANE-VHIDD VHIDVM-CHECK
# Exit 0 passed, 1 failed, 77 skipped (no qemu, no kernel, or qemu cannot start).
set -euo pipefail
daemon="$1"
check="$2"
skip() { echo "SKIP: $*"; exit 77; }

command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (scripts/setup.sh)"
command -v cpio >/dev/null || skip "cpio is not installed (scripts/setup.sh)"
[ -x /bin/busybox ] || skip "busybox-static is not installed (scripts/setup.sh)"
kernel=""
for k in $(ls -1 /boot/vmlinuz-*-amd64 2>/dev/null | sort -V -r); do
  release="${k#/boot/vmlinuz-}"
  if [ -r "$k" ] && [ -f "/lib/modules/$release/modules.dep" ]; then kernel="$k"; break; fi
done
[ -n "$kernel" ] || skip "no readable Debian kernel with its modules (linux-image-amd64, scripts/setup.sh)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
mkdir -p "$root"/{bin,proc,sys,dev,run,tmp,etc/corvane,modules}

cp /bin/busybox "$root/bin/busybox"
for tool in sh mount insmod poweroff sleep mkdir cat echo; do ln -s busybox "$root/bin/$tool"; done
# The binaries and every library they load, at the same paths (their RPATHs stay valid).
for bin in "$daemon" "$check"; do
  cp "$bin" "$root/bin/"
  ldd "$bin" | awk '/=> \// {print $3} $1 ~ /^\/.*ld-linux/ {print $1}' | while read -r lib; do
    cp -L --parents "$lib" "$root" 2>/dev/null || true
  done
done
# Debug information only slows the boot (the debug build's libraries are mostly that).
find "$root" -type f \( -name '*.so*' -o -path "$root/bin/*" \) ! -name busybox -exec strip --strip-debug {} + 2>/dev/null || true
for mod in hid uhid hid-generic evdev uinput; do
  path="$(awk -F: -v m="/$mod.ko" 'index($1, m) == length($1) - length(m) + 1 {print $1; exit}' "/lib/modules/$release/modules.dep")"
  [ -n "$path" ] || skip "module $mod is missing from $release"
  cp "/lib/modules/$release/$path" "$root/modules/$mod.ko"
done
printf '[keyboards]\n3A71:0201\n' > "$root/etc/corvane/vhidflt.inf"
cat > "$root/init" <<'INIT'
#!/bin/sh
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for m in hid uhid hid-generic evdev uinput; do insmod /modules/$m.ko; done
/bin/corvane-vhidd --config /etc/corvane/vhidflt.inf --socket /run/corvane/vhidflt.sock &
sleep 1
/bin/VHIDVM_CHECK
echo "VHIDVM EXIT $?"
poweroff -f
INIT
sed -i "s#VHIDVM_CHECK#$(basename "$check")#" "$root/init"
chmod +x "$root/init"
# Uncompressed: unpacking is quicker than decompressing on an emulated processor.
(cd "$root" && find . | cpio -o -H newc --quiet) > "$work/initrd.cpio"

log="$work/console.log"
boot() {
  status=0
  timeout "$2" qemu-system-x86_64 -accel "$1" -m 512 -smp 1 -nographic -no-reboot \
    -kernel "$kernel" -initrd "$work/initrd.cpio" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 rdinit=/init" >"$log" 2>&1 || status=$?
  grep -q "VHIDVM\|vhidd:" "$log"
}
# KVM when it works (a nested set-up may refuse at start or hang in early boot, so it gets a
# short time-out), else software emulation.
if ! { [ -r /dev/kvm ] && [ -w /dev/kvm ] && boot kvm 10; }; then
  boot tcg 150 || true
fi
if grep -q "VHIDVM PASS" "$log"; then
  grep "VHIDVM\|vhidd:" "$log"
  exit 0
fi
if ! grep -q "VHIDVM\|vhidd:" "$log"; then
  tail -5 "$log"
  skip "qemu could not start (status $status)"
fi
echo "The virtual machine's console:"
cat "$log"
exit 1
