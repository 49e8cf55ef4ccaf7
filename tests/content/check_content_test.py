#!/usr/bin/env python3
"""Breaks a copy of the content one way at a time and expects the content check to name each fault."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_content.py")


def edit(file_name, change):
    def apply(folder):
        path = os.path.join(folder, file_name)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        change(data)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f)
    return apply


def add_file(file_name, data):
    def apply(folder):
        with open(os.path.join(folder, file_name), "w", encoding="utf-8") as f:
            json.dump(data, f)
    return apply


def drop_shop(oid):
    return edit("shop.json", lambda d: d.update(shop=[o for o in d["shop"] if o["id"] != oid]))


def set_in(path, value):
    def change(data):
        node = data
        for key in path[:-1]:
            node = node[key]
        node[path[-1]] = value
    return change


# (what breaks, how, a text the report must hold)
CASES = [
    ("a member in two files", add_file("zz_extra.json", {"bet": []}), 'member "bet" is also in'),
    ("JSON null", edit("rooms.json", set_in(["rooms", 0, "index"], None)), "is JSON null"),
    ("a real where an integer is read", edit("rooms.json", set_in(["rooms", 1, "upgrades", 0, "data", 0, "price"], 5.0)),
     "must be a JSON integer"),
    ("an enumeration in the wrong case", edit("events.json", set_in(["events", 0, "type"], "boost")),
     "no member of the enumeration"),
    ("an unknown slot symbol", edit("drops.json", set_in(["dropResults", 0, "slotType"], "Nothing")),
     "no member of the enumeration"),
    ("a missing wall", edit("rooms.json", lambda d: d["rooms"][4].pop("wallUpgrade")), 'lacks the required "wallUpgrade"'),
    ("a dangling chest link", edit("rooms.json", set_in(["rooms", 2, "upgradePrize"], 99999)), "which no chest has"),
    ("a room with four pieces", edit("rooms.json", lambda d: d["rooms"][3]["upgrades"].pop()), "exactly 5 pieces"),
    ("a pack without its sale twin", drop_shop("com.marlowind.soft.special.2"), "lacks its twin"),
    ("a sale twin without its pack", drop_shop("com.marlowind.soft.2"), "its normal entry"),
    ("a repeated chest model", edit("chests.json", lambda d: d["chests"][1].update(model=d["chests"][0]["model"])),
     "repeats model"),
    ("a tournament without a TourCoin rule",
     edit("tournaments.json", lambda d: d["tournaments"][0].update(
         rules=[r for r in d["tournaments"][0]["rules"] if r["type"] != "TourCoin"])), "needs a TourCoin rule"),
    ("pets out of order", edit("pets.json", lambda d: d["pets"].reverse()), '"parrot", "raccoon", "doggy"'),
    ("first-room prizes too small for ten minutes",
     edit("drops.json", lambda d: [r.update(prizeCount=r["prizeCount"] // 4) for r in d["dropResults"]
                                   if r.get("room") == 0]), "the first room takes about"),
]


def run(folder):
    done = subprocess.run([sys.executable, CHECK, folder], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    source = sys.argv[1]
    code, out = run(source)
    if code != 0:
        print("the shipped content already fails:\n" + out)
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, apply, expected in CASES:
            folder = os.path.join(tmp, "content")
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(source, folder)
            apply(folder)
            code, out = run(folder)
            if code == 0 or expected not in out:
                failures += 1
                print(f"not caught: {name} (exit {code})\n{out}")
    print(f"{len(CASES) - failures} of {len(CASES)} broken documents caught")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
