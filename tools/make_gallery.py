#!/usr/bin/env python3
"""Writes resources/Scenes/Gallery.json: the gallery of presentation components (crusher --scene Gallery).

One station at a time is shown; the arrow keys, Space or the on-screen buttons step through them, and
CRUSHER_GALLERY_STATION=N starts at station N (from 0). Each station is an object whose children show one
component at work, kept moving by a GalleryDemo. Run with --check to tell whether the file matches.
"""
import json
import sys
from pathlib import Path

TARGET = Path(__file__).resolve().parent.parent / "resources" / "Scenes" / "Gallery.json"


def mat(color, shader="Standard", **extra):
    m = {"shader": shader, "color": color}
    m.update(extra)
    return m


def box(name, position, size=(1, 1, 1), color=(0.9, 0.5, 0.2, 1), shader="Standard", oid=None, extra=()):
    o = {"name": name, "position": list(position),
         "components": [{"type": "MeshFilter", "mesh": {"shape": "box", "size": list(size)}},
                        {"type": "MeshRenderer", "materials": [mat(list(color), shader)]}, *extra]}
    if oid:
        o["id"] = oid
    return o


def sphere(name, position, radius=0.5, color=(0.9, 0.9, 0.9, 1), shader="Standard"):
    return {"name": name, "position": list(position),
            "components": [{"type": "MeshFilter", "mesh": {"shape": "sphere", "radius": radius}},
                           {"type": "MeshRenderer", "materials": [mat(list(color), shader)]}]}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text(value, size=44, color=(1, 1, 1, 1), align="Center"):
    return {"type": "TextLabel", "text": value, "fontSize": size, "alignment": align, "color": list(color)}


def canvas(name, children, order=0):
    return {"name": name, "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": order}],
        "children": children}


def station(sid, title, children, demo=None):
    components = [dict(type="GalleryDemo", **demo)] if demo else []
    return {"id": sid, "name": title, "components": components, "children": children}, title


def grey_row():
    row = [box(f"Crate{i}", (-2.4 + 1.2 * i, 0.45, 0), (0.9, 0.9, 0.9), color=c, oid=f"crate{i}")
           for i, c in enumerate([(0.9, 0.3, 0.2, 1), (0.95, 0.7, 0.2, 1), (0.3, 0.75, 0.35, 1),
                                  (0.25, 0.5, 0.9, 1), (0.7, 0.35, 0.85, 1)])]
    return station("greyStation", "Grey-out", [{"id": "greyRow", "name": "Row", "children": row}],
                   {"act": "GreyWave", "subject": {"ref": "greyRow"}, "period": 0.8})


def colour_groups():
    def part(name, position, size):
        return box(name, position, size, color=(0.6, 0.6, 0.6, 1))
    house = {"id": "house", "name": "House", "components": [{
        "type": "ArtColorSupport", "activeColorGroup": "Default", "matSets": {
            "Wall0": {"Default": mat([0.95, 0.9, 0.8, 1]), "Option_1": mat([0.25, 0.3, 0.45, 1])},
            "Roof0": {"Default": mat([0.8, 0.25, 0.2, 1]), "Option_1": mat([0.95, 0.8, 0.2, 1])},
            "Door0": {"Default": mat([0.45, 0.3, 0.2, 1]), "Option_1": mat([0.3, 0.9, 0.8, 1])}}}],
        "children": [part("Wall", (0, 1, 0), (3, 2, 2)), part("Roof", (0, 2.4, 0), (3.4, 0.8, 2.4)),
                     part("Door", (0, 0.6, -1.05), (0.8, 1.2, 0.1))]}
    return station("colourStation", "Colour groups", [house],
                   {"act": "ColourGroups", "subject": {"ref": "house"}, "period": 1.2})


