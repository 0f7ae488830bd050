"""Rooms as we author them, and a quick model of their slides.

A room is drawn as 14 lines of 10 characters (the legend is in LEGEND below) with a few extra
lines for what a drawing cannot say: the facing of each enemy, the aim and rhythm of each cannon,
minimum difficulties. `parse_rooms` reads them from text, `Room.rows` gives the level rows.

`solve` plays a room tile by tile with the pieces that change slides at rest (walls, pits,
bubblegum, ramps, bouncers, spikes, toggle and club blocks, switches, cracker and diamond blocks,
planks, spinners, pucks, chests). It ignores enemies and cannons and the frame timing: it is an
author's aid to shape a room quickly. The proof is tools/levelcheck, which plays the room with
the game's own code.
"""

from collections import deque

W, H = 10, 14

# Objects drawn as one character: kind, and the p1 the row carries (None: no p1).
OBJECT_CHARS = {
    'a': (5, None), 'b': (6, None), 'c': (7, None), 'd': (8, None),
    'B': (9, None),
    'L': (10, None), 'R': (11, None), 'D': (12, None), 'U': (13, None),
    'g': (19, None),
    'S': (30, None), 'k': (29, 1), 'K': (29, 0),
    's': (15, None), 'h': (16, None),
    'P': (3, None), '^': (4, 1), 'v': (4, 0),
    'X': (14, None), 'x': (17, None),
    '|': (18, 0), '-': (18, 1),
}
ITEM_CHARS = {'$': 1, '*': 2, 'r': 3, 'n': 4, 'p': 5, '_': 0}
ENEMY_CHARS = {'1': 1, '2': 2, '3': 3, '4': 4, '5': 5, '7': 7, '8': 8, '@': 6}
DIRS = {'>': 1, '<': -1, 'v': 2, '^': -2}
DIR_NAMES = {1: 'right', -1: 'left', 2: 'down', -2: 'up'}

LEGEND = """# wall, o pit, . ground, A entrance, Z exit,
     a b c d corner bouncers (top-left, top-right, bottom-left, bottom-right), B box bouncer,
     L R D U one-way ramps (blocking movers going left, right, down, up), g G bubblegum (one tile,
     patches of two or four), S club switch, k K club blocks (raised, lowered), s spade block,
     h heart block, T treasure chest (two tiles), P planks over a pit, ^ v spike traps (raised,
     lowered at the start), X diamond block, x cracker block, | - spike spinners (a wall to movers
     going left and right, up and down, at the start), C cannon, $ coin, * star, r red coin,
     n gummy snipe, p balloon, _ item slot; enemies by kind: 1 mustard masher, 2 ketchup crasher,
     3 BBQ basher, 4 ranch ramekin, 5 blue cheese ramekin, @ shuffleboard puck, 7 spiky guac,
     8 blazeberry. Facings, cannons and minimum difficulties are written below each map."""

KIND_NAMES = {0: 'normal', 1: 'treasure', 2: 'first training', 3: 'second training'}
KIND_WORDS = {'normal': 0, 'treasure': 1, 'training1': 2, 'training2': 3}

CANNON_NAMES = {24: 'cannon', 25: 'double cannon', 26: 'four-way cannon', 27: 'rotating cannon',
                28: 'two-way rotating cannon'}
ENEMY_NAMES = {1: 'mustard masher', 2: 'ketchup crasher', 3: 'BBQ basher', 4: 'ranch ramekin',
               5: 'blue cheese ramekin', 6: 'shuffleboard puck', 7: 'spiky guac', 8: 'blazeberry'}


