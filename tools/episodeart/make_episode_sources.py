#!/usr/bin/env python3
"""Writes the episode package sources and the episode texts from tools/episodeart/episode_content.py.

For each episode N: data/EpisodeSource/ep-00N/ (manifest.json, sprites.json, images/room.png and
images/marks.png) and data/EpisodeSource/art/ep-00N.json, the object pictures as sprite-catalogue entries
that tools/episodeart/build_episode_packages.sh draws into the source's images/ before packing. Also the
object rows (data/EpisodeSource/objects.json), the episode and dialog rows (data/TableSource/episode.json,
dialog.json), the texts (data/Table/LangCommon.csv), the shipped episodes' title and portrait sprites
(data/Sprites/catalog.d/buildup.json) and the served episodes' images (data/EpisodeSource/art/images.json).
The output depends only on the content, so running it again gives the same files.

    python3 tools/episodeart/make_episode_sources.py [REPO_ROOT]
"""
import csv
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from episode_content import EPISODES, LANGS  # noqa: E402

ROOM_W, ROOM_H = 512, 910  # drawn four times as large: 2048 x 3640 world units
ROOM_SCALE = 4
OBJECT_SCALE = 2
HORIZON = 520  # wall above, floor below (room pixel rows from the top)
SHIPPED = 3


