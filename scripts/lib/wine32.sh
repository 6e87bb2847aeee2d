# shellcheck shell=bash
# 32-bit Wine for the shipped i686 programs, without touching the installed
# system: Debian's i386 Wine packages (of the installed wine64's version)
# are downloaded through a private apt state and unpacked into
# build/wine32; nothing is installed with dpkg, so no installed package is
# upgraded, and the 64-bit Wine stays as it is.
#
# Whether this machine runs 32-bit code is found out on every run, first
# with a tiny 32-bit program: where the kernel runs it, 32-bit Wine runs
# natively; where it cannot ("Exec format error"), 32-bit Wine runs under
# user-mode emulation (qemu-i386 from Debian's qemu-user). Wine starts
# further 32-bit processes itself, so qemu-i386 is registered for i386 ELF
# programs through binfmt_misc, under the fixed entry name below, only on a
# machine that cannot run them natively. The entry applies machine-wide and
# stays registered (several runs may use it at once); it only makes i386
# programs run that would otherwise fail. Remove it with
#   echo -1 > /proc/sys/fs/binfmt_misc/veltane-i386
#
# Sourced by scripts/lib/wine.sh; nothing runs on load.
# wine32_prepare sets WINE32_WAY (native or emulated) or, where neither way
# works, returns 1 with the reason in WINE32_WHY.

# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

WINE32_ROOT=${WINE32_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/wine32}
WINE32_BINFMT=veltane-i386
WINE32_WAY=
WINE32_WHY=

# The i386 packages that 32-bit Wine and the X11 and font libraries it
# loads need, beyond the amd64 system's libc6-i386.
WINE32_PACKAGES="wine32 libwine libx11-6 libxcb1 libxau6 libxdmcp6 libbsd0 libmd0
  libxext6 libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1
  libxcomposite1 libfreetype6 libpng16-16 zlib1g libbrotli1 libbz2-1.0
  libfontconfig1 libexpat1 libgcc-s1"

# Runs a command as root: directly, or through password-less sudo.
wine32_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

# apt-get on a private state in build/wine32/apt that also knows the i386
# architecture: the system's package lists, cache and architectures stay
# untouched (no "dpkg --add-architecture").
wine32_apt() {
  local state=$WINE32_ROOT/apt
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  DEBIAN_FRONTEND=noninteractive apt-get -q \
    -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" \
    -o APT::Architectures::=amd64 -o APT::Architectures::=i386 "$@"
}