def circles():
    ring = [box(f"Seat{i}", (0, 1.2, 0), (0.6, 0.6, 0.9), color=(0.3, 0.6, 0.95, 1)) for i in range(10)]
    dots = [sphere(f"Dot{i}", (0, 0, 0), 0.25, color=(0.95, 0.75, 0.3, 1)) for i in range(19)]
    return station("circleStation", "Circles and rings", [
        {"id": "centre", "name": "Centre", "position": [0, 1.2, 0]},
        {"name": "Circle", "components": [{"type": "CircularPositioner", "radius": 3.5,
                                           "lookAtTarget": {"ref": "centre"}}], "children": ring},
        {"name": "Rings", "components": [{"type": "RepetitiveCircularPositioner", "listCount": 19,
                                          "circleRadius": 0.9, "setChildPosition": True}],
         "children": dots}])


def flying_icons():
    coin = {"id": "coin", "name": "Coin", "components": [
        rect((0, 0), (200, 420), (110, 110)), {"type": "Image", "color": [1, 0.82, 0.2, 1], "cornerRadius": 55},
        {"type": "UIMover", "targetRect": {"ref": "wallet"}, "isSingleMode": False, "totalObjectCount": 5,
         "flyDuration": 1.2, "delayBetweenToMove": 0.15}]}
    wallet = {"id": "wallet", "name": "Wallet", "components": [
        rect((1, 1), (-200, -420), (200, 140)), {"type": "Image", "color": [0.2, 0.55, 0.3, 1], "cornerRadius": 24}],
        "children": [{"name": "Label", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), text("$")]}]}
    cta = {"name": "CallToAction", "components": [rect((0.5, 0), (0, 700), (700, 120)),
                                                   {"type": "CTAFadeInputCatcher"}],
           "children": [{"name": "Prompt", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                                                           {"type": "AlphaGroup"},
                                                           text("Press F to hide this prompt", 40,
                                                                (1, 0.95, 0.6, 1))]}]}
    return station("flyStation", "Flying icons", [canvas("FlyCanvas", [wallet, coin, cta])],
                   {"act": "FlyIcons", "subject": {"ref": "coin"}, "period": 1.6})


def line_and_trajectory():
    zigzag = [[-4, 0.2, -1], [-2, 2.2, -1], [0, 0.2, -1], [2, 2.2, -1], [4, 0.2, -1]]
    line = {"name": "Line", "components": [
        {"type": "LineRenderer", "positions": zigzag, "startWidth": 0.15, "endWidth": 0.15,
         "startColor": [0.2, 0.9, 1, 1], "endColor": [1, 0.3, 0.6, 1], "materials": [mat([1, 1, 1, 1], "Unlit/Color")]},
        {"type": "AnimateLineRendererPoints", "animationDuration": 0.7}]}
    launcher = {"name": "Launcher", "position": [-4, 0.3, 1.5], "components": [
        {"type": "TrajectoryPreview", "initialVelocity": [4, 6, 0], "PointsNum": 70}]}
    return station("lineStation", "Line drawing and trajectory", [line, launcher,
                                                                   box("Pad", (-4, 0.1, 1.5), (0.8, 0.2, 0.8))],
                   {"act": "Trajectory", "period": 10})


def fading():
    region = {"name": "Region", "position": [0, 0.75, 0], "components": [
        {"type": "BoxCollider", "size": [2, 2.5, 2.5], "isTrigger": True}, {"type": "TransperentTrigger"},
        {"type": "MeshFilter", "mesh": {"shape": "box", "size": [2, 0.05, 2.5]}},
        {"type": "MeshRenderer", "materials": [mat([0.3, 0.6, 1, 0.5], "Sprites/Default")]}]}
    walker = box("Walker", (-3, 0.75, 0), (1, 1.5, 1), (0.95, 0.45, 0.2, 1), "Sprites/Default", oid="walker",
                 extra=[{"type": "BoxCollider", "size": [1, 1.5, 1]},
                        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
                        {"type": "AbstractTranparentOnClose", "AlphaTransitionDuration": 0.25,
                         "RenderersToMakeTransparent": [{"ref": "walker"}]}])
    return station("fadeStation", "Fading inside a region", [region, walker],
                   {"act": "Fade", "subject": {"ref": "walker"}, "period": 2.0})


