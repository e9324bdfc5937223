#!/usr/bin/env bash
# Builds the program, installs it into the application folder and starts it.
# The folder is ~/VanteloUniversal unless VANTELO_HOME names another one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
app="${VANTELO_HOME:-$HOME/VanteloUniversal}"
cmake --install build --prefix "$app"
exec "$app/vantelo"
