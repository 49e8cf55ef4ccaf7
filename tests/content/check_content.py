#!/usr/bin/env python3
"""Checks the game's content folder the way the game reads it.

The files are merged as the local server merges them, then every member is checked against the document layout
(kinds, integers, enumerations, no null), every reference is resolved, the counts and ids that the game relies on are
looked for, and the opening pace of play is estimated from the drop table and the first room's prices.

Usage: check_content.py CONTENT_FOLDER [--report]
"""
import json
import math
import os
import random
import sys

ROOT_MEMBERS = ("localization", "category")

ITEM_TYPES = ["Money", "Energy", "Shield", "Fuel", "Boost", "FreeUpgrades", "Ship", "Wind", "Repair", "Offer",
              "Smuggling", "EnergyLimit", "Avatar", "TourCoin", "Reroll", "Coupon", "OneDayVip", "Card", "Food", "Xp",
              "BonusWheel", "SailracePoint"]
EVENT_TYPES = ["Boost", "Crash", "Repair", "Storm", "Wind", "Hole", "Treasure", "Pirates", "Privateer", "Smuggling",
               "Fire", "Offer"]
METRICS = ["Distance", "AttackOpponents", "AttackOpponent", "AttackOpponentEngine", "Speed", "Upgrade",
           "UpgradeEngine", "BoostEvent", "WindEvent", "Money", "Robbery", "Attack", "SpendEnergy", "Event", "Fuel",
           "RepairEvent", "TreasureEvent", "RobberyOpponent", "RobberyOpponents", "Shield", "Unknown"]
OFFER_TYPES = ["Money", "Energy", "Chest", "Ship", "Reroll", "BonusWheel"]
LIMIT_TYPES = ["Daily", "Unique"]
RULE_TYPES = ["Coin", "AttackSuccess", "AttackShielded", "RobberyPart", "RobberyPerfect", "Shield", "Bottle", "Fuel",
              "Build", "TourCoin", "CoinPack"]
SLOT_TYPES = ["Coin", "Energy", "Shield", "Robbery", "Attack", "Fuel", "Event", "TourCoin", "CoinPack", "None"]
LEAGUES = ["Losers", "IronLeague", "CopperLeague", "SteelLeague", "SilverLeague", "GoldLeague", "PlatinumLeague",
           "DiamondLeague", "AllStarLeague", "UniverseChampions"]
PREFIX = "com.marlowind."

SCALARS = {"freeAddedSpinPrize": "int", "freeAddedSpinPeriod": "int", "succeedAttackPrize": "int",
           "shieldAttackPrize": "int", "boost": "int", "fuelTime": "int", "sailraceTutorActivation": "int",
           "tournamentActivation": "int", "bonusWheelActivation": "int", "bonusWheelPremiumMultiplier": "int",
           "androidVersion": "text"}

# Record layouts: key -> kind. Kinds: int, long, float, text, bool, enum name, ints (array), a nested layout dict
# (object), or a one-element list holding a layout (list of records).
UPGRADE_DATA = {"price": "long", "value": "float", "unblock": "int"}
UPGRADE = {"id": "text", "data": [UPGRADE_DATA], "prize": "int"}
GAME_ITEM = {"type": ("enum", ITEM_TYPES), "count": "long", "chance": "float", "typeId": "text"}
OFFER = {"id": "text", "model": "int", "class": "text", "type": ("enum", OFFER_TYPES), "count": "int",
         "typeId": "text"}
PURCHASE = dict(OFFER, apple="text", google="text", price="float")
TRIGGER = dict(PURCHASE, actionTime="int", restartTime="int", triggerTimeout="int")
QUEST = {"id": "text", "group": "text", "week": "int", "type": ("enum", METRICS), "value": "int",
         "energyEstimate": "int", "chest": "int", "reward": "int"}
