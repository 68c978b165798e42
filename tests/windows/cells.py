"""Reads the day grid of a screenshot of the main window: for each of the 42
cells, its background (holiday green, the plain cell colour, or other), whether
the selection frame is drawn around it and whether today's mark is. Prints one
line a cell, so that two screenshots can be compared cell by cell whatever
fonts drew their numbers.

    python3 cells.py window.png [scale]
"""
import subprocess
import sys


def pixels(path):
    # ImageMagick writes the picture as plain RGB bytes.
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, text=True, check=True).stdout
    width, height = map(int, size.split())
    data = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
    return width, height, data


def main():
    path = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    width, height, data = pixels(path)

    def at(x, y):
        x, y = round(x * scale), round(y * scale)
        i = (y * width + x) * 3
        return tuple(data[i:i + 3])

    def kind(rgb):
        r, g, b = rgb
        if g > 150 and r < 80 and b < 80:
            return 'green'
        if r > 200 and g > 200 and b > 150:
            return 'cell'
        return 'other'

    for p in range(42):
        row, col = divmod(p, 7)
        # Twips of the design's layout, 15 to a pixel at 96 dpi.
        x0, y0 = (7680 - 720 * col) / 15, (1200 + 600 * row) / 15
        background = at(x0 + 6, y0 + 30)
        # The selection frame is a dark line on the cell's edge; today's mark a
        # box around the big number, in the number's colour.
        frame = sum(at(x0, y0 + 18)) < 150
        mark = all(kind(at(x, y)) != kind(background) for x, y in ((x0 + 16, y0 + 26), (x0 + 28, y0 + 16)))
        print(f'cell {p:2d}: {kind(background):5s} frame={int(frame)} today={int(mark)}')


main()
