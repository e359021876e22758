#!/usr/bin/python3
"""Zombie Chain's image generator: draws the game's 34 PNG images from the layout table
(layout.py) and the drawing code beside it, and writes them to assets/image/.

    bash tools/images/build.sh                 # the images and tools/images/layout.txt
    bash tools/images/build.sh --contact DIR   # also a contact sheet of every image in DIR

Dependencies (Debian's python3 with cairo and numpy, the DejaVu fonts):
    bash tools/images/install-tool-deps.sh

The output is deterministic: no time stamps or text chunks, fixed random seeds and fixed
font options, so the same sources give byte-identical files. Before writing, every cell is
checked by the rules that the game's test checks again through the game's own decoder
(see layout.py), so a cell cut off or drawn outside its rectangle stops the build.
"""

import argparse
import os
import sys

import cairo
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import layout  # noqa: E402
import pngwrite  # noqa: E402
from canvas import from_rgba, surface, to_rgba  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
MIN_VISIBLE = 24  # pixels of at least VISIBLE_ALPHA that a drawn cell must hold
VISIBLE_ALPHA = 64


def render(image):
    """Straight RGBA pixels of one image, every cell painted clipped to its rectangle."""
    w, h = image.size
    s, ctx = surface(w, h)
    for cell in image.cells:
        if cell.paint is None:
            continue
        l, t, r, b = cell.rect
        ctx.save()
        ctx.rectangle(l, t, r - l, b - t)
        ctx.clip()
        ctx.translate(l, t)
        cell.paint(ctx, r - l, b - t)
        ctx.restore()
    return to_rgba(s)


def check(image, rgba):
    """The problems of an image's pixels against its layout, as text lines."""
    problems = []
    w, h = image.size
    if rgba.shape[:2] != (h, w):
        problems.append("%s: size %s, layout says %dx%d" % (image.file, rgba.shape[:2], w, h))
        return problems
    for cell in image.cells:
        l, t, r, b = cell.rect
        if not (0 <= l < r <= w and 0 <= t < b <= h):
            problems.append("%s: cell %s outside the image" % (image.file, cell.rect))
            continue
        a = rgba[t:b, l:r, 3]
        where = "%s %s (%s)" % (image.file, cell.rect, cell.shows)
        if (a >= VISIBLE_ALPHA).sum() < MIN_VISIBLE:
            problems.append("%s: nothing visible" % where)
        if cell.check == "sprite":
            ring = np.concatenate([a[0, :], a[-1, :], a[:, 0], a[:, -1]])
            if ring.any():
                problems.append("%s: the sprite touches its cell's edge" % where)
        elif cell.check == "opaque":
            if (a != 255).any():
                problems.append("%s: not opaque everywhere" % where)
        elif cell.check.startswith("alpha:"):
            lo, hi = (int(v) for v in cell.check.split(":")[1:])
            if a.min() < lo or a.max() > hi:
                problems.append("%s: alpha %d..%d, wanted %d..%d" % (where, a.min(), a.max(), lo, hi))
        elif cell.check != "area":
            problems.append("%s: unknown check %s" % (where, cell.check))
    return problems


def overlaps(image):
    """Cells of one image that share pixels: every rectangle must be the image's own."""
    out = []
    cells = image.cells
    for i in range(len(cells)):
        for j in range(i + 1, len(cells)):
            a, b = cells[i].rect, cells[j].rect
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                out.append("%s: %s overlaps %s" % (image.file, a, b))
    return out


def write_layout(path):
    """The layout as a data file for the images test: one line per image and per cell."""
    lines = [
        "# The game's images and every rectangle it draws from them, written by",
        "# tools/images/make_images.py from tools/images/layout.py (edit that, not this).",
        "# visible COUNT ALPHA: a drawn cell holds at least COUNT pixels of alpha ALPHA or more",
        "# image FILE WIDTH HEIGHT",
        "# cell FILE LEFT TOP RIGHT BOTTOM CHECK | what the cell shows",
        "visible %d %d" % (MIN_VISIBLE, VISIBLE_ALPHA),
    ]
    for image in layout.IMAGES:
        lines.append("image %s %d %d" % (image.file, image.size[0], image.size[1]))
        for cell in image.cells:
            l, t, r, b = cell.rect
            lines.append("cell %s %d %d %d %d %s | %s" % (image.file, l, t, r, b, cell.check, cell.shows))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def contact_sheet(image, rgba, path):
    """A preview of one image over a checkerboard, every cell outlined and numbered."""
    w, h = image.size
    scale = min(1.0, 1400.0 / max(w, h))
    if max(w, h) <= 256:
        scale = 3.0
    cw, ch = int(w * scale), int(h * scale)
    s, ctx = surface(cw, ch)
    for y in range(0, ch, 16):
        for x in range(0, cw, 16):
            v = 0.78 if (x // 16 + y // 16) % 2 else 0.6
            ctx.set_source_rgb(v, v, v)
            ctx.rectangle(x, y, 16, 16)
            ctx.fill()
    ctx.save()
    ctx.scale(scale, scale)
    ctx.set_source_surface(from_rgba(rgba), 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BILINEAR if scale < 1 else cairo.FILTER_NEAREST)
    ctx.paint()
    ctx.restore()
    ctx.set_line_width(1)
    for n, cell in enumerate(image.cells):
        l, t, r, b = (v * scale for v in cell.rect)
        ctx.rectangle(l + 0.5, t + 0.5, r - l - 1, b - t - 1)
        ctx.set_source_rgba(1, 0, 1, 0.6)
        ctx.stroke()
        ctx.move_to(l + 2, t + 10)
        ctx.set_font_size(9)
        ctx.set_source_rgba(1, 0, 1, 0.9)
        ctx.show_text(str(n))
    s.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description="Draws Zombie Chain's images.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "image"), help="folder of the PNG files")
    parser.add_argument("--layout", default=os.path.join(HERE, "layout.txt"), help="the layout data file to write")
    parser.add_argument("--contact", help="folder for contact sheets (one PNG per image)")
    parser.add_argument("--only", help="comma-separated file names: draw only these")
    args = parser.parse_args()

    files = [i.file for i in layout.IMAGES]
    if len(files) != 34 or len(set(files)) != 34:
        sys.exit("layout: %d images (%d distinct), 34 wanted" % (len(files), len(set(files))))
    only = set(args.only.split(",")) if args.only else None

    os.makedirs(args.out, exist_ok=True)
    if args.contact:
        os.makedirs(args.contact, exist_ok=True)
    problems = []
    total = 0
    for image in layout.IMAGES:
        problems += overlaps(image)
        if only and image.file not in only:
            continue
        rgba = render(image)
        found = check(image, rgba)
        problems += found
        data = pngwrite.encode(rgba)
        total += len(data)
        with open(os.path.join(args.out, image.file), "wb") as f:
            f.write(data)
        if args.contact:
            contact_sheet(image, rgba, os.path.join(args.contact, image.file))
        print("%-24s %5d x %-5d %8d bytes%s" % (image.file, image.size[0], image.size[1], len(data), "  PROBLEM" if found else ""))
    write_layout(args.layout)
    print("total %d bytes" % total)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
