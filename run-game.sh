#!/usr/bin/env bash
# Installs what the game needs, builds it (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/crumbleway