class Room:
    def __init__(self, rid, kind, diff, lines, enemies=(), cannons=(), mins=None, notes=(), time=0):
        self.rid = rid
        self.kind = kind          # 0 normal, 1 treasure, 2 and 3 training
        self.diff = diff
        self.lines = [list(l) for l in lines]
        self.enemies = list(enemies)   # (dir code or None, min difficulty) in reading order
        self.cannons = list(cannons)   # (kind, p1, period, offset, min difficulty, sense)
        self.mins = dict(mins or {})   # (x, y) -> min difficulty of the object there
        self.notes = list(notes)
        self.time = time
        assert len(self.lines) == H and all(len(l) == W for l in self.lines), f'room {rid}: map size'

    def at(self, x, y):
        return self.lines[y][x]

    def find(self, ch):
        return [(x, y) for y in range(H) for x in range(W) if self.lines[y][x] == ch]

    @property
    def start(self):
        return self.find('A')[0]

    @property
    def exit(self):
        return self.find('Z')[0]

    @staticmethod
    def passage_type(p):
        x, y = p
        if x in (1, 8):
            return 2 if y == 7 else 1
        return 3

    def grid(self):
        rows = []
        for y in range(H):
            row = []
            for x in range(W):
                ch = self.lines[y][x]
                row.append(2 if ch == '#' else 1 if ch in 'oP' else 0)
            rows.append(row)
        return rows

    def gum_groups(self):
        """Patches of G tiles: 2x2, then 2x1, then 1x2, then single."""
        tiles = set(self.find('G'))
        out = []
        for (x, y) in sorted(tiles, key=lambda t: (t[1], t[0])):
            if (x, y) not in tiles:
                continue
            if {(x + 1, y), (x, y + 1), (x + 1, y + 1)} <= tiles:
                out.append((22, x, y))
                tiles -= {(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)}
            elif (x + 1, y) in tiles:
                out.append((20, x, y))
                tiles -= {(x, y), (x + 1, y)}
            elif (x, y + 1) in tiles:
                out.append((21, x, y))
                tiles -= {(x, y), (x, y + 1)}
            else:
                out.append((19, x, y))
                tiles.discard((x, y))
        return out

    def rows(self):
        """(items, enemies, objects) as lists of field lists."""
        items, enemies, objects = [], [], []
        ei = ci = 0
        gums = {(x, y): k for k, x, y in self.gum_groups()}
        chest_seen = set()
        for y in range(H):
            for x in range(W):
                ch = self.lines[y][x]
                md = self.mins.get((x, y), 1)
                if ch in ITEM_CHARS:
                    items.append([ITEM_CHARS[ch], x, y])
                elif ch in ENEMY_CHARS:
                    d, emin = self.enemies[ei]
                    ei += 1
                    row = [ENEMY_CHARS[ch], x, y, emin]
                    if d is not None:
                        row.append(d)
                    enemies.append(row)
                elif ch == 'C':
                    k, p1, period, offset, cmin, sense = self.cannons[ci]
                    ci += 1
                    row = [k, x, y, 0, cmin, p1, period, offset]
                    if k == 27:
                        row.append(sense)
                    objects.append(row)
                elif ch == 'T':
                    if (x, y) in chest_seen:
                        continue
                    chest_seen |= {(x, y), (x + 1, y)}
                    objects.append([31, x, y, 0, md])
                elif ch == 'G':
                    if (x, y) in gums:
                        objects.append([gums[(x, y)], x, y, 0, md])
                elif ch in OBJECT_CHARS:
                    k, p1 = OBJECT_CHARS[ch]
                    row = [k, x, y, 0, md]
                    if p1 is not None:
                        row.append(p1)
                    objects.append(row)
        assert ei == len(self.enemies), f'room {self.rid}: {ei} enemies drawn, {len(self.enemies)} described'
        assert ci == len(self.cannons), f'room {self.rid}: {ci} cannons drawn, {len(self.cannons)} described'
        return items, enemies, objects

    def kinds(self):
        items, enemies, objects = self.rows()
        return ({r[0] for r in items if r[0]}, {r[0] for r in enemies}, {r[0] for r in objects})


def parse_rooms(text):
    rooms = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        if not line.startswith('room '):
            i += 1
            continue
        words = line.split()
        rid, kind, diff = int(words[1]), KIND_WORDS[words[2]], int(words[4])
        time = int(words[words.index('time') + 1]) if 'time' in words else 0
        grid = lines[i + 1:i + 1 + H]
        i += 1 + H
        enemies, cannons, mins, notes = [], [], {}, []
        while i < len(lines) and lines[i].strip() and not lines[i].startswith('room '):
            w = lines[i].split()
            if w[0] == 'e':
                d = None if w[1] == '-' else DIRS[w[1]]
                enemies.append((d, int(w[2]) if len(w) > 2 else 1))
            elif w[0] == 'c':
                k = int(w[1])
                p1 = DIRS[w[2]] if k in (24, 27) else (0 if w[2] == 'h' else 1)
                sense = int(w[6]) if len(w) > 6 else 1
                cannons.append((k, p1, int(w[3]), int(w[4]), int(w[5]), sense))
            elif w[0] == 'm':
                mins[(int(w[1]), int(w[2]))] = int(w[3])
            elif w[0] == 'note':
                notes.append(lines[i].split(None, 1)[1] if len(w) > 1 else '')
            i += 1
        rooms.append(Room(rid, kind, diff, [g[:W].ljust(W, '#') for g in grid], enemies, cannons, mins, notes, time))
    return rooms


