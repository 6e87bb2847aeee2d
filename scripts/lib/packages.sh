# Debian package installation shared by scripts/test.sh and scripts/demo.sh.
# Source it, then call: install_missing_packages PACKAGE...
# Installs, non-interactively, only what dpkg does not list as installed;
# runs apt-get update once, and only when something is missing.

install_missing_packages() {
  local missing=() package sudo=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "all packages present"
    return 0
  fi
  echo "installing: ${missing[*]}"
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -n)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
      --no-install-recommends "${missing[@]}"
}

# Compiler cache for every CMake build the scripts start: repeated runs of the
# same sources (a developer's loop, CI after a local run) skip the compiler.
use_compiler_cache() {
  command -v ccache >/dev/null 2>&1 || return 0
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/veltane-installer-ccache}
  export CCACHE_BASEDIR=$1
  export CCACHE_NOHASHDIR=1
  export CMAKE_C_COMPILER_LAUNCHER=ccache
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
}
