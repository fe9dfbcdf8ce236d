#!/usr/bin/env python3
"""Writes the demo folder's shipped data from its album list: songfacts.dat
(fixed records: artist 60, title 60, five facts of 255, blank padded) and
the historic charts history/<year>/<month>.txt (the shipped months of
scripts/demo-charts, and generated ones for the others) with their animated
pictures in history/images/. Files already there are kept."""
import datetime
import os
import random
import subprocess
import sys

albums_file, demo = sys.argv[1], sys.argv[2]

albums = []
for line in open(albums_file, encoding="ascii"):
    line = line.rstrip("\n")
    if not line or line.startswith("#"):
        continue
    artist, album, genre, year, fmt, titles = line.split("|")
    albums.append((artist, album, genre, int(year), titles.split(",")))

songs = [(a, t, al, g, y, n + 1) for a, al, g, y, ts in albums for n, t in enumerate(ts)]


def field(text, width):
    return text.encode("ascii")[:width].ljust(width, b" ")


facts_path = os.path.join(demo, "songfacts.dat")
if not os.path.exists(facts_path):
    rng = random.Random(7)
    places = ["a converted church", "a lighthouse keeper's cottage", "a basement in the old town",
              "a mobile studio in a bus", "a radio station after closing time"]
    with open(facts_path + ".part", "wb") as f:
        for artist, title, album, genre, year, number in songs:
            facts = [
                f"{title} is track {number} of {album}, released in {year}.",
                f"{artist} cut {title} in a single take in {rng.choice(places)}.",
                f"The {genre.lower()} charts of {year} had {title} in their top forty for {rng.randint(3, 19)} weeks.",
                f"{artist} still play {title} to close their live shows.",
                f"A fan club poll in {year + rng.randint(1, 5)} named {title} the song they would take to a desert island.",
            ]
            f.write(field(artist, 60) + field(title, 60) + b"".join(field(x, 255) for x in facts))
    os.replace(facts_path + ".part", facts_path)

history = os.path.join(demo, "history")
images = os.path.join(history, "images")
os.makedirs(images, exist_ok=True)
# One animated picture a chart position: the number pulsing on a disc.
drawing = []
for pos in range(1, 11):
    gif = os.path.join(images, f"{pos}.gif")
    if os.path.exists(gif):
        continue
    frames = []
    for step, size in enumerate((34, 38, 42, 38)):
        frames += ["(", "-size", "64x64", "xc:none", "-fill", f"hsl({pos * 36},70%,{40 + step * 5}%)",
                   "-draw", "circle 32,32 32,2", "-fill", "white", "-font", "DejaVu-Sans-Bold",
                   "-pointsize", str(size), "-gravity", "center", "-annotate", "+0+0", str(pos), ")"]
    drawing.append(subprocess.Popen(["convert", "-delay", "25", "-loop", "0", "-dispose", "background", *frames, gif]))
if any(p.wait() != 0 for p in drawing):
    sys.exit("demo-data: a chart picture could not be drawn")

# The shipped months (scripts/demo-charts/<year>/<MM>.txt) go in first; the
# generated ones fill the other months.
shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo-charts")
for root, _, names in os.walk(shipped):
    for name in names:
        target = os.path.join(history, os.path.relpath(os.path.join(root, name), shipped))
        if not os.path.exists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(os.path.join(root, name), "rb") as src, open(target + ".part", "wb") as dst:
                dst.write(src.read())
            os.replace(target + ".part", target)

today = datetime.date.today()
invented = [("The Moonlit Four", "Shoop Shoop Tonight"), ("Velma Reyes", "Paper Moon Kiss"),
            ("Dusty Carver", "Highway Sweetheart"), ("The Sundowners", "Twist Along"),
            ("Marty Vale", "Rocket Love"), ("The Glass Keys", "Stardust Avenue"),
            ("Loretta Bloom", "Telephone Heart"), ("Johnny Spark", "Jukebox Saturday"),
            ("The Pearl Tones", "Moonbeam Shuffle"), ("Ray Delmont", "Blue Neon Sign")]
for year in range(1953, today.year + 1):
    folder = os.path.join(history, str(year))
    os.makedirs(folder, exist_ok=True)
    for month in range(1, 13):
        if year == today.year and month > today.month:
            break
        path = os.path.join(folder, f"{month:02d}.txt")
        if os.path.exists(path):
            continue
        rng = random.Random(year * 12 + month)
        known = [(a, t) for a, t, _, _, y, _ in songs if y <= year]
        picks = rng.sample(known, min(7, len(known)))
        picks += rng.sample([s for s in invented if s not in picks], 10 - len(picks))
        rng.shuffle(picks)
        with open(path, "w", encoding="ascii", newline="\r\n") as f:
            for pos, (artist, title) in enumerate(picks, start=1):
                f.write(f'"{artist}","{title}","{pos}.gif"\n')
