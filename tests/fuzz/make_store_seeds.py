#!/usr/bin/env python3
"""Writes the seed inputs of the two store fuzz targets: good settings files in the store's own
layout, files that are close to it but wrong, and journals cut at different moments. Run it
again only to change the seeds; its output is kept under corpus/."""
import os
import shutil
import sqlite3
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STORE = os.path.join(HERE, "corpus", "fuzz_store")
WAL = os.path.join(HERE, "corpus", "fuzz_store_wal")

TABLE = (
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " ival INTEGER,"
    " sval TEXT,"
    " CHECK ((kind = 1 AND typeof(ival) = 'integer' AND ival BETWEEN -2147483648 AND 2147483647"
    "         AND sval IS NULL)"
    "     OR (kind = 2 AND typeof(sval) = 'text' AND ival IS NULL))"
    ") WITHOUT ROWID"
)

GAME_ROWS = [
    ("Coins", 1, 3500, None),
    ("Mode1", 1, 1, None),
    ("Mode2", 1, 0, None),
    ("Level", 1, 3, None),
    ("RoboLevelCompleted", 1, 4, None),
    ("vehicles", 1, 2, None),
    ("1", 2, None, "Unlocked"),
    ("2", 2, None, "Unlocked"),
    ("Controls", 2, None, "Steering"),
    ("Volume", 1, 1, None),
]


def make_db(path, rows, table=TABLE, wal=True, page_size=1024):
    con = sqlite3.connect(path, isolation_level=None)
    con.execute(f"PRAGMA page_size = {page_size}")
    if wal:
        con.execute("PRAGMA journal_mode = WAL")
    con.execute(table)
    con.execute("BEGIN")
    for row in rows:
        con.execute("INSERT INTO kv VALUES (?, ?, ?, ?)", row)
    con.execute("COMMIT")
    con.close()
    with open(path, "rb") as f:
        return f.read()


def put(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def store_seeds(tmp):
    good = make_db(os.path.join(tmp, "good.db"), GAME_ROWS)
    put(STORE, "good", good)
    put(STORE, "empty-store", make_db(os.path.join(tmp, "e.db"), []))
    many = [(f"key {i}", 2, None, "x" * (i % 200)) for i in range(300)]
    put(STORE, "several-pages", make_db(os.path.join(tmp, "m.db"), many))
    put(STORE, "rollback-journal", make_db(os.path.join(tmp, "r.db"), GAME_ROWS, wal=False))
    put(STORE, "page-4096", make_db(os.path.join(tmp, "p.db"), GAME_ROWS, page_size=4096))
    put(STORE, "truncated", good[: len(good) // 2])
    put(STORE, "header-only", good[:100])
    flipped = bytearray(good)
    flipped[len(flipped) - 200] ^= 0xFF
    put(STORE, "flipped-byte", bytes(flipped))
    put(STORE, "text", b"Coins=3500\nControls=Arrows\n")
    put(STORE, "nothing", b"")
    # Rows that break the table's rules, written past its checks.
    loose = ("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
             " ival INTEGER, sval TEXT) WITHOUT ROWID")
    bad_rows = GAME_ROWS + [("big", 1, 2**40, None), ("odd", 3, 1, None), ("blob", 2, None, b"\x00")]
    put(STORE, "rows-out-of-rule", make_db(os.path.join(tmp, "b.db"), bad_rows, table=loose))
    put(STORE, "other-layout", make_db(os.path.join(tmp, "o.db"), [("a", 1, 2, 3)],
                                       table="CREATE TABLE kv (k TEXT, v BLOB, x, y)"))
    con = sqlite3.connect(os.path.join(tmp, "f.db"))
    con.execute("CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT)")
    con.execute("INSERT INTO players VALUES (1, 'someone')")
    con.commit()
    con.close()
    with open(os.path.join(tmp, "f.db"), "rb") as f:
        put(STORE, "foreign", f.read())


def wal_seeds(tmp):
    """Journals of a store like the fuzz target's own, copied while a writer is still open."""
    path = os.path.join(tmp, "w.db")
    make_db(path, GAME_ROWS[:4])
    con = sqlite3.connect(path, isolation_level=None)
    con.execute("PRAGMA journal_mode = WAL")
    con.execute("PRAGMA wal_autocheckpoint = 0")
    for frame in range(6):
        con.execute("BEGIN IMMEDIATE")
        con.execute("INSERT INTO kv VALUES ('Coins', 1, ?, NULL) ON CONFLICT (key) DO UPDATE"
                    " SET ival = excluded.ival", (3500 * (frame + 2),))
        con.execute("INSERT INTO kv VALUES (?, 2, NULL, 'Unlocked') ON CONFLICT (key) DO NOTHING",
                    (str(frame + 3),))
        con.execute("COMMIT")
        with open(path + "-wal", "rb") as f:
            wal = f.read()
        put(WAL, f"after-frame-{frame}", wal)
    put(WAL, "cut-mid-frame", wal[: len(wal) - 700])
    put(WAL, "header-only", wal[:32])
    con.close()
    put(WAL, "nothing", b"")


def main():
    for folder in (STORE, WAL):
        shutil.rmtree(folder, ignore_errors=True)
    with tempfile.TemporaryDirectory() as tmp:
        store_seeds(tmp)
        wal_seeds(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
