#!/usr/bin/env python3
"""Writes the seed inputs and dictionaries of the JSON fuzz targets: each data file as it is
now, a few hand-made near misses, and a dictionary of the file's field names and words.
scripts/fuzz.sh also adds the current data files at every run, so seeds never go stale."""
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

TARGETS = {
    "fuzz_adconfig": "config.json",
    "fuzz_world": "world.json",
    "fuzz_levels": "levels.json",
    "fuzz_garage": "garage.json",
    "fuzz_vehicles": "vehicles.json",
}

NEAR_MISSES = {
    "fuzz_adconfig": [
        b"{}",
        b'{"adverts": {"bannerAdId": 7}, "adSimulation": {"seed": -1}}',
        b'{"adSimulation": {"fill": {"banner": [true, false, true], "rewarded": "fail",'
        b' "interstitial": 1.5, "native": "sometimes"}, "loadDelaySeconds": 1e308}}',
        b'{"adSimulation": {"rewardSeconds": -0.0, "autoCloseSeconds": 3600.0001}}',
        b"[1, 2, 3]",
    ],
    "fuzz_world": [b"{}", b'{"size": 2000, "nodes": [], "roads": []}', b"null"],
    "fuzz_levels": [b"{}", b'{"modes": []}', b'{"modes": [{"mode": 7, "levels": [{}]}]}'],
    "fuzz_garage": [b"{}", b'{"trucks": [{"name": "a", "price": 0}]}',
                    b'{"trucks": [' + b",".join([b'{"name":"t","price":-1}'] * 10) + b"]}"],
    "fuzz_vehicles": [b"{}", b'{"trucks": [], "trailers": []}'],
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
    for target, name in TARGETS.items():
        corpus = os.path.join(HERE, "corpus", target)
        shutil.rmtree(corpus, ignore_errors=True)
        os.makedirs(corpus)
        with open(os.path.join(DATA, name), "rb") as f:
            real = f.read()
        with open(os.path.join(corpus, name), "wb") as f:
            f.write(real)
        for i, seed in enumerate(NEAR_MISSES[target]):
            with open(os.path.join(corpus, f"near-miss-{i}.json"), "wb") as f:
                f.write(seed)
        found = set()
        words(json.loads(real), found)
        with open(os.path.join(HERE, "dict", target + ".dict"), "w") as f:
            f.write(f"# Tokens of {name}, written by make_json_seeds.py.\n")
            for token in BASE_TOKENS:
                f.write(token + "\n")
            for word in sorted(found):
                f.write('"\\"' + escape(word) + '\\""\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
