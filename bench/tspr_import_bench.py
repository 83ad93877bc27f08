#!/usr/bin/env python3
"""tspr import end to end: CPU time, wall time, peak memory, profiles/s.

usage: tspr_import_bench.py TSPR RUNS [--tmp DIR] [--no-budget-case] [--floor FILE_FLOOR]
                           [--peak-run PEAK_RUN]

Generated descriptions, each imported RUNS times (at most 5) in a fresh
process into a fresh folder:
  - a 2.3 MB SVD made by make_large_svd.py from bench/data/small-device.svd
    (its registers are large: about 720): the large-file case;
  - 10,000 small registers of two fields each (2.3 MB, the size and count
    of a real large device): the cost per profile
    written, which the import's own work hardly hides;
  - 64 x 1,024 registers of 2,000 overlapping fields with 10 values each:
    the import must stop at its budget, in seconds and well under 1 GiB.
(--no-budget-case leaves the last out, for a build from before the budget,
which would take the machine's memory.) With --floor (bench/FileFloor.cpp),
a last row writes the small registers' profiles again, bare: what the
10,000 files cost this machine's file system whoever writes them. With
--peak-run (bench/PeakRun.cpp) tspr is started by it, so that its peak
memory is its own: a child started by this script counts what the script
held when it forked. Prints a Markdown table of medians: wall and CPU (user + system) seconds,
CPU microseconds per profile written, MB/s, profiles per second and the
process's peak resident memory.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import peakrun

HERE = os.path.dirname(os.path.abspath(__file__))


def many_small(path, registers=10000, per_peripheral=100):
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<device><name>MANY</name><size>32</size>'
                  "<resetValue>0</resetValue><resetMask>0xFFFFFFFF</resetMask><peripherals>\n")
        for p in range(registers // per_peripheral):
            out.write("<peripheral><name>P%d</name><baseAddress>0x%08X</baseAddress><registers>\n"
                      % (p, 0x40000000 + p * 0x1000))
            for r in range(per_peripheral):
                out.write("<register><name>R%d</name><addressOffset>0x%X</addressOffset><fields>" % (r, r * 4))
                for f in range(2):
                    out.write("<field><name>F%d</name><bitOffset>%d</bitOffset><bitWidth>4</bitWidth></field>"
                              % (f, f * 8))
                out.write("</fields></register>\n")
            out.write("</registers></peripheral>\n")
        out.write("</peripherals></device>\n")


def adversarial(path):
    fields = "".join(
        "<field><name>F%d</name><bitRange>[31:0]</bitRange><enumeratedValues>%s</enumeratedValues></field>"
        % (f, "".join("<enumeratedValue><name>V%d</name><value>%d</value></enumeratedValue>" % (v, v)
                      for v in range(10)))
        for f in range(2000))
    with open(path, "w") as out:
        out.write("<device><name>D</name><peripherals><peripheral><dim>64</dim><dimIncrement>0x10000</dimIncrement>"
                  "<name>P%s</name><registers><register><dim>1024</dim><dimIncrement>4</dimIncrement>"
                  "<name>R%s</name><fields>" + fields + "</fields></register></registers></peripheral>"
                  "</peripherals></device>\n")


def profiles_in(folder):
    return sum(1 for _, _, files in os.walk(folder) for name in files if name.endswith(".tspr"))


def run(argv, peak_run=None):
    """Wall seconds, CPU seconds, peak resident KiB and stdout of one run."""
    if peak_run:
        return peakrun.measured(peak_run, argv) + ("wrote %d profiles" % profiles_in(argv[-1]),)
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.stdout.close()
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # 1: something was noted
        sys.exit("failed: " + " ".join(argv))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out.decode()


floor_rows = []


def floor_row(floor, written, runs):
    """The same files written bare, RUNS times: CPU (user + system) per file."""
    users, systems, count = [], [], 0
    for i in range(runs):
        again = written + ".bare%d" % i
        user, system, count = subprocess.check_output([floor, written, again]).split()
        users.append(float(user))
        systems.append(float(system))
        shutil.rmtree(again, ignore_errors=True)
    count = int(count)
    user, system = statistics.median(users), statistics.median(systems)
    floor_rows.append("| the same files written bare (openat, write, close; syncfs) | – | %d | – | %.3f s "
                      "(user %.3f) | %.1f µs | – | – | – |"
                      % (count, user + system, user, (user + system) / max(count, 1) * 1e6))


def main():
    args = sys.argv[1:]
    tmp = None
    budget_case = "--no-budget-case" not in args
    args = [a for a in args if a != "--no-budget-case"]
    if "--tmp" in args:
        at = args.index("--tmp")
        tmp = args[at + 1]
        del args[at:at + 2]
    floor = None
    if "--floor" in args:
        at = args.index("--floor")
        floor = args[at + 1]
        del args[at:at + 2]
    peak_run = None
    if "--peak-run" in args:
        at = args.index("--peak-run")
        peak_run = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    tspr, runs = args[0], min(int(args[1]), 5)
    work = tempfile.mkdtemp(prefix="tessarin-import-bench-", dir=tmp)
    try:
        large = os.path.join(work, "large.svd")
        subprocess.check_call([sys.executable, os.path.join(HERE, "make_large_svd.py"),
                               os.path.join(HERE, "data", "small-device.svd"), large, "2.2"])
        small = os.path.join(work, "many.svd")
        many_small(small)
        hostile = os.path.join(work, "hostile.svd")
        if budget_case:
            adversarial(hostile)
        print("| tspr import | file | profiles | wall | CPU | CPU per profile | MB/s | profiles/s | peak memory |")
        print("|---|---|---|---|---|---|---|---|---|")
        cases = [("2.3 MB generated SVD", large, runs), ("10,000 small registers", small, runs)]
        if budget_case:
            cases.append(("expansion past the budget", hostile, min(runs, 3)))
        for label, svd, count in cases:
            walls, cpus, peaks, written = [], [], [], 0
            for i in range(count):
                out = os.path.join(work, "out%d" % i)
                wall, cpu, peak, text = run([tspr, "import", "--svd", svd, "-o", out], peak_run)
                match = re.search(r"wrote (\d+) profile", text)
                written = int(match.group(1)) if match else 0
                walls.append(wall)
                cpus.append(cpu)
                peaks.append(peak)
                if floor and svd == small and i == count - 1:
                    floor_row(floor, out, runs)
                shutil.rmtree(out, ignore_errors=True)
            size = os.path.getsize(svd)
            wall, cpu = statistics.median(walls), statistics.median(cpus)
            print("| %s | %.2f MB | %d | %.3f s | %.3f s | %.1f µs | %.1f | %.0f | %.0f MiB |"
                  % (label, size / 1e6, written, wall, cpu, cpu / max(written, 1) * 1e6, size / 1e6 / wall,
                     written / wall, max(peaks) / 1024))
            if floor_rows:
                print(floor_rows.pop())
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
