#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets whose inputs are laid out field
by field (run from this folder): ApplyFuzzer, ResamplerFuzzer,
StyleLibraryFuzzer and ConfigFileFuzzer. Each target's source describes its
layout; each seed starts the fuzzer on one path worth mutating.
"""
import os
import struct


def write(target, name, data):
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, name), 'wb') as out:
        out.write(data)


# --- ApplyFuzzer -------------------------------------------------------------
import glob
for old in glob.glob('ApplyFuzzer/*'):
    os.remove(old)

def text(value, size=64):
    raw = value.encode()
    return raw + bytes(size - len(raw))


def block(stroke_count=300, mixing=1, layering=1, size_mode=2, size1=800, size2=2500, angle_mode=2,
          opacity_mode=1, brush_id=100, style='Default', folder='Standard Styles', modified=1,
          background=0, brush_path='', slot_brush_path=''):
    """The 864-byte parameter block, little-endian, at its binding offsets."""
    b = struct.pack('<iiii', 2, 7, 0, stroke_count)
    b += struct.pack('<hhhh', layering, mixing, opacity_mode, 0)
    b += struct.pack('<iii', 90, 10, 5)                      # opacity values, variation
    b += struct.pack('<hh', 8191, 8191)                      # opacity centre
    b += struct.pack('<ii', 50, 50)                          # jitters
    b += struct.pack('<HHHh', 65535, 32896, 0, 0)            # stroke colour, useStrokeColor
    b += struct.pack('<HHHh', 2570, 5140, 7710, background)  # background, paintOnBackground
    b += struct.pack('<iii', 4, 10, 10)                      # hue, saturation, brightness
    b += struct.pack('<hh', size_mode, 0)
    b += struct.pack('<iii', size1, size2, 30)
    b += struct.pack('<hh', 8191, 8191)
    b += struct.pack('<hh', angle_mode, 0)
    b += struct.pack('<iii', -60, 60, 10)
    b += struct.pack('<hh', 4000, 12000)
    b += text(brush_path)
    b += struct.pack('<hh', 0, 0)                            # jitterFrames, padding
    b += text(style) + text(folder)
    b += struct.pack('<hh', modified, 0)
    b += bytes(16)                                           # reserved
    b += struct.pack('<h', brush_id)
    b += text(slot_brush_path) + bytes(7 * 64)               # slot paths
    b += struct.pack('<8h', -1 if slot_brush_path else 100, *range(101, 108))
    b += bytes(2)
    assert len(b) == 864, len(b)
    return b


def apply_case(width=30, height=22, selection=(0, 0, 0, 0), flags=0, suites=0, mode=0, padding=3,
               whole=(0, 0), free=0, budget=0x80000000, max_space=64 << 20, windows=(148, 148),
               answers=(), params=None, brush=b'', threads=1):
    c = struct.pack('<BB', width - 1, height - 1)
    c += bytes((edge + 16) % 64 for edge in selection)
    c += struct.pack('<BBBB', flags, suites, mode, padding | (threads - 1) << 6)
    c += struct.pack('<hh', *whole)
    c += struct.pack('<IIi', free, budget, max_space)
    c += struct.pack('<BB', *windows)
    answers = list(answers) + [(2, 0, 0)] * (6 - len(answers))
    for action, left, top in answers:
        c += struct.pack('<Bhh', action, left, top)
    params = block() if params is None else params
    c += struct.pack('<H', len(params)) + params
    return c + brush


def gray_brush_bmp(side=12):
    pixels = b''.join(bytes(min(255, 40 * min(x, y, side - 1 - x, side - 1 - y)) for x in range(side))
                      + bytes((-side) % 4) for y in range(side))
    table = b''.join(struct.pack('<BBBB', i, i, i, 0) for i in range(256))
    header = struct.pack('<IiiHHIIiiII', 40, side, side, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    return struct.pack('<HIHHI', 0x4D42, 14 + 40 + 1024 + len(pixels), 0, 0, 14 + 40 + 1024) + header + table + pixels


DIALOG, FLOATING, IN_PLACE, AUTO_PREVIEW, SELECTION, NO_PARAMETERS, BRUSH_FILE = 1, 2, 4, 8, 16, 32, 64
FULL_STROKE_COUNT = 128

for mixing in range(1, 6):
    write('ApplyFuzzer', 'mixing-%d' % mixing, apply_case(params=block(mixing=mixing)))
write('ApplyFuzzer', 'ordered-radial-brightness',
      apply_case(params=block(layering=2, size_mode=3, angle_mode=3, opacity_mode=8)))
write('ApplyFuzzer', 'paint-on-background', apply_case(params=block(background=1)))
write('ApplyFuzzer', 'no-parameters', apply_case(flags=NO_PARAMETERS))
write('ApplyFuzzer', 'short-block', apply_case(params=block()[:100]))
write('ApplyFuzzer', 'library-default-style', apply_case(params=block(modified=0)))
write('ApplyFuzzer', 'selection-inside', apply_case(selection=(4, 6, 20, 26), flags=SELECTION))
write('ApplyFuzzer', 'selection-past-image', apply_case(selection=(-5, 20, 40, 47), flags=SELECTION))
write('ApplyFuzzer', 'selection-beside-image', apply_case(selection=(-16, 35, 10, 47), flags=SELECTION | DIALOG))
write('ApplyFuzzer', 'floating', apply_case(flags=FLOATING, whole=(90, 120)))
write('ApplyFuzzer', 'in-place-no-padding', apply_case(flags=IN_PLACE, padding=0))
write('ApplyFuzzer', 'suites-missing', apply_case(suites=1 | 4))
write('ApplyFuzzer', 'grayscale-mode', apply_case(mode=5))
write('ApplyFuzzer', 'small-bands', apply_case(free=40000))
write('ApplyFuzzer', 'too-little-memory', apply_case(free=1000))
for budget in (0, 100, 1000, 3000, 6000):  # times 64 bytes
    write('ApplyFuzzer', 'allocation-budget-%d' % budget, apply_case(budget=budget, flags=DIALOG))
write('ApplyFuzzer', 'dialog-apply', apply_case(flags=DIALOG))
write('ApplyFuzzer', 'dialog-previews',
      apply_case(flags=DIALOG | AUTO_PREVIEW, answers=[(3, 5, 2), (3, -20, 40), (3, 30, 1), (2, 0, 0)]))
write('ApplyFuzzer', 'dialog-cancel', apply_case(flags=DIALOG, answers=[(1, 0, 0)]))
write('ApplyFuzzer', 'dialog-nonsense', apply_case(flags=DIALOG, answers=[(5, 0, 0), (7, 0, 0), (0, 0, 0)]))
write('ApplyFuzzer', 'dialog-small-windows', apply_case(flags=DIALOG | AUTO_PREVIEW, windows=(7, 3),
                                                        answers=[(3, 1, 1)]))
write('ApplyFuzzer', 'brush-file',
      apply_case(flags=BRUSH_FILE, params=block(brush_id=-1, brush_path='brush.bmp', slot_brush_path='brush.bmp'),
                 brush=gray_brush_bmp()))
write('ApplyFuzzer', 'library-brush-file-style',
      apply_case(flags=BRUSH_FILE | DIALOG, params=block(style='Brush', folder='Fuzz', modified=0), brush=gray_brush_bmp()))
write('ApplyFuzzer', 'library-default-style-painting',
      apply_case(params=block(modified=0, style='Default', folder='Standard Styles')))
write('ApplyFuzzer', 'large-strokes', apply_case(params=block(size_mode=1, size1=99999, size2=99999)))
# Blocks naming a style the library lacks paint with its default style.
for threads in (2, 4):
    write('ApplyFuzzer', 'painting-threads-%d' % threads,
          apply_case(threads=threads, params=block(style='Missing', modified=0)))
write('ApplyFuzzer', 'painting-threads-3-dialog-previews',
      apply_case(threads=3, flags=DIALOG | AUTO_PREVIEW, answers=[(3, 5, 2), (3, -20, 40), (2, 0, 0)]))
write('ApplyFuzzer', 'full-stroke-count',
      apply_case(threads=4, flags=FULL_STROKE_COUNT, params=block(style='Missing', modified=0)))

# --- ResamplerFuzzer ---------------------------------------------------------

def resample_case(sw, sh, dw, dh, n, mode, flags=0, source_row=0, destination_row=0, refused=(-1, -1),
                  stop=-1, abort=-1, pixels=bytes(range(256))):
    c = struct.pack('<BBBBBbB', sw, sh, dw, dh, n, mode, flags)
    c += struct.pack('<hh', source_row, destination_row)
    c += struct.pack('<bbbb', refused[0], refused[1], stop, abort)
    return c + pixels


for mode in (1, 2, 3):
    for sizes in ((5, 4, 13, 11), (13, 11, 5, 4), (7, 7, 7, 7), (1, 1, 9, 2), (9, 2, 1, 1)):
        for n in (1, 3, 4, 7):
            write('ResamplerFuzzer', 'mode%d-%dx%d-to-%dx%d-n%d' % ((mode,) + sizes + (n,)),
                  resample_case(*sizes, n, mode))
write('ResamplerFuzzer', 'single-colour-enlarge', resample_case(3, 3, 10, 8, 3, 2, flags=8))
write('ResamplerFuzzer', 'refused-destination-row', resample_case(4, 4, 8, 8, 1, 2, refused=(-1, 2)))
write('ResamplerFuzzer', 'line-done-stops', resample_case(8, 8, 4, 4, 2, 2, stop=1))
write('ResamplerFuzzer', 'abort', resample_case(8, 8, 16, 16, 1, 3, abort=3))
write('ResamplerFuzzer', 'nearest-reduce-offset-rows', resample_case(9, 9, 3, 3, 1, 1, destination_row=2))
write('ResamplerFuzzer', 'pixel-size-255', resample_case(2, 2, 3, 3, 255, 2))
write('ResamplerFuzzer', 'pixel-size-300', resample_case(2, 2, 3, 3, 44, 2, flags=1))
write('ResamplerFuzzer', 'mode-nothing', resample_case(4, 4, 2, 2, 1, 0))

# --- StyleLibraryFuzzer ------------------------------------------------------

FOLDER, STYLE_FILE, STRAY_FILE, NESTED = 0, 1, 2, 3
READ_ONLY, HIDDEN = 4, 8


def name(value):
    raw = value.encode()
    return struct.pack('<B', len(raw)) + raw


def style_file(stroke_count=7107, seed=1, length=2504):
    data = bytearray(2504)
    struct.pack_into('<i', data, 0, -1)
    struct.pack_into('<iiii', data, 336, 1, 1, 0x0080FF, 0)
    struct.pack_into('<i', data, 368, stroke_count)
    struct.pack_into('<ii', data, 376, 50, 50)
    struct.pack_into('<i', data, 384, seed)
    for slot in range(8):
        struct.pack_into('<i', data, 392 + 264 * slot, 100 + slot)
    return bytes(data[:length])


def entry(kind, entry_name, folder=0, contents=None):
    e = struct.pack('<B', kind)
    if kind & 3 in (STYLE_FILE, NESTED):
        e += struct.pack('<B', folder)
    e += name(entry_name)
    if kind & 3 in (STYLE_FILE, STRAY_FILE):
        e += struct.pack('<H', len(contents)) + contents
    return e


def library_case(entries, commands=b''):
    return struct.pack('<B', len(entries)) + b''.join(entries) + commands


def save(folder, style, replace=1):
    return struct.pack('<B', 2) + name(folder) + name(style) + struct.pack('<B', replace)


standard = [entry(FOLDER, 'Standard Styles'), entry(STYLE_FILE, 'Default', 0, style_file()),
            entry(STYLE_FILE, 'Sketch', 0, style_file(900, 5))]
write('StyleLibraryFuzzer', 'standard-styles', library_case(standard))
write('StyleLibraryFuzzer', 'two-folders-sorted',
      library_case([entry(FOLDER, 'beta'), entry(FOLDER, 'Alpha'), entry(STYLE_FILE, 'one', 0, style_file()),
                    entry(STYLE_FILE, 'Two', 1, style_file(20))]))
write('StyleLibraryFuzzer', 'short-and-long-files',
      library_case([entry(FOLDER, 'F'), entry(STYLE_FILE, 'short', 0, style_file(length=100)),
                    entry(STYLE_FILE, 'long', 0, style_file() + bytes(300))]))
write('StyleLibraryFuzzer', 'skipped-entries',
      library_case([entry(FOLDER, 'F'), entry(STYLE_FILE | READ_ONLY, 'locked', 0, style_file()),
                    entry(STYLE_FILE | HIDDEN, 'hidden', 0, style_file()), entry(NESTED, 'inner', 0),
                    entry(STRAY_FILE, 'stray', 0, style_file()), entry(FOLDER | HIDDEN, 'secret')]))
write('StyleLibraryFuzzer', 'refused-names',
      library_case([entry(FOLDER, 'COM1'), entry(FOLDER, 'F'), entry(STYLE_FILE, 'a\\b', 1, style_file()),
                    entry(STYLE_FILE, 'trailing.', 1, style_file()), entry(STYLE_FILE, 'nul.txt', 1, style_file()),
                    entry(STYLE_FILE, 'ok', 1, style_file())]))
write('StyleLibraryFuzzer', 'commands',
      library_case(standard, b''.join([
          struct.pack('<BB', 0, 1),                  # select the second style
          struct.pack('<Bbi', 1, 3, 123456),         # strokeCount
          struct.pack('<Bbi', 1, 43, 5),             # a member beyond the last
          save('Mine', 'Saved'), save('Mine', 'Saved', 0), save('..', 'x'), save('A', 'B' * 40),
          struct.pack('<B', 3),                      # delete
          struct.pack('<BI', 4, 640 * 480),          # get and convert
          struct.pack('<B', 5)])))                   # list folders

# --- ConfigFileFuzzer --------------------------------------------------------

def config(records):
    out = b''
    for record in records:
        out += struct.pack('<iiii', *record)
    return out


absent = (-1, -1, -1, -1)
write('ConfigFileFuzzer', 'six-records', struct.pack('<BB', 0, 0) + config([(10, 20, 300, 200)] * 6))
write('ConfigFileFuzzer', 'absent-and-partial',
      struct.pack('<BB', 0, 0x3F) + config([absent, (-1, -1, -1, 0), (1, 2, 3, 4)]) + b'\x01\x02\x03')
write('ConfigFileFuzzer', 'empty-file', struct.pack('<BB', 0, 0x15))
write('ConfigFileFuzzer', 'path-at-limit', struct.pack('<BB', 1, 0) + config([(5, 5, 5, 5)] * 6))
write('ConfigFileFuzzer', 'path-beyond-limit', struct.pack('<BB', 2, 0x3F) + config([(5, 5, 5, 5)] * 6))
