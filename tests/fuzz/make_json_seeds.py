#!/usr/bin/env python3
"""Writes the seed inputs and the dictionary of fuzz_data, the fuzz target behind every data
file: each data file as it is now, a few hand-made near misses, and a dictionary of the files'
names, field names and words. An input's first line names the file it stands for.
scripts/fuzz.sh also adds the current data files at every run, so seeds never go stale."""
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

TARGET = "fuzz_data"
FILES = ["config.json", "world.json", "levels.json", "garage.json", "vehicles.json"]

NEAR_MISSES = {
    "config.json": [
        b"{}",
        b'{"adverts": {"bannerAdId": 7}, "adSimulation": {"seed": -1}}',
        b'{"adSimulation": {"fill": {"banner": [true, false, true], "rewarded": "fail",'
        b' "interstitial": 1.5, "native": "sometimes"}, "loadDelaySeconds": 1e308}}',
        b'{"adSimulation": {"rewardSeconds": -0.0, "autoCloseSeconds": 3600.0001}}',
        b"[1, 2, 3]",
    ],
    "world.json": [b"{}", b'{"size": 2000, "nodes": [], "roads": []}', b"null"],
    "levels.json": [b"{}", b'{"modes": []}', b'{"modes": [{"mode": 7, "levels": [{}]}]}'],
    "garage.json": [b"{}", b'{"trucks": [{"name": "a", "price": 0}]}',
                    b'{"trucks": [' + b",".join([b'{"name":"t","price":-1}'] * 10) + b"]}"],
    "vehicles.json": [b"{}", b'{"trucks": [], "trailers": []}'],
}

BASE_TOKENS = ['"{"', '"}"', '"["', '"]"', '":"', '","', '"true"', '"false"', '"null"',
               '"-0"', '"1e308"', '"-1e308"', '"NaN"', '"0.0000001"', '"2147483648"',
               '"-2147483649"', '"\\"\\\\u0000\\""']


def words(value, out):
    if isinstance(value, dict):
        for key, item in value.items():
            out.add(key)
            words(item, out)
    elif isinstance(value, list):
        for item in value:
            words(item, out)
    elif isinstance(value, str) and len(value) <= 32:
        out.add(value)


def escape(word):
    return "".join(c if c.isalnum() or c in " _-.:/" else "\\x%02X" % ord(c) for c in word)


def main():
    os.makedirs(os.path.join(HERE, "dict"), exist_ok=True)
    corpus = os.path.join(HERE, "corpus", TARGET)
    shutil.rmtree(corpus, ignore_errors=True)
    os.makedirs(corpus)
    found = set()
    for name in FILES:
        header = name.encode() + b"\n"
        stem = name[: -len(".json")]
        with open(os.path.join(DATA, name), "rb") as f:
            real = f.read()
        with open(os.path.join(corpus, name), "wb") as f:
            f.write(header + real)
        for i, seed in enumerate(NEAR_MISSES[name]):
            with open(os.path.join(corpus, f"{stem}-near-miss-{i}.json"), "wb") as f:
                f.write(header + seed)
        words(json.loads(real), found)
    with open(os.path.join(HERE, "dict", TARGET + ".dict"), "w") as f:
        f.write("# Tokens of the data files, written by make_json_seeds.py.\n")
        for name in FILES:
            f.write('"' + escape(name) + '\\x0A"\n')
        for token in BASE_TOKENS:
            f.write(token + "\n")
        for word in sorted(found):
            f.write('"\\"' + escape(word) + '\\""\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
