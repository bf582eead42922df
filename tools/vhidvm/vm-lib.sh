# Shared by the qemu scripts here: finding Debian's kernel, filling a small initramfs and booting
# it. Sourced; `skip` ends the calling script with 77.
skip() { echo "SKIP: $*"; exit 77; }

# Sets `kernel` and `release` to the newest readable Debian kernel that has its modules.
vm_find_kernel() {
  command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (scripts/setup.sh)"
  command -v cpio >/dev/null || skip "cpio is not installed (scripts/setup.sh)"
  [ -x /bin/busybox ] || skip "busybox-static is not installed (scripts/setup.sh)"
  kernel=""
  for k in $(ls -1 /boot/vmlinuz-*-amd64 2>/dev/null | sort -V -r); do
    release="${k#/boot/vmlinuz-}"
    if [ -r "$k" ] && [ -f "/lib/modules/$release/modules.dep" ]; then kernel="$k"; break; fi
  done
  [ -n "$kernel" ] || skip "no readable Debian kernel with its modules (linux-image-amd64, scripts/setup.sh)"
}

# vm_copy_libs ROOT FILE...: the shared libraries each FILE loads, at their own paths under ROOT.
vm_copy_libs() {
  local root="$1"; shift
  for f in "$@"; do
    ldd "$f" 2>/dev/null | awk '/=> \// {print $3} $1 ~ /^\/.*ld-linux/ {print $1}' | while read -r lib; do
      cp -L --parents "$lib" "$root" 2>/dev/null || true
    done
  done
}

# vm_copy_modules ROOT: the HID, uhid, evdev and uinput modules of `release` into ROOT/modules.
vm_copy_modules() {
  local path
  for mod in hid uhid hid-generic evdev uinput; do
    path="$(awk -F: -v m="/$mod.ko" 'index($1, m) == length($1) - length(m) + 1 {print $1; exit}' "/lib/modules/$release/modules.dep")"
    [ -n "$path" ] || skip "module $mod is missing from $release"
    cp "/lib/modules/$release/$path" "$1/modules/$mod.ko"
  done
}

# vm_boot ACCEL SECONDS MEMORY_MB INITRD LOG MARKER: true when LOG shows MARKER (the guest ran);
# `status` keeps qemu's exit status.
vm_boot() {
  status=0
  timeout "$2" qemu-system-x86_64 -accel "$1" -m "$3" -smp 1 -nographic -no-reboot \
    -kernel "$kernel" -initrd "$4" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 rdinit=/init" >"$5" 2>&1 || status=$?
  grep -q "$6" "$5"
}