def room_text(room):
    """The room in the text form parse_rooms reads."""
    kw = {v: k for k, v in KIND_WORDS.items()}[room.kind]
    out = [f'room {room.rid} {kw} diff {room.diff}' + (f' time {room.time}' if room.time else '')]
    out += [''.join(l) for l in room.lines]
    rev = {v: k for k, v in DIRS.items()}
    for d, m in room.enemies:
        out.append(f'e {rev.get(d, "-")} {m}')
    for k, p1, period, offset, m, sense in room.cannons:
        p = rev[p1] if k in (24, 27) else ('h' if p1 == 0 else 'v') if k in (25, 28) else '-'
        out.append(f'c {k} {p} {period} {offset} {m}' + (f' {sense}' if k == 27 else ''))
    for (x, y), m in sorted(room.mins.items()):
        out.append(f'm {x} {y} {m}')
    for n in room.notes:
        out.append('note ' + n)
    return '\n'.join(out) + '\n'


# ---- The quick model ------------------------------------------------------------------------

CORNER = {5: (1, 1), 6: (-1, 1), 7: (1, -1), 8: (-1, -1)}
RAMP_BLOCKS = {10: (-1, 0), 11: (1, 0), 12: (0, 1), 13: (0, -1)}


class Model:
    """The room at rest as the slider meets it at a difficulty; dynamic parts live in a state tuple."""

    def __init__(self, room, difficulty=3):
        self.room = room
        grid = room.grid()
        self.base = grid
        sx, sy = room.start
        edge = (0, sy) if sx == 1 else (9, sy) if sx == 8 else (sx, 0) if sy == 1 else (sx, 13)
        grid[edge[1]][edge[0]] = 2
        self.static = {}     # tile -> ('corner', k) / ('ramp', k) / ('box',) / ('gum',) / ('wall',)
        self.dyn = []        # dynamic pieces: (kind, tile, extra)
        items, enemies, objects = room.rows()
        for r in objects:
            k, x, y, md = r[0], r[1], r[2], r[4]
            if md > difficulty:
                continue
            if k in CORNER:
                self.static[(x, y)] = ('corner', k)
            elif k in RAMP_BLOCKS:
                self.static[(x, y)] = ('ramp', k)
            elif k == 9:
                self.static[(x, y)] = ('box',)
            elif 19 <= k <= 22:
                wdt = 2 if k in (20, 22) else 1
                hgt = 2 if k in (21, 22) else 1
                for yy in range(y, y + hgt):
                    for xx in range(x, x + wdt):
                        self.static[(xx, yy)] = ('gum',)
                        grid[yy][xx] = 0
            elif k in (24, 25, 26, 27, 28, 30):
                self.static[(x, y)] = ('wall', k)
            elif k == 31:
                self.static[(x, y)] = ('wall', k)
                self.static[(x + 1, y)] = ('wall', k)
            elif k == 3:
                grid[y][x] = 0
                self.dyn.append(('planks', (x, y), None))
            elif k == 14:
                self.dyn.append(('diamond', (x, y), None))
            elif k == 17:
                self.dyn.append(('cracker', (x, y), None))
            elif k == 4:
                self.dyn.append(('spikes', (x, y), r[5]))
            elif k == 18:
                self.dyn.append(('spinner', (x, y), r[5]))
            elif k in (15, 16):
                self.dyn.append(('toggle', (x, y), k))
            elif k == 29:
                self.dyn.append(('club', (x, y), r[5]))
        for r in enemies:
            if r[0] == 6 and r[3] <= difficulty:
                self.dyn.append(('puck', (r[1], r[2]), None))
        self.grid = grid
        self.items = {(r[1], r[2]): r[0] for r in items if r[0]}
        self.dyn_index = {}
        for i, (k, t, e) in enumerate(self.dyn):
            if k != 'puck':
                self.dyn_index[t] = i
        self.exit = room.exit

    def initial(self):
        st = []
        for k, t, e in self.dyn:
            if k in ('planks', 'diamond', 'cracker'):
                st.append(0)
            elif k == 'spikes':
                st.append(1 if e == 1 else 0)
            elif k == 'spinner':
                st.append(1 if e == 0 else 0)   # 1: solid left-right
            elif k == 'toggle':
                st.append((1, 0) if e == 15 else (0, 1))   # (raised, rise next)
            elif k == 'club':
                st.append((1, 0) if e != 0 else (0, 1))
            elif k == 'puck':
                st.append(t)
        return (self.room.start, tuple(st))

    # A tile's meaning for a mover going (dx, dy) with the state st.
    def solid(self, st, x, y, dx, dy, enemy=False):
        if not (0 <= x < W and 0 <= y < H):
            return False
        if self.grid[y][x] >= 2:
            return True
        s = self.static.get((x, y))
        if s:
            if s[0] == 'wall':
                return True
            if s[0] == 'corner':
                cx, cy = CORNER[s[1]]
                return dx == cx or dy == cy
            if s[0] == 'ramp':
                return (dx, dy) == RAMP_BLOCKS[s[1]]
        for i, (k, t, e) in enumerate(self.dyn):
            v = st[i]
            if k == 'puck':
                if v == (x, y):
                    return True
                continue
            if t != (x, y):
                continue
            if k == 'diamond' and v == 2:
                return True
            if k == 'cracker' and v < 2:
                return True
            if k in ('toggle', 'club') and v[0]:
                return True
            if k == 'spinner':
                if enemy:
                    return True
                return (dx != 0) if v else (dy != 0)
            if k == 'spikes' and enemy and v:
                return True
        return False

    def pit(self, st, x, y):
        if not (0 <= x < W and 0 <= y < H):
            return False
        if self.static.get((x, y), ('',))[0] == 'gum':
            return False
        i = self.dyn_index.get((x, y))
        if i is not None and self.dyn[i][0] == 'planks':
            return st[i] == 2
        if self.grid[y][x] == 1:
            # a raised block over a pit is a wall; checked before
            return True
        return False

    def slide(self, state, dx, dy):
        """One swipe from a rest state: (outcome, new state, tiles passed, uses).

        outcome: 'stop', 'exit', 'dead' or 'stuck'; None when the swipe is refused."""
        (x, y), st = state
        st = list(st)
        if self.solid(st, x + dx, y + dy, dx, dy):
            return None
        uses = set()
        path = [(x, y)]
        begin = (x, y)

        def leave(tx, ty):
            i = self.dyn_index.get((tx, ty))
            if i is None:
                return
            k = self.dyn[i][0]
            if k == 'planks' and st[i] < 2:
                st[i] = 2
                uses.add(3)
            elif k == 'diamond' and st[i] < 2:
                st[i] = 2
                uses.add(14)

        steps = 0
        while True:
            steps += 1
            if steps > 200:
                return ('stuck', None, path, uses)
            nx, ny = x + dx, y + dy
            if not (0 <= nx < W and 0 <= ny < H):
                leave(x, y)
                return ('exit', None, path, uses)
            if self.solid(st, nx, ny, dx, dy):
                s = self.static.get((nx, ny))
                break
            s = self.static.get((nx, ny))
            if s and s[0] == 'box':
                uses.add(9)
                dx, dy = -dx, -dy
                begin = (x, y)
                continue
            leave(x, y)
            x, y = nx, ny
            path.append((x, y))
            i = self.dyn_index.get((x, y))
            if i is not None:
                k = self.dyn[i][0]
                if k == 'spikes':
                    if st[i]:
                        return ('dead', None, path, uses)
                    uses.add(4)
                if k == 'spinner':
                    return ('dead', None, path, uses)
                if k == 'planks':
                    uses.add(3)
                if k == 'toggle':
                    uses.add(self.dyn[i][2])
                if k == 'club':
                    uses.add(29)
            if s and s[0] == 'ramp':
                uses.add(s[1])
            if self.pit(st, x, y):
                return ('dead', None, path, uses)
            if s and s[0] == 'corner':
                cx, cy = CORNER[s[1]]
                if dx != 0:
                    dx, dy = 0, cy
                else:
                    dx, dy = cx, 0
                uses.add(s[1])
                begin = (x, y)
                if self.solid(st, x + dx, y + dy, dx, dy):
                    return ('stuck', None, path, uses)
                continue
            if s and s[0] == 'gum' and (x, y) != begin:
                nx, ny = x + dx, y + dy
                uses.add(19)
                break
        # A stop at (x, y) against (nx, ny).
        self.hit(st, nx, ny, dx, dy, uses, (x, y))
        i = self.dyn_index.get((x, y))
        if i is not None and self.dyn[i][0] == 'spikes':
            return ('dead', None, path, uses)
        if i is not None and self.dyn[i][0] == 'spinner':
            return ('dead', None, path, uses)
        # The turn.
        for j, (k, t, e) in enumerate(self.dyn):
            if k == 'spikes':
                st[j] = 1 - st[j]
            elif k == 'spinner':
                st[j] = 1 - st[j]
            elif k == 'toggle':
                st[j] = self.toggle(st[j], t, (x, y))
        return ('stop', ((x, y), tuple(st)), path, uses)

    @staticmethod
    def toggle(v, t, slider):
        raised, nxt = v
        if nxt:
            return (0 if t == slider else 1, 0)
        return (0, 1)

    def hit(self, st, x, y, dx, dy, uses, slider):
        i = self.dyn_index.get((x, y))
        if i is not None and self.dyn[i][0] == 'spinner':
            uses.add(18)
        if i is not None and self.dyn[i][0] == 'toggle':
            uses.add(self.dyn[i][2])
        s = self.static.get((x, y))
        if s and s[0] == 'wall' and s[1] == 30:
            uses.add(30)
            for j, (k, t, e) in enumerate(self.dyn):
                if k == 'club':
                    st[j] = self.toggle(st[j], t, slider)
                    uses.add(29)
        if s and s[0] == 'wall' and s[1] == 31:
            uses.add(31)
        i = self.dyn_index.get((x, y))
        if i is not None and self.dyn[i][0] == 'cracker' and st[i] < 2:
            st[i] += 1
            if st[i] == 2:
                uses.add(17)
        for j, (k, t, e) in enumerate(self.dyn):
            if k == 'puck' and st[j] == (x, y):
                uses.add(-6)
                st[j] = self.push_puck(st, j, x, y, dx, dy)
                return

    def push_puck(self, st, j, x, y, dx, dy):
        st[j] = None
        for _ in range(40):
            nx, ny = x + dx, y + dy
            if not (0 <= nx < W and 0 <= ny < H):
                return None
            if self.solid(st, nx, ny, dx, dy, enemy=True):
                for q, (k, t, e) in enumerate(self.dyn):
                    if k == 'puck' and st[q] == (nx, ny):
                        st[q] = self.push_puck(st, q, nx, ny, dx, dy)
                        return (x, y)
                return (x, y)
            x, y = nx, ny
            if self.pit(st, x, y):
                return None
            if self.static.get((x, y), ('',))[0] == 'gum':
                return (x, y)
        return (x, y)