def blur():
    blocks = [box(f"Tile{i}", (-1.5 + (i % 3) * 1.5, 0.5 + (i // 3) * 1.3, 0), (1, 1, 1),
                  [(0.95, 0.3, 0.25, 1), (0.98, 0.85, 0.25, 1), (0.3, 0.75, 0.4, 1),
                   (0.3, 0.55, 0.95, 1), (0.75, 0.4, 0.9, 1), (1, 1, 1, 1)][i]) for i in range(6)]
    eye = {"id": "blurEye", "name": "BlurCamera", "position": [0, 4, -7], "rotation": [20, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 50, "depth": -1, "backgroundColor": [0.16, 0.18, 0.24, 1]},
        {"type": "GaussianBlur", "blurTimes": 3, "blurSize": 2.5}]}
    panel = {"id": "blurView", "name": "Blurred", "components": [
        rect((1, 0.5), (-20, 0), (500, 888), pivot=(1, 0.5)), {"type": "Image"}]}
    label = {"name": "Label", "components": [rect((1, 0.5), (-20, 480), (500, 60), pivot=(1, 0.5)),
                                              text("blurred: 3 rounds of both passes", 34)]}
    view = {"name": "BlurView", "components": [{"type": "GalleryBlurView", "source": {"ref": "blurEye"},
                                                "blur": {"ref": "blurEye"}, "view": {"ref": "blurView"}}]}
    return station("blurStation", "Gaussian blur", [{"name": "Tiles", "children": blocks}, eye,
                                                    canvas("BlurCanvas", [panel, label]), view])


def bending_grid():
    grid = {"id": "grid", "name": "Grid", "position": [0, 1.2, 0], "rotation": [-90, 0, 0], "scale": [6, 6, 6],
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "GridMeshUpdate", "filter": {"ref": "grid"}, "gridSize": 16}]}
    return station("gridStation", "Bulging grid", [grid], {"act": "Bend", "subject": {"ref": "grid"}})


def sphere_mask():
    field = [box(f"Block{x}_{z}", (x * 1.2, 0.4, z * 1.2), (0.9, 0.8, 0.9),
                 ((x + 3) / 6, 0.5, (z + 3) / 6, 1)) for x in range(-3, 4) for z in range(-2, 3)]
    mask = {"id": "mask", "name": "Mask", "components": [{"type": "SphericalMaskController", "radius": 1.6,
                                                          "softness": 0.8}]}
    return station("maskStation", "Sphere mask", [mask, {"name": "Field", "children": field}],
                   {"act": "MaskOrbit", "subject": {"ref": "mask"}})


def joystick():
    base = {"id": "stickBase", "name": "Joystick", "components": [
        rect((0, 0), (280, 420), (300, 300)), {"type": "Image", "color": [1, 1, 1, 0.35], "cornerRadius": 150},
        {"type": "UIJoystick", "Radio": 24, "StickRect": {"ref": "stick"}, "CenterReference": {"ref": "stickCentre"},
         "PressColor": [0.8, 0.9, 1, 1], "Duration": 0.2}],
        "children": [{"id": "stickCentre", "name": "Centre", "components": [rect(size=(0, 0))]},
                     {"id": "stick", "name": "Stick", "components": [
                         rect(size=(140, 140)), {"type": "Image", "color": [1, 1, 1, 0.9], "cornerRadius": 70}]}]}
    rover = box("Rover", (0, 0.4, 0), (0.9, 0.6, 1.3), (0.3, 0.8, 0.4, 1), oid="rover")
    return station("stickStation", "Joystick", [canvas("StickCanvas", [base]), rover],
                   {"act": "Steer", "subject": {"ref": "stickBase"}, "other": {"ref": "rover"}})


def recorder():
    card = {"name": "Card", "components": [rect((0.5, 0.5), (0, 0), (760, 260)),
                                           {"type": "Image", "color": [0.1, 0.12, 0.16, 0.85], "cornerRadius": 30}],
            "children": [{"name": "Help", "components": [
                rect((0, 0), (0, 0), (-40, -40), anchor_max=(1, 1)),
                text("The hand follows the pointer.\nT, I: two points   P: loop   M: follow   Y: hide", 34)]}]}
    return station("handStation", "Recorder's hand", [{"name": "Hand", "components": [{"type": "RecorderHand"}]},
                                                     canvas("HandHelp", [card])])


