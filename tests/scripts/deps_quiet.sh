#!/usr/bin/env bash
# deps_quiet.sh INSTALL-DEPS: on a machine with every package installed, the script calls
# no package manager and prints nothing. The package managers here are stand-ins that
# record their call and fail.
set -uo pipefail
script=${1:?usage: deps_quiet.sh INSTALL-DEPS}
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$stubs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
output=$(PATH="$stubs:$PATH" bash "$script" 2>&1)
status=$?
if [ -s "$stubs/called" ]; then
  echo "FAIL: a package manager was called:"
  cat "$stubs/called"
  echo "$output"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "FAIL: exit $status: $output"; exit 1; }
[ -z "$output" ] || { echo "FAIL: it printed: $output"; exit 1; }
echo "PASS: nothing to install, nothing called, nothing printed"
