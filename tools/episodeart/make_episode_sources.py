#!/usr/bin/env python3
"""Writes the package sources of the shipped episodes from data/EpisodeSource/objects.json.

For each episode N in the rows: data/EpisodeSource/ep-00N/ with manifest.json, sprites.json and simple
placeholder art (a room picture and one atlas of the objects: base look, three variants). The output
depends only on the rows, so running it again gives the same files. Build the packages afterwards with
tools/episodeart/build_episode_packages.sh.

    python3 tools/episodeart/make_episode_sources.py [REPO_ROOT]
"""
import json
import os
import struct
import sys
import zlib

CELL = 32  # pixels per atlas cell
ROOM_W, ROOM_H = 128, 96

# Per episode: wall, floor and three variant hues.
PALETTES = {
    1: ((232, 214, 190), (170, 128, 92), [(214, 84, 72), (72, 140, 214), (96, 176, 96)]),
    2: ((206, 226, 232), (120, 104, 96), [(230, 160, 60), (150, 90, 190), (60, 170, 170)]),
    3: ((200, 230, 190), (130, 160, 90), [(220, 110, 150), (240, 210, 80), (90, 120, 210)]),
}
DEFAULT_PALETTE = PALETTES[1]


def png(width, height, pixel):
    """A truecolour+alpha PNG; pixel(x, y) gives (r, g, b, a) with y from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def room_image(palette):
    wall, floor, _ = palette

    def px(x, y):
        if y < ROOM_H * 2 // 3:
            c = shade(wall, 0.95 if (x // 16) % 2 else 1.0)
        else:
            c = shade(floor, 0.9 if ((x + y) // 8) % 2 else 1.0)
        return (*c, 255)

    return png(ROOM_W, ROOM_H, px)


def atlas_image(object_count, palette):
    """Rows are objects (top row first); columns: base look, variants 1 to 3."""
    _, _, hues = palette
    w, h = CELL * 4, CELL * object_count

    def px(x, y):
        col, cx, cy = x // CELL, x % CELL, y % CELL
        edge = cx < 2 or cy < 2 or cx >= CELL - 2 or cy >= CELL - 2
        inside = 4 <= cx < CELL - 4 and 4 <= cy < CELL - 4
        if col == 0:  # not built: a dashed outline
            if edge and ((cx + cy) // 4) % 2 == 0:
                return (90, 90, 90, 255)
            return (0, 0, 0, 0)
        base = hues[col - 1]
        if edge:
            return (*shade(base, 0.55), 255)
        if inside:
            return (*shade(base, 1.0 - 0.2 * ((y // CELL) % 2)), 255)
        return (*shade(base, 0.8), 255)

    return png(w, h, px)


def marks_image():
    """The remove and blueprint looks, side by side."""
    def px(x, y):
        if x < CELL:
            return (200, 60, 60, 255) if abs((x % CELL) - y) < 3 or abs((CELL - 1 - x) - y) < 3 else (0, 0, 0, 0)
        cx = x - CELL
        return (60, 110, 200, 255) if cx % 8 == 0 or y % 8 == 0 else (200, 220, 250, 120)

    return png(CELL * 2, CELL, px)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8", "newline": "\n"})) as f:
        f.write(data)


def episode_source(root, episode, rows):
    name = "ep-%03d" % episode
    template = name + "_b"
    out = os.path.join(root, "data", "EpisodeSource", name)
    palette = PALETTES.get(episode, DEFAULT_PALETTE)
    drawn = [r for r in rows if r["index"] != 100]

    sprites = {
        "room": {"image": "images/room.png"},
        "remove": {"image": "images/marks.png", "rect": [0, 0, CELL, CELL]},
        "blueprint": {"image": "images/marks.png", "rect": [CELL, 0, CELL, CELL]},
    }
    objects, list_datas = [], []
    for row in rows:
        i = row["index"]
        obj = {"name": "obj_%d" % i, "position": [0, 0, 0], "scale": [4, 4, 1],
               "sortingOrder": row["sortingorder"], "properties": {"index": i}}
        data = {"index": i, "target": "objects/obj_%d" % i, "buttonPosition": [0, 0], "baseImage": "",
                "images": ["", "", ""], "icons": ["", "", ""], "subData": [], "taskIcon": "", "table": row}
        if i != 100:
            slot = drawn.index(row)
            # Atlas rows count from the bottom of the image (sprite rectangles are bottom-left based).
            y = CELL * (len(drawn) - 1 - slot)
            sprites["obj_%d_base" % i] = {"image": "images/objects.png", "rect": [0, y, CELL, CELL]}
            for v in range(1, 4):
                rect = [CELL * v, y, CELL, CELL]
                sprites["obj_%d_v%d" % (i, v)] = {"image": "images/objects.png", "rect": rect}
                sprites["obj_%d_icon%d" % (i, v)] = {"image": "images/objects.png", "rect": rect}
            sprites["obj_%d_task" % i] = {"image": "images/objects.png", "rect": [CELL, y, CELL, CELL]}
            # Objects stand in two rows across the room picture.
            col, line = slot % 4, slot // 4
            obj["position"] = [-600 + col * 400, -350 + line * 300, 0]
            obj["sprite"] = "obj_%d_base" % i
            data.update({
                "buttonPosition": obj["position"][:2],
                "baseImage": "obj_%d_base" % i,
                "images": ["obj_%d_v%d" % (i, v) for v in range(1, 4)],
                "icons": ["obj_%d_icon%d" % (i, v) for v in range(1, 4)],
                "taskIcon": "obj_%d_task" % i,
            })
        objects.append(obj)
        list_datas.append(data)

    manifest = {
        "format": 1,
        "template": template,
        "root": {
            "name": template,
            "properties": {"dataType": 0, "removeImage": "remove", "bluePrintImage": "blueprint",
                           "listDatas": list_datas},
            "children": [
                {"name": "background", "sprite": "room", "scale": [16, 16, 1], "sortingOrder": -100},
                {"name": "objects", "children": objects},
            ],
        },
    }
    write(os.path.join(out, "manifest.json"), json.dumps(manifest, ensure_ascii=False, indent=1) + "\n")
    write(os.path.join(out, "sprites.json"), json.dumps({"sprites": sprites}, indent=1, sort_keys=True) + "\n")
    write(os.path.join(out, "images", "room.png"), room_image(palette))
    write(os.path.join(out, "images", "objects.png"), atlas_image(len(drawn), palette))
    write(os.path.join(out, "images", "marks.png"), marks_image())
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    with open(os.path.join(root, "data", "EpisodeSource", "objects.json"), encoding="utf-8") as f:
        rows = json.load(f)
    episodes = sorted({r["episode"] for r in rows})
    for e in episodes:
        print(episode_source(root, e, [r for r in rows if r["episode"] == e]))


if __name__ == "__main__":
    main()
