#!/usr/bin/env bash
# Prints the bot's results for all 53 stages as one table, so the difficulty curve can be
# read: tools/stages/table.sh [BUILD_DIR] (default build/). The suite is built there first.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target stage_tests >/dev/null
"$build/tests/stage_tests" --gtest_filter='Stages/StagePlay.*' --gtest_brief=1 |
    awk '/^stage +name/ { if (!shown) print; shown = 1; next }
         /^[0-9]+ / { print }
         /FAILED|Failure/ { failed = 1 }
         END { exit failed }'