def names():
    content = {"id": "nameContent", "name": "Content", "components": [
        rect((0.5, 1), (0, 0), (640, 0), pivot=(0.5, 1)),
        {"type": "GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 2, "spacing": [16, 10],
         "cellSize": [300, 64]},
        {"type": "AdjustGridLayoutCellSize", "expandingSetting": "X", "aspectTurn": True, "aspectRatio": 0.2},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
        {"type": "CSFSolver", "csf": {"ref": "nameContent"}},
        {"type": "ScrollContentStabilizer"}]}
    view = {"id": "nameView", "name": "Names", "components": [
        rect((0.5, 0.5), (0, -40), (700, 1200)), {"type": "Image", "color": [0.08, 0.1, 0.14, 0.9], "cornerRadius": 24},
        {"type": "ScrollView", "content": {"ref": "nameContent"}, "horizontal": False}], "children": [content]}
    return station("nameStation", "Fake player names", [canvas("NameCanvas", [view])],
                   {"act": "ScrollNames", "subject": {"ref": "nameContent"}})


def build():
    built = [grey_row(), colour_groups(), circles(), flying_icons(), line_and_trajectory(), fading(),
             blur(), bending_grid(), sphere_mask(), joystick(), recorder(), names()]
    stations = [s for s, _ in built]
    titles = [t for _, t in built]

    def button(name, label, x, method):
        return {"name": name, "components": [
            rect((0.5, 0), (x, 110), (180, 130)), {"type": "Image", "color": [0.15, 0.17, 0.22, 0.92], "cornerRadius": 28},
            {"type": "Button", "onClick": [{"target": {"ref": "director"}, "method": method}]}],
            "children": [{"name": "Label", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), text(label, 64)]}]}

    hud = canvas("GalleryHUD", [
        {"name": "CaptionPanel", "components": [rect((0.5, 1), (0, -110), (980, 130)),
                                                 {"type": "Image", "color": [0.1, 0.12, 0.16, 0.85], "cornerRadius": 30}],
         "children": [{"id": "caption", "name": "Caption", "components": [
             rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), text("Gallery", 52)]}]},
        button("Previous", "<", -300, "Previous"), button("Next", ">", 300, "Next")], order=10)

    objects = [
        {"name": "Physics", "components": [{"type": "PhysicsSettings"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 7.5, -10], "rotation": [35, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.16, 0.18, 0.24, 1]}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": [1, 0.97, 0.92, 1], "intensity": 0.9, "ambientSky": [0.45, 0.48, 0.56, 1],
             "ambientGround": [0.25, 0.24, 0.22, 1], "shadows": True, "shadowStrength": 0.5}]},
        {"name": "Floor", "position": [0, -0.05, 0], "components": [
            {"type": "MeshFilter", "mesh": {"shape": "box", "size": [30, 0.1, 30]}},
            {"type": "MeshRenderer", "materials": [mat([0.32, 0.34, 0.38, 1])]}]},
        {"name": "Grey", "components": [{"type": "MonoChromeManager", "grayColor": [0.85, 0.85, 0.9, 1],
                                         "ColouredObjects": [{"ref": "crate0"}]}]},
        *stations,
        hud,
        {"id": "director", "name": "Director", "components": [{
            "type": "GalleryDirector", "stations": [{"ref": s["id"]} for s in stations], "titles": titles,
            "caption": {"ref": "caption"}}]},
    ]
    return json.dumps({"objects": objects}, indent=1) + "\n"


def main():
    content = build()
    if "--check" in sys.argv[1:]:
        same = TARGET.exists() and TARGET.read_text() == content
        print(f"{TARGET}: {'up to date' if same else 'differs from tools/make_gallery.py'}")
        return 0 if same else 1
    TARGET.write_text(content)
    print(f"wrote {TARGET}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
