#!/usr/bin/env python3
"""Writes the tower's meshes, materials and templates and the "MainGame" scene under assets/.

The look and the feel of a level are tuned here, in one place; run it after a change:
    python3 scripts/gen_tower_assets.py
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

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
ROAD_WIDTH = 1.0          # the stack's sideways room, centred on x = 0
BALL_SIZE = 0.6           # ball diameter (its template scale)
SEGMENT_INNER = 0.25      # inner radius of a segment mesh, of its outer radius 1
SEGMENT_THICKNESS = 0.34  # segment slab height
RING_RADIUS = (2.6, 3.0)  # drawn per ring for the coloured segments
NEUTRAL_RADIUS = 2.8      # neutral segments keep their template scale
POLE_RADIUS = 0.55
PLATFORM_RADIUS = 2.9
FINISH_RADIUS = 3.4
START_POINT = -5.0
# Segment colours around a ring, from the camera side going round; -1 is neutral.
RING_PATTERN = [0, 1, 2, -1, 1, 2]

# Feel: gravity and bounce speeds give a ground bounce of about one ring spacing (2d = 4 units).
GRAVITY = -28.0
TAP_BOUNCE = 10.0
GROUND_BOUNCE = 15.0


def write(rel, data):
    if rel.endswith(".template.json"):
        data = {"objects": [data]}
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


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


# ---------------------------------------------------------------- templates

def label(name, ident, text, position, size=0.42):
    return {"name": name, "id": ident, "position": position,
            "components": [{"type": "TextMesh", "text": text, "fontSize": 64,
                            "characterSize": size, "color": [1, 1, 1, 1], "outlineWidth": 6,
                            "outlineColor": rgba(darker(SKY_TOP, 0.3))}]}


def ring_template(pattern=RING_PATTERN):
    segments = []
    hull = segment_hull()
    for k, color in enumerate(pattern):
        # Coloured segments take the ring's drawn radius; neutral ones keep this middle one.
        segments.append({
            "name": f"Segment{k}", "tag": "Ground", "rotation": [0, 0, 60 * k],
            "scale": [NEUTRAL_RADIUS, NEUTRAL_RADIUS, 1],
            "components": [
                {"type": "MeshFilter", "mesh": "meshes/RingSegment"},
                {"type": "MeshRenderer", "materials": [mat("SegmentNeutral")]},
                {"type": "MeshCollider", "convex": True, "positions": hull},
                {"type": "ColorBlockGround", "skinId": color,
                 "skins": [mat(f"Segment{i}") for i in range(len(COLORS))]},
            ]})
    # The label stands beside the stack's column, facing the camera; it leaves the ring on the
    # ring's first frame. Ring space: x is world x, z is world up, -y is world z.
    lx, ly, lz = 1.25, 0.6, 0.55
    text = label("AddBallLabel", "label", "+0", [lx, -(PLAYER_Z - 0.55), lz])
    text["rotation"] = [90, 0, 0]
    text["children"] = [{"name": "LabelBack", "id": "labelBack", "position": [0, 0, 0.02],
                         "components": [{"type": "SpriteRenderer", "enabled": False,
                                         "color": rgba(darker(SKY_TOP, 0.2), 0.55),
                                         "size": [0.95, 0.52]}]}]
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
                label("PadLabel", "padLabel", "+0", [-1.05, 0.45, PLAYER_Z - 0.2], 0.36),
            ]}


def finish_template():
    return {"name": "Finish", "tag": "Finish",
            "components": [{"type": "MeshCollider", "convex": True,
                            "positions": disc_hull(FINISH_RADIUS, 0.25)}],
            "children": [
                {"name": "Plate", "scale": [FINISH_RADIUS * 2, 0.25, FINISH_RADIUS * 2],
                 "components": [{"type": "MeshFilter", "mesh": "cylinder"},
                                {"type": "MeshRenderer", "materials": [mat("Finish")]}]},
                label("FinishLabel", "finishLabel", "FINISH", [0, 0.9, PLAYER_Z - 1.0], 0.7),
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
    write("templates/Ball.template.json", ball_template())
    write("templates/Ring.template.json", ring_template())
    write("templates/StartPlatform.template.json", platform_template("StartPlatform"))
    write("templates/SwitchPlatform.template.json", platform_template("SwitchPlatform"))
    write("templates/AddBallPad.template.json", pad_template())
    write("templates/Finish.template.json", finish_template())


# ---------------------------------------------------------------- the scene

def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def ui_text(text, size, color=(1, 1, 1), align="MiddleCenter", outline=4, bold=True):
    comps = [{"type": "UiText", "text": text, "fontSize": size, "bold": bold,
              "alignment": align, "color": rgba(color), "raycastTarget": False}]
    if outline:
        comps.append({"type": "Outline", "effectColor": rgba(darker(SKY_TOP, 0.35), 0.9),
                      "effectDistance": outline})
    return comps


def button(name, ident, text, position, active=True):
    return {"name": name, "id": ident, "active": active,
            "components": [rect((0.5, 0.5), position, (470, 128)),
                           {"type": "UiImage", "color": rgba(COLORS[0][1], 0.95)},
                           {"type": "Button"}],
            "children": [{"name": "Edge",
                          "components": [rect((0.5, 0), (0, 0), (470, 12), (0.5, 0)),
                                         {"type": "UiImage", "raycastTarget": False,
                                          "color": rgba(darker(COLORS[0][1], 0.3), 0.95)}]},
                         {"name": "Label",
                          "components": [rect((0.5, 0.5), (0, 4), (470, 128))] +
                          ui_text(text, 54, (1, 1, 1), outline=3)}]}


def confetti():
    bursts = []
    palettes = [((0.98, 0.3, 0.4, 1), (1.0, 0.85, 0.3, 1)), ((0.25, 0.6, 1.0, 1), (0.5, 0.95, 0.6, 1)),
                ((1.0, 1.0, 1.0, 1), (1.0, 0.6, 0.85, 1))]
    for k, (side, angle) in enumerate(((-1, -28), (1, 28), (0, 0))):
        lo, hi = palettes[k]
        bursts.append({
            "name": f"Burst{k}", "position": [side * 3.4, -4.6, 9.0], "rotation": [-90, 0, angle],
            "components": [{
                "type": "ParticleSystem", "materials": [mat("Spark")], "duration": 2.0,
                "looping": False, "playOnAwake": True,
                "startLifetime": [1.8, 2.8], "startSpeed": [8, 13], "startSize": [0.14, 0.28],
                "startRotation": [0, 360], "startColor": {"min": list(lo), "max": list(hi)},
                "gravityModifier": 0.55, "drag": 0.8, "simulationSpace": "World",
                "maxParticles": 300, "rateOverTime": 0, "shape": "Cone", "shapeAngle": 24,
                "shapeRadius": 0.2,
                "bursts": [{"time": 0, "minCount": 80, "maxCount": 110},
                           {"time": 0.5, "minCount": 40, "maxCount": 60}],
                "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]},
                                      {"time": 0.8, "color": [1, 1, 1, 1]},
                                      {"time": 1, "color": [1, 1, 1, 0]}]}]})
    return {"name": "Confetii", "active": False, "children": bursts}


def effects():
    """The effect manager: a tap spark and a crash burst per colour, and the floating text."""
    parts = []
    for i, (name, c) in enumerate(COLORS):
        parts.append({"template": "templates/effects/TapBurst", "name": f"TapSpark{i}",
                      "active": False, "set": {"ParticleSystem": {"startColor": rgba(lighter(c, 0.2))}}})
        parts.append({"template": "templates/effects/CrashBurst", "name": f"Crash{i}",
                      "active": False, "set": {"ParticleSystem": {"startColor": rgba(c)}}})
    return {"name": "EffectManager",
            "components": [{"type": "EffectManager", "sceneParticleContainer": "sceneParticles",
                            "uiParticlesContainer": "uiParticles"}],
            "children": [
                {"name": "SceneParticles", "id": "sceneParticles", "children": parts},
                {"name": "EffectCanvas",
                 "components": [{"type": "Canvas", "sortOrder": 20},
                                {"type": "CanvasScaler", "referenceResolution": [720, 1280],
                                 "match": 0.5}],
                 "children": [{"name": "UIParticles", "id": "uiParticles",
                               "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                               "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                               "children": [{"template": "templates/effects/FlyTips"}]}]}]}


def scene():
    n = len(COLORS)
    player_y = START_POINT + 2.6
    cam_target = {"name": "CamTarget", "id": "camTarget", "position": [0, START_POINT, PLAYER_Z],
                  "children": [{"name": "CamMove", "id": "camMove", "position": [0, 8.6, -14.2]},
                               {"name": "CamLook", "id": "camLook", "position": [0, -2.6, 1.2]}]}
    camera = {"name": "Main Camera", "tag": "MainCamera",
              "position": [0, START_POINT + 8.6, PLAYER_Z - 14.2], "rotation": [30, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 52, "farClipPlane": 120},
                             {"type": "ChaseCamera", "lookAt": "camLook", "moveTo": "camMove",
                              "chaseTime": 0.22, "updateType": "AfterFrame"}],
              "children": [confetti()]}
    light = {"name": "Sun Light", "rotation": [52, -35, 0],
             "components": [{"type": "Light", "color": [1, 0.97, 0.93, 1], "intensity": 1.05}]}
    pole = {"name": "Pole", "position": [0, START_POINT + 1.5 - 150, 0],
            "scale": [POLE_RADIUS * 2, 150, POLE_RADIUS * 2],
            "components": [{"type": "MeshFilter", "mesh": "cylinder"},
                           {"type": "MeshRenderer", "materials": [mat("Pole")]}]}
    ball = {"template": "templates/Ball", "id": "ball", "name": "BallPrefab", "active": False}
    player = {"name": "Player", "id": "player", "tag": "Player",
              "position": [0, player_y, PLAYER_Z],
              "components": [
                  {"type": "Rigidbody", "mass": 1,
                   "constraints": ["FreezePositionZ", "FreezeRotation"]},
                  {"type": "SphereCollider", "radius": BALL_SIZE / 2},
                  {"type": "TouchMoveInput"},
                  {"type": "RigidLRMovement", "roadWidth": ROAD_WIDTH, "touchScale": 0.8,
                   "keyboardLRMoveSpeed": 3, "interpolation": 12},
                  {"type": "ColorBallPlayer", "camTarget": "camTarget",
                   "tapBounceSpeed": TAP_BOUNCE, "groundBounceSpeed": GROUND_BOUNCE,
                   "initBalls": 10,
                   "skins": [mat(f"Ball{i}") for i in range(n)],
                   "deadBallSkins": [mat(f"DeadBall{i}") for i in range(n)],
                   "tapEffectNames": [f"TapSpark{i}" for i in range(n)],  # see effects()
                   "tapEffectOffset": [0, -BALL_SIZE / 2, 0],
                   "deadEffectNames": [f"Crash{i}" for i in range(n)],
                   "deadEffectOffset": [0, -BALL_SIZE / 2, 0],
                   "ballPrefab": "ball", "tap2PlayButton": "playButton",
                   "tap2ContinueButton": "continueButton", "gameFinishTitleText": "title"}]}
    tower = {"name": "Tower",
             "components": [{"type": "ColorBallRandomMap",
                             "blockPrefab": {"template": "templates/Ring"},
                             "switchPlatformPrefab": {"template": "templates/SwitchPlatform"},
                             "startPlatformPrefab": {"template": "templates/StartPlatform"},
                             "addBallPlatformPrefab": {"template": "templates/AddBallPad"},
                             "finishPrefab": {"template": "templates/Finish"},
                             "sectionsRange": {"minValue": 3, "maxValue": 4.99},
                             "blockPerSectionRange": {"minValue": 3, "maxValue": 5.99},
                             "sectionItemDistanceRange": {"minValue": 2, "maxValue": 2},
                             "sectionDistanceRange": {"minValue": 1, "maxValue": 2.99},
                             "startPoint": START_POINT}]}
    canvas = {"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [720, 1280], "match": 0.5}],
        "children": [
            {"name": "LevelText", "components": [rect((0.5, 1), (0, -46), (600, 60), (0.5, 1))] +
             ui_text("Level 1", 34, outline=3) + [{"type": "LevelNumberText"}]},
            {"name": "ScoreText", "components": [rect((0.5, 1), (0, -100), (600, 130), (0.5, 1))] +
             ui_text("0", 92, outline=5) + [{"type": "PlayerScoreText"}]},
            {"name": "ResultTitle", "id": "title",
             "components": [rect((0.5, 0.5), (0, 250), (700, 320))] + ui_text("", 86, outline=6)},
            button("PlayButton", "playButton", "TAP TO PLAY", (0, -380)),
            button("ContinueButton", "continueButton", "CONTINUE", (0, -380), active=False),
        ]}
    events = {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
    write("scenes/MainGame.scene.json", {
        "settings": {
            "physics": {"gravity": [0, GRAVITY, 0]},
            "render": {"sky": mat("TowerSky"), "fog": True, "fogMode": "Linear",
                       "fogColor": rgba(SKY_BOTTOM), "fogStartDistance": 13,
                       "fogEndDistance": 40, "ambientLight": [0.46, 0.43, 0.52, 1]}},
        "objects": [camera, cam_target, light, pole, ball, player, tower, canvas, effects(),
                    events]})


if __name__ == "__main__":
    materials()
    templates()
    scene()
