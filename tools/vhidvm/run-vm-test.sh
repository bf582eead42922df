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
source "$(dirname "$0")/vm-lib.sh"
vm_find_kernel

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
mkdir -p "$root"/{bin,proc,sys,dev,run,tmp,etc/corvane,modules}

cp /bin/busybox "$root/bin/busybox"
for tool in sh mount insmod poweroff sleep mkdir cat echo; do ln -s busybox "$root/bin/$tool"; done
# The binaries and every library they load, at the same paths (their RPATHs stay valid).
cp "$daemon" "$check" "$root/bin/"
vm_copy_libs "$root" "$daemon" "$check"
# Debug information only slows the boot (the debug build's libraries are mostly that).
find "$root" -type f \( -name '*.so*' -o -path "$root/bin/*" \) ! -name busybox -exec strip --strip-debug {} + 2>/dev/null || true
vm_copy_modules "$root"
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
boot() { vm_boot "$1" "$2" 512 "$work/initrd.cpio" "$log" "VHIDVM\|vhidd:"; }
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
