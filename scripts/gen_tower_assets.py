#!/usr/bin/env python3
"""Writes the tower's meshes, materials and templates under assets/.

The look of a level's pieces (and the interface images they go with: the badge behind a "+N"
label, the band behind the level and score texts, and the panel, track and knob of the sound
switches) is tuned here, in one place; run it after a change:
    python3 scripts/gen_tower_assets.py
Each file it writes starts with a "generated" key naming this script (an image carries it as a
PNG text chunk): edit the script, not the file. The scene "MainGame" and the effect templates are kept by hand. With --check nothing is
written; the exit status is 1 when a committed file differs from what the script would write.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
GENERATED_KEY = "generated"
GENERATED_NOTE = "by scripts/gen_tower_assets.py; edit the script and run it, not this file"
WIDTH = 100  # a line of a written file holds at most this many characters

# The colours of a level, in colour-index order: ball, segment and platform share a hue.
COLORS = [
    ("Coral", (0.98, 0.30, 0.40)),
    ("Sun", (1.00, 0.78, 0.18)),
    ("Teal", (0.12, 0.76, 0.78)),
]
NEUTRAL = (0.97, 0.96, 1.00)
SKY_TOP = (0.27, 0.20, 0.55)
SKY_BOTTOM = (1.00, 0.74, 0.58)
POLE = (0.88, 0.85, 0.95)
GOLD = (1.00, 0.82, 0.32)

# Geometry (world units). The stack falls beside the pole, on the camera's side of the tower.
PLAYER_Z = -1.7           # the stack's column
BALL_SIZE = 0.6           # ball diameter (its template scale)
SEGMENT_INNER = 0.16      # inner radius of a segment mesh, of its outer radius 1 (hugs the pole)
SEGMENT_THICKNESS = 0.34  # segment slab height
RING_RADIUS = (2.6, 3.0)  # drawn per ring for the coloured segments
NEUTRAL_RADIUS = 2.8      # neutral segments keep their template scale
# No wider than the stack's balls: the stack hides it along the way, and over the finish, where
# the stack has scattered, the bare pole still reads as a thin rod, not a wedge. Scene MainGame's
# "Pole" is this radius (x and z scale twice it).
POLE_RADIUS = 0.35
PLATFORM_RADIUS = 2.9
FINISH_RADIUS = 3.4
# The game camera's downward pitch in degrees (scene MainGame): labels lean back by it to face it.
CAMERA_PITCH = 50
# Segment colours around a ring, from the camera side going round; -1 is neutral.
RING_PATTERN = [0, 1, 2, -1, 1, 2]


# ---------------------------------------------------------------- writing

def number(x):
    """A number as written: whole numbers as they are, others rounded to five places."""
    if isinstance(x, bool) or not isinstance(x, float):
        return json.dumps(x)
    r = round(x, 5)
    return repr(0.0 if r == 0 else r)


def is_scalar(v):
    return not isinstance(v, (list, dict))


def inline(v):
    """The one-line form of a value."""
    if isinstance(v, dict):
        return "{" + ", ".join(f"{json.dumps(k)}: {inline(x)}" for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(inline(x) for x in v) + "]"
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return number(v)
    return json.dumps(v)


def dumps(v, indent=0, lead=0):
    """Readable JSON: a value on one line when it fits, vectors and colours always on one line,
    long lists of numbers wrapped in threes (a mesh's x, y, z)."""
    pad = " " * indent
    one = inline(v)
    if is_scalar(v) or indent + lead + len(one) <= WIDTH:
        return one
    inner = " " * (indent + 2)
    if isinstance(v, list):
        if all(is_scalar(x) for x in v):
            per = 9 if len(v) % 3 == 0 else 12
            rows = [", ".join(inline(x) for x in v[k:k + per]) for k in range(0, len(v), per)]
            return "[\n" + ",\n".join(inner + r for r in rows) + "\n" + pad + "]"
        return "[\n" + ",\n".join(inner + dumps(x, indent + 2) for x in v) + "\n" + pad + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k) + ": "
        items.append(inner + key + dumps(x, indent + 2, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


FILES = {}  # path under assets/ -> the text (or, for an image, the bytes) the script writes


def write(rel, data):
    if rel.endswith(".template.json"):
        data = {"objects": [data]}
    FILES[rel] = dumps({GENERATED_KEY: GENERATED_NOTE, **data}) + "\n"


def write_png(rel, width, height, pixel):
    """An image (8-bit RGBA PNG, no interlace) of pixel(x, y) -> (r, g, b, a) in 0..1."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(max(0, min(255, round(v * 255))) for v in pixel(x, y))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    # A text chunk says who wrote the image, as the "generated" key does in a JSON file.
    note = chunk(b"tEXt", GENERATED_KEY.encode() + b"\0" + GENERATED_NOTE.encode("latin-1"))
    FILES[rel] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + note +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def commit(check):
    """Writes every file, or with check only compares; gives the stale files' paths."""
    stale = []
    for rel, content in sorted(FILES.items()):
        path = os.path.join(ROOT, rel)
        binary = isinstance(content, bytes)
        try:
            with open(path, "rb" if binary else "r") as f:
                same = f.read() == content
        except OSError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb" if binary else "w") as f:
                f.write(content)
    return stale


def rgba(c, a=1.0):
    return [round(c[0], 3), round(c[1], 3), round(c[2], 3), a]


def lighter(c, t):
    return tuple(x + (1 - x) * t for x in c)


def darker(c, t):
    return tuple(x * (1 - t) for x in c)


# ---------------------------------------------------------------- meshes

class MeshBuilder:
    def __init__(self):
        self.p, self.n, self.i = [], [], []

    def add(self, p, n):
        self.p.append(p)
        self.n.append(n)
        return len(self.p) - 1

    def tri(self, a, b, c, out):
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        u = [pb[k] - pa[k] for k in range(3)]
        v = [pc[k] - pa[k] for k in range(3)]
        cr = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if sum(cr[k] * out[k] for k in range(3)) < 0:
            b, c = c, b
        self.i += [a, b, c]

    def quad(self, a, b, c, d, out):
        self.tri(a, b, c, out)
        self.tri(a, c, d, out)

    def json(self):
        r = lambda v: [round(x, 5) for x in v]
        return {"positions": [x for p in self.p for x in r(p)],
                "normals": [x for n in self.n for x in r(n)],
                "indices": self.i}


def sector_points(inner, outer, a0, a1, half, steps):
    """Arc points of a slab in the x-y plane, thickness along z."""
    pts = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        pts.append((math.cos(a), math.sin(a)))
    return pts


def segment_mesh(steps=10, gap=1.2):
    """A 60-degree slab in the x-y plane of unit outer radius, from 30 to 90 degrees off +x (so
    its middle lies 30 degrees before +y), with a small gap at each end; flat top and bottom,
    smooth walls."""
    b = MeshBuilder()
    a0, a1 = 30 + gap / 2, 90 - gap / 2
    h = SEGMENT_THICKNESS / 2
    arc = sector_points(SEGMENT_INNER, 1, a0, a1, h, steps)
    for sign in (1, -1):
        n = (0, 0, sign)
        outer = [b.add((c * 1, s * 1, sign * h), n) for c, s in arc]
        inner = [b.add((c * SEGMENT_INNER, s * SEGMENT_INNER, sign * h), n) for c, s in arc]
        for k in range(steps):
            b.quad(outer[k], outer[k + 1], inner[k + 1], inner[k], n)
    for radius, side in ((1.0, 1), (SEGMENT_INNER, -1)):
        up = [b.add((c * radius, s * radius, h), (c * side, s * side, 0)) for c, s in arc]
        down = [b.add((c * radius, s * radius, -h), (c * side, s * side, 0)) for c, s in arc]
        for k in range(steps):
            c, s = arc[k]
            c2, s2 = arc[k + 1]
            out = ((c + c2) * side, (s + s2) * side, 0)
            b.quad(up[k], up[k + 1], down[k + 1], down[k], out)
    for end, ang in ((0, a0), (1, a1)):
        a = math.radians(ang)
        t = (-math.sin(a), math.cos(a), 0)
        n = tuple(-x for x in t) if end == 0 else t
        c, s = math.cos(a), math.sin(a)
        q = [b.add((c * r, s * r, z), n) for r, z in
             ((SEGMENT_INNER, -h), (1, -h), (1, h), (SEGMENT_INNER, h))]
        b.quad(q[0], q[1], q[2], q[3], n)
    return b.json()


def segment_hull():
    """Convex hull points of a segment for its collider (the inner arc lies inside the hull)."""
    h = SEGMENT_THICKNESS / 2
    pts = []
    for z in (h, -h):
        for k in range(7):
            a = math.radians(30 + 60 * k / 6)
            pts.append([round(math.cos(a), 4), round(math.sin(a), 4), z])
        for a in (30, 90):
            r = math.radians(a)
            pts.append([round(math.cos(r) * SEGMENT_INNER, 4), round(math.sin(r) * SEGMENT_INNER, 4), z])
    return pts


def disc_hull(radius, half, steps=16):
    pts = []
    for y in (half, -half):
        for k in range(steps):
            a = 2 * math.pi * k / steps
            pts.append([round(radius * math.cos(a), 4), y, round(radius * math.sin(a), 4)])
    return pts


# ---------------------------------------------------------------- materials

def materials():
    for i, (name, c) in enumerate(COLORS):
        write(f"materials/Ball{i}.material.json",
              {"shader": "lit", "color": rgba(c), "floats": {"_Specular": 0.7, "_Shininess": 48}})
        write(f"materials/DeadBall{i}.material.json",
              {"shader": "transparent", "color": rgba(lighter(c, 0.35))})
        write(f"materials/Segment{i}.material.json",
              {"shader": "lit", "color": rgba(c), "floats": {"_Flat": 1, "_Specular": 0.25,
                                                             "_Shininess": 24}})
        write(f"materials/Platform{i}.material.json",
              {"shader": "lit", "color": rgba(lighter(c, 0.12)),
               "floats": {"_Flat": 1, "_Specular": 0.5, "_Shininess": 32}})
    write("materials/SegmentNeutral.material.json",
          {"shader": "lit", "color": rgba(NEUTRAL), "floats": {"_Flat": 1, "_Specular": 0.4,
                                                              "_Shininess": 32}})
    write("materials/Pole.material.json",
          {"shader": "lit", "color": rgba(POLE), "floats": {"_Specular": 0.3, "_Shininess": 16}})
    write("materials/Finish.material.json",
          {"shader": "lit", "color": rgba(GOLD), "floats": {"_Flat": 1, "_Specular": 0.8,
                                                           "_Shininess": 64}})
    write("materials/Pad.material.json",
          {"shader": "lit", "color": rgba(lighter(SKY_TOP, 0.75)),
           "floats": {"_Specular": 0.6, "_Shininess": 40}})
    write("materials/Marker.material.json", {"shader": "unlit", "color": [1, 1, 1, 1]})
    write("materials/TowerSky.material.json",
          {"shader": "sky", "color": rgba(SKY_TOP), "colors": {"_BottomColor": rgba(SKY_BOTTOM)},
           "floats": {"_ScreenSpace": 1}})
    write("materials/Spark.material.json",
          {"shader": "sprite", "color": [1, 1, 1, 1], "floats": {"_Additive": 1}})


def mat(name):
    return f"materials/{name}"


# ---------------------------------------------------------------- images

BADGE = "textures/ui/LabelBadge"  # the rounded back of a ring's "+N" label
HUD_BAND = "textures/ui/HudBand"  # the band at the top of the screen behind the level and score
# The music, sound and vibration switches (template ui/SoundSwitches tints them): the panel of a
# switch (150x64 units), its track (56x26) and the knob that sits at the track's "on" or "off"
# end (20x20). Drawn at twice their size in units, so they stay sharp on large screens.
SWITCH_PANEL = "textures/ui/SwitchPanel"
SWITCH_TRACK = "textures/ui/SwitchTrack"
SWITCH_KNOB = "textures/ui/SwitchKnob"


def clamp01(v):
    return max(0.0, min(1.0, v))


def badge(x, y, w=128, h=64, rim=4.0):
    """A pill: a dark fill with a light rim, its edge smoothed over a pixel."""
    r = h / 2 - 1
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, h / 2), w - h / 2)
    d = math.hypot(px - cx, py - h / 2)
    inside = clamp01(r - d + 0.5)
    t = clamp01(d - (r - rim) + 0.5)
    fill, edge = darker(SKY_TOP, 0.3), (1.0, 0.96, 0.86)
    c = [fill[i] + (edge[i] - fill[i]) * t for i in range(3)]
    return (*c, inside * (0.9 + 0.1 * t))


