#!/bin/sh
# Draws the object pictures and builds the episode packages from data/EpisodeSource/:
#   episodes 1 to 3 (shipped) into data/StreamingAssets/Desktop/, both kinds: ep-00N-b (template ep-00N_b)
#   and ep-00N (template ep-00N); episodes 4 to 6 (served) into data/RemoteContent/bundles/, with the
#   served images in data/RemoteContent/images/. Each folder gets its index.json (size and SHA-256).
#   tools/episodeart/build_episode_packages.sh [BUILD_DIR]      (default build/dev)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/dev"}
packbuild="$build/tools/packbuild/vren-packbuild"
episodeart="$build/tools/episodeart/vren-episodeart"
shipped="$root/data/StreamingAssets/Desktop"
served="$root/data/RemoteContent"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for src in "$root"/data/EpisodeSource/ep-*/; do
    name=$(basename "$src")
    "$episodeart" "$root/data" "$root/data/EpisodeSource/art/$name.json" "$src/images"
    number=$(echo "$name" | sed 's/^ep-0*//')
    if [ "$number" -le 3 ]; then
        "$packbuild" "$src" "$shipped" "$name-b" >/dev/null
        # The other kind of the same episode: the template named without "_b".
        rm -rf "$scratch/$name"
        cp -r "$src" "$scratch/$name"
        python3 - "$scratch/$name/manifest.json" "$name" <<'PY'
import json, sys
path, name = sys.argv[1], sys.argv[2]
m = json.load(open(path, encoding="utf-8"))
m["template"] = name
m["root"]["name"] = name
with open(path, "w", encoding="utf-8") as f:
    json.dump(m, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
PY
        "$packbuild" "$scratch/$name" "$shipped" "$name" >/dev/null
    else
        "$packbuild" "$src" "$served/bundles" "$name-b" >/dev/null
    fi
done

mkdir -p "$served/images"
"$episodeart" "$root/data" "$root/data/EpisodeSource/art/images.json" "$served/images"
python3 - "$served/images" <<'PY'
import hashlib, json, os, sys
folder = sys.argv[1]
packages = {}
for name in sorted(os.listdir(folder)):
    if name.endswith(".png"):
        data = open(os.path.join(folder, name), "rb").read()
        packages[name] = {"sha256": hashlib.sha256(data).hexdigest(), "size": len(data)}
with open(os.path.join(folder, "index.json"), "w") as f:
    json.dump({"format": 1, "packages": packages}, f, indent=2, sort_keys=True)
    f.write("\n")
PY
echo "episode packages built"
