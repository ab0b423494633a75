#!/usr/bin/env bash
# Builds the web page (./web) and plays it in Debian's Chromium with the browser tests in tests/web.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$repo"
./web
# The browser tests need node and npm; a machine without them gets Debian's.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    printf 'nodejs\nnpm\n' >"${TMPDIR:-/tmp}/emberblade-node-packages.txt"
    tools/install-deps.sh "${TMPDIR:-/tmp}/emberblade-node-packages.txt"
fi
cd tests/web
# The committed lock file pins every package; nothing but the npm registry is asked.
if [ ! -d node_modules ] || ! npm ls --silent >/dev/null 2>&1; then
    npm ci --no-audit --no-fund --loglevel=error
fi
node --test --test-timeout=90000