def hud_band(x, y, h=256, solid=196):
    """Solid behind the texts, then fading out, so a tall stack passes under it softly."""
    u = clamp01((y + 0.5 - solid) / (h - solid))
    fade = 1 - u * u * (3 - 2 * u)
    return (*darker(SKY_TOP, 0.25), 0.94 * fade)


def rounded(x, y, w, h, r, rim, fill, edge):
    """A rounded rectangle of corner radius r: white-ish fill, an edge colour over its outer rim
    pixels, smoothed over a pixel. A radius of h / 2 makes a pill."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, r), w - r)
    cy = min(max(py, r), h - r)
    d = math.hypot(px - cx, py - cy)
    inside = clamp01(r - d + 0.5)
    t = clamp01(d - (r - rim) + 0.5)
    c = [fill[i] + (edge[i] - fill[i]) * t for i in range(3)]
    return (*c, inside)


def switch_panel(x, y, w=300, h=128):
    return rounded(x, y, w, h, 28, 3, (1, 1, 1), (0.84, 0.81, 0.92))


def switch_track(x, y, w=112, h=52):
    """A pill, a little darker along its top inside, as if sunk into the panel."""
    r, g, b, a = rounded(x, y, w, h, h / 2, 0, (1, 1, 1), (1, 1, 1))
    shade = 1 - 0.12 * clamp01(1 - (y + 0.5) / (h * 0.35))
    return (r * shade, g * shade, b * shade, a)


def switch_knob(x, y, size=44):
    """A white disc with a soft grey rim."""
    return rounded(x, y, size, size, size / 2, 3, (1, 1, 1), (0.78, 0.76, 0.86))


def images():
    write_png(BADGE + ".png", 128, 64, badge)
    write_png(HUD_BAND + ".png", 4, 256, hud_band)
    write_png(SWITCH_PANEL + ".png", 300, 128, switch_panel)
    write_png(SWITCH_TRACK + ".png", 112, 52, switch_track)
    write_png(SWITCH_KNOB + ".png", 44, 44, switch_knob)


# ---------------------------------------------------------------- templates

def label(name, ident, text, position, size=0.42):
    return {"name": name, "id": ident, "position": position,
            "components": [{"type": "TextMesh", "text": text, "fontSize": 64,
                            "characterSize": size, "color": [1, 1, 1, 1], "outlineWidth": 6,
                            "outlineColor": rgba(darker(SKY_TOP, 0.3))}]}


def badge_label(name, ident, position, back_ident, back_enabled):
    """A "+N" label on a rounded badge, leaning back to face the game camera. The badge sits just
    behind the text (the label's local +z points away from the camera)."""
    text = label(name, ident, "+0", position, 0.52)
    text["rotation"] = [CAMERA_PITCH, 0, 0]
    text["children"] = [{"name": "LabelBack", "id": back_ident, "position": [0, 0, 0.02],
                         "components": [{"type": "SpriteRenderer", "enabled": back_enabled,
                                         "sprite": BADGE, "color": [1, 1, 1, 1],
                                         "size": [1.3, 0.65]}]}]
    return text


def ring_template(pattern=RING_PATTERN):
    segments = []
    for k, color in enumerate(pattern):
        # Coloured segments take the ring's drawn radius; neutral ones keep this middle one.
        segments.append({
            "name": f"Segment{k}", "tag": "Ground", "rotation": [0, 0, 60 * k],
            "scale": [NEUTRAL_RADIUS, NEUTRAL_RADIUS, 1],
            "components": [
                {"type": "MeshFilter", "mesh": "meshes/RingSegment"},
                {"type": "MeshRenderer", "materials": [mat("SegmentNeutral")]},
                {"type": "MeshCollider", "convex": True, "mesh": "meshes/RingSegmentHull"},
                {"type": "ColorBlockGround", "skinId": color,
                 "skins": [mat(f"Segment{i}") for i in range(len(COLORS))]},
            ]})
    # The label stands beside the stack's column, facing the camera; it leaves the ring on the
    # ring's first frame. Ring space: x is world x, z is world up, -y is world z.
    lx, ly, lz = 1.25, 0.6, 0.55
    text = badge_label("AddBallLabel", "label", [lx, -(PLAYER_Z - 0.55), lz], "labelBack", False)
    text["rotation"] = [90 + CAMERA_PITCH, 0, 0]
    marker = {"name": "HitCenterHolder", "id": "holder", "children": [
        {"name": "HitCenter", "id": "hitCenter", "children": [
            {"name": "Dot", "position": [0, -0.28, SEGMENT_THICKNESS / 2 + 0.03],
             "scale": [0.16, 0.16, 0.06],
             "components": [{"type": "MeshFilter", "mesh": "sphere"},
                            {"type": "MeshRenderer", "materials": [mat("Marker")]}]}]}]}
    return {"name": "Ring", "rotation": [-90, 0, 0],
            "components": [
                {"type": "Rotator", "speed": 1},
                {"type": "ColorBlockGroup", "hitCenterHolder": "holder", "hitCenter": "hitCenter",
                 "addBallText": "label", "addBallSprite": "labelBack",
                 "randomRadiusRange": {"minValue": RING_RADIUS[0], "maxValue": RING_RADIUS[1]},
                 "randomRadius": True, "randomStartAngle": True,
                 "rotatorEulerSpeedZ": {"minValue": 80, "maxValue": 130},
                 "addBallsRange": {"minValue": 3, "maxValue": 7}},
            ],
            "children": segments + [marker, text]}


def platform_template(name, pieces=6, radius=PLATFORM_RADIUS, thickness=0.4, random_skin=True):
    parts = []
    refs = []
    for k in range(pieces):
        ident = f"piece{k}"
        refs.append(ident)
        parts.append({"name": f"Piece{k}", "id": ident, "rotation": [0, 360 / pieces * k, 0],
                      "components": [
                          {"type": "MeshFilter",
                           "mesh": {"shape": "ringSector", "innerRadius": POLE_RADIUS + 0.05,
                                    "outerRadius": radius, "angle": 360 / pieces - 1.5,
                                    "thickness": thickness}},
                          {"type": "MeshRenderer", "materials": [mat("Platform0")]}]})
    rim = {"name": "Rim", "position": [0, thickness / 2 + 0.01, 0], "scale": [1, 1, 1],
           "components": [{"type": "MeshFilter",
                           "mesh": {"shape": "ringSector", "innerRadius": radius - 0.18,
                                    "outerRadius": radius, "angle": 360, "thickness": 0.04}},
                          {"type": "MeshRenderer", "materials": [mat("SegmentNeutral")]}]}
    return {"name": name, "tag": "Platform",
            "components": [
                {"type": "MeshCollider", "convex": True,
                 "positions": disc_hull(radius, thickness / 2)},
                {"type": "ColorSwitchGround", "skinRenderers": refs,
                 "skins": [mat(f"Platform{i}") for i in range(len(COLORS))],
                 "randomSkinId": random_skin, "destroyOnSwitchColor": True},
            ],
            "children": parts + [rim]}


def pad_template():
    return {"name": "AddBallPad",
            "components": [
                {"type": "BoxCollider", "center": [0, 0, PLAYER_Z], "size": [1.5, 0.22, 1.3]},
                {"type": "ColorAddBalls", "text": "padLabel",
                 "addBallRange": {"minValue": 2, "maxValue": 5}},
            ],
            "children": [
                {"name": "Tile", "position": [0, 0, PLAYER_Z], "scale": [1.3, 0.09, 1.3],
                 "components": [{"type": "MeshFilter", "mesh": "cylinder"},
                                {"type": "MeshRenderer", "materials": [mat("Pad")]}]},
                badge_label("PadLabel", "padLabel", [-1.4, 0.45, PLAYER_Z - 0.2], "padLabelBack",
                            True),
            ]}


def finish_template():
    return {"name": "Finish", "tag": "Finish",
            "components": [{"type": "MeshCollider", "convex": True,
                            "positions": disc_hull(FINISH_RADIUS, 0.25)},
                           {"type": "PoleEnd"}],
            "children": [
                {"name": "Plate", "scale": [FINISH_RADIUS * 2, 0.25, FINISH_RADIUS * 2],
                 "components": [{"type": "MeshFilter", "mesh": "cylinder"},
                                {"type": "MeshRenderer", "materials": [mat("Finish")]}]},
                # In front of the stack's column, where the scattered balls come to rest, so
                # none of them covers it.
                {**label("FinishLabel", "finishLabel", "FINISH",
                         [0, 0.75, PLAYER_Z - BALL_SIZE / 2 - 0.2], 0.7),
                 "rotation": [CAMERA_PITCH, 0, 0]},
            ]}


def ball_template():
    jump = {"trigger": "Jump", "tracks": [
        {"property": "LocalScale", "smooth": True, "keys": [
            {"time": 0.0, "value": [1, 1, 1]},
            {"time": 0.06, "value": [1.32, 0.68, 1.32]},
            {"time": 0.16, "value": [0.84, 1.22, 0.84]},
            {"time": 0.26, "value": [1.06, 0.95, 1.06]},
            {"time": 0.34, "value": [1, 1, 1]}]},
        {"property": "LocalPosition", "smooth": True, "keys": [
            {"time": 0.0, "value": [0, 0, 0]},
            {"time": 0.06, "value": [0, -0.16, 0]},
            {"time": 0.16, "value": [0, 0.1, 0]},
            {"time": 0.34, "value": [0, 0, 0]}]}]}
    return {"name": "Ball", "scale": [BALL_SIZE] * 3,
            "components": [{"type": "SphereCollider", "radius": 0.5, "enabled": False}],
            "children": [{"name": "Body",
                          "components": [{"type": "MeshFilter", "mesh": "sphere"},
                                         {"type": "MeshRenderer", "materials": [mat("Ball0")]},
                                         {"type": "Animator", "clips": [jump]}]}]}


def templates():
    write("meshes/RingSegment.mesh.json", segment_mesh())
    write("meshes/RingSegmentHull.mesh.json",
          {"positions": [x for p in segment_hull() for x in p]})
    write("templates/Ball.template.json", ball_template())
    write("templates/Ring.template.json", ring_template())
    write("templates/StartPlatform.template.json", platform_template("StartPlatform"))
    write("templates/SwitchPlatform.template.json", platform_template("SwitchPlatform"))
    write("templates/AddBallPad.template.json", pad_template())
    write("templates/Finish.template.json", finish_template())


def main(argv):
    check = "--check" in argv[1:]
    materials()
    images()
    templates()
    stale = commit(check)
    if check and stale:
        for rel in stale:
            print(f"assets/{rel}: differs from what this script writes", file=sys.stderr)
        print("run python3 scripts/gen_tower_assets.py, or move the change into it",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
