#!/usr/bin/python3
# Finds the items of a menu in a screenshot of it. The frame and the
# separators are thin lines of one colour other than the background's (a
# highlighted item is a band, not a line); every item has the height of the
# last group's one item (Exit). Prints one line per group: the vertical
# centres of its items, in pixels from the menu's top.
import subprocess
import sys

pgm = subprocess.run(["convert", sys.argv[1], "-colorspace", "gray", "-depth", "8", "pgm:-"],
                     check=True, capture_output=True).stdout
fields = pgm.split(maxsplit=4)
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
background = max(set(pixels), key=pixels.count)
plain = [len(set(row[width // 4:3 * width // 4])) == 1 and row[width // 2] != background for row in rows]
lines = []
y = 0
while y < height:
    if plain[y]:
        end = y
        while end + 1 < height and plain[end + 1]:
            end += 1
        if end - y < 3:
            lines.append((y + end) // 2)
        y = end + 1
    else:
        y += 1
if not lines or lines[0] > 2:
    lines.insert(0, -1)
if lines[-1] < height - 3:
    lines.append(height)
groups = [(a + 1, b) for a, b in zip(lines, lines[1:]) if b - a > 3]
item = groups[-1][1] - groups[-1][0]
for top, bottom in groups:
    count = max(1, round((bottom - top) / item))
    print(" ".join(str(int(top + (i + 0.5) * (bottom - top) / count)) for i in range(count)))