def solve(room, difficulty=3, limit=60000):
    """Breadth-first over rest states. Gives a dict with the shortest way, items collectable on
    ways out, the kinds the shortest way uses, whether a wrong slide traps, and the state count."""
    m = Model(room, difficulty)
    start = m.initial()
    seen = {start: None}
    q = deque([start])
    edges = []
    exits = []
    bad = False
    names = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    while q and len(seen) < limit:
        s = q.popleft()
        for d in names:
            r = m.slide(s, *d)
            if r is None:
                continue
            out, ns, path, uses = r
            if out == 'exit':
                exits.append((s, d, path, uses))
            elif out in ('dead', 'stuck'):
                bad = True
            else:
                edges.append((s, ns, path, uses))
                if ns not in seen:
                    seen[ns] = (s, d, uses, path)
                    q.append(ns)
    # states that lead out
    good = {e[0] for e in exits}
    back = {}
    for a, b, _, _ in edges:
        back.setdefault(b, []).append(a)
    work = list(good)
    while work:
        b = work.pop()
        for a in back.get(b, ()):
            if a not in good:
                good.add(a)
                work.append(a)
    trap = bad or any(s not in good for s in seen)
    items = set()
    good_tiles = set()
    for a, b, path, _ in edges:
        if a in good and b in good:
            good_tiles |= set(path)
    for a, d, path, _ in exits:
        good_tiles |= {p for p in path if 0 < p[0] < W - 1}
    items = {p for p in good_tiles if p in m.items}
    result = {'solved': bool(exits), 'states': len(seen), 'trap': trap,
              'items': items, 'all_items': set(m.items), 'slides': None, 'way': [], 'uses': set(),
              'good_tiles': good_tiles, 'way_paths': []}
    if exits:
        # shortest: exits found in BFS order; pick the one whose state is shallowest
        best = None
        for a, d, path, uses in exits:
            n, cur, used = 1, a, set(uses)
            way = [d]
            paths = [path]
            while seen[cur] is not None:
                p, dd, u, pp = seen[cur]
                used |= u
                way.append(dd)
                paths.append(pp)
                cur = p
                n += 1
            if best is None or n < best[0]:
                best = (n, list(reversed(way)), used, list(reversed(paths)))
        result['slides'], result['way'], result['uses'], result['way_paths'] = best
    return result
