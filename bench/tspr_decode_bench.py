#!/usr/bin/env python3
"""tspr decode on a stream of values: time and peak memory.

usage: tspr_decode_bench.py PEAK_RUN TSPR PROFILES_DIR RUNS

Writes one million random 32-bit values, one per line, and pipes them into
tspr decode, each row at most RUNS (and at most 5) times in a fresh process,
output thrown away: against a profile of bits only and one with fields and
named values, as text, as JSON and unprefixed hex with --base hex; and a
tenth of the values beside, to show that memory does not grow with the
stream. PEAK_RUN (bench/PeakRun.cpp) starts each run, so that the peak
memory is tspr's own. Prints a Markdown table: median seconds (range), the
CPU seconds it took (user and system: on a busy machine the wall clock
also counts the wait for a core), values per second and the process's peak
resident memory.
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

VALUES = 1_000_000


def run(peak_run, argv, values):
    """Seconds (wall clock), CPU seconds and peak resident KiB of one run of ARGV reading VALUES."""
    seconds, cpu, peak, code = subprocess.check_output([peak_run, values, "--"] + argv).split()
    if int(code) not in (0, 1):  # 1: a value set a hidden bit or an unlisted field value
        sys.exit("failed (%s): %s" % (code.decode(), " ".join(argv)))
    return float(seconds), float(cpu), int(peak)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    peak_run, tspr, profiles, runs = sys.argv[1], sys.argv[2], sys.argv[3], min(int(sys.argv[4]), 5)
    work = tempfile.mkdtemp(prefix="tessarin-decode-bench-")
    try:
        files = {}
        for name, form, count in (("hex", "0x%08X\n", VALUES), ("bare", "%08x\n", VALUES),
                                  ("tenth", "0x%08X\n", VALUES // 10)):
            files[name] = os.path.join(work, name + ".txt")
            rng = random.Random(12)
            with open(files[name], "w") as out:
                for start in range(0, count, 10000):
                    out.write("".join(form % rng.getrandbits(32) for _ in range(min(10000, count - start))))

        bits = os.path.join(profiles, "examples", "demo-device.tspr")
        fields = os.path.join(profiles, "library", "arm-cortex-m", "icsr.tspr")
        print("| tspr decode, values from standard input | median (range) | CPU | values/s | peak memory |")
        print("|---|---|---|---|---|")
        rows = [
            ("1M values, profile of bits only, text", [tspr, "decode", bits], "hex", VALUES),
            ("1M values, ICSR fields and named values, text", [tspr, "decode", fields], "hex", VALUES),
            ("1M values, ICSR, --json", [tspr, "decode", "--json", fields], "hex", VALUES),
            ("1M unprefixed hex values, ICSR, --base hex", [tspr, "decode", "--base", "hex", fields], "bare",
             VALUES),
            ("100k values, ICSR, text (memory beside 1M)", [tspr, "decode", fields], "tenth", VALUES // 10),
        ]
        for label, argv, source, count in rows:
            times, cpus, peaks = [], [], []
            for _ in range(runs):
                seconds, cpu, peak = run(peak_run, argv, files[source])
                times.append(seconds)
                cpus.append(cpu)
                peaks.append(peak)
            median = statistics.median(times)
            print("| %s | %.2f s (%.2f-%.2f) | %.2f s | %.0fk | %.1f MiB |"
                  % (label, median, min(times), max(times), statistics.median(cpus), count / median / 1000,
                     max(peaks) / 1024))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