# Downloads and unpacks 32-bit Wine into build/wine32 once per wine64
# version, and lays out the two ways of starting it:
#   bin/wine32      the 32-bit loader (a pure 32-bit prefix, WINEARCH=win32)
#   w64/.../wine64  a private copy of wine64 whose 32-bit partner is that
#                   loader (32-bit programs in a 64-bit prefix, as WoW64)
# Both are served by the system's 64-bit wineserver of the same version.
wine32_install() {
  local version root=$WINE32_ROOT/root
  version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null) ||
    { WINE32_WHY="wine64 is not installed"; return 1; }
  [ "$(cat "$WINE32_ROOT/.ready" 2>/dev/null)" = "$version" ] && return 0
  echo "wine32: downloading Debian's i386 Wine $version into ${WINE32_ROOT#"$PWD"/}"
  rm -rf "$root" "$WINE32_ROOT/debs" "$WINE32_ROOT/bin" "$WINE32_ROOT/w64"
  mkdir -p "$WINE32_ROOT/debs" "$root"
  # apt's download user must be able to write there.
  chmod 777 "$WINE32_ROOT/debs"
  local packages=() package
  for package in $WINE32_PACKAGES; do
    case $package in
      wine32 | libwine) packages+=("$package:i386=$version") ;;
      *) packages+=("$package:i386") ;;
    esac
  done
  wine32_apt update >/dev/null &&
    (cd "$WINE32_ROOT/debs" && wine32_apt download "${packages[@]}" "fonts-wine=$version" libz-mingw-w64 >/dev/null) ||
    { WINE32_WHY="the i386 Wine packages could not be downloaded"; return 1; }
  local deb
  for deb in "$WINE32_ROOT"/debs/*.deb; do dpkg-deb -x "$deb" "$root" || return 1; done

  # What libwine's maintainer script would do: MinGW's zlib1.dll marked as
  # a Wine built-in DLL.
  local zlib=$root/usr/i686-w64-mingw32/lib/zlib1.dll
  { head -c 64 "$zlib"; printf 'Wine builtin DLL'; head -c 16 /dev/zero; tail -c +97 "$zlib"; } \
    >"$root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll"
  # The 32-bit loader starts the wineserver beside itself and ignores
  # WINESERVER: that one is the system's 64-bit server.
  printf '#!/bin/sh\nexec /usr/lib/wine/wineserver64 "$@"\n' >"$root/usr/lib/wine/wineserver"
  # QEMU_RESERVED_VA: under emulation, without it every Wine process spends
  # a minute reserving memory; 0x7fff0000 keeps the page at 0x7ffe0000 that
  # Wine shares with Windows programs mappable. Ignored when native.
  mkdir -p "$WINE32_ROOT/bin"
  cat >"$WINE32_ROOT/bin/wine32" <<EOF
#!/bin/sh
export LD_LIBRARY_PATH="$root/usr/lib/i386-linux-gnu:$root/lib/i386-linux-gnu\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
export QEMU_RESERVED_VA=\${QEMU_RESERVED_VA:-0x7fff0000}
exec "$root/usr/lib/wine/wine" "\$@"
EOF
  chmod +x "$root/usr/lib/wine/wineserver" "$WINE32_ROOT/bin/wine32"
  # wine64 starts PE32 programs with "wine" from the folder it really lies
  # in, and finds its own DLLs relative to it: a copy, with links around.
  local w64=$WINE32_ROOT/w64/usr
  mkdir -p "$w64/lib/wine" "$w64/lib/x86_64-linux-gnu" "$w64/share"
  cp /usr/lib/wine/wine64 "$w64/lib/wine/wine64"
  ln -s "$WINE32_ROOT/bin/wine32" "$w64/lib/wine/wine"
  ln -s /usr/lib/wine/wineserver64 "$w64/lib/wine/wineserver"
  # ...and a 32-bit program starts 64-bit ones (the desktop's explorer.exe)
  # with "wine64" from the folder of its own loader.
  ln -s "$w64/lib/wine/wine64" "$root/usr/lib/wine/wine64"
  ln -s /usr/lib/x86_64-linux-gnu/wine "$w64/lib/x86_64-linux-gnu/wine"
  ln -s /usr/share/wine "$w64/share/wine"
  echo "$version" >"$WINE32_ROOT/.ready"
}

# A 32-bit program that only the kernel itself can run: exit(0) through
# int 0x80, with a non-zero byte in the ELF identification's padding, which
# the kernel ignores but which no binfmt_misc entry for i386 matches (they
# require zeros there), so an emulator registered earlier cannot answer.
wine32_native_probe() {
  local probe=$WINE32_ROOT/probe-i386
  if [ ! -x "$probe" ]; then
    printf '.globl _start\n_start:\n movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' |
      as --32 -o "$probe.o" - && ld -m elf_i386 -o "$probe" "$probe.o" || return 1
    printf '\001' | dd of="$probe" bs=1 seek=15 conv=notrunc status=none
    rm -f "$probe.o"
  fi
  "$probe" 2>/dev/null
}

# Registers qemu-i386 for i386 ELF programs (same magic and mask as qemu's
# own i386 entry; P keeps argv[0], which Wine's loader reads). Idempotent:
# an entry that exists already, from this run or another, is kept.
wine32_register_binfmt() {
  local misc=/proc/sys/fs/binfmt_misc qemu
  qemu=$(command -v qemu-i386) || return 1
  [ -d $misc ] || return 1
  mountpoint -q $misc || wine32_as_root mount -t binfmt_misc binfmt_misc $misc || return 1
  if [ ! -e "$misc/$WINE32_BINFMT" ]; then
    local rule=":$WINE32_BINFMT:M::"
    rule+='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:'
    rule+='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'
    rule+="$qemu:P"
    # Another run may register it at the same moment: then this write fails
    # and the entry exists all the same.
    wine32_as_root sh -c "printf '%s' '$rule' >$misc/register" 2>/dev/null
  fi
  [ -e "$misc/$WINE32_BINFMT" ] || return 1
  if ! head -n 1 "$misc/$WINE32_BINFMT" | grep -qx enabled; then
    wine32_as_root sh -c "echo 1 >$misc/$WINE32_BINFMT"
  fi
}

# Installs 32-bit Wine where needed and finds the way it runs here.
wine32_prepare() {
  WINE32_WAY= WINE32_WHY=
  mkdir -p "$WINE32_ROOT"
  # One installer at a time: another script may be preparing the same tree.
  {
    flock 9
    wine32_install
  } 9>"$WINE32_ROOT.lock" || { WINE32_WHY=${WINE32_WHY:-"32-bit Wine could not be unpacked"}; return 1; }
  if wine32_native_probe; then
    WINE32_WAY=native
  else
    if ! command -v qemu-i386 >/dev/null 2>&1; then
      install_missing_packages qemu-user >/dev/null ||
        { WINE32_WHY="this kernel runs no 32-bit code, and qemu-user could not be installed"; return 1; }
    fi
    wine32_register_binfmt ||
      { WINE32_WHY="this kernel runs no 32-bit code, and qemu-i386 could not be registered with binfmt_misc"; return 1; }
    WINE32_WAY=emulated
  fi
  if ! "$WINE32_ROOT/bin/wine32" --version >/dev/null 2>&1; then
    WINE32_WHY="the 32-bit Wine loader does not start ($WINE32_WAY)"
    WINE32_WAY=
    return 1
  fi
}

# How the 32-bit programs ran, for a stage's summary line.
wine32_way_text() {
  case $WINE32_WAY in
    native) echo "32-bit Wine native" ;;
    emulated) echo "32-bit Wine emulated by qemu-i386" ;;
  esac
}