QUEST["next"] = QUEST
TUTORIAL = {"id": "text", "clientStep": "int"}
LISTS = {
    "ships": {"id": "text", "speed": "int", "energyPieceUpgradeBonus": "int", "engineUpgrade": UPGRADE},
    "dropResults": {"slotType": ("slot", SLOT_TYPES), "resultType": ("slot", SLOT_TYPES), "countSlots": "int",
                    "prizeCount": "int"},
    "events": {"type": ("enum", EVENT_TYPES), "value": "int"},
    "chests": {"id": "text", "model": "int", "icon": "text", "items": [GAME_ITEM]},
    "quests": QUEST,
    "questGroups": {"id": "text", "category": "text", "background": "text"},
    # "startHour" and "hours" are the server's daily window of the mania.
    "rewardMania": {"id": "text", "prize": "int", "startHour": "int", "hours": "int"},
    "rooms": {"id": "text", "index": "int", "multiplierPrizeSlotMachine": "float", "multiplierPrizeQuests": "float",
              "upgrades": [UPGRADE], "wallUpgrade": UPGRADE, "upgradePrize": "int"},
    "subscriptions": dict(TRIGGER, addSpins="int", attackRobberyPrize="int", freeSpinsBoost="int", dailyMoney="int",
                          fuel="int", shield="int", period="int"),
    "shop": PURCHASE,
    "promos": dict(TRIGGER, cooldown="int", group="text", background="text", icon="text", priority="int",
                   energyValue="int", discount="int"),
    # "google" is not read for these two, but every offer record carries it so that a look-up by store id finds it.
    "limited": dict(OFFER, limitType=("enum", LIMIT_TYPES), limitCount="int", google="text"),
    "soft": dict(OFFER, price="int", google="text"),
    "leagues": {"type": ("enum", LEAGUES), "prizeMultiplier": "float", "distance": "int", "chest": "int",
                "firstPlace": "int", "secondPlace": "int", "thirdPlace": "int"},
    "bet": {"minEnergy": "int", "maxEnergy": "int", "count": "ints"},
    "tournaments": {"id": "text", "model": "int", "class": "text",
                    "rules": [{"prize": "int", "type": ("enum", RULE_TYPES)}]},
    "tournamentSteps": {"id": "text", "model": "int", "class": "text",
                        "steps": [{"value": "int", "final": "bool", "prize": "int"}]},
    "dailyBonus": {"days": "int", "chest": "int"},
    "collections": {"room": "int", "chest": "int", "items": [{"id": "int", "rarity": "int"}]},
    "pets": {"id": "text", "maxLevel": "int", "cabin": "int", "abilityCoef": "float", "abilityChance": "float"},
    "petsLevel": {"level": "int", "exp": "int", "durationTime": "int"},
    "bonusWheel": {"item": ("enum", ITEM_TYPES), "value": "ints"},
    "mainTutorial": TUTORIAL,
    "sailraceTutorial": TUTORIAL,
    "interactiveCabinTriggers": {"id": "text", "character": "text", "period": "float"},
    "cabinResources": {"id": "text", "cabin": "int"},
}
# Members the client never reads but the local server plays by.
SERVER_ONLY = {"dropResults": {"weight": "int", "room": "int"}}
REQUIRED = {"ships": ["engineUpgrade"], "rooms": ["wallUpgrade"], "dropResults": ["slotType", "resultType"],
            "tournaments": ["rules"]}


class Checker:
    def __init__(self):
        self.faults = []

    def fail(self, where, text):
        self.faults.append(f"{where}: {text}")

    def expect(self, condition, where, text):
        if not condition:
            self.fail(where, text)
        return condition


def load(folder, check):
    """Merges the folder's files the way the server does: root members stay, the rest goes into "project"."""
    document = {"project": {}}
    origin = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            try:
                part = json.load(f, object_pairs_hook=pairs_without_repeats(check, name))
            except json.JSONDecodeError as e:
                check.fail(name, f"not JSON: {e}")
                continue
        if not check.expect(isinstance(part, dict), name, "is not a JSON object"):
            continue
        for member, value in part.items():
            if member in origin:
                check.fail(name, f'member "{member}" is also in {origin[member]}')
                continue
            origin[member] = name
            (document if member in ROOT_MEMBERS else document["project"])[member] = value
    return document, origin


