#!/bin/sh
# Builds the shipped episode packages from data/EpisodeSource/ep-*/ into data/StreamingAssets/Desktop/.
#   tools/episodeart/build_episode_packages.sh [PACKBUILD]   (default build/dev/tools/packbuild/vren-packbuild)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
packbuild=${1:-"$root/build/dev/tools/packbuild/vren-packbuild"}
for src in "$root"/data/EpisodeSource/ep-*/; do
    name=$(basename "$src")
    "$packbuild" "$src" "$root/data/StreamingAssets/Desktop" "$name-b"
done
