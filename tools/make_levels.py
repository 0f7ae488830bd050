#!/usr/bin/env python3
"""Writes data/levels.xml from the rooms we draw in tools/levels/rooms.txt.

Each room of the text file is a map of 14 lines of 10 characters (legend in tools/levels/model.py)
followed by lines for what a map cannot say:

    room 101 normal diff 2 [time 40]   kind: normal, treasure, training1, training2
    e > 1                               enemies in reading order: facing (> < v ^ or -), minimum difficulty
    c 24 > 60 0 1                       cannons in reading order: kind, aim (> < v ^ for 24 and 27,
                                        h or v for 25 and 28, - for 26), period, first count, minimum
                                        difficulty, and for 27 its turning sense (1 clockwise, -1 not)
    m 3 4 2                             the object at column 3, row 4 comes from difficulty 2 on
    note ...                            a line for the comment above the room

Entrance and exit types follow from where A and Z stand. The XML comment above each room draws its
map, names its enemies and cannons and carries its notes.

    tools/make_levels.py [--check] [--ways FILE]

--check: only print what the quick model makes of each room. --ways: the output of
`levelcheck -v` on the file; each room's comment then names the shortest way the checker found.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'levels'))

from model import (CANNON_NAMES, DIR_NAMES, ENEMY_NAMES, KIND_NAMES, LEGEND, H, W, Room,  # noqa: E402
                   parse_rooms, solve)

ROOT = os.path.dirname(HERE)


def side_name(p):
    x, y = p
    if x == 1:
        return 'left'
    if x == 8:
        return 'right'
    return 'top' if y == 1 else 'bottom'


def fmt(row):
    return ','.join(str(v) for v in row)


def grid_text(room):
    rows = []
    for row in room.grid():
        rows.append(','.join('' if c == 0 else str(c) for c in row))
    return '|'.join(rows)


def read_ways(path):
    """Room number -> its shortest way as `levelcheck -v` prints it."""
    ways = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = re.match(r'room (\d+) \(.*?\): (\d+) swipes?.*?; shortest as written: (.*?) \((\d+) frames\)', line)
            if m:
                n = int(m.group(2))
                ways[int(m.group(1))] = f'{m.group(3)} ({n} swipe{"" if n == 1 else "s"}, {m.group(4)} frames)'
    return ways


def comment(room, way=None):
    s, e = room.start, room.exit
    out = [f'room {room.rid}: {KIND_NAMES[room.kind]} room, entrance {side_name(s)} ({s[0]}, {s[1]}), '
           f'exit {side_name(e)} ({e[0]}, {e[1]}), from difficulty {room.diff}']
    out += [''.join(l) for l in room.lines]
    items, enemies, objects = room.rows()
    for r in enemies:
        facing = f' facing {DIR_NAMES[r[4]]}' if len(r) > 4 and r[0] not in (3, 6) else ''
        if r[0] == 8 and len(r) > 4:
            facing = f' crawling {"clockwise" if r[4] > 0 else "counter-clockwise"} from its wall'
        out.append(f'{ENEMY_NAMES[r[0]]} at ({r[1]}, {r[2]}){facing}' +
                   (f', from difficulty {r[3]}' if r[3] > 1 else ''))
    for r in objects:
        if 24 <= r[0] <= 28:
            k = r[0]
            aim = DIR_NAMES[r[5]] if k in (24, 27) else ('both ways' if k == 26 else
                                                          'left and right' if r[5] == 0 else 'up and down')
            turn = ''
            if k == 27:
                turn = ', turning clockwise' if r[8] == 1 else ', turning counter-clockwise'
            if k == 28:
                turn = ', swapping its axis'
            if k == 26:
                aim = 'all four ways'
            out.append(f'{CANNON_NAMES[k]} at ({r[1]}, {r[2]}) firing {aim} every {r[6]} frames '
                       f'from count {r[7]}{turn}' + (f', from difficulty {r[4]}' if r[4] > 1 else ''))
        elif r[4] > 1:
            out.append(f'the object at ({r[1]}, {r[2]}) from difficulty {r[4]}')
    out += room.notes
    if way:
        out.append('shortest way: ' + way)
    return out


def level_xml(room, way=None):
    items, enemies, objects = room.rows()
    s, e = room.start, room.exit
    pad = '    '
    text = comment(room, way)
    lines = [pad + '<!-- ' + text[0]]
    lines += [pad + '     ' + l for l in text[1:]]
    lines.append(pad + '-->')
    body = [
        ('roomID', str(room.rid)),
        ('tileArray', grid_text(room)),
        ('itemArray', '|'.join(fmt(r) for r in items)),
        ('enemyArray', '|'.join(fmt(r) for r in enemies)),
        ('objectArray', '|'.join(fmt(r) for r in objects)),
        ('eventArray', ''),
        ('startPoint', f'{s[0]},{s[1]}'),
        ('exitPoint', f'{e[0]},{e[1]}'),
        ('startType', str(Room.passage_type(s))),
        ('exitType', str(Room.passage_type(e))),
        ('timeLimit', str(room.time)),
        ('baseDiff', str(room.diff)),
        ('special', str(room.kind)),
    ]
    lines.append(pad + '<level>')
    for name, text in body:
        lines.append(f'{pad}  <{name}>{text}</{name}>')
    lines.append(pad + '</level>')
    return '\n'.join(lines)


def write_file(rooms, path, ways=None):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- The rooms of Grill Rangers, written by tools/make_levels.py from tools/levels/rooms.txt.\n'
            '     Each room is drawn above its level element:\n     ' + LEGEND + '\n'
            '     Check the file with tools/levelcheck. -->\n'
            '<response>\n  <success>1</success>\n  <levels>\n')
    ways = ways or {}
    body = '\n'.join(level_xml(r, ways.get(r.rid)) for r in rooms)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(head + body + '\n  </levels>\n</response>\n')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--ways', help='output of levelcheck -v on the file')
    ap.add_argument('--rooms', default=os.path.join(HERE, 'levels', 'rooms.txt'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'data', 'levels.xml'))
    args = ap.parse_args()
    with open(args.rooms, encoding='utf-8') as f:
        rooms = parse_rooms(f.read())
    ids = [r.rid for r in rooms]
    dup = {i for i in ids if ids.count(i) > 1}
    if dup:
        sys.exit(f'room numbers used twice: {sorted(dup)}')
    if args.check:
        for r in rooms:
            res = solve(r, 3)
            miss = sorted(res['all_items'] - res['items'])
            print(f'room {r.rid}: {res["slides"]} slides, {res["states"]} rest states, '
                  f'trap {res["trap"]}, items not on a way out {miss}')
        return
    write_file(rooms, args.out, read_ways(args.ways) if args.ways else None)
    print(f'{args.out}: {len(rooms)} rooms')


if __name__ == '__main__':
    main()
