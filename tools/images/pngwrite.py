"""Deterministic PNG writer: the same pixels always give the same bytes.

Writes only IHDR, PLTE, tRNS, IDAT and IEND (no time stamp, no text), 8 bits per
sample, never interlaced. The colour type is chosen from the pixels:

- a picture with at most 255 distinct colours becomes a palette image. The game's
  decoder treats palette index 0 as fully transparent whatever the file says, so index 0
  is kept for the transparent colour and no visible pixel ever uses it;
- otherwise an opaque picture is RGB and one with any transparency RGBA.
"""

import struct
import zlib

import numpy as np


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    a = a.astype(np.int16)
    b = b.astype(np.int16)
    c = c.astype(np.int16)
    p = a + b - c
    pa = np.abs(p - a)
    pb = np.abs(p - b)
    pc = np.abs(p - c)
    out = np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, c))
    return out.astype(np.uint8)


def _filtered_rows(rows, bpp):
    """Each row with the PNG filter that scores best (smallest sum of absolute values)."""
    h, n = rows.shape
    prev = np.zeros_like(rows)
    prev[1:] = rows[:-1]
    left = np.zeros_like(rows)
    left[:, bpp:] = rows[:, :-bpp]
    upleft = np.zeros_like(rows)
    upleft[1:, bpp:] = rows[:-1, :-bpp]
    cand = [
        rows,
        rows - left,
        rows - prev,
        rows - ((left.astype(np.uint16) + prev.astype(np.uint16)) // 2).astype(np.uint8),
        rows - _paeth(left, prev, upleft),
    ]
    scores = []
    for c in cand:
        signed = c.astype(np.int8).astype(np.int32)
        scores.append(np.abs(signed).sum(axis=1))
    best = np.argmin(np.stack(scores), axis=0)
    out = bytearray()
    for y in range(h):
        f = int(best[y])
        out.append(f)
        out += cand[f][y].tobytes()
    return bytes(out)


def _palette_of(rgba):
    """(index image, palette entries as RGBA rows) or None when more than 255 colours."""
    h, w, _ = rgba.shape
    flat = rgba.reshape(-1, 4).copy()
    flat[flat[:, 3] == 0] = 0  # every invisible pixel is the one transparent colour
    packed = (
        flat[:, 0].astype(np.uint32) << 24
        | flat[:, 1].astype(np.uint32) << 16
        | flat[:, 2].astype(np.uint32) << 8
        | flat[:, 3].astype(np.uint32)
    )
    colours, inverse = np.unique(packed, return_inverse=True)
    has_clear = colours[0] == 0 and (flat[:, 3] == 0).any()
    visible = colours[1:] if has_clear else colours
    if len(visible) > 255:
        return None
    # Index 0 is the transparent colour (or a spare entry when nothing is transparent).
    index = inverse + (0 if has_clear else 1)
    entries = np.concatenate([np.array([0], dtype=np.uint32), visible])
    pal = np.stack(
        [(entries >> 24) & 255, (entries >> 16) & 255, (entries >> 8) & 255, entries & 255],
        axis=1,
    ).astype(np.uint8)
    return index.reshape(h, w).astype(np.uint8), pal


def encode(rgba):
    """PNG bytes of an H x W x 4 uint8 array of straight (not premultiplied) RGBA."""
    rgba = np.ascontiguousarray(rgba, dtype=np.uint8)
    h, w, _ = rgba.shape
    opaque = bool((rgba[:, :, 3] == 255).all())
    pal = _palette_of(rgba)
    if pal is not None:
        index, entries = pal
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        extra = _chunk(b"PLTE", entries[:, :3].tobytes())
        alphas = entries[:, 3].copy()
        alphas[0] = 0
        last = int(np.nonzero(alphas != 255)[0].max()) + 1
        extra += _chunk(b"tRNS", alphas[:last].tobytes())
        raw = _filtered_rows(index, 1)
    elif opaque:
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
        extra = b""
        raw = _filtered_rows(rgba[:, :, :3].reshape(h, w * 3), 3)
    else:
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
        extra = b""
        clean = rgba.copy()
        clean[clean[:, :, 3] == 0] = 0
        raw = _filtered_rows(clean.reshape(h, w * 4), 4)
    return (
        b"\x89PNG\r\n\x1a\n"
        + _chunk(b"IHDR", ihdr)
        + extra
        + _chunk(b"IDAT", zlib.compress(raw, 9))
        + _chunk(b"IEND", b"")
    )
