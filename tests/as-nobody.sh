#!/bin/sh
# Runs a test program as the user nobody when the tests run as root, where permissions do not stop
# writes, so that the store's read-only cases run too. Exits 77 (skipped) where that cannot be done:
# not root (the ordinary run already covers it), no setpriv, no nobody, or a program nobody cannot reach.
[ "$(id -u)" = 0 ] || { echo "not root: the ordinary run covers these tests"; exit 77; }
command -v setpriv >/dev/null 2>&1 || { echo "no setpriv"; exit 77; }
uid=$(id -u nobody 2>/dev/null) || { echo "no user nobody"; exit 77; }
gid=$(id -g nobody)
as_nobody() { setpriv --reuid="$uid" --regid="$gid" --clear-groups "$@"; }
as_nobody test -x "$1" || { echo "nobody cannot run $1"; exit 77; }
export HOME=/tmp TMPDIR=/tmp
exec setpriv --reuid="$uid" --regid="$gid" --clear-groups "$@"
