#!/usr/bin/env python3
"""Drafts rooms around given pieces, for an author to look over and keep in rooms.txt.

A draft is a walled room with its entrance and exit where the passage types say, scattered wall
blocks and bars, pits, and the pieces of its theme on free ground. The quick model (model.py)
plays each draft; a draft is kept only when its shortest way out has the asked number of slides
and uses every piece kind of its theme, when a wrong slide can trap the slider (from difficulty 2
on), and when it is not a maze of thousands of rest states. Coins, stars and the theme's item are
then laid on ways out, so every item can be collected.

    generate.py --id 401 --theme planks,spikes --slides 6-8 --diff 2 --start L7 --exit R12 [--seed 5]

Passages: L or R with row 7 (type 2) or row 1 or 12 (type 1); T4 or B4 (type 3).
Prints the drafts in the text form of rooms.txt.
"""

import argparse
import random
import sys

from model import ENEMY_CHARS, H, W, Room, room_text, solve

THEMES = {
    # theme: (map characters to scatter, how many, kinds the shortest way must use)
    'planks': ('P', (2, 4), {3}),
    'spikes': ('v^', (2, 4), {4}),
    'box': ('B', (1, 2), {9}),
    'diamond': ('X', (2, 4), {14}),
    'cracker': ('x', (1, 3), {17}),
    'spinner': ('|-', (1, 3), {18}),
    'gum': ('G', (1, 2), {19}),
    'puck': ('@', (1, 3), {-6}),
    'ramps': ('LRDU', (2, 4), set()),
    'corners': ('abcd', (2, 4), set()),
    'toggles': ('sh', (2, 5), set()),
    'clubs': ('kK', (2, 4), {29}),
    'switch': ('S', (1, 1), {30}),
    'chest': ('T', (1, 1), {31}),
    'bbq': ('3', (1, 2), set()),
    'guac': ('7', (1, 1), set()),
}
RAMP_OR_CORNER = {'ramps': {10, 11, 12, 13}, 'corners': {5, 6, 7, 8}, 'toggles': {15, 16}}


def passage(code):
    side, num = code[0], int(code[1:])
    if side == 'L':
        return (1, num), (0, num)
    if side == 'R':
        return (8, num), (9, num)
    if side == 'T':
        return (num, 1), (num, 0)
    return (num, 12), (num, 13)


def inward(p):
    x, y = p
    return (2, y) if x == 1 else (7, y) if x == 8 else (x, 2) if y == 1 else (x, 11)


def draft(rng, start, exit_, themes, wall_rate, pit_rate):
    g = [['#'] * W for _ in range(H)]
    for y in range(1, H - 1):
        for x in range(1, W - 1):
            g[y][x] = '.'
    (sx, sy), se = passage(start)
    (ex, ey), ee = passage(exit_)
    g[se[1]][se[0]] = '.'
    g[ee[1]][ee[0]] = '.'
    keep = {(sx, sy), inward((sx, sy)), (ex, ey), inward((ex, ey))}
    free = [(x, y) for y in range(1, H - 1) for x in range(1, W - 1) if (x, y) not in keep]
    rng.shuffle(free)
    # wall bars and blocks
    for _ in range(int(len(free) * wall_rate / 2)):
        x, y = rng.choice(free)
        dx, dy = rng.choice([(1, 0), (0, 1), (0, 0), (0, 0)])
        for i in range(rng.randint(1, 3) if (dx or dy) else 1):
            xx, yy = x + dx * i, y + dy * i
            if 1 <= xx < W - 1 and 1 <= yy < H - 1 and (xx, yy) not in keep:
                g[yy][xx] = '#'
    for _ in range(int(len(free) * pit_rate)):
        x, y = rng.choice(free)
        if g[y][x] == '.':
            g[y][x] = 'o'
    for t in themes:
        chars, (lo, hi), _ = THEMES[t]
        n = rng.randint(lo, hi)
        placed = 0
        tries = 0
        while placed < n and tries < 200:
            tries += 1
            x, y = rng.choice(free)
            if g[y][x] not in '.o' or (x, y) in keep:
                continue
            ch = rng.choice(chars)
            if ch == 'P':
                g[y][x] = 'P'
            elif ch == 'T':
                if x + 1 >= W - 1 or g[y][x] != '.' or g[y][x + 1] != '.' or (x + 1, y) in keep:
                    continue
                g[y][x] = g[y][x + 1] = 'T'
            elif ch == 'G':
                w, h = rng.choice([(2, 1), (1, 2), (2, 2)])
                cells = [(x + i, y + j) for i in range(w) for j in range(h)]
                if any(not (1 <= cx < W - 1 and 1 <= cy < H - 1) or g[cy][cx] != '.' or (cx, cy) in keep
                       for cx, cy in cells):
                    continue
                for cx, cy in cells:
                    g[cy][cx] = 'G'
            else:
                if g[y][x] != '.':
                    continue
                g[y][x] = ch
            placed += 1
    g[sy][sx] = 'A'
    g[ey][ex] = 'Z'
    return g


def lay_items(rng, room, res, coins, stars, special):
    """Puts items on tiles that ways out pass."""
    tiles = [t for t in res['path_tiles'] if room.at(*t) == '.']
    rng.shuffle(tiles)
    for ch, n in (('$', coins), ('*', stars)):
        for _ in range(n):
            if tiles:
                x, y = tiles.pop()
                room.lines[y][x] = ch
    if special and res['first_tiles']:
        first = [t for t in res['first_tiles'] if room.at(*t) == '.']
        if first:
            x, y = rng.choice(first)
            room.lines[y][x] = special


