#!/usr/bin/env python3
"""SVD import: time and peak memory on a generated large description.

usage: svd_import_bench.py SVD_IMPORT_BENCH TSPR RUNS [MEGABYTES]

Makes a MEGABYTES (default 30) description from bench/data/small-device.svd
by repeating its peripherals, then runs, each RUNS times in a fresh process:
expat alone (the floor), the importer alone, and (at most 3 times: it writes
thousands of files) tspr import writing every profile. Prints a Markdown
table: median seconds (range), throughput, and the process's peak resident
memory against the file's size.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(argv):
    """Seconds (wall clock) and peak resident KiB of one run of ARGV."""
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    process.stdout.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode not in (0, 1):  # 1: tspr import noted something
        sys.exit("failed (%d): %s" % (process.returncode, " ".join(argv)))
    return seconds, usage.ru_maxrss, out


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    bench, tspr, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    megabytes = float(sys.argv[4]) if len(sys.argv) == 5 else 30
    work = tempfile.mkdtemp(prefix="tessarin-svd-bench-")
    try:
        svd = os.path.join(work, "large.svd")
        subprocess.check_call([sys.executable, os.path.join(HERE, "make_large_svd.py"),
                               os.path.join(HERE, "data", "small-device.svd"), svd, str(megabytes)])
        size = os.path.getsize(svd)
        _, _, out = run([bench, svd])
        profiles = int(out.split()[1])
        print("| SVD import, %.1f MB generated file (%d registers) | median (range) | MB/s | peak memory | x file |"
              % (size / 1e6, profiles))
        print("|---|---|---|---|---|")
        rows = [
            ("expat alone, handlers doing nothing", runs, lambda i: [bench, "--expat", svd]),
            ("importer (parse, derive, make profiles)", runs, lambda i: [bench, svd]),
            ("tspr import, every profile written", min(runs, 3),
             lambda i: [tspr, "import", "--svd", svd, "-o", os.path.join(work, "out%d" % i)]),
        ]
        for label, count, argv in rows:
            times, peaks = [], []
            for i in range(count):
                seconds, peak, _ = run(argv(i))
                times.append(seconds)
                peaks.append(peak)
                shutil.rmtree(os.path.join(work, "out%d" % i), ignore_errors=True)
            median = statistics.median(times)
            peak = max(peaks) * 1024
            print("| %s | %.2f s (%.2f-%.2f) | %.1f | %.0f MiB | %.2f |"
                  % (label, median, min(times), max(times), size / 1e6 / median, peak / 2**20, peak / size))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
