#!/usr/bin/env python3
"""Writes the packaged text tables from the readable sources.

Each sources/<TAG>.json holds one language: "game" (the game's table) and "promo" (the
cross-promotion table). The output is assets/text/LocalizationGAMETITLE_<TAG>.txt and
assets/text/LocKELVARO_<TAG>.txt: a byte-order mark, one KEY=value line per entry in the
order of the English table, CR LF line ends and the closing comment line. A line break in a
value is written as a backslash, the tables' only escape.

    python3 tools/text-tables/generate.py          # rewrite the tables
    python3 tools/text-tables/generate.py --check  # fail if a table differs from its source
"""
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
OUT = HERE.parent.parent / "assets" / "text"
CLOSING = "// end of document DO NOT REMOVE THAT LINE"
PROMO_KEYS = ["IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"]
FULL_TAGS = {"EN", "UK"}


def fail(message):
    sys.exit(f"text tables: {message}")


def render(entries, order, what):
    lines = []
    for key in order:
        if key not in entries:
            continue
        value = entries[key]
        if not isinstance(value, str) or not value.strip():
            fail(f"{what}: {key} has no text")
        if "\\" in value or "\r" in value:
            fail(f"{what}: {key} holds a backslash or CR, which a table cannot carry")
        lines.append(f"{key}={value.replace(chr(10), chr(92))}")
    unknown = set(entries) - set(order)
    if unknown:
        fail(f"{what}: unknown keys {sorted(unknown)}")
    lines.append(CLOSING)
    return "\ufeff" + "".join(line + "\r\n" for line in lines)


def build():
    sources = {path.stem: json.loads(path.read_text(encoding="utf-8")) for path in sorted(HERE.glob("sources/*.json"))}
    order = list(sources["EN"]["game"])
    shown = (HERE / "shown-keys.txt").read_text(encoding="utf-8").split()
    tables = {}
    for tag, source in sources.items():
        game, promo = source["game"], source["promo"]
        needed = order if tag in FULL_TAGS else shown
        missing = [key for key in needed if key not in game]
        if missing:
            fail(f"{tag}: game table lacks {missing}")
        if sorted(promo) != sorted(PROMO_KEYS):
            fail(f"{tag}: promo table must hold exactly {PROMO_KEYS}")
        tables[f"LocalizationGAMETITLE_{tag}.txt"] = render(game, order, f"{tag} game")
        tables[f"LocKELVARO_{tag}.txt"] = render(promo, PROMO_KEYS, f"{tag} promo")
    return tables


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in build().items():
        data = text.encode("utf-8")
        path = OUT / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        fail(f"out of date, run generate.py: {', '.join(stale)}")


if __name__ == "__main__":
    main()
