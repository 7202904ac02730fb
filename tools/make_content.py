#!/usr/bin/env python3
"""Writes the game's authored content under resources/: crusher templates (Small, Middle, XL), the
crushable templates of every level (deforming ones and fractured ones cut by tools/fracture.py), the
effect and label templates, shared materials and the main scene.

The files it writes are the game's data: tune them by hand or change the tables below and run this
again (it overwrites what it wrote). Deterministic: the same script gives the same files.

    tools/make_content.py            # writes into resources/
    tools/make_content.py --check    # fails if resources/ differs from what the script would write
"""

import argparse
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import fracture  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
LEVELS = ["Small", "Middle", "XL"]
CRUSHABLE_TAG = "Crushable Object"
CRUSHER_LAYER = "Crusher"
DEBRIS_LAYER = "Debris"
FRACTURE_TAG = "Fracture"


def ref(name):
    return {"ref": name}


def obj(ident=None, name=None, position=None, rotation=None, scale=None, components=None, children=None,
        tag=None, active=None, layer=None):
    out = {}
    if ident:
        out["id"] = ident
    if name:
        out["name"] = name
    if tag:
        out["tag"] = tag
    if layer is not None:
        out["layer"] = layer
    if active is not None:
        out["active"] = active
    if position is not None:
        out["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        out["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        out["scale"] = [round(v, 4) for v in scale]
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def comp(kind, **fields):
    return {"type": kind, **fields}


def box_mesh(size):
    return {"shape": "box", "size": [round(v, 4) for v in size]}


def visual(mesh, material):
    return [comp("MeshFilter", mesh=mesh), comp("MeshRenderer", materials=[material])]


def material(colour, shader="Standard", **floats):
    out = {"shader": shader, "color": [round(c, 3) for c in colour]}
    if floats:
        out["floats"] = floats
    return out


# ---------------------------------------------------------------- crushers

# Per level: scale of the machine, roller spin factor, mask height, tint.
CRUSHERS = {
    "Small": {"scale": 1.0, "speed": 250.0, "tint": (0.95, 0.55, 0.15)},
    "Middle": {"scale": 1.35, "speed": 220.0, "tint": (0.25, 0.6, 0.95)},
    "XL": {"scale": 1.75, "speed": 200.0, "tint": (0.75, 0.3, 0.85)},
}


def effect(ident, position, colour, burst, lifetime, speed, size, spread=35.0, gravity=0.5, loop=False):
    return obj(ident, position=position, components=[
        comp("ParticleEffect", startColor=list(colour), burstCount=burst, startLifetime=lifetime, startSpeed=speed,
             startSize=size, spreadAngle=spread, gravityModifier=gravity, loop=loop, playOnAwake=False,
             emissionRate=0.0, duration=1.0)])


def crusher_template(level):
    cfg = CRUSHERS[level]
    s = cfg["scale"]
    wall = material((0.3, 0.32, 0.36))
    steel = material((0.55, 0.57, 0.6))
    paint = material(cfg["tint"])
    roller_y = 1.05 * s
    roller_radius = 0.27 * s
    roller_offset = 0.31 * s
    mouth = 0.78 * s    # half width of the hopper (x)
    depth = 0.66 * s    # half depth of the hopper (z)
    wall_top = 2.0 * s
    wall_height = wall_top - roller_y
    wall_mid = roller_y + wall_height / 2

    def roller(ident, x):
        return obj(ident, position=(x, roller_y, 0), components=[
            comp("RigidBody", mass=40.0, useGravity=False, angularDrag=0.0,
                 constraints=["FreezePosition", "FreezeRotationX", "FreezeRotationY"]),
            comp("CapsuleCollider", radius=roller_radius, height=2 * depth - 0.12 * s, direction=2, friction=0.5),
        ], children=[obj(name="Roller", rotation=(90, 0, 0), components=visual(
            {"shape": "cylinder", "radius": roller_radius, "height": 2 * depth, "segments": 20}, steel))])

    def gear(ident, z):
        teeth = []
        for k in range(6):
            a = k * math.pi / 3
            teeth.append(obj(name=f"Tooth{k}", position=(0.22 * s * math.cos(a), 0.22 * s * math.sin(a), 0),
                             components=[comp("SphereCollider", radius=0.06 * s, isTrigger=True),
                                         comp("GearTooth")]))
        return obj(ident, position=(0, roller_y, z), components=[comp("Gear")] + visual(
            {"shape": "cylinder", "radius": 0.2 * s, "height": 0.08 * s, "segments": 12}, paint),
            rotation=(90, 0, 0), children=teeth)

    walls = [
        obj(name="WallLeft", position=(-mouth - 0.05 * s, wall_mid, 0),
            components=[comp("BoxCollider", size=[0.1 * s, wall_height, 2 * depth + 0.2 * s])] + visual(
                box_mesh((0.1 * s, wall_height, 2 * depth + 0.2 * s)), paint)),
        obj(name="WallRight", position=(mouth + 0.05 * s, wall_mid, 0),
            components=[comp("BoxCollider", size=[0.1 * s, wall_height, 2 * depth + 0.2 * s])] + visual(
                box_mesh((0.1 * s, wall_height, 2 * depth + 0.2 * s)), paint)),
        obj(name="WallFront", position=(0, wall_mid, depth + 0.05 * s),
            components=[comp("BoxCollider", size=[2 * mouth, wall_height, 0.1 * s])] + visual(
                box_mesh((2 * mouth, wall_height, 0.1 * s)), wall)),
        obj(name="WallBack", position=(0, wall_mid, -depth - 0.05 * s),
            components=[comp("BoxCollider", size=[2 * mouth, wall_height, 0.1 * s])] + visual(
                box_mesh((2 * mouth, wall_height, 0.1 * s)), wall)),
        # The floor under the rollers catches anything that slips between them before its crush starts.
        obj(name="Floor", position=(0, roller_y - roller_radius - 0.12 * s, 0),
            components=[comp("BoxCollider", size=[2 * mouth, 0.1 * s, 2 * depth])]),
    ]
    housing = obj(name="Housing", position=(0, 0.4 * s, 0), components=visual(
        box_mesh((2 * mouth + 0.3 * s, 0.8 * s, 2 * depth + 0.3 * s)), paint))
    children = [
        # Child 0: the point the camera frames, a little towards the belt, so the view leaves room for the
        # belt under the machines and above the button panel.
        obj("frame", name="Frame", position=(1.3 * s, 1.1 * s, 0)),
        housing,
        obj(name="Hopper", children=walls),
        roller("rollerLeft", -roller_offset),
        roller("rollerRight", roller_offset),
        obj("detector", name="CrushDetector", position=(0, roller_y + 0.45 * s, 0), components=[
            comp("BoxCollider", size=[2 * mouth - 0.1 * s, 0.6 * s, 2 * depth - 0.1 * s], isTrigger=True),
            comp("CrushDetector", crusher=ref("crusher"))]),
        obj("taper", name="Taper", position=(0, roller_y, 0), components=[
            comp("TaperDeformer", top=0.3 * s, bottom=-0.45 * s, minimumWidth=0.12, minimumDepth=0.85)]),
        obj("land", name="LandPoint", position=(0, wall_top + 0.35 * s, 0)),
        obj("crash", name="CrashPoint", position=(0, 0.3 * s, 0)),
        obj("pivotH", name="NextRowPivot", position=(-1.05 * s, 0, 0)),
        obj("pivotV", name="NextColumnPivot", position=(0, 0, 0.95 * s)),
        effect("shards", (0, roller_y + 0.1 * s, 0), (1, 1, 1, 1), 28, 0.7, 2.6 * s, 0.07 * s, spread=50.0,
               gravity=1.0),
        effect("smoke", (0, wall_top, 0), (0.6, 0.6, 0.62, 0.8), 18, 1.4, 0.8 * s, 0.3 * s, spread=25.0,
               gravity=-0.1),
        effect("levelUp", (0, 1.5 * s, 0), (1.0, 0.85, 0.2, 1), 70, 1.2, 3.5 * s, 0.12 * s, spread=70.0,
               gravity=0.6),
        gear("gearFront", depth - 0.12 * s),
        gear("gearBack", -depth + 0.12 * s),
    ]
    root = obj("crusher", name=f"Crusher{level}", components=[comp(
        "Crusher", speed=cfg["speed"], rotaterLeft=ref("rollerLeft"), rotaterRight=ref("rollerRight"),
        nextHorizontalCrusherPivot=ref("pivotH"), nextVerticalCrusherPivot=ref("pivotV"),
        levelUpFX=ref("levelUp"), smokeFX=ref("smoke"), taper=ref("taper"), crusherLevel=level,
        landPoint=ref("land"), crashPoint=ref("crash"), shrad=ref("shards"), maskY=round(roller_y, 4))],
        children=children)
    # The machine's own parts never touch each other (rollers against walls, teeth against rollers): one
    # layer that ignores itself spares the physics those pairs.
    on_layer(root, CRUSHER_LAYER)
    return root


def on_layer(node, layer):
    node["layer"] = layer
    for child in node.get("children", []):
        on_layer(child, layer)


# ---------------------------------------------------------------- crushables

def suitable_from(level):
    return LEVELS[LEVELS.index(level):]


def deforming_root(name, level, reward, colour, mesh, collider, mass, extra, children, bounds_height):
    """A deforming crushable: body, collider, mesh, deformation, the behaviour; `extra` fields override."""
    fields = dict(reward=reward, crushColor=list(colour) + [1.0], suitableCrushers=suitable_from(level),
                  shouldStandUp=0.0, meshBounds=[ref("bound0"), ref("bound1"), ref("bound2")],
                  primitiveColliderList=[])
    fields.update(extra)
    markers = [obj("bound0", name="BoundCentre"),
               obj("bound1", name="BoundTop", position=(0, bounds_height, 0)),
               obj("bound2", name="BoundBottom", position=(0, -bounds_height, 0))]
    return obj("root", name=name, tag=CRUSHABLE_TAG, components=[
        comp("RigidBody", mass=mass),
        collider,
        *visual(mesh, material(colour)),
        comp("MeshDeformation"),
        comp("DeformCrusableObject", **fields),
    ], children=markers + children)


# name, level, reward, colour, shape and size, extras
DEFORMING = [
    ("Can", "Small", 6, (0.85, 0.15, 0.15), ("cylinder", 0.17, 0.44), {"shouldStandUp": 0.7, "preferedStandUpX": 0.0, "hasSmoke": True}),
    ("Bottle", "Small", 5, (0.2, 0.7, 0.35), ("capsule", 0.13, 0.5), {"shouldStandUp": 0.3, "preferedStandUpX": -1.0}),
    ("Apple", "Small", 7, (0.9, 0.2, 0.2), ("sphere", 0.21, 0), {"hasPure": True}),
    ("Carton", "Small", 6, (0.95, 0.9, 0.8), ("box", (0.32, 0.42, 0.32), 0), {"shouldStandUp": 1.0, "preferedStandUpX": 0.0}),
    ("Melon", "Middle", 18, (0.25, 0.65, 0.2), ("sphere", 0.34, 0), {"hasPure": True}),
    ("Barrel", "Middle", 16, (0.55, 0.35, 0.2), ("cylinder", 0.27, 0.62), {"shouldStandUp": 0.5, "preferedStandUpX": 0.0, "hasSmoke": True}),
    ("Gift", "Middle", 20, (0.9, 0.3, 0.6), ("box", (0.55, 0.5, 0.55), 0), {"shouldStandUp": 1.0, "preferedStandUpX": 0.0}),
    ("Fridge", "XL", 55, (0.9, 0.92, 0.95), ("box", (0.7, 1.0, 0.65), 0), {"shouldStandUp": 1.0, "preferedStandUpX": 0.0, "hasSmoke": True}),
    ("Tyre", "XL", 48, (0.12, 0.12, 0.13), ("cylinder", 0.45, 0.35), {"shouldStandUp": 0.6, "preferedStandUpX": 0.0}),
    ("Pumpkin", "XL", 60, (0.95, 0.55, 0.1), ("sphere", 0.5, 0), {"hasPure": True}),
]


def shape_parts(shape):
    kind = shape[0]
    if kind == "box":
        size = shape[1]
        return box_mesh(size), comp("BoxCollider", size=list(size)), size[1] / 2
    if kind == "sphere":
        r = shape[1]
        return ({"shape": "sphere", "radius": r, "segments": 18, "rings": 12}, comp("SphereCollider", radius=r), r)
    if kind == "cylinder":
        r, h = shape[1], shape[2]
        # A box collider stands in for a cylinder: it does not roll off the belt, and box contacts are
        # the cheapest the physics has.
        return ({"shape": "cylinder", "radius": r, "height": h, "segments": 18},
                comp("BoxCollider", size=[2 * r, h, 2 * r]), h / 2)
    if kind == "capsule":
        r, h = shape[1], shape[2]
        return ({"shape": "capsule", "radius": r, "height": h, "segments": 16, "rings": 8},
                comp("BoxCollider", size=[2 * r, h, 2 * r]), h / 2)
    raise ValueError(kind)


def deforming_template(entry):
    name, level, reward, colour, shape, extra = entry
    mesh, collider, half = shape_parts(shape)
    children = []
    extra = dict(extra)
    if extra.get("hasPure"):
        children.append(obj("purePoint", name="PurePosition", position=(0, half * 0.8, 0)))
        extra["purePosition"] = ref("purePoint")
    mass = 0.6 + reward / 30.0
    return deforming_root(name, level, reward, colour, mesh, collider, mass, extra, children, half)


# Fractured: name, level, reward of the whole, colour, shape, size, pieces, seed, which pieces deform (indices),
# the reward of each deforming piece.
FRACTURED = [
    ("Crate", "Small", 5, (0.75, 0.55, 0.3), "box", (0.5, 0.5, 0.5), 5, 11, [0, 3], 2),
    ("Vase", "Middle", 14, (0.3, 0.45, 0.85), "sphere", (0.75, 0.75, 0.75), 5, 5, [1, 4], 5),
    ("Statue", "XL", 40, (0.7, 0.7, 0.65), "box", (0.8, 1.1, 0.7), 6, 23, [0, 2, 5], 12),
]


def fractured_template(entry):
    name, level, reward, colour, shape, size, pieces, seed, deforming, piece_reward = entry
    cells = fracture.cut(shape, size, pieces, seed)
    children = []
    fracture_refs = []
    for index, (centre, mesh) in enumerate(cells):
        mesh_path = f"Meshes/Fracture/{name}{index}"
        write_json(ROOT / (mesh_path + ".json"), mesh, compact=True)
        ident = f"piece{index}"
        fracture_refs.append(ref(ident))
        components = visual({"asset": mesh_path}, material(tuple(min(1.0, c * (0.85 + 0.05 * (index % 4))) for c in colour)))
        piece_children = []
        if index in deforming:
            components += [comp("MeshDeformation"), comp("DeformCrusableObject", reward=piece_reward,
                                                          crushColor=list(colour) + [1.0],
                                                          suitableCrushers=suitable_from(level),
                                                          shouldStandUp=0.0, isHull=(index == deforming[0]))]
            if index == deforming[0]:
                # Grains inside the hull piece: their colliders switch on when it breaks free, and the
                # gear teeth shrink them while the piece is being crushed.
                grains = [obj(name=f"Grain{k}", tag=FRACTURE_TAG, position=(0.05 * (k - 1), 0, 0), components=[
                    comp("SphereCollider", radius=0.04, enabled=False)]) for k in range(3)]
                piece_children.append(obj(name="Grains", children=grains))
        # Broken pieces drop through the machine into its housing rather than jamming the rollers for
        # the ten seconds they live, and do not grind against each other on the way.
        children.append(obj(ident, name=f"Piece{index}", position=centre, components=components,
                            children=piece_children or None, layer=DEBRIS_LAYER))
    if shape == "box":
        collider = comp("BoxCollider", size=list(size))
    else:
        collider = comp("SphereCollider", radius=size[0] / 2)
    return obj("root", name=name, tag=CRUSHABLE_TAG, components=[
        comp("RigidBody", mass=1.0 + reward / 20.0),
        collider,
        comp("FracturedCrushableObject", reward=reward, crushColor=list(colour) + [1.0],
             suitableCrushers=suitable_from(level), fractures=fracture_refs, canCrushPiece=True,
             isHullCollider=False),
    ], children=children)


# ---------------------------------------------------------------- effects and labels

def puree_template():
    return obj(name="Puree", components=visual({"shape": "sphere", "radius": 0.22, "segments": 14, "rings": 8},
                                               material((0.85, 0.25, 0.2, 0.9))),
               scale=(1.3, 0.35, 1.3), children=[
                   effect("splash", (0, 0.1, 0), (0.9, 0.3, 0.25, 1), 30, 0.8, 1.8, 0.06, spread=80.0, gravity=1.2)])


# The game turns every money label to one fixed rotation (34, 63, 0); the amount inside turns back from
# it to face the main camera (the two compose to the camera's 58, -90, 0). Its offset, in the label's
# turned space, is 1.7 up and 0.8 towards the camera, so it rises above the machine's mouth.
MONEY_LABEL_TURN = (75.261, -71.012, 86.217)
MONEY_LABEL_OFFSET = (19.2, 218.3, -101.7)


def money_label_template():
    return obj(name="MoneyLabel", scale=(0.01, 0.01, 0.01), components=[comp("Canvas", renderMode="WorldSpace")],
               children=[obj(name="Amount", position=MONEY_LABEL_OFFSET, rotation=MONEY_LABEL_TURN, components=[
                   comp("UIRect", sizeDelta=[300, 110], anchoredPosition=list(MONEY_LABEL_OFFSET[:2])),
                   comp("TextLabel", text="$0", fontSize=84, alignment="Center", color=[0.45, 1.0, 0.4, 1],
                        fontStyle="Bold", wrap=False)])])


# ---------------------------------------------------------------- the main scene

def rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return comp("UIRect", anchorMin=list(anchor_min), anchorMax=list(anchor_max), anchoredPosition=list(position),
                sizeDelta=list(size), pivot=list(pivot))


# ---------------------------------------------------------------- the HUD
# One palette for the whole screen: dark translucent panels, gold money, one bright colour per button,
# a single grey for everything the player cannot afford yet.

HUD_PANEL = [0.07, 0.08, 0.12, 0.78]
HUD_GOLD = [1.0, 0.84, 0.28, 1]
HUD_GREEN = [0.55, 0.98, 0.55, 1]
HUD_DISABLED = [0.4, 0.42, 0.47, 1]
# The title and price colours of enabled and disabled buttons (the UI manager switches between them).
HUD_BUTTON_COLOURS = dict(buttonOnTextColor=[1, 1, 1, 1], buttonOffTextColor=[0.8, 0.82, 0.86, 1],
                          buttonOnCostColor=HUD_GOLD, buttonOffCostColor=[1.0, 0.55, 0.5, 1])
# Title, face colour, the upgrade whose level it shows (or None), the handler.
HUD_BUTTONS = [
    ("incomeButton", "INCOME", (0.2, 0.72, 0.36), "Income", "OnIncomeUpgradeButtonClick"),
    ("speedButton", "SPEED", (0.2, 0.55, 0.95), "Speed", "OnSpeedUpgradeButtonClick"),
    ("mergeButton", "MERGE", (0.98, 0.55, 0.15), None, "OnMergeButtonClick"),
    ("addButton", "CRUSHER", (0.68, 0.36, 0.9), None, "OnAddCrusherButtonClick"),
]


def label(text, size, colour=(1, 1, 1, 1), bold=True, alignment="Center"):
    return comp("TextLabel", text=text, fontSize=size, alignment=alignment, color=list(colour),
                fontStyle="Bold" if bold else "Normal", wrap=False)


def hud_button(ident, title, face, upgrade, method, x):
    darker = [round(c * 0.75, 3) for c in face] + [1]
    children = [
        obj(ident + "Title", name="Title", components=[rect((0, 1), (1, 1), (0, -48), (0, 60)), label(title, 38)]),
        # The price sits on a dark badge, gold while affordable.
        obj(name="CostBadge", components=[rect((0, 0), (1, 0), (0, 52), (-28, 76)),
                                          comp("Image", color=[0, 0, 0, 0.3], cornerRadius=22, raycastTarget=False)],
            children=[obj(ident + "Cost", name="Cost", components=[rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                   label("$0", 46)])]),
    ]
    if upgrade:
        children.append(obj(ident + "Level", name="Level", components=[
            rect((0, 0.5), (1, 0.5), (0, 8), (0, 44)), label("LV 1", 30, (1, 1, 1, 0.8)),
            comp("UpgradeLevelLabel", upgrade=upgrade, label=ref(ident + "Level"))]))
    return obj(ident, name=title.title() + "Button", components=[
        rect((0.5, 0), (0.5, 0), (x, 190), (236, 250)),
        comp("Image", color=[1, 1, 1, 1], cornerRadius=34),
        comp("Button", onClick=[{"target": ref("managers"), "method": method}], normalColor=list(face) + [1],
             pressedColor=darker, disabledColor=HUD_DISABLED),
        comp("UpgradeButtonUI", text=ref(ident + "Title"), costText=ref(ident + "Cost"), button=ref(ident)),
    ], children=children)


def hud_money():
    """The balance at the top, and the money per second under it."""
    return [
        obj(name="MoneyPanel", components=[rect((0.5, 1), (0.5, 1), (0, -140), (640, 170)),
                                           comp("Image", color=HUD_PANEL, cornerRadius=60, raycastTarget=False)],
            children=[obj("moneyText", name="Money", components=[rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                 label("$0", 104, HUD_GOLD)])]),
        obj(name="MoneyPerSecondPanel", components=[
            rect((0.5, 1), (0.5, 1), (0, -272), (400, 72)),
            comp("Image", color=HUD_PANEL, cornerRadius=36, raycastTarget=False)], children=[
            obj("moneyPerSecondText", name="MoneyPerSecond", components=[
                rect((0, 0), (0.62, 1), (0, 0), (0, 0)), label("$0", 46, HUD_GREEN, alignment="Right")]),
            obj(name="PerSecond", components=[rect((0.62, 0), (1, 1), (0, 0), (0, 0)),
                                              label(" / sec", 36, (0.85, 0.9, 0.85, 0.85), bold=False,
                                                    alignment="Left")]),
        ]),
    ]


def hud_panel():
    """The strip of four buttons along the bottom."""
    xs = [-390, -130, 130, 390]
    return [obj(name="ButtonPanel", components=[rect((0, 0), (1, 0), (0, 175), (0, 350)),
                                                comp("Image", color=HUD_PANEL, raycastTarget=False)])] + [
        hud_button(ident, title, face, upgrade, method, x)
        for (ident, title, face, upgrade, method), x in zip(HUD_BUTTONS, xs)]


def hud_canvas():
    return obj("canvas", name="HUD", components=[
        comp("Canvas", renderMode="ScreenSpaceOverlay", scaleMode="ScaleWithScreenSize",
             referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], children=[
        # First, so everything after it lies on top: taps that hit no button boost the game.
        obj("playArea", name="PlayArea", components=[
            rect((0, 0), (1, 1), (0, 0), (0, 0)), comp("Image", color=[0, 0, 0, 0]),
            comp("Button", transition="None", onClick=[{"target": ref("speeder"), "method": "OnSpeederClick"}])]),
        *hud_money(),
        *hud_panel(),
    ])


# The field's palette: warm grass, a pale factory floor, a dark belt with light slats and yellow rails.
GRASS = (0.4, 0.62, 0.32)
FLOOR = (0.68, 0.65, 0.6)
BELT_FRAME = (0.16, 0.17, 0.21)
BELT_SLAT = (0.42, 0.44, 0.5)
BELT_RAIL = (0.98, 0.76, 0.16)
SKY = [0.56, 0.8, 0.95, 1]


def belt_legs(belt_length, belt_top, belt_width):
    legs = []
    for i, x in enumerate((0.6, belt_length / 2, belt_length - 0.6)):
        for side in (-1, 1):
            legs.append(obj(name=f"Leg{i}{'L' if side < 0 else 'R'}",
                            position=(x, (belt_top - 0.37) / 2, side * (belt_width / 2 - 0.12)),
                            components=visual(box_mesh((0.12, belt_top - 0.37, 0.12)), material(BELT_FRAME))))
    return legs


def main_scene():
    templates = {level: f"Crushers/{level}" for level in LEVELS}
    object_list = {level: [] for level in LEVELS}
    for name, level, *_ in DEFORMING:
        object_list[level].append(f"Crushables/{level}/{name}")
    for name, level, *_ in FRACTURED:
        object_list[level].append(f"Crushables/{level}/{name}")

    belt_length = 7.0
    belt_top = 1.5
    belt_width = 1.3
    segment_count = 14
    loop = [[0.0, belt_top - 0.04, 0.0], [belt_length, belt_top - 0.04, 0.0], [belt_length, belt_top - 0.36, 0.0],
            [0.0, belt_top - 0.36, 0.0]]
    segments = [obj(f"slat{i}", name=f"Slat{i}", components=[
        comp("PathFollower", pathCreator=ref("beltPath"), speed=1.6)] + visual(
        # The path follower turns each slat's depth (z) along the path.
        box_mesh((belt_width - 0.04, 0.04, 0.42)), material(BELT_SLAT))) for i in range(segment_count)]
    belt = obj("belt", name="ConveyorBelt", position=(2.4, 0, 0), components=[
        comp("BoxCollider", center=[belt_length / 2, belt_top + 0.35, 0], size=[belt_length, 0.7, belt_width],
             isTrigger=True),
        comp("ConveyorBelt", beltSpeed=1.6, spawnPoint=ref("spawn"), objectList=object_list,
             spawnDelay={"level": "Level1", "propertyDataFileName": "Speed"},
             belts=[ref(f"slat{i}") for i in range(segment_count)], beltDistance=0.5, launchPad=ref("pad"),
             conveyorBeltPoint={"Small": ref("beltSmall"), "Middle": ref("beltMiddle"), "XL": ref("beltXL")}),
    ], children=[
        # Objects ride on the collider's top; the frame drawn under it lies low enough for the moving
        # slats to show over it, with dark gaps between them.
        obj(name="Surface", position=(belt_length / 2, belt_top - 0.1, 0), components=[
            comp("BoxCollider", size=[belt_length, 0.2, belt_width], friction=0.8)]),
        obj(name="BeltFrame", position=(belt_length / 2, belt_top - 0.22, 0), components=visual(
            box_mesh((belt_length + 0.2, 0.3, belt_width)), material(BELT_FRAME))),
        *belt_legs(belt_length, belt_top, belt_width),
        obj(name="RailLeft", position=(belt_length / 2, belt_top + 0.12, belt_width / 2 + 0.05), components=[
            comp("BoxCollider", size=[belt_length, 0.28, 0.1])] + visual(
            box_mesh((belt_length, 0.28, 0.1)), material(BELT_RAIL))),
        obj(name="RailRight", position=(belt_length / 2, belt_top + 0.12, -belt_width / 2 - 0.05), components=[
            comp("BoxCollider", size=[belt_length, 0.28, 0.1])] + visual(
            box_mesh((belt_length, 0.28, 0.1)), material(BELT_RAIL))),
        obj("beltPath", name="BeltPath", components=[comp("Path", points=loop, closed=True, controlLength=0.1)]),
        obj(name="Slats", children=segments),
        obj("spawn", name="SpawnPoint", position=(belt_length - 0.6, belt_top + 0.7, 0)),
        obj("pad", name="LaunchPad", position=(0.35, belt_top + 0.3, 0), components=[
            comp("BoxCollider", size=[0.7, 0.8, belt_width], isTrigger=True),
            comp("LaunchPad", launchSpeed=0.9, collider=ref("pad"))] + visual(
            box_mesh((0.7, 0.05, belt_width)), material((0.2, 0.66, 0.78)))),
    ])

    hud = hud_canvas()

    managers = obj("managers", name="Managers", components=[
        comp("GameManager", incomeMultiplier={"level": "Level1", "propertyDataFileName": "Capacity"},
             money3DCanvas="UI/MoneyLabel", pureAlembic="Effects/Puree"),
        comp("UIManager", **HUD_BUTTON_COLOURS, incomeButton=ref("incomeButton"), addObjectButton=ref("speedButton"), mergeButton=ref("mergeButton"),
             addCrusherButton=ref("addButton"), moneyText=ref("moneyText"),
             moneyPerSecondText=ref("moneyPerSecondText")),
        comp("CrusherManager", crusherTemplates=templates, crusherStartPoint=ref("crusherStart"),
             mergeCosts={"Small": 120, "Middle": 9000}, crusherCost=75, crusherLimit=6),
        comp("CameraManager", targetGroup=ref("targetGroup")),
    ])

    camera = obj("camera", name="Main Camera", tag="MainCamera", position=(9, 9, 0), rotation=(58, -90, 0),
                 components=[comp("Camera", fieldOfView=42, nearClipPlane=0.3, farClipPlane=100,
                                  backgroundColor=SKY),
                             comp("CameraRig", targetGroup=ref("targetGroup"), framing=1.25, minimumRadius=2.6,
                                       damping=0.4),
                             comp("AudioListener")])
    sun = obj(name="Sun", rotation=(55, -130, 0), components=[comp(
        "Light", color=[1.0, 0.96, 0.9, 1], intensity=0.85, ambientSky=[0.4, 0.44, 0.52, 1],
        ambientGround=[0.28, 0.26, 0.24, 1], shadows=True, shadowStrength=0.55)])
    physics = obj(name="Physics", components=[
        comp("PhysicsSettings", ignoreLayerCollisions=[[CRUSHER_LAYER, CRUSHER_LAYER], [DEBRIS_LAYER, CRUSHER_LAYER],
                                                      [DEBRIS_LAYER, DEBRIS_LAYER]])])
    return {"objects": [
        physics,
        sun,
        managers,
        camera,
        obj("targetGroup", name="TargetGroup", components=[comp("CameraTargetGroup")]),
        obj("speeder", name="TimeSpeeder", components=[comp("TimeSpeeder", UpSpeed=2.5, speedDownDelay=4.0,
                                                             FXCamera=ref("camera"), circleFX=ref("circle"))]),
        effect("circle", (0, 0, 0), (1, 1, 1, 0.8), 16, 0.45, 1.5, 0.12, spread=90.0, gravity=0.0),
        obj(name="Ground", position=(0, -0.5, 0), components=[comp("BoxCollider", size=[400, 1.0, 400], friction=1.0)] + visual(
            box_mesh((400, 1.0, 400)), material(GRASS))),
        # The floor the machines stand on, a shade off the grass so the field reads as a place.
        obj(name="Floor", position=(2.0, 0.005, 0), components=visual(box_mesh((14.0, 0.01, 9.0)), material(FLOOR))),
        obj("crusherStart", name="CrusherStartPoint", position=(0, 0, 0)),
        obj("beltSmall", name="BeltPointSmall", position=(2.4, 0, 0)),
        obj("beltMiddle", name="BeltPointMiddle", position=(2.9, 0, 0)),
        obj("beltXL", name="BeltPointXL", position=(3.5, 0, 0)),
        belt,
        hud,
    ]}


# ---------------------------------------------------------------- level tables

LEVEL_NAMES = [f"Level{i}" for i in range(1, 13)]
# Income multiplier by level: gentle steps early (each upgrade is felt on the next credit), a little
# larger later, to 4.2x at the top.
INCOME = [1.0, 1.15, 1.3, 1.5, 1.7, 1.95, 2.2, 2.5, 2.85, 3.25, 3.7, 4.2]
# Seconds between spawns by level: about 9% shorter each time, from 2 s down to 0.76 s.
SPAWN_DELAY = [2.0, 1.82, 1.66, 1.52, 1.39, 1.27, 1.16, 1.06, 0.97, 0.89, 0.82, 0.76]


def level_costs(first, growth_from, growth_to):
    """Prices of levels 2 to 12 (level 1 costs nothing): each level costs `growth` times the one before,
    the factor rising steadily from `growth_from` to `growth_to`; rounded to 5 (50 from 1000 on)."""
    out, price = [0], float(first)
    for i in range(11):
        out.append(int(round(price / 5.0)) * 5 if price < 1000 else int(round(price / 50.0)) * 50)
        price *= growth_from + (growth_to - growth_from) * i / 10
    return out


def level_table(values, costs):
    return {"data": dict(zip(LEVEL_NAMES, values)), "cost": dict(zip(LEVEL_NAMES, costs))}


# ---------------------------------------------------------------- writing

written = {}


def write_json(path, data, compact=False, indent=1):
    text = json.dumps(data, separators=(",", ":")) + "\n" if compact else json.dumps(data, indent=indent) + "\n"
    written[pathlib.Path(path)] = text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what resources/ holds")
    args = parser.parse_args()

    for level in LEVELS:
        write_json(ROOT / "Templates" / "Crushers" / f"{level}.json", crusher_template(level))
    for entry in DEFORMING:
        write_json(ROOT / "Templates" / "Crushables" / entry[1] / f"{entry[0]}.json", deforming_template(entry))
    for entry in FRACTURED:
        write_json(ROOT / "Templates" / "Crushables" / entry[1] / f"{entry[0]}.json", fractured_template(entry))
    write_json(ROOT / "Templates" / "Effects" / "Puree.json", puree_template())
    write_json(ROOT / "Templates" / "UI" / "MoneyLabel.json", money_label_template())
    write_json(ROOT / "Scenes" / "Main.json", main_scene())
    write_json(ROOT / "Data" / "Capacity.json", level_table(INCOME, level_costs(60, 1.6, 2.1)), indent=2)
    write_json(ROOT / "Data" / "Speed.json", level_table(SPAWN_DELAY, level_costs(45, 1.6, 2.1)), indent=2)

    stale = [p for p, text in written.items() if not p.exists() or p.read_text() != text]
    if args.check:
        for p in stale:
            print(f"differs: {p.relative_to(ROOT.parent)}")
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(written[p])
    print(f"wrote {len(stale)} of {len(written)} files under {ROOT.relative_to(ROOT.parent)}/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
