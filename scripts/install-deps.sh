#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev libebur128-dev
  libsndfile1-dev sox
  libcairo2-dev fonts-liberation2
  # The editor windows speak XCB; the tools and tests that play a host use Xlib, on Xvfb.
  libxcb1-dev libx11-dev libpng-dev xvfb xauth
  # The info buttons open their pages through it.
  xdg-utils
  # The 32-bit Windows build and its tests under wine.
  g++-mingw-w64-i686-posix googletest wine wine64 wine32:i386
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

install() {
  echo "Installing: $*"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# wine32 comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

# Some kernels run no 32-bit x86 program (their IA-32 emulation is off). There wine32 runs
# under qemu's user-mode emulator, which the kernel starts for every i386 program. qemu
# before 8 takes a minute to start each wine process, so older releases take it from their
# backports.
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  exit 0
fi
qemu_version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
if ! dpkg --compare-versions "${qemu_version:-0}" ge 1:8; then
  candidate=$(apt-cache policy qemu-user | awk '/Candidate:/ {print $2}')
  release=()
  if ! dpkg --compare-versions "$candidate" ge 1:8; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null ||
             true)
    printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\nSigned-By: %s\n' \
      "$mirror" "$codename" /usr/share/keyrings/debian-archive-keyring.gpg |
      $sudo tee /etc/apt/sources.list.d/backports.sources >/dev/null
    release=(-t "$codename-backports")
  fi
  install "${release[@]}" qemu-user
fi
binfmt=/proc/sys/fs/binfmt_misc
mountpoint -q $binfmt || $sudo mount -t binfmt_misc binfmt_misc $binfmt
if [ ! -e $binfmt/qemu-i386 ]; then
  # 32-bit x86 ELF executables and shared objects (the kernel reads the \x escapes).
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:" | $sudo tee $binfmt/register >/dev/null
fi
