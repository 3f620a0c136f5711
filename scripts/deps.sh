# Sourced by the other scripts: makes sure the Debian packages the build needs are installed.
lumora_packages="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcurl4-openssl-dev python3 clang libclang-rt-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libcli11-dev libicu-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk"

lumora_ensure_deps() {
  local missing=()
  for p in $lumora_packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# lumora_build PRESET [cmake --build options, e.g. --target lumora]. Builds with every core unless
# CMAKE_BUILD_PARALLEL_LEVEL says how many jobs to run.
lumora_build() {
  local preset=$1
  shift
  local jobs=(-j "$(nproc)")
  [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && jobs=()
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "${jobs[@]}" "$@"
}
