# Sourced by .ci/run and .ci/cross: what a fresh machine lacks, installed in
# one go, and jobs run side by side, each into a log of its own, shown whole
# when it fails.

# Each stage's heading says how long the run has taken so far.
stage() { echo "== $* [${SECONDS}s]"; }

# need COMMAND PACKAGE: PACKAGE is installed unless COMMAND is there.
# need_file FILE PACKAGE: the same for a file.
# need_packages PACKAGE...: each that dpkg does not have installed, unless a
# command of its name is there (NodeSource's nodejs brings npm).
# install_needed: installs those noted, if any.
missing=()
need() { command -v "$1" >/dev/null || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }
need_packages() {
  local package
  for package; do
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" == "install ok installed" ] ||
      command -v "$package" >/dev/null || missing+=("$package")
  done
}
install_needed() {
  ((${#missing[@]})) || return 0
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  missing=()
}

# start NAME COMMAND...: runs COMMAND in the background into $logs/NAME.log,
# once fewer than $at_once (if set) of those started are running.
# finish: waits for every job, noting each as it ends with the seconds it
# took, and showing a failed one's log; returns 1 if any failed, naming them.
declare -A jobs_named=() jobs_began=()
jobs_failed=()
start() {
  local name=$1
  shift
  while [ -n "${at_once:-}" ] && ((${#jobs_named[@]} >= at_once)); do
    finish_one
  done
  mkdir -p "$logs"
  "$@" >"$logs/$name.log" 2>&1 &
  jobs_named[$!]=$name
  jobs_began[$!]=$SECONDS
}
finish_one() {
  local status=0 pid name took
  wait -n -p pid || status=$?
  name=${jobs_named[$pid]}
  took=$((SECONDS - ${jobs_began[$pid]}))
  unset "jobs_named[$pid]" "jobs_began[$pid]"
  if ((status)); then
    jobs_failed+=("$name")
    stage "$name: FAILED (status $status) after ${took}s; its log, $logs/$name.log:"
    cat "$logs/$name.log"
  else
    stage "$name: ok, ${took}s"
  fi
}
finish() {
  while ((${#jobs_named[@]})); do
    finish_one
  done
  if ((${#jobs_failed[@]})); then
    echo "FAILED: ${jobs_failed[*]}"
    return 1
  fi
}