def pairs_without_repeats(check, file_name):
    def hook(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                check.fail(file_name, f'key "{key}" appears twice in one object')
            seen[key] = value
        return seen
    return hook


def is_int(value, bits=32):
    if isinstance(value, bool) or not isinstance(value, int):
        return False
    return bits is None or -(1 << (bits - 1)) <= value < (1 << (bits - 1))


def check_value(check, where, value, kind):
    if value is None:
        check.fail(where, "is JSON null")
    elif kind == "int":
        check.expect(is_int(value), where, f"must be a 32-bit JSON integer, not {json.dumps(value)}")
    elif kind == "long":
        check.expect(is_int(value, 64), where, f"must be a JSON integer, not {json.dumps(value)}")
    elif kind == "float":
        check.expect(is_int(value) or (isinstance(value, float) and math.isfinite(value)), where,
                     f"must be a number, not {json.dumps(value)}")
    elif kind == "text":
        check.expect(isinstance(value, str), where, "must be a string")
    elif kind == "bool":
        check.expect(isinstance(value, bool), where, "must be true or false")
    elif kind == "ints":
        if check.expect(isinstance(value, list), where, "must be an array of integers"):
            for i, v in enumerate(value):
                check_value(check, f"{where}[{i}]", v, "int")
    elif isinstance(kind, tuple):
        mode, names = kind
        if check.expect(isinstance(value, str), where, "an enumeration value must be written as text"):
            check.expect(value in names, where, f'"{value}" is no member of the enumeration (letter case counts)')
    elif isinstance(kind, dict):
        check_record(check, where, value, kind, {})
    elif isinstance(kind, list):
        if check.expect(isinstance(value, list), where, "must be an array of objects"):
            for i, element in enumerate(value):
                check_record(check, f"{where}[{i}]", element, kind[0], {})


def check_record(check, where, record, layout, extra):
    if not check.expect(isinstance(record, dict), where, "must be an object"):
        return
    for key, value in record.items():
        kind = layout.get(key, extra.get(key))
        if kind is None:
            check.fail(where, f'unknown member "{key}"')
        else:
            check_value(check, f"{where}.{key}", value, kind)


def check_layout(check, project):
    for key, value in project.items():
        if key in SCALARS:
            check_value(check, f"project.{key}", value, SCALARS[key])
        elif key in LISTS:
            if check.expect(isinstance(value, list), f"project.{key}", "must be an array"):
                for i, record in enumerate(value):
                    where = f"{key}[{i}]"
                    check_record(check, where, record, LISTS[key], SERVER_ONLY.get(key, {}))
                    for required in REQUIRED.get(key, []):
                        check.expect(isinstance(record, dict) and required in record, where,
                                     f'lacks the required "{required}"')
        else:
            check.fail("project", f'unknown member "{key}"')
    for key in LISTS:
        check.expect(key in project, "project", f'lacks the list "{key}"')


def walk_quests(quests):
    for head in quests:
        step = head
        while isinstance(step, dict):
            yield head, step
            step = step.get("next")


def check_avatar_items(check, chests, folder):
    """A chest's portrait is labelled by the text "Chest.item." + its id and drawn from its own picture."""
    assets = os.path.join(folder or "", os.pardir, "assets")
    if not folder or not os.path.isdir(os.path.join(assets, "texts")):
        return  # a content folder on its own, without the game's assets beside it
    keys = set()
    for name in os.listdir(os.path.join(assets, "texts")):
        if name.endswith(".tsv"):
            with open(os.path.join(assets, "texts", name), encoding="utf-8") as f:
                keys.update(line.split("\t", 1)[0] for line in f)
    for c in chests:
        for it in c.get("items", []):
            if it.get("type") != "Avatar":
                continue
            avatar = it.get("typeId", "")
            where = f'chest {c.get("id")}'
            check.expect(f"Chest.item.{avatar}" in keys, where, f'portrait "{avatar}" has no text')
            check.expect(os.path.isfile(os.path.join(assets, "art", "avatars", f"{avatar}.svg")), where,
                         f'portrait "{avatar}" has no picture')


def check_links(check, doc, folder=None):
    p = doc["project"]
    chests = p.get("chests", [])
    by_model, by_id = {}, {}
    for c in chests:
        where = f'chest {c.get("id")}'
        check.expect(c.get("model", 0) != 0, where, "needs a non-zero model number")
        check.expect(c.get("model") not in by_model, where, f'repeats model {c.get("model")}')
        check.expect(c.get("id") not in by_id, where, "repeats its id")
        check.expect(len(c.get("items", [])) > 0, where, "holds no item")
        for it in c.get("items", []):
            check.expect(0 < it.get("chance", 0) <= 100, where, "an item's chance must lie in (0, 100]")
            check.expect(it.get("count", 0) > 0, where, "an item's count must be above 0")
        by_model[c.get("model")] = c
        by_id[c.get("id")] = c

    check_avatar_items(check, chests, folder)

    def chest_model(where, number):
        check.expect(number in by_model, where, f"names chest model {number}, which no chest has")
        return by_model.get(number)

    for cid in ["Chest.InviteFriends", "Chest.fbconnect_0", "upgrade_complete"] + LEAGUES:
        check.expect(cid in by_id, "chests", f'lacks the chest "{cid}"')
    fb = by_id.get("Chest.fbconnect_0", {"items": []})
    check.expect(sorted(i["type"] for i in fb["items"]) == ["Energy", "Money"], "Chest.fbconnect_0",
                 "must hold one energy and one money item")
    check.expect(any("churn" in i for i in by_id), "chests", 'needs a chest whose id contains "churn"')
    check.expect(any("calm" in i for i in by_id), "chests", 'needs a chest whose id contains "calm"')

    # ships
    ships = {s["id"]: s for s in p.get("ships", [])}
    check.expect("ship_default" in ships, "ships", 'lacks "ship_default"')
    for sid, s in ships.items():
        levels = s["engineUpgrade"].get("data", [])
        check.expect(len(levels) == 5, f"ship {sid}", "the engine needs 5 levels")
        check.expect(all(l.get("price", 0) >= 2 for l in levels), f"ship {sid}", "engine prices must be 2 or more")
        check.expect([l.get("unblock", 0) for l in levels] == sorted(l.get("unblock", 0) for l in levels),
                     f"ship {sid}", "engine unblock rooms must not fall")

    # rooms
    rooms = p.get("rooms", [])
    check.expect(14 <= len(rooms) <= 19, "rooms", f"needs 14 to 19 rooms, has {len(rooms)}")
    indexes = [r.get("index", 0) for r in rooms[:13]]
    check.expect(len(set(indexes)) == 13, "rooms", "the first 13 rooms need distinct indexes")
    piece_ids = set()
    last_total = 0
    for n, r in enumerate(rooms):
        where = f'room {n} {r.get("id")}'
        check.expect("engine" not in r.get("id", ""), where, 'a room id must not contain "engine"')
        check.expect(r.get("multiplierPrizeSlotMachine", 0) > 0, where, "needs a non-zero slot-machine multiplier")
        prize = chest_model(where + " upgradePrize", r.get("upgradePrize"))
        if prize:
            check.expect(prize["id"].startswith("RoomUpgradePrize.cabin"), where,
                         'its prize chest id must start with "RoomUpgradePrize.cabin"')
            avatars = [i for i in prize["items"] if i["type"] == "Avatar"]
            check.expect(len(avatars) == 1 and avatars[0].get("typeId") == f"avatar-{n + 6}", where,
                         f'its prize chest must hold the captain avatar "avatar-{n + 6}"')
        pieces = r.get("upgrades", [])
        check.expect(len(pieces) == 5, where, "needs exactly 5 pieces")
        total = 0
        for piece in pieces + [r["wallUpgrade"]]:
            pw = f'{where} {piece.get("id")}'
            levels = piece.get("data", [])
            check.expect(len(levels) == 5, pw, "needs 5 levels")
            prices = [l.get("price", 0) for l in levels]
            check.expect(all(x >= 2 for x in prices), pw, "prices must be 2 or more")
            check.expect(prices == sorted(prices), pw, "prices must rise level by level")
            check.expect(all(l.get("unblock", 0) <= n for l in levels), pw, "a level must be open in its own room")
            total += sum(prices)
            check.expect(piece.get("id") not in piece_ids, pw, "repeats a piece id (piece names are keyed by id)")
            piece_ids.add(piece.get("id"))
        for piece in pieces:
            c = chest_model(f'{where} {piece.get("id")} prize', piece.get("prize"))
            if c:
                check.expect("Chest.grade" in c["id"], where, 'piece prize chest ids must contain "Chest.grade"')
        check.expect(total > last_total, where, "must cost more than the room before it")
        last_total = total

    # drops
    drops = p.get("dropResults", [])
    for i, d in enumerate(drops):
        if d.get("countSlots", 0) == 0:
            check.expect(d.get("resultType") in ("Coin", "CoinPack"), f"dropResults[{i}]",
                         "a losing row must have result type Coin or CoinPack")
        check.expect(0 <= d.get("countSlots", 0) <= 3, f"dropResults[{i}]", "countSlots must lie in 0..3")
        check.expect(d.get("weight", 0) > 0, f"dropResults[{i}]", "needs a positive weight")
    for n in range(len(rooms)):
        table = rows_for_room(drops, n)
        have = {(d["slotType"], d["resultType"], d["countSlots"]) for d in table}
        for slot in ["Coin", "CoinPack"]:
            for count in (0, 1, 2, 3):
                check.expect((slot, slot, count) in have, f"drops of room {n}", f"lack {slot} x {count}")
        for slot in ["Energy", "Shield", "Robbery", "Attack", "Fuel", "Event", "TourCoin"]:
            check.expect((slot, slot, 3) in have, f"drops of room {n}", f"lack three of {slot}")
    for d in drops:
        if "room" in d:
            check.expect(0 <= d["room"] < len(rooms), "dropResults", f'row for room {d["room"]}, which is no room')

    # bets
    for i, b in enumerate(p.get("bet", [])):
        counts = b.get("count", [])
        check.expect(counts and counts == sorted(counts) and all(3 < c < 256 for c in counts), f"bet[{i}]",
                     "extra bets must rise, lie above 3 and below 256")
        check.expect(b.get("minEnergy", 0) <= b.get("maxEnergy", 0), f"bet[{i}]", "minEnergy above maxEnergy")

    # events
    types = [e.get("type") for e in p.get("events", [])]
    check.expect(sorted(types) == sorted(EVENT_TYPES), "events", "needs one record of each of the 12 event types")

    # leagues
    leagues = p.get("leagues", [])
    check.expect([l.get("type") for l in leagues] == LEAGUES, "leagues", "needs the 10 leagues in order")
    for l in leagues:
        where = f'league {l.get("type")}'
        check.expect(l.get("distance", 0) > 0, where, "needs a distance above 0")
        for key in ("chest", "firstPlace", "secondPlace", "thirdPlace"):
            check.expect(key in l, where, f'lacks "{key}"')
            c = chest_model(f"{where} {key}", l.get(key))
            if c and key != "chest":
                check.expect({"SailracePoint", "Food", "Money"} <= {i["type"] for i in c["items"]}, where,
                             f"the {key} chest must hold SailracePoint, Food and Money")

    # tournaments
    tour_ids = [t.get("id") for t in p.get("tournaments", [])]
    check.expect(len(tour_ids) >= 2, "tournaments", "needs two tournaments")
    for t in p.get("tournaments", []):
        tid = t.get("id")
        check.expect(any(r.get("type") == "TourCoin" for r in t.get("rules", [])), f"tournament {tid}",
                     "needs a TourCoin rule")
        for place in range(1, 11):
            check.expect(f"{tid}.{place}" in by_id, f"tournament {tid}", f'lacks the chest "{tid}.{place}"')
        check.expect(any(tid in c and "." not in c for c in by_id), f"tournament {tid}", "lacks a consolation chest")
        strays = [c for c in by_id if tid in c and not (c.startswith(tid + ".") or "." not in c)]
        check.expect(not strays, f"tournament {tid}", f"its id occurs in other chest ids: {strays}")
        for other in tour_ids:
            check.expect(other == tid or tid not in other, f"tournament {tid}", f"its id occurs in tournament {other}")
    for ladder in p.get("tournamentSteps", []):
        steps = ladder.get("steps", [])
        where = f'ladder {ladder.get("id")}'
        values = [s.get("value", 0) for s in steps]
        check.expect(steps and values == sorted(set(values)), where, "step values must rise")
        check.expect(steps and steps[-1].get("final"), where, "the last step must be final")
        for s in steps:
            c = chest_model(where, s.get("prize", 0))
            if c:
                check.expect(not any(t in c["id"] for t in tour_ids), where,
                             "a step chest id must not hold a tournament id (it would end the tournament)")

    # daily bonus: each day its own chest, granted by nothing else
    daily = p.get("dailyBonus", [])
    check.expect([d.get("days") for d in daily] == list(range(1, len(daily) + 1)) and len(daily) >= 7, "dailyBonus",
                 "needs rows for days 1 to 7")
    daily_models = [d.get("chest") for d in daily]
    for number in daily_models:
        chest_model("dailyBonus", number)
    check.expect(len(set(daily_models)) == len(daily_models), "dailyBonus", "every day needs its own chest")

    # collections
    sets = p.get("collections", [])
    check.expect([s.get("room") for s in sets] == list(range(len(rooms))), "collections", "needs one set per room")
    card_ids = []
    for s in sets:
        where = f'collection of room {s.get("room")}'
        chest_model(where, s.get("chest", 0))
        check.expect(len(s.get("items", [])) == 9, where, "needs 9 cards")
        for card in s.get("items", []):
            check.expect(0 <= card.get("rarity", 0) <= 4, where, "rarity must lie in 0..4")
            card_ids.append(card.get("id"))
    check.expect(len(card_ids) == len(set(card_ids)), "collections", "card ids must be unique")

    # pets
    check.expect([x.get("id") for x in p.get("pets", [])] == ["parrot", "raccoon", "doggy"], "pets",
                 'needs "parrot", "raccoon", "doggy" in that order')
    levels = p.get("petsLevel", [])
    check.expect([l.get("level") for l in levels] == list(range(1, len(levels) + 1)) and len(levels) >= 2,
                 "petsLevel", "levels must run from 1 without gaps")
    check.expect(all(0 < l.get("durationTime", 0) < 1440 for l in levels), "petsLevel",
                 "each activation must last under 24 hours")
    check.expect([l.get("exp") for l in levels] == sorted(l.get("exp") for l in levels), "petsLevel",
                 "experience must not fall")

    # quests
    groups = {g.get("id"): g for g in p.get("questGroups", [])}
    check.expect(any(g.get("category") == "Main" and g.get("background") for g in groups.values()), "questGroups",
                 'needs a group of category "Main" with a background')
    check.expect("Sailrace" in groups, "questGroups", 'needs the group "Sailrace"')
    check.expect(any("DistanceQuest" in g for g in groups), "questGroups", 'needs a group id holding "DistanceQuest"')
    quest_ids = []
    for head, step in walk_quests(p.get("quests", [])):
        where = f'quest {step.get("id")}'
        quest_ids.append(step.get("id"))
        check.expect(step.get("group") in groups, where, "names no quest group")
        check.expect(step.get("value", 0) > 0, where, "needs a value above 0")
        check.expect(step.get("energyEstimate", 0) > 0, where, "needs an energy estimate")
        check.expect("chest" in step and chest_model(where, step["chest"]) is not None, where, "needs a chest")
        if "reward" in step:
            chest_model(where, step["reward"])
    check.expect(len(quest_ids) == len(set(quest_ids)), "quests", "quest ids must be unique")
    check.expect(len(p.get("rewardMania", [])) >= 1, "rewardMania", "needs one reward mania")
    for m in p.get("rewardMania", []):
        chest_model("rewardMania", m.get("prize"))
        check.expect(0 <= m.get("startHour", 0) < 24 and 0 < m.get("hours", 1) <= 24, "rewardMania",
                     "a daily window starts within the day and lasts at most a day")

    # bonus wheel
    cells = p.get("bonusWheel", [])
    check.expect(len(cells) == 8, "bonusWheel", "needs 8 cells")
    for i, cell in enumerate(cells):
        check.expect(len(cell.get("value", [])) == len(rooms) and min(cell.get("value", [0])) > 0,
                     f"bonusWheel[{i}]", "needs one amount above 0 per room")
    check.expect(p.get("bonusWheelActivation", 0) >= 1, "project", "bonusWheelActivation must be 1 or more")
    check.expect(p.get("bonusWheelPremiumMultiplier", 0) > 1, "project", "the premium multiplier must exceed 1")

    # offers
    shop = p.get("shop", [])
    shop_ids = {o.get("id"): o for o in shop}
    check.expect(len(shop_ids) == len(shop), "shop", "ids must be unique")
    for o in shop:
        oid = o.get("id", "")
        where = f"shop {oid}"
        if "special" not in oid:
            check.expect("." in oid, where, 'an id without "special" must contain "."')
        else:
            base = oid.replace(".special", "")
            check.expect(base in shop_ids, where, f'its normal entry "{base}" is missing')
            if base in shop_ids:
                check.expect(o.get("count") == 2 * shop_ids[base].get("count", 0), where, "a twin gives double")
        if o.get("type") == "Chest":
            check.expect(o.get("typeId") in by_id, where, "names no chest")
        if o.get("type") == "Ship":
            ship = ships.get(o.get("typeId"))
            if check.expect(ship is not None, where, "names no ship"):
                check.expect(oid == PREFIX + "ship." + o["typeId"].replace("Ship_", "", 1), where,
                             'a ship entry is "com.marlowind.ship." + the ship id without "Ship_"')
                check.expect(ship["speed"] > ships["ship_default"]["speed"], where, "must beat the default ship")
    families = {
        "soft": [i for i in shop_ids if i.startswith(PREFIX + "soft") and "special" not in i],
        "energy": [i for i in shop_ids if i.startswith(PREFIX + "energy") and "special" not in i],
        "ship": [i for i in shop_ids if i.startswith(PREFIX + "ship.")],
        "pet": [i for i in shop_ids if i.startswith(PREFIX + "pet.")],
    }
    for name, ids in families.items():
        check.expect(len(ids) >= (2 if name in ("ship", "pet") else 3), "shop", f"too few {name} entries")
    for name in ("soft", "energy"):
        counts = [shop_ids[i]["count"] for i in families[name]]
        check.expect(counts == sorted(counts), "shop", f"{name} packs must come cheapest first")
        for i in families[name]:
            twin = i.replace(PREFIX + name, PREFIX + name + ".special", 1)
            check.expect(twin in shop_ids, "shop", f'"{i}" lacks its twin "{twin}"')
    offer_soft = [shop_ids.get(f"{PREFIX}offer.soft.{n}", {}).get("count", 0) for n in range(1, 6)]
    check.expect(all(offer_soft) and offer_soft == sorted(offer_soft), "shop", "offer.soft.1 to .5 must rise")
    for n in range(1, 4):
        check.expect(f"{PREFIX}offer.soft.chest{n}" in shop_ids, "shop", f"lacks offer.soft.chest{n}")
    first_pet = shop_ids.get(PREFIX + "pet.1")
    if first_pet:
        c = by_id.get(first_pet.get("typeId"), {"items": []})
        check.expect(any(i["type"] == "Food" for i in c["items"]), "shop", "the first pet pack must hold Food")
    for t in ("Reroll", "BonusWheel"):
        check.expect(any(o.get("type") == t for o in shop), "shop", f"needs a {t} offer")
    check.expect(any(o.get("type") == "Energy" and "offer" in o.get("id", "") for o in shop), "shop",
                 "needs an energy pack for the no-energy popup")

    soft = p.get("soft", [])
    check.expect(sum("Shop.Chest" in s.get("id", "") for s in soft) >= 3, "soft", 'needs 3 ids holding "Shop.Chest"')
    for s in soft:
        if s.get("type") == "Chest":
            check.expect(s.get("typeId") in by_id, f'soft {s.get("id")}', "names no chest")
        check.expect(s.get("price", 0) > 0, f'soft {s.get("id")}', "needs a coin price")

    promos = p.get("promos", [])
    promo_ids = {x.get("id") for x in promos}
    for pid in (["offer.newplayers.0", "offer.sailrace.0", "offer.treasure.0", "offer.treasure.1"]
                + [f"offer.shipupgrades.{n}" for n in range(4)]):
        check.expect(PREFIX + pid in promo_ids, "promos", f'lacks "{PREFIX}{pid}"')
    for x in promos:
        where = f'promo {x.get("id")}'
        check.expect(x.get("type") == "Chest" and x.get("typeId") in by_id, where, "must be a chest offer naming a chest")
        check.expect(x.get("actionTime", 0) > 0, where, "needs an action time")
        for picture in ("background", "icon"):
            name = x.get(picture)
            if name is not None:
                check.expect(name and "/" not in name and "\\" not in name and ".." not in name, where,
                             f"{picture} must be a plain file name")
    quest_promos = [x for x in promos if x.get("group") == "Quests" and "promo" in x.get("id", "")]
    check.expect(len(quest_promos) >= 3, "promos", 'needs 3 promos of group "Quests"')
    energies = [x.get("energyValue", 0) for x in quest_promos]
    check.expect(energies and min(energies) > 0 and max(energies) < 2 * min(energies), "promos",
                 "quest promo energy values must lie less than a factor 2 apart")

    subs = [s.get("id") for s in p.get("subscriptions", [])]
    check.expect(subs[-2:] == [PREFIX + "premium.0", PREFIX + "premium.2"], "subscriptions",
                 "needs premium.0 and, last, premium.2")
    periods = [s.get("period", 0) for s in p.get("subscriptions", [])]
    check.expect(1 in periods and any(x >= 2 for x in periods), "subscriptions", "needs periods 1 and 2 or more")
    check.expect(any(s.get("attackRobberyPrize", 0) > 0 for s in p.get("subscriptions", [])), "subscriptions",
                 "needs one with an attack and robbery prize")
    check.expect({x.get("id") for x in p.get("limited", [])} >= {"adsDynamic", "adsMoney", "adsEnergy"}, "limited",
                 "needs adsDynamic, adsMoney and adsEnergy")
    for key in ("shop", "promos", "subscriptions", "limited", "soft"):
        for o in p.get(key, []):
            check.expect(o.get("google") == o.get("id"), f'{key} {o.get("id")}', '"google" must equal "id"')

    # tutorials
    main = [(t.get("id"), t.get("clientStep")) for t in p.get("mainTutorial", [])]
    check.expect(main[:1] == [("CoinEarning", 3)] and main[-1:] == [("MainFinal", 16)], "mainTutorial",
                 'must run from "CoinEarning" 3 to "MainFinal" 16')
    check.expect([s for _, s in main] == list(range(3, 17)), "mainTutorial", "steps must be numbered 3 to 16")
    names = [n for n, _ in main]
    check.expect(names.index("Autoroll") == names.index("Energy") + 1, "mainTutorial", '"Autoroll" follows "Energy"')
    race = [(t.get("id"), t.get("clientStep")) for t in p.get("sailraceTutorial", [])]
    check.expect(race == [("Sailrace", 18), ("Fuel", 19), ("Event", 20), ("Final", 21)], "sailraceTutorial",
                 "must be Sailrace 18, Fuel 19, Event 20, Final 21")
    activation = p.get("sailraceTutorActivation", 0)
    check.expect(1 <= activation < len(rooms), "project", "sailraceTutorActivation must name a room from 1")
    check.expect(p.get("tournamentActivation", 0) > activation, "project",
                 "tournaments must open after the race tutorial")
    check.expect(p.get("fuelTime", 0) > 0, "project", "fuelTime must be above 0")
    check.expect(1 <= p.get("freeAddedSpinPrize", 0) <= 25, "project", "freeAddedSpinPrize must lie in 1..25")
    check.expect(p.get("freeAddedSpinPeriod", 0) > 0, "project", "freeAddedSpinPeriod must be above 0")
    default = ships.get("ship_default", {"engineUpgrade": {"data": []}})
    check.expect(any(l.get("unblock") == activation for l in default["engineUpgrade"]["data"]), "ship_default",
                 "the engine needs a level that opens in the race-unlock room")

    for entry in doc.get("localization", []):
        check.expect(isinstance(entry, dict) and entry.get("id") in ("en", "ru"), "localization",
                     'each entry needs "id" "en" or "ru"')
        for key, value in (entry.items() if isinstance(entry, dict) else []):
            check.expect(isinstance(value, str), f"localization.{key}", "overrides are texts")


def rows_for_room(drops, room):
    return [d for d in drops if d.get("room", room) == room]


def walk_nulls(check, where, value):
    if value is None:
        check.fail(where, "is JSON null")
    elif isinstance(value, dict):
        for k, v in value.items():
            walk_nulls(check, f"{where}.{k}", v)
    elif isinstance(value, list):
        for i, v in enumerate(value):
            walk_nulls(check, f"{where}[{i}]", v)


# Rough play times of a new player, in seconds: a plain spin with its banner, a raid or event scene, one upgrade.
SPIN_SECONDS = 5.0
SCENE_SECONDS = 20.0
UPGRADE_SECONDS = 2.0


def pacing(p):
    """Coins and energy a spin is worth in room 0 at bet 1, and the time the first room takes."""
    table = [d for d in rows_for_room(p["dropResults"], 0) if d["slotType"] not in ("Fuel", "TourCoin")]
    total = sum(d["weight"] for d in table)
    coins = energy = scenes = 0.0
    for d in table:
        w = d["weight"] / total
        if d["resultType"] in ("Coin", "CoinPack") and d["countSlots"] > 0:
            coins += w * d["prizeCount"]
        elif d["resultType"] == "Attack":
            coins += w * d["prizeCount"]
            scenes += w
        elif d["resultType"] == "Robbery":
            coins += w * d["prizeCount"] * 3 * 0.8  # three attempts, about one in five finds nothing
            scenes += w
        elif d["resultType"] == "Energy":
            energy += w * d["prizeCount"]
        elif d["resultType"] == "Event":
            scenes += w
    room0 = p["rooms"][0]
    cost = sum(l["price"] for u in room0["upgrades"] + [room0["wallUpgrade"]] for l in u["data"])
    spins = cost / coins
    seconds = spins * ((1 - scenes) * SPIN_SECONDS + scenes * SCENE_SECONDS) + 30 * UPGRADE_SECONDS
    # The race opens with the engine level that unlocks in the race room; a new player's engine is damaged, so that
    # level costs half. The first room's prize chest pays part of it, room-1 spins the rest.
    activation = p["sailraceTutorActivation"]
    engine = next(s for s in p["ships"] if s["id"] == "ship_default")["engineUpgrade"]["data"]
    repair = next(l["price"] for l in engine if l["unblock"] == activation) // 2
    prize = next(c for c in p["chests"] if c["model"] == room0["upgradePrize"])
    prize_money = sum(i["count"] for i in prize["items"] if i["type"] == "Money")
    later = sum(d["weight"] * d["prizeCount"] for d in rows_for_room(p["dropResults"], activation)
                if d["resultType"] in ("Coin", "CoinPack") and d["countSlots"] > 0) / total
    race_spins = max(0, repair - prize_money) / later
    race_minutes = seconds / 60 + race_spins * SPIN_SECONDS / 60
    return {"coins_per_spin": coins, "energy_back_per_spin": energy, "room0_cost": cost, "room0_spins": spins,
            "room0_minutes": seconds / 60, "energy_for_room0": spins * (1 - energy), "engine_repair": repair,
            "race_minutes": race_minutes}


# What a new player starts with: coins for the first two levels of the first piece, and a full energy bar.
START_COINS = 300
START_ENERGY = 50
SIMULATED_PLAYERS = 300


def simulate(p):
    """Plays the first room with seeded players at bet 1: the share who finish it on their starting energy plus the
    free refill, and the median and 90th-percentile minutes of those who do."""
    table = [d for d in rows_for_room(p["dropResults"], 0) if d["slotType"] not in ("Fuel", "TourCoin")]
    weights = [d["weight"] for d in table]
    room0 = p["rooms"][0]
    cost = sum(l["price"] for u in room0["upgrades"] + [room0["wallUpgrade"]] for l in u["data"])
    refill_per_second = p["freeAddedSpinPrize"] / (p["freeAddedSpinPeriod"] * 60)
    minutes = []
    for seed in range(SIMULATED_PLAYERS):
        rng = random.Random(seed)
        coins, energy, seconds, refill = START_COINS, float(START_ENERGY), 0.0, 0.0
        while coins < cost and energy >= 1:
            row = rng.choices(table, weights=weights)[0]
            energy -= 1
            kind = row["resultType"]
            took = SCENE_SECONDS if kind in ("Attack", "Robbery", "Event") else SPIN_SECONDS
            if kind in ("Coin", "CoinPack", "Attack"):
                coins += row["prizeCount"] if row["countSlots"] > 0 else 0
            elif kind == "Robbery":
                coins += sum(row["prizeCount"] for _ in range(3) if rng.random() < 0.8)
            elif kind == "Energy":
                energy += row["prizeCount"]
            seconds += took
            refill += took * refill_per_second
            energy += int(refill)
            refill -= int(refill)
        if coins >= cost:
            minutes.append((seconds + 30 * UPGRADE_SECONDS) / 60)
    minutes.sort()
    if not minutes:
        return {"finish_on_start_energy": 0.0, "median_minutes": float("inf"), "p90_minutes": float("inf")}
    return {"finish_on_start_energy": len(minutes) / SIMULATED_PLAYERS, "median_minutes": minutes[len(minutes) // 2],
            "p90_minutes": minutes[int(len(minutes) * 0.9)]}


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    check = Checker()
    doc, _ = load(sys.argv[1], check)
    walk_nulls(check, "document", doc)
    check_layout(check, doc["project"])
    if not check.faults:
        check_links(check, doc, sys.argv[1])
    if not check.faults:
        pace = pacing(doc["project"])
        pace.update(simulate(doc["project"]))
        if "--report" in sys.argv:
            for k, v in pace.items():
                print(f"{k}: {v:.2f}")
        check.expect(6 <= pace["room0_minutes"] <= 14, "pacing",
                     f'the first room takes about {pace["room0_minutes"]:.1f} minutes, not about ten')
        check.expect(pace["finish_on_start_energy"] >= 0.75 and 6 <= pace["median_minutes"] <= 14, "pacing",
                     f'seeded new players finish the first room in {pace["median_minutes"]:.1f} minutes (median), '
                     f'{pace["finish_on_start_energy"]:.0%} of them on their starting energy')
        check.expect(pace["race_minutes"] <= 30, "pacing",
                     f'a race opens after about {pace["race_minutes"]:.0f} minutes, not within half an hour')
        check.expect(pace["energy_for_room0"] <= 90, "pacing",
                     f'the first room needs {pace["energy_for_room0"]:.0f} energy, more than a new player holds')
    for fault in check.faults:
        print(fault)
    if check.faults:
        print(f"{len(check.faults)} fault(s) in the content")
        return 1
    print("content is sound")
    return 0


if __name__ == "__main__":
    sys.exit(main())
