#!/usr/bin/env python3
"""Writes the social assets under assets/: the opponents' name table "country_player_names",
a flag image per country, and the icons of the leaderboard's sub-platforms.

Run it from anywhere; it writes only these files and names each one it changes. With --check it
writes nothing and fails when a committed file differs from what it would write.
"""

import json
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
# Every file says it is written here: the first key of the table, a text chunk of an image.
GENERATED_KEY = "generated"
GENERATED_NOTE = "by scripts/gen_social_assets.py; edit the script and run it, not this file"

# Names by language and country, for the languages the game is translated into. Items are
# searched in order: a country of a language that is not listed falls back to its last item.
NAMES = [
    ("English", "US", ["Tyler", "Madison", "Jayden", "Brooke", "Logan", "Kayla", "Hunter", "Mia",
                       "Carter", "Avery", "Dakota", "Riley", "Jordan", "Savannah", "Wyatt",
                       "Harper"]),
    ("English", "AU", ["Lachlan", "Matilda", "Cooper", "Isla", "Jack", "Chloe", "Bailey",
                       "Ruby", "Mitchell", "Zara", "Flynn", "Sienna", "Harrison", "Tahlia",
                       "Riley", "Jacinta"]),
    ("English", "GB", ["Oliver", "Amelia", "Harry", "Isla", "George", "Poppy", "Alfie", "Freya",
                       "Charlie", "Imogen", "Archie", "Evie", "Theo", "Florence", "Reggie",
                       "Millie"]),
    ("French", "CA", ["Mathis", "Léa", "Félix", "Rosalie", "Samuel", "Florence", "Zachary",
                      "Maëlle", "Olivier", "Béatrice", "Xavier", "Laurence", "Étienne", "Juliette",
                      "Gabriel", "Noémie"]),
    ("French", "FR", ["Lucas", "Chloé", "Hugo", "Manon", "Théo", "Camille", "Louis", "Inès",
                      "Nathan", "Léna", "Enzo", "Jade", "Mathéo", "Clémence", "Baptiste",
                      "Océane"]),
    ("German", "AT", ["Florian", "Anna", "Lukas", "Lena", "Tobias", "Sophie", "Fabian", "Katharina",
                      "Maximilian", "Magdalena", "Jakob", "Theresa", "Elias", "Valentina",
                      "Sebastian", "Johanna"]),
    ("German", "DE", ["Leon", "Hannah", "Finn", "Emilia", "Jonas", "Mia", "Paul", "Lea", "Felix",
                      "Marie", "Niklas", "Lina", "Moritz", "Greta", "Jannik", "Frieda"]),
    ("Spanish", "MX", ["Santiago", "Ximena", "Mateo", "Valentina", "Diego", "Regina", "Emiliano",
                       "Camila", "Leonardo", "Renata", "Iker", "Fernanda", "Sebastián", "Daniela",
                       "Rodrigo", "Itzel"]),
    ("Spanish", "ES", ["Hugo", "Lucía", "Martín", "Sofía", "Pablo", "Martina", "Álvaro", "Paula",
                       "Alejandro", "Carmen", "Javier", "Alba", "Adrián", "Noa", "Sergio",
                       "Claudia"]),
]

FLAG_W, FLAG_H = 60, 40
ICON = 64


def png(width, height, pixel):
    """A PNG (8-bit RGBA, no interlace) of pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    note = chunk(b"tEXt", GENERATED_KEY.encode() + b"\0" + GENERATED_NOTE.encode("latin-1"))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + note +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hexrgb(text):
    return (int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16), 255)


def stripes(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    def pick(u):
        edge = 0
        for colour, w in zip(colours, weights):
            edge += w / total
            if u < edge:
                return hexrgb(colour)
        return hexrgb(colours[-1])
    if vertical:
        return lambda x, y: pick((x + 0.5) / FLAG_W)
    return lambda x, y: pick((y + 0.5) / FLAG_H)


def union(w, h):
    """The crosses of the United Kingdom's flag over a w x h field."""
    blue, white, red = hexrgb("#012169"), hexrgb("#FFFFFF"), hexrgb("#C8102E")
    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if abs(u - 0.5) < 0.1 or abs(v - 0.5) < 0.15:
            return red if abs(u - 0.5) < 0.06 or abs(v - 0.5) < 0.09 else white
        d1, d2 = abs(u - v), abs(u - (1 - v))
        if min(d1, d2) < 0.1:
            return red if min(d1, d2) < 0.035 else white
        return blue
    return pixel


