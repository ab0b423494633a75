#!/usr/bin/env python3
"""Writes the benchmark's fuller level: the shipped level 1 with ten times its coins and monsters.

Reads assets/scenes/Level1.json and the map it names, and writes OUT/scenes/Level1Full.json and
OUT/maps/level1full.tmj. Every coin of the map's object layers gets nine copies spread along the route
beside it; every monster of the scene's "Monsters" group gets nine copies of the same prefab and
overrides spread around it. Everything else is the real level, so the fixture follows level 1 as it
changes. Paths in the output are absolute, so it loads from any folder.

    make_full_level.py ASSETS_DIR OUT_DIR
"""
import copy
import json
import os
import sys

COPIES = 9  # besides the original: ten times as many
COIN_PREFABS = {"GoldCoin", "SilverCoin"}
COIN_STEP_PX = 40  # copies of a coin go this far apart along the route
MONSTER_STEP = 0.5  # world units between copies of a monster


def prefab_of(obj):
    for prop in obj.get("properties", []):
        if prop.get("name") == "prefab":
            return prop.get("value")
    return None


def object_layers(layers):
    for layer in layers:
        if layer.get("type") == "objectgroup":
            yield layer
        elif layer.get("type") == "group":
            yield from object_layers(layer.get("layers", []))


def fuller_map(map_path):
    with open(map_path) as f:
        doc = json.load(f)
    width_px = doc["width"] * doc["tilewidth"]
    next_id = doc.get("nextobjectid", 1)
    coins = 0
    for layer in object_layers(doc["layers"]):
        extra = []
        for obj in layer["objects"]:
            if prefab_of(obj) not in COIN_PREFABS:
                continue
            coins += 1
            for k in range(1, COPIES + 1):
                twin = copy.deepcopy(obj)
                twin["id"] = next_id
                next_id += 1
                twin["name"] = f"{obj.get('name', 'Coin')}_{k}"
                # Alternate sides of the original, wrapped into the map.
                offset = ((k + 1) // 2) * COIN_STEP_PX * (1 if k % 2 else -1)
                twin["x"] = (obj["x"] + offset) % width_px
                extra.append(twin)
        layer["objects"].extend(extra)
    doc["nextobjectid"] = next_id
    base = os.path.dirname(os.path.abspath(map_path))
    for tileset in doc.get("tilesets", []):
        if "source" in tileset:
            tileset["source"] = os.path.normpath(os.path.join(base, tileset["source"]))
    return doc, coins


def fuller_scene(scene_path, map_file):
    with open(scene_path) as f:
        doc = json.load(f)
    monsters = 0
    map_objects = 0
    for obj in doc["objects"]:
        if "map" in obj:
            obj["map"] = map_file
            map_objects += 1
        if obj.get("name") != "Monsters":
            continue
        extra = []
        for child in obj.get("children", []):
            if "prefab" not in child:
                continue
            monsters += 1
            for k in range(1, COPIES + 1):
                twin = copy.deepcopy(child)
                twin["name"] = f"{child.get('name', child['prefab'])}_{k}"
                x, y = child.get("position", [0, 0])[:2]
                offset = ((k + 1) // 2) * MONSTER_STEP * (1 if k % 2 else -1)
                twin["position"] = [x + offset, y] + child.get("position", [0, 0])[2:]
                extra.append(twin)
        obj["children"].extend(extra)
    if map_objects != 1:
        sys.exit(f"{scene_path}: expected one map object, found {map_objects}")
    return doc, monsters


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    assets, out = (os.path.abspath(a) for a in argv[1:])
    scene_path = os.path.join(assets, "scenes", "Level1.json")
    with open(scene_path) as f:
        map_name = next(o["map"] for o in json.load(f)["objects"] if "map" in o)
    map_doc, coins = fuller_map(os.path.join(assets, map_name))
    os.makedirs(os.path.join(out, "maps"), exist_ok=True)
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    map_out = os.path.join(out, "maps", "level1full.tmj")
    scene_doc, monsters = fuller_scene(scene_path, map_out)
    with open(map_out, "w") as f:
        json.dump(map_doc, f)
    with open(os.path.join(out, "scenes", "Level1Full.json"), "w") as f:
        json.dump(scene_doc, f, indent=1)
    if coins == 0 or monsters == 0:
        sys.exit(f"level 1 has {coins} coins and {monsters} monsters: nothing to multiply")
    print(f"{out}: {coins} coins -> {coins * (COPIES + 1)}, {monsters} monsters -> {monsters * (COPIES + 1)}")


if __name__ == "__main__":
    main(sys.argv)
