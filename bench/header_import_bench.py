#!/usr/bin/env python3
"""Header import: time and peak memory on a generated large header.

usage: header_import_bench.py PEAK_RUN TSPR [MEGABYTES] [RUNS]

Writes a MEGABYTES (default 63) header of CMSIS-style registers: a register
structure, and per field NAME_Pos, NAME_Msk and NAME with comments, then
runs tspr import --header on it RUNS (default 3) times in a fresh process
started by PEAK_RUN (bench/PeakRun.cpp, so the peak is tspr's own and not
this script's), writing every profile. Prints a Markdown table: median
seconds (range), CPU seconds and the process's peak resident memory
against the file's size.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def make_header(path, megabytes):
    target = int(megabytes * 1024 * 1024)
    with open(path, "w") as out:
        out.write("/* Generated for the header import benchmark. */\n#ifndef BIG_H\n#define BIG_H\n")
        out.write("#include <stdint.h>\n#define _U_(x) x ## U\n")
        block = 0
        while out.tell() < target:
            name = "P%05d" % block
            out.write("typedef struct {\n")
            for r in range(8):
                out.write("  __IO uint32_t R%d; /*!< %s register %d, Address offset: 0x%02X */\n"
                          % (r, name, r, r * 4))
            out.write("} %s_TypeDef;\n" % name)
            for r in range(8):
                for f in range(16):
                    field = "%s_R%d_F%02d" % (name, r, f)
                    out.write("#define %s_Pos (%dU)\n" % (field, 2 * f))
                    out.write("#define %s_Msk (_U_(0x3) << %s_Pos) /*!< 0x%08X */\n"
                              % (field, field, 3 << (2 * f)))
                    out.write("#define %s %s_Msk /*!< Field %d of register %d of %s */\n"
                              % (field, field, f, r, name))
            block += 1
        out.write("#endif\n")


def run(peak_run, argv):
    """Wall seconds, CPU seconds and peak resident KiB of one run."""
    out = subprocess.run([peak_run, os.devnull, "--"] + argv, check=True, stdout=subprocess.PIPE).stdout
    seconds, cpu, kib, code = out.split()
    if int(code) not in (0, 1):
        sys.exit("failed (%s): %s" % (code, " ".join(argv)))
    return float(seconds), float(cpu), int(kib)


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    peak_run, tspr = sys.argv[1], sys.argv[2]
    megabytes = float(sys.argv[3]) if len(sys.argv) > 3 else 63
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    work = tempfile.mkdtemp(prefix="tessarin-header-bench-")
    try:
        header = os.path.join(work, "big.h")
        make_header(header, megabytes)
        size = os.path.getsize(header)
        times, cpus, peaks = [], [], []
        for i in range(runs):
            seconds, cpu, kib = run(peak_run, [tspr, "import", "--header", header, "-o",
                                               os.path.join(work, "out%d" % i)])
            times.append(seconds)
            cpus.append(cpu)
            peaks.append(kib * 1024)
            shutil.rmtree(os.path.join(work, "out%d" % i), ignore_errors=True)
        print("| header import, %.1f MiB generated file | median s (range) | CPU s | peak memory | x file |"
              % (size / 2**20))
        print("|---|---|---|---|---|")
        print("| tspr import --header, every profile written | %.2f (%.2f-%.2f) | %.2f | %.0f MiB | %.2f |"
              % (statistics.median(times), min(times), max(times), statistics.median(cpus), max(peaks) / 2**20,
                 max(peaks) / size))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