def png(width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0)] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = colour if alpha >= 1 else mix(row[x], colour, alpha)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(max(0, y0), min(self.h, y1)):
            c = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = c

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        for y in range(max(0, cy - ry), min(self.h, cy + ry + 1)):
            for x in range(max(0, cx - rx), min(self.w, cx + rx + 1)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    self.px[y][x] = colour if alpha >= 1 else mix(self.px[y][x], colour, alpha)

    def beam(self, top_x0, top_x1, top_y, bot_x0, bot_x1, bot_y, colour, alpha):
        for y in range(top_y, bot_y):
            t = (y - top_y) / max(1, bot_y - top_y)
            a = alpha * (1 - 0.7 * t)
            x0 = int(top_x0 + (bot_x0 - top_x0) * t)
            x1 = int(top_x1 + (bot_x1 - top_x1) * t)
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = mix(self.px[y][x], colour, a)

    def encode(self):
        return png(self.w, self.h, (bytes(v for p in row for v in (*p, 255)) for row in self.px))


def draw_room(ep):
    p = {k: rgb(v) for k, v in ep["palette"].items()}
    c = Canvas(ROOM_W, ROOM_H)
    kind = ep["room"]
    if kind == "garden":
        c.vgradient(0, 0, ROOM_W, HORIZON, shade(p["sky"], 0.9), shade(p["wall2"], 1.05))
        for cx, cy, r in ((110, 150, 40), (150, 140, 30), (380, 230, 44), (420, 220, 30)):
            c.ellipse(cx, cy, r, r * 2 // 3, (255, 255, 255), 0.85)
        c.ellipse(256, HORIZON + 10, 420, 80, shade(p["floor"], 0.8))  # far hills
        for x in range(0, ROOM_W, 24):  # the fence
            c.rect(x + 4, HORIZON - 110, x + 18, HORIZON + 5, p["trim"])
            c.rect(x + 6, HORIZON - 118, x + 16, HORIZON - 108, shade(p["trim"], 1.1))
        c.rect(0, HORIZON - 80, ROOM_W, HORIZON - 68, shade(p["trim"], 0.85))
        c.rect(0, HORIZON - 40, ROOM_W, HORIZON - 28, shade(p["trim"], 0.85))
        c.vgradient(0, HORIZON, ROOM_W, ROOM_H, p["floor"], shade(p["floor2"], 0.9))
        for i in range(900):
            x, y = (i * 97) % ROOM_W, HORIZON + 8 + (i * 53) % (ROOM_H - HORIZON - 8)
            c.rect(x, y, x + 2, y + 6, shade(p["floor"], 0.82))
        c.beam(60, 200, 0, 0, 300, ROOM_H, p["light"], 0.18)
        return c.encode()

    # Walls with their pattern.
    c.vgradient(0, 0, ROOM_W, HORIZON, shade(p["wall"], 0.96), p["wall"])
    if kind in ("living", "bedroom"):
        for x in range(0, ROOM_W, 32):
            c.rect(x, 0, x + 16, HORIZON, p["wall2"], 0.6)
    elif kind == "kitchen":
        for y in range(HORIZON - 200, HORIZON, 20):
            for x in range((y // 20) % 2 * 10, ROOM_W, 20):
                c.rect(x + 1, y + 1, x + 19, y + 19, shade(p["wall2"], 1.02))
    elif kind == "cafe":
        for y in range(HORIZON - 150, HORIZON, 16):
            off = 16 if (y // 16) % 2 else 0
            for x in range(-off, ROOM_W, 32):
                c.rect(x + 1, y + 1, x + 31, y + 15, shade((190, 110, 90), 0.95 + 0.1 * ((x // 32 + y // 16) % 2)))
    elif kind == "music":
        for y in range(20, HORIZON, 40):
            for x in range((y // 40) % 2 * 20, ROOM_W, 40):
                c.ellipse(x + 10, y, 3, 3, p["wall2"])
    c.rect(0, 0, ROOM_W, 14, p["trim"])  # cornice
    # The window and its light.
    wx0, wy0, wx1, wy1 = 44, 150, 196, 390
    c.rect(wx0 - 10, wy0 - 10, wx1 + 10, wy1 + 14, p["trim"])
    c.vgradient(wx0, wy0, wx1, wy1, shade(p["sky"], 0.9), shade(p["sky"], 1.1))
    c.ellipse(wx0 + 40, wy0 + 60, 26, 14, (255, 255, 255), 0.9)
    c.ellipse(wx0 + 110, wy0 + 120, 20, 10, (255, 255, 255), 0.8)
    c.rect(wx0, (wy0 + wy1) // 2 - 4, wx1, (wy0 + wy1) // 2 + 4, p["trim"])
    c.rect((wx0 + wx1) // 2 - 4, wy0, (wx0 + wx1) // 2 + 4, wy1, p["trim"])
    c.rect(wx0 - 16, wy1 + 8, wx1 + 16, wy1 + 20, shade(p["trim"], 0.92))  # sill
    # Skirting board and floor.
    c.rect(0, HORIZON - 18, ROOM_W, HORIZON, shade(p["trim"], 0.9))
    c.vgradient(0, HORIZON, ROOM_W, ROOM_H, shade(p["floor"], 0.92), p["floor"])
    if kind == "kitchen":
        for y in range(HORIZON, ROOM_H, 40):
            for x in range(0, ROOM_W, 40):
                if (x // 40 + y // 40) % 2:
                    c.rect(x, y, x + 40, y + 40, p["floor2"])
    else:
        for i, y in enumerate(range(HORIZON + 24, ROOM_H, 26)):
            c.rect(0, y, ROOM_W, y + 2, shade(p["floor2"], 0.85))
            for x in range((i * 83) % 160, ROOM_W, 160):
                c.rect(x, y - 24, x + 2, y, shade(p["floor2"], 0.85))
    c.beam(wx0, wx1, wy1 + 20, wx0 + 120, wx1 + 260, ROOM_H - 120, p["light"], 0.22)
    c.rect(0, 0, ROOM_W, ROOM_H, (255, 240, 210), 0.06)  # warm overall light
    return c.encode()


def marks_image():
    """Two 32 x 32 marks: a cross (remove) and a dashed square (blueprint)."""
    rows = []
    for y in range(32):
        row = bytearray()
        for x in range(64):
            cx, cy = x % 32, y
            if x < 32:
                on = abs(cx - cy) < 3 or abs(cx - (31 - cy)) < 3
                row.extend((200, 70, 60, 255) if on else (0, 0, 0, 0))
            else:
                edge = cx < 3 or cy < 3 or cx > 28 or cy > 28
                on = edge and ((cx + cy) // 4) % 2 == 0
                row.extend((70, 120, 200, 255) if on else (0, 0, 0, 0))
        rows.append(bytes(row))
    return png(64, 32, rows)


def ghost(entry):
    """The not-built look: the first variant, grey and faint."""
    g = json.loads(json.dumps(entry))
    if "panel" in g:
        g["panel"]["top"] = "#FFFFFF50"
        g["panel"]["bottom"] = "#E8E8E850"
        g["panel"]["borderColor"] = "#FFFFFF90"
        g["panel"].pop("shadow", None)
    g["saturate"] = 0
    g["tint"] = "#FFFFFF70"
    g.pop("shadow", None)
    g.pop("outline", None)
    g.pop("hue", None)
    return g


def episode_name(n):
    return "ep-%03d" % n


def text_key(n, index):
    return "BUILDUP_EP%d_OBJ_%d" % (n, index)


def object_rows(n, ep):
    rows = [{"episode": n, "index": 100, "sortingorder": 0, "precedebuildindex": "", "buildorder": 0,
             "ko": "소개", "en": "Introduction", "price": 0, "pivot": 0, "effecttype": 0, "effectsize": "",
             "bundleprobindex": "", "completeprobindex": 1, "key": "", "listPrecedBuildIndex": [],
             "listBundleProbIndex": []}]
    for o in ep["objects"]:
        companions = o.get("companions", [])
        rows.append({"episode": n, "index": o["index"], "sortingorder": o["order"],
                     "precedebuildindex": ",".join(str(i) for i in o["pre"]), "buildorder": o["build"],
                     "ko": o["name"][1], "en": o["name"][0], "price": o["price"], "pivot": o["pivot"],
                     "effecttype": o["effect"], "effectsize": o["size"],
                     "bundleprobindex": ",".join(str(i) for i in companions), "completeprobindex": 1,
                     "key": text_key(n, o["index"]), "listPrecedBuildIndex": o["pre"],
                     "listBundleProbIndex": companions})
    return rows


def write_json(path, value, compact_rows=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact_rows:
            f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in value) + "\n]\n")
        else:
            json.dump(value, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")


def write_episode(root, n, ep, rows):
    name = episode_name(n)
    src = os.path.join(root, "data", "EpisodeSource", name)
    os.makedirs(os.path.join(src, "images"), exist_ok=True)
    with open(os.path.join(src, "images", "room.png"), "wb") as f:
        f.write(draw_room(ep))
    with open(os.path.join(src, "images", "marks.png"), "wb") as f:
        f.write(marks_image())

    sprites = {"room": {"image": "images/room.png"},
               "remove": {"image": "images/marks.png", "rect": [0, 0, 32, 32]},
               "blueprint": {"image": "images/marks.png", "rect": [32, 0, 32, 32]}}
    art = {}
    holders = []
    datas = []
    by_index = {r["index"]: r for r in rows}
    datas.append({"index": 100, "target": "", "buttonPosition": [0, 0], "baseImage": "", "images": ["", "", ""],
                  "icons": ["", "", ""], "subData": [], "taskIcon": "", "table": by_index[100]})
    for o in ep["objects"]:
        i = o["index"]
        base = "obj_%d" % i
        art["%s_base.png" % base] = ghost(o["variants"][0])
        sprites[base + "_base"] = {"image": "images/%s_base.png" % base}
        for k, v in enumerate(o["variants"], start=1):
            art["%s_v%d.png" % (base, k)] = v
            sprites["%s_v%d" % (base, k)] = {"image": "images/%s_v%d.png" % (base, k)}
        props = {"motion": o["motion"]}
        if o.get("particles"):
            props["particles"] = o["particles"]
        holders.append({"name": base + "_holder", "position": list(o["pos"]), "children": [
            {"name": base, "sprite": base + "_base", "sortingOrder": o["order"] * 10, "properties": props}]})
        datas.append({"index": i, "target": "objects/%s_holder/%s" % (base, base),
                      "buttonPosition": [o["pos"][0] * OBJECT_SCALE, o["pos"][1] * OBJECT_SCALE],
                      "baseImage": base + "_base", "images": ["%s_v%d" % (base, k) for k in (1, 2, 3)],
                      "icons": ["%s_v%d" % (base, k) for k in (1, 2, 3)], "subData": [],
                      "taskIcon": base + "_v1", "table": by_index[i]})
    template = name + "_b"
    manifest = {"format": 1, "template": template, "root": {
        "name": template,
        "properties": {"dataType": 0, "removeImage": "remove", "bluePrintImage": "blueprint", "listDatas": datas},
        "children": [{"name": "room", "sprite": "room", "scale": ROOM_SCALE, "sortingOrder": -100},
                     {"name": "objects", "scale": OBJECT_SCALE, "children": holders}]}}
    write_json(os.path.join(src, "manifest.json"), manifest)
    write_json(os.path.join(src, "sprites.json"), {"sprites": sprites})
    write_json(os.path.join(root, "data", "EpisodeSource", "art", name + ".json"), art)


def portrait(glyph_text, colours):
    return {"panel": {"radius": 999, "top": colours[0], "bottom": colours[1], "border": 6, "borderColor": "#FFFFFF",
                      "shadow": True}, "glyph": glyph_text, "size": 256, "padding": 34}


def title_card(ep):
    p = ep["palette"]
    return {"panel": {"radius": 36, "top": p["wall"], "bottom": p["floor"], "border": 6, "borderColor": "#FFFFFF",
                      "shadow": True}, "glyph": ep["badge"], "size": [480, 270], "padding": 40}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    all_rows = []
    for n, ep in sorted(EPISODES.items()):
        rows = object_rows(n, ep)
        all_rows.extend(rows)
        write_episode(root, n, ep, rows)
    write_json(os.path.join(root, "data", "EpisodeSource", "objects.json"), all_rows, compact_rows=True)

    # Episode rows.
    episodes = [{"episode": n, "title": ep["title"][0], "description": "", "sound_id": 0, "episode_bundle_id": n,
                 "key": "EPISODE_TITLE_%d" % n, "reward": "1:10|27:2|30:1", "talker_name": "CLIENT_NAME_%d" % n}
                for n, ep in sorted(EPISODES.items())]
    old_episodes = {r["episode"]: r for r in json.load(open(os.path.join(root, "data", "TableSource", "episode.json")))}
    for r in episodes:
        if r["episode"] in old_episodes and old_episodes[r["episode"]].get("description"):
            r["description"] = old_episodes[r["episode"]]["description"]
    write_json(os.path.join(root, "data", "TableSource", "episode.json"), episodes, compact_rows=True)

    # Dialog rows: the shipped introductions and lines stay; every object gets one line.
    texts = {}
    dialog_path = os.path.join(root, "data", "TableSource", "dialog.json")
    # Rows of objects whose line (or introduction) the content gives are made again; the others stay.
    made = set()
    for n, ep in EPISODES.items():
        if ep.get("intro"):
            made.add((n, 100))
        made.update((n, o["index"]) for o in ep["objects"] if o.get("line"))
    dialogs = [r for r in json.load(open(dialog_path, encoding="utf-8")) if (r["episode"], r["prop_id"]) not in made]
    have = {(r["episode"], r["prop_id"]) for r in dialogs}
    portraits = {"CLIENT": ("STATIC", "LEFT"), "MAIN_1": ("HAPPY", "RIGHT"), "MAIN_2": ("NORMAL", "RIGHT")}
    names = {"CLIENT": None, "MAIN_1": "MAIN_CHAR_NAME_1", "MAIN_2": "MAIN_CHAR_NAME_2"}

    def add_line(n, prop, step, talker, cols):
        key = "DIALOG_EP%d_%d_%d" % (n, prop, step)
        texts[key] = cols
        expression, position = portraits[talker]
        dialogs.append({"id": 0, "episode": n, "prop_id": prop, "step": step, "key": key, "talker": talker,
                        "talker_name": names[talker] or "CLIENT_NAME_%d" % n, "expression": expression,
                        "position": position})

    for n, ep in sorted(EPISODES.items()):
        if (n, 100) not in have:
            for step, (talker, cols) in enumerate(ep["intro"], start=1):
                add_line(n, 100, step, talker, cols)
        for o in ep["objects"]:
            if (n, o["index"]) in have or not o.get("line"):
                continue
            add_line(n, o["index"], 1, *o["line"])
    dialogs.sort(key=lambda r: (r["episode"], r["prop_id"] != 100, r["prop_id"], r["step"]))
    for i, r in enumerate(dialogs, start=1):
        r["id"] = i
    write_json(dialog_path, dialogs, compact_rows=True)

    for n, ep in EPISODES.items():
        texts["EPISODE_TITLE_%d" % n] = ep["title"]
        texts["CLIENT_NAME_%d" % n] = ep["client"]
        for o in ep["objects"]:
            texts[text_key(n, o["index"])] = o["name"]

    # The text sheet, one record a line: rows of other keys stay exactly as they are; the build-up's rows
    # are replaced in place, new ones go after the last of them, and stale object names go.
    def field(v):
        # Quoted where the sheet's reader needs it: separators, quotes, line breaks, edge spaces.
        if any(ch in v for ch in ',"\n') or v != v.strip():
            return '"' + v.replace('"', '""') + '"'
        return v

    sheet = os.path.join(root, "data", "Table", "LangCommon.csv")
    with open(sheet, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = next(csv.reader([lines[0]]))
    assert header[1:] == LANGS, header
    out, keys, last = [lines[0]], set(), 0
    for line in lines[1:]:
        key = next(csv.reader([line]))[0]
        if key.startswith("BUILDUP_EP") and key not in texts:
            continue
        keys.add(key)
        out.append(",".join(field(v) for v in [key] + texts[key]) if key in texts else line)
        if key.startswith(("BUILDUP_EP", "DIALOG_EP", "CLIENT_NAME", "EPISODE_TITLE")):
            last = len(out) - 1
    new = [",".join(field(v) for v in [k] + v) for k, v in sorted(texts.items()) if k not in keys]
    out = out[:last + 1] + new + out[last + 1:]
    with open(sheet, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(out) + "\n")

    # The shipped episodes' title images and portraits, and the served episodes' images.
    catalog = {}
    served = {}
    tones = [("#F6C9A8", "#E39E74"), ("#BFE0F2", "#8DBFDD"), ("#D9F0C7", "#A8D58C")]
    for n, ep in sorted(EPISODES.items()):
        title, client = title_card(ep), portrait(ep["portrait"], tones[0])
        if n <= SHIPPED:
            catalog["BuildUp/Episode/%d/Title" % n] = title
            catalog["BuildUp/Episode/%d/Client" % n] = client
        else:
            e = "%03d" % n
            served["ep_%s_title.png" % e] = title
            served["ep_%s_client.png" % e] = client
            served["ep_%s_client_1.png" % e] = portrait(ep["portrait"], tones[1])
            served["ep_%s_client_2.png" % e] = portrait(ep["portrait"], tones[2])
    write_json(os.path.join(root, "data", "Sprites", "catalog.d", "buildup.json"), {"sprites": catalog})
    write_json(os.path.join(root, "data", "EpisodeSource", "art", "images.json"), served)


if __name__ == "__main__":
    main()
