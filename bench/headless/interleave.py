#!/usr/bin/env python3
"""Runs commands in rotation and prints each one's median wall time.

    interleave.py RUNS [--stdin FILE] CMD ARGS... [-- CMD ARGS...]...

Each command runs RUNS times after one unmeasured run, the order rotating so
that none always follows another. Every run is started with posix_spawn and
reaped with waitpid: wall time from spawn to exit. (Peak memory is left to
/usr/bin/time: a spawned child's max RSS starts from this script's own.)
Output goes to /dev/null; a command that ends other than with status 0 or 1
stops the measurement. One line a command: "median-ms command".
"""
import os
import statistics
import sys
import time


def main():
    runs = int(sys.argv[1])
    args = sys.argv[2:]
    stdin = None
    if args[:1] == ["--stdin"]:
        stdin, args = args[1], args[2:]
    commands, current = [], []
    for a in args + ["--"]:
        if a == "--":
            if current:
                commands.append(current)
            current = []
        else:
            current.append(a)
    null = os.open(os.devnull, os.O_WRONLY)
    times = [[] for _ in commands]
    for i in range(runs + 1):
        for k in range(len(commands)):
            j = (i + k) % len(commands)
            actions = [(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)]
            if stdin:
                actions.append((os.POSIX_SPAWN_OPEN, 0, stdin, os.O_RDONLY, 0))
            start = time.perf_counter_ns()
            pid = os.posix_spawnp(commands[j][0], commands[j], os.environ, file_actions=actions)
            _, status = os.waitpid(pid, 0)
            elapsed = time.perf_counter_ns() - start
            code = os.waitstatus_to_exitcode(status)
            if code not in (0, 1):
                sys.exit("%s exited with %d" % (" ".join(commands[j]), code))
            if i > 0:
                times[j].append(elapsed / 1e6)
    for c, t in zip(commands, times):
        print("%.3f %s" % (statistics.median(t), " ".join(c)))


main()
