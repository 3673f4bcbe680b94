"""The game's fixed numbers, read from the header the game itself compiles (game/core/game_rules.h).

    import rules
    rules.value("kLastTableStage")   # 110

Only the header's `inline constexpr int kName = value;` lines are read (a `double` is read
too, as a float); anything else in it is left alone. A name the header does not have, or a
header that is not there, stops the tool with a RulesError that says which.
"""
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "core", "game_rules.h")

_LINE = re.compile(r"^\s*inline\s+constexpr\s+(int|double)\s+(k\w+)\s*=\s*([-+]?[0-9][0-9.]*)\s*;")


class RulesError(Exception):
    pass


def parse(text):
    """{name: value} of every `inline constexpr int|double kName = value;` line of `text`."""
    found = {}
    for line in text.splitlines():
        m = _LINE.match(line)
        if m:
            kind, name, number = m.groups()
            try:
                found[name] = int(number) if kind == "int" else float(number)
            except ValueError:
                raise RulesError(f"{name}: {number!r} is not a {kind}") from None
    return found


_cache = {}


def value(name, header=HEADER):
    """The number the header gives `name`."""
    if header not in _cache:
        try:
            with open(header, encoding="utf-8") as f:
                _cache[header] = parse(f.read())
        except OSError as e:
            raise RulesError(f"cannot read the game's rules at {os.path.normpath(header)}: {e.strerror}") from None
    found = _cache[header]
    if name not in found:
        raise RulesError(f"the game's rules at {os.path.normpath(header)} have no "
                         f"`inline constexpr int {name} = ...;` line")
    return found[name]
