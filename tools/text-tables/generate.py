#!/usr/bin/python3
"""Writes the packaged text tables from the readable sources.

Each sources/<TAG>.json holds one language: "game" (the game's table) and "promo" (the
cross-promotion table). The output is assets/text/LocalizationGAMETITLE_<TAG>.txt and
assets/text/LocKELVARO_<TAG>.txt: a byte-order mark, one KEY=value line per entry in the
order of the English table, CR LF line ends and the closing comment line. A line break in a
value is written as a backslash, the tables' only escape.

    /usr/bin/python3 -B tools/text-tables/generate.py [OUTPUT_ROOT]   # default: the repository

tools/build-assets.sh runs it with the other asset generators.
"""
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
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
    out = Path(sys.argv[1] if len(sys.argv) > 1 else REPO) / "assets" / "text"
    out.mkdir(parents=True, exist_ok=True)
    for name, text in build().items():
        (out / name).write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
