#!/usr/bin/env python3
"""Writes the map fixtures in this folder. Run it again after changing a layer here; the encoded
variants of the level must keep decoding to the same cells."""
import base64
import gzip
import json
import struct
import zlib

W, H = 8, 5
FX, FY, FD = 0x80000000, 0x40000000, 0x20000000

# Row 0 at the top. Terrain ids 1..8, props ids 9..12.
BACKGROUND = [
    0, 0, 0, 0, 0, 0, 9, 10,
    0, 3 | FX, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 4 | FY, 0, 5 | FD, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
]
GROUND = [
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 0, 2,
    1, 1, 1, 0, 0, 1, 1, 2,
    2, 2, 2, 2, 2, 2, 2, 2,
]
LEDGES = [0] * (W * H)
LEDGES[1 * W + 3] = 6
LEDGES[1 * W + 4] = 6


def encode(ids, compression):
    raw = b"".join(struct.pack("<I", i) for i in ids)
    if compression == "zlib":
        raw = zlib.compress(raw, 9)
    elif compression == "gzip":
        raw = gzip.compress(raw, 9, mtime=0)
    return base64.b64encode(raw).decode("ascii")


def tile_layer(layer_id, name, ids, encoding, properties=None):
    layer = {"height": H, "id": layer_id, "name": name, "opacity": 1, "type": "tilelayer",
             "visible": True, "width": W, "x": 0, "y": 0}
    if encoding is None:
        layer["data"] = ids
    else:
        layer["compression"] = "" if encoding == "base64" else encoding
        layer["data"] = encode(ids, encoding if encoding != "base64" else "")
        layer["encoding"] = "base64"
    if properties:
        layer["properties"] = properties
    return layer


def level(encoding):
    return {
        "compressionlevel": -1,
        "height": H,
        "infinite": False,
        "layers": [
            dict(tile_layer(1, "Background", BACKGROUND, encoding), tintcolor="#80ff0000", opacity=0.5),
            tile_layer(2, "Ground", GROUND, encoding),
            {"id": 3, "layers": [
                tile_layer(4, "Ledges", LEDGES, encoding,
                           [{"name": "oneWay", "type": "bool", "value": True},
                            {"name": "physicsLayer", "type": "string", "value": "Platform"}])],
             "name": "Platforms", "offsetx": 16, "offsety": 8, "opacity": 1, "type": "group",
             "visible": True, "x": 0, "y": 0},
            {"id": 5, "image": "sky.png", "name": "Sky", "opacity": 1, "type": "imagelayer",
             "visible": True, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 6, "name": "Objects", "objects": [
                {"height": 0, "id": 1, "name": "Start", "point": True, "rotation": 0, "type": "",
                 "visible": True, "width": 0, "x": 24, "y": 48},
                {"height": 16, "id": 2, "name": "Coin1", "rotation": 0, "type": "Probe",
                 "visible": True, "width": 16, "x": 40, "y": 32,
                 "properties": [{"name": "Probe.count", "type": "int", "value": 7},
                                {"name": "Probe.speed", "type": "float", "value": 2.5},
                                {"name": "Probe.flag", "type": "bool", "value": True},
                                {"name": "Probe.label", "type": "string", "value": "gold"},
                                {"name": "Probe.tint", "type": "color", "value": "#80ff0000"},
                                {"name": "Probe.target", "type": "object", "value": 1},
                                {"name": "Probe.sound", "type": "file", "value": "../sound/coin.json"},
                                {"name": "Probe.offset", "type": "string", "value": "[1.5, -2]"},
                                {"name": "Tip:Probe.count", "type": "int", "value": 3}]},
                {"height": 0, "id": 3, "name": "", "rotation": 90, "type": "", "visible": True,
                 "width": 0, "x": 64, "y": 16,
                 "properties": [{"name": "prefab", "type": "string", "value": "Probe"},
                                {"name": "tag", "type": "string", "value": "Player"}]},
            ], "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 7,
        "nextobjectid": 4,
        "orientation": "orthogonal",
        "properties": [{"name": "pixelsPerUnit", "type": "float", "value": 16}],
        "renderorder": "right-down",
        "tiledversion": "1.10.2",
        "tileheight": 16,
        "tilesets": [
            {"columns": 4, "firstgid": 1, "image": "../tilesets/terrain.png", "imageheight": 32,
             "imagewidth": 64, "margin": 0, "name": "terrain", "spacing": 0, "tilecount": 8,
             "tileheight": 16, "tilewidth": 16},
            {"firstgid": 9, "source": "props.tsj"},
        ],
        "tilewidth": 16,
        "type": "map",
        "version": "1.10",
        "width": W,
    }


def write(name, doc):
    with open(name, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


write("props.tsj", {"columns": 2, "image": "props.png", "imageheight": 34, "imagewidth": 34, "margin": 1,
                    "name": "props", "spacing": 0, "tilecount": 4, "tileheight": 16, "tilewidth": 16,
                    "tiledversion": "1.10.2", "type": "tileset", "version": "1.10"})
write("level_array.tmj", level(None))
write("level_base64.tmj", level("base64"))
write("level_zlib.tmj", level("zlib"))
write("level_gzip.json", level("gzip"))
