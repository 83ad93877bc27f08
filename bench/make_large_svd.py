#!/usr/bin/env python3
"""Writes a large SVD file by repeating the peripherals of a small one.

usage: make_large_svd.py SMALL.svd OUT.svd MEGABYTES

Each copy of a peripheral gets its own name (NAME_K), a base address of its
own, and derivedFrom pointing at the same copy of its base, so the result is
a description as valid as the one it was made from, just larger.
"""
import copy
import sys
import xml.etree.ElementTree as ET


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    small, out, megabytes = sys.argv[1], sys.argv[2], float(sys.argv[3])
    tree = ET.parse(small)
    peripherals = tree.getroot().find("peripherals")
    originals = list(peripherals)
    one_copy = sum(len(ET.tostring(p)) for p in originals)
    copies = max(1, int(megabytes * 1024 * 1024 / one_copy) + 1)
    for p in originals:
        peripherals.remove(p)
    for k in range(copies):
        for p in originals:
            c = copy.deepcopy(p)
            c.find("name").text += "_%d" % k
            if c.get("derivedFrom"):
                c.set("derivedFrom", c.get("derivedFrom") + "_%d" % k)
            base = c.find("baseAddress")
            if base is not None:
                base.text = "0x%08X" % ((int(base.text, 0) + k * 0x10000) & 0xFFFFFFFF)
            peripherals.append(c)
    tree.write(out, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
