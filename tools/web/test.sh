#!/usr/bin/env bash
# Builds the web page (./web) and plays it in Debian's Chromium with the browser tests in tests/web.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$repo"
./web
cd tests/web
# The committed lock file pins every package; nothing but the npm registry is asked.
if [ ! -d node_modules ] || ! npm ls --silent >/dev/null 2>&1; then
    npm ci --no-audit --no-fund --loglevel=error
fi
node --test --test-timeout=90000