def flag_us(x, y):
    if x < 26 and y < 22:
        return hexrgb("#FFFFFF") if x % 5 == 2 and y % 4 == 2 else hexrgb("#3C3B6E")
    return hexrgb("#B22234") if (y * 13 // FLAG_H) % 2 == 0 else hexrgb("#FFFFFF")


def flag_au(x, y):
    if x < 30 and y < 20:
        return union(30, 20)(x, y)
    stars = [(45, 10), (52, 18), (40, 22), (48, 30), (15, 31)]
    if any((x - sx) ** 2 + (y - sy) ** 2 <= (4 if (sx, sy) == (15, 31) else 2) for sx, sy in stars):
        return hexrgb("#FFFFFF")
    return hexrgb("#012169")


def flag_ca(x, y):
    red, white = hexrgb("#D52B1E"), hexrgb("#FFFFFF")
    if x < 15 or x >= 45:
        return red
    # A leaf: a diamond with a stem.
    if abs(x - 29.5) + abs(y - 17.5) < 10 or (abs(x - 29.5) < 1 and 17 < y < 31):
        return red
    return white


def flag_mx(x, y):
    if (x - 29.5) ** 2 + (y - 19.5) ** 2 < 30:
        return hexrgb("#8C5A2B")
    return stripes(["#006847", "#FFFFFF", "#CE1126"], vertical=True)(x, y)


FLAGS = {
    "US": flag_us,
    "AU": flag_au,
    "GB": union(FLAG_W, FLAG_H),
    "CA": flag_ca,
    "FR": stripes(["#0055A4", "#FFFFFF", "#EF4135"], vertical=True),
    "AT": stripes(["#C8102E", "#FFFFFF", "#C8102E"]),
    "DE": stripes(["#000000", "#DD0000", "#FFCE00"]),
    "MX": flag_mx,
    "ES": stripes(["#AA151B", "#F1BF00", "#AA151B"], weights=[1, 2, 1]),
}


def icon(background, shape):
    bg = hexrgb(background)
    def pixel(x, y):
        u, v = (x + 0.5) / ICON - 0.5, (y + 0.5) / ICON - 0.5
        if u * u + v * v > 0.25:
            return (0, 0, 0, 0)
        return (255, 255, 255, 255) if shape(u, v) else bg
    return pixel


def play(u, v):
    return -0.15 < u < 0.22 and abs(v) < (0.22 - u) * 0.6 + 0.0 and abs(v) < (u + 0.15) * 1.6


def rings(u, v):
    return any(abs(((u - a) ** 2 + (v - b) ** 2) ** 0.5 - 0.1) < 0.035
               for a, b in ((-0.12, -0.08), (0.12, -0.08), (0, 0.12)))


def cloud(u, v):
    return any((u - a) ** 2 + (v - b) ** 2 < r * r
               for a, b, r in ((-0.12, 0.04, 0.12), (0.1, 0.04, 0.13), (0, -0.07, 0.14)))


def person(u, v):
    return u * u + (v + 0.12) ** 2 < 0.013 or (v > 0.06 and u * u + (v - 0.26) ** 2 < 0.045)


ICONS = {"GamePlay": icon("#2FA84F", play), "GameCenter": icon("#5B5FC7", rings),
         "Dreamlo": icon("#DB9019", cloud), "Default": icon("#7A849E", person)}


def outputs():
    items = [json.dumps({"Lang": l, "Country": c, "Names": n}, ensure_ascii=False)
             for l, c, n in NAMES]
    files = {"resources/country_player_names.json":
             ('{ ' + json.dumps(GENERATED_KEY) + ": " + json.dumps(GENERATED_NOTE) +
              ',\n  "LangNames": [\n  ' + ",\n  ".join(items) + "\n] }\n").encode()}
    for country, pixel in FLAGS.items():
        files[f"textures/flags/{country}.png"] = png(FLAG_W, FLAG_H, pixel)
    for name, pixel in ICONS.items():
        files[f"textures/social/{name}.png"] = png(ICON, ICON, pixel)
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, data in outputs().items():
        path = os.path.join(ROOT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print(f"wrote assets/{rel}")
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