def fire_line(room, x, y, dx, dy):
    """Tiles a ball from (x, y) crosses going (dx, dy), or None when it would leave the room."""
    out = []
    while True:
        x, y = x + dx, y + dy
        if not (0 <= x < W and 0 <= y < H):
            return None
        if room.at(x, y) in '#CTSx' or room.at(x, y) in 'abcdB@|-':
            return out   # walls, cannons, chests, switches, crackers; bouncers, pucks, spinners
        if room.at(x, y) == 'A':
            return None
        out.append((x, y))


def add_cannons(rng, room, res, kinds):
    """Puts each cannon kind on a wall or free tile whose lines of fire end at walls, cross the
    shortest way and pass none of its stops."""
    stops = {p[-1] for p in res['way_paths']} | {room.start}
    way = set()
    for p in res['way_paths']:
        way |= set(p)
    for k in kinds:
        spots = [(x, y) for y in range(1, H - 1) for x in range(1, W - 1) if room.at(x, y) in '#.']
        rng.shuffle(spots)
        done = False
        for (x, y) in spots:
            if room.at(x, y) == '.' and (x, y) in way:
                continue
            options = []
            if k in (24, 27):
                options = [(d, [d]) for d in [(1, 0), (-1, 0), (0, 1), (0, -1)]]
            elif k in (25, 28):
                options = [((1, 0), [(1, 0), (-1, 0)]), ((0, 1), [(0, 1), (0, -1)])]
            else:
                options = [((0, 0), [(1, 0), (-1, 0), (0, 1), (0, -1)])]
            rng.shuffle(options)
            for aim, dirs in options:
                # every direction it can ever fire
                fire = dirs
                if k in (27, 28):
                    fire = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                lines = [fire_line(room, x, y, *d) for d in fire]
                if any(l is None for l in lines):
                    continue
                tiles = set().union(*map(set, lines))
                if tiles & stops or not (tiles & way):
                    continue
                room.lines[y][x] = 'C'
                code = {(1, 0): 1, (-1, 0): -1, (0, 1): 2, (0, -1): -2}
                p1 = code[aim] if k in (24, 27) else (0 if aim == (1, 0) else 1)
                period = rng.choice([45, 60, 75, 90])
                cannon = (k, p1, period, rng.randrange(0, period, 15), 1, rng.choice([1, -1]))
                idx = sum(1 for yy in range(H) for xx in range(W)
                          if room.lines[yy][xx] == 'C' and (yy, xx) < (y, x))
                room.cannons.insert(idx, cannon)
                done = True
                break
            if done:
                break
        if not done:
            return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--id', type=int, required=True)
    ap.add_argument('--count', type=int, default=1)
    ap.add_argument('--theme', default='')
    ap.add_argument('--slides', default='4-6')
    ap.add_argument('--diff', type=int, default=1)
    ap.add_argument('--kind', type=int, default=0)   # 0 normal, 1 treasure
    ap.add_argument('--start', default='L7')
    ap.add_argument('--exit', default='R7')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--walls', type=float, default=0.25)
    ap.add_argument('--pits', type=float, default=0.06)
    ap.add_argument('--items', default='3,2,')   # coins, stars, special item character
    ap.add_argument('--tries', type=int, default=4000)
    ap.add_argument('--cannons', default='')   # cannon kinds to add, each once
    ap.add_argument('--on-way', action='store_true')   # items only on the shortest way
    args = ap.parse_args()
    rng = random.Random(args.seed)
    lo, hi = (int(v) for v in args.slides.split('-'))
    themes = [t for t in args.theme.split(',') if t]
    coins, stars, special = args.items.split(',')
    made = 0
    rid = args.id
    for attempt in range(args.tries):
        if made >= args.count:
            break
        g = draft(rng, args.start, args.exit, themes, args.walls, args.pits)
        faces = [(rng.choice([1, -1, 2, -2]) if g[y][x] == '7' else None, 1)
                 for y in range(H) for x in range(W) if g[y][x] in ENEMY_CHARS]
        room = Room(rid, args.kind, args.diff, g, faces)
        res = solve(room, 3, limit=4000)
        if not res['solved'] or not (lo <= res['slides'] <= hi) or res['states'] >= 4000:
            continue
        need = set()
        for t in themes:
            need |= THEMES[t][2]
        if not need <= res['uses']:
            continue
        if any(t in RAMP_OR_CORNER and not (RAMP_OR_CORNER[t] & res['uses']) for t in themes):
            continue
        if args.diff >= 2 and not res['trap']:
            continue
        if args.diff == 1 and res['states'] > 300:
            continue
        if args.cannons and not add_cannons(rng, room, res, [int(k) for k in args.cannons.split(',')]):
            continue
        res = solve(room, 3, limit=4000)
        if not res['solved'] or not (lo <= res['slides'] <= hi + 1):
            continue
        way_tiles = set()
        for p in res['way_paths']:
            way_tiles |= set(p)
        res['path_tiles'] = sorted(way_tiles if args.on_way else way_tiles | res['good_tiles'])
        res['first_tiles'] = res['way_paths'][0][1:] if res['way_paths'] else []
        lay_items(rng, room, res, int(coins or 0), int(stars or 0), special or None)
        check = solve(room, 3, limit=4000)
        if not check['solved'] or check['all_items'] - check['items']:
            continue
        room.notes.append(f'drafted by tools/levels/generate.py (seed {args.seed}), shortest way '
                          f'{check["slides"]} slides')
        sys.stdout.write(room_text(room) + '\n')
        made += 1
        rid += 1
    if made < args.count:
        sys.stderr.write(f'only {made} of {args.count} drafts after {args.tries} tries\n')


if __name__ == '__main__':
    main()
