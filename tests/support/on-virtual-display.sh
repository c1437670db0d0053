#!/usr/bin/env bash
# Runs a command on a virtual X11 display of its own and ends the display after
# it, with the command's exit status:
#
#     on-virtual-display.sh [-s "<Xvfb arguments>"] command [argument...]
#
# The X server picks a free display number itself and tells it once it
# accepts clients (Xvfb -displayfd), so two runs started at the same moment
# never take the same number, as a wrapper that looks for lock files can.
# Without -s the screen is 1280x1024 at 24 bits.
set -euo pipefail

server_args=(-screen 0 1280x1024x24)
if [ "${1:-}" = "-s" ]; then
  read -r -a server_args <<<"$2"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s \"<Xvfb arguments>\"] command [argument...]" >&2
  exit 2
fi

# The display number arrives on the server's standard output, our pipe.
exec {server_out}< <(exec Xvfb -displayfd 1 -nolisten tcp "${server_args[@]}" 2>/dev/null)
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT

number=
if ! read -r -t 60 number <&"$server_out" || [ -z "$number" ]; then
  echo "$0: the virtual X server did not start" >&2
  exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
