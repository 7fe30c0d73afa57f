#!/usr/bin/env python3
"""Resident memory of one engine process across many new games.

  tools/soak_memory.py ENGINE [ROUNDS]

Starts ENGINE (xboard protocol), then ROUNDS times changes the variant
(cycling through the built-in variants the engine announces) and starts a new
game; every tenth round the engine also plays a move at depth 2, so that the
search and its tables are used. VmRSS is read from /proc/PID/status after a
first pass that plays a move in every variant (what each variant's first
game and search set up for good is in place by then) and again at the end. Exits 1 when it grew by more than
LIMIT_KB (default 4096) or the engine stopped answering.
"""
import os, subprocess, sys, time

LIMIT_KB = int(os.environ.get('LIMIT_KB', '4096'))


class Engine:
    def __init__(self, argv):
        self.p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.pings = 0

    def send(self, line):
        self.p.stdin.write(line + '\n')
        self.p.stdin.flush()

    def until(self, want, timeout=60):
        """The first line that want() accepts; exits when the engine ends."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            line = self.p.stdout.readline()
            if not line:
                sys.exit('engine ended (status %s)' % self.p.wait())
            if want(line.strip()):
                return line.strip()
        sys.exit('engine did not answer in %d s' % timeout)

    def sync(self):
        self.pings += 1
        self.send('ping %d' % self.pings)
        self.until(lambda l, n=str(self.pings): l.split()[:2] == ['pong', n])

    def memory(self, key='VmRSS'):
        with open('/proc/%d/status' % self.p.pid) as f:
            for line in f:
                if line.startswith(key + ':'):
                    return int(line.split()[1])
        return 0


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    e = Engine([sys.argv[1], '-xboard'])
    e.send('xboard')
    e.send('protover 2')
    features = e.until(lambda l: l.startswith('feature ') and 'variants=' in l)
    variants = features.split('variants="')[1].split('"')[0].split(',')
    # The built-in names only (not the "fairy" families of a variants file),
    # and each once: aliases would only repeat a variant.
    variants = [v for v in variants if 'fairy' not in v and '_shogi' not in v]
    e.sync()

    def new_game(i, search):
        v = variants[i % len(variants)]
        e.send('new')
        if v != 'normal':
            e.send('variant ' + v)
        if search:
            e.send('sd 2')
            e.send('go')
            e.until(lambda l: l.startswith('move ') or l.startswith('resign') or
                    l.split()[:1] in (['1-0'], ['0-1'], ['1/2-1/2']))
            e.send('force')
        e.sync()

    # The first pass searches in every variant, so that whatever a variant's
    # first game or search sets up for good is in place before the count.
    for i in range(len(variants)):
        new_game(i, True)
    before, t0 = e.memory(), time.monotonic()
    for i in range(rounds):
        new_game(i, i % 10 == 0)
    after, peak = e.memory(), e.memory('VmHWM')
    e.send('quit')
    e.p.wait(10)
    print('%d new games and variant changes over %d variants in %.1f s' %
          (rounds, len(variants), time.monotonic() - t0))
    print('VmRSS before %d kB, after %d kB, growth %+d kB (peak %d kB)' %
          (before, after, after - before, peak))
    if after - before > LIMIT_KB:
        print('memory grew by more than %d kB' % LIMIT_KB)
        sys.exit(1)


main()
