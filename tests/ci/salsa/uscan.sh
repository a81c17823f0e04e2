# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# uscan, CI's own in test-uscan's place: the watch file read by unstable's
# uscan, against a page served on 127.0.0.1 in its place that lists the
# release's tarball: uscan must find a version newer than 0, and it must
# be the release's; the fixture defects.patch breaks the watch file's
# pattern, and watch-version.patch makes it read another version.
job_uscan() {
  local run=$work/uscan
  mkdir -p "$run/releases"
  printf '<html><body><a href="%s">%s</a></body></html>\n' "$tarball" "$tarball" \
    >"$run/releases/index.html"
  cp -r "$packaging" "$run/debian"
  cat >"$run/run.sh" <<'RUN'
set -euo pipefail
# `page_server FOLDER`: serves FOLDER on 127.0.0.1, at a port of the
# system's choosing that it writes to FOLDER.port.
page_server() {
  python3 -c 'import http.server, functools, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.HTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[1] + ".port", "w").write(str(server.server_port))
server.serve_forever()' "$1" 2>/dev/null &
  for _ in $(seq 100); do [ -s "$1.port" ] && return 0; sleep 0.1; done
  return 1
}
# `scan FOLDER`: uscan's report on the watch file, its page FOLDER's.
scan() {
  sed "s|^Source: .*|Source: http://127.0.0.1:$(cat "$1.port")/|" debian/watch >watch
  uscan --no-download --dehs --upstream-version 0 --watchfile watch --package progression-suffix
}
echo "uscan: $(uscan --version | head -n 1)"
trap 'kill $(jobs -p) 2>/dev/null' EXIT
page_server "$PWD/releases" || exit 1
scan "$PWD/releases" >releases.dehs
RUN
  if ! run_in_fresh_root sid devscripts,libwww-perl,python3 "$run" "$work/uscan.log" \
      'bash run.sh'; then
    cat "$work/uscan.log" "$run"/*.dehs >&2 || true
    job_failed uscan "it did not find the release in the watch file's page"
  fi
  found=$(sed -n 's|.*<upstream-version>\(.*\)</upstream-version>.*|\1|p' "$run/releases.dehs")
  if [[ $found != "$version" ]]; then
    cat "$run/releases.dehs" >&2
    job_failed uscan "it found version ${found:-none} in the watch file's page, not $version"
  fi
  grep '^uscan: ' "$work/uscan.log"
  job_passed uscan "the watch file finds version $version on a page that lists $tarball"
}
