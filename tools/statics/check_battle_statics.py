#!/usr/bin/env python3
"""Fails when the battle's code declares mutable process-wide state outside BattleState.

The battle's state lives in one value (Classes/Controller/BattleState.h) so that one call
starts it over. This looks through the battle's headers and sources for what would bypass
it: static data members, function-local statics and variables at namespace scope that are
neither const nor constexpr. Usage: check_battle_statics.py [ROOT]
"""
import pathlib
import re
import sys

# The battle's code: the controllers and pools, the entities and the battle scene.
BATTLE_FILES = [
    "Classes/Controller/*.h", "Classes/Controller/*.cpp",
    "Classes/Entities/*.h", "Classes/Entities/*.cpp",
    "Classes/Screens/GameScene*.h", "Classes/Screens/GameScene*.cpp",
]

# (file, name): the one value itself, and the screens that follow a battle, wired like
# every other screen's next-screen makers (not battle state: no battle changes them).
ALLOWED = {
    ("Classes/Controller/BattleState.cpp", "s_state"),
    ("Classes/Screens/GameSceneDialogs.cpp", "factory"),
}

IMMUTABLE = re.compile(r"\b(constexpr|const|consteval|using|typedef)\b")
# `static T name;`, `static T name = ...;`, `static T name{...};` (any indentation).
STATIC_DATA = re.compile(r"^\s*(?:inline\s+)?static\s+(?:inline\s+)?([^;(){}=]+?)\s*[&*]?\s*(\w+)\s*(?:=[^;]*|\{[^;]*\})?;")
# At namespace scope (no indentation): `T name;`, `T name = ...;`, `T Class::name = ...;`.
NAMESPACE_DATA = re.compile(r"^(?!static\b|return\b|struct\b|class\b|enum\b|namespace\b|template\b|friend\b|extern\b|#)"
                            r"([A-Za-z_][\w:<>, *&]*?)\s+[*&]?\s*((?:\w+::)*\w+)\s*(?:=[^;]*|\{[^;]*\})?;")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def findings(root):
    for pattern in BATTLE_FILES:
        for path in sorted(root.glob(pattern)):
            rel = path.relative_to(root).as_posix()
            for number, line in enumerate(strip_comments(path.read_text()).splitlines(), 1):
                for rule in (STATIC_DATA, NAMESPACE_DATA):
                    m = rule.match(line)
                    if m is None or IMMUTABLE.search(m.group(1)) or "(" in line.split("=")[0]:
                        continue
                    name = m.group(2).split("::")[-1]
                    if name == "operator":
                        continue
                    if (rel, name) not in ALLOWED:
                        yield f"{rel}:{number}: '{name}' is battle state outside BattleState: {line.strip()}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    found = list(findings(root))
    for f in found:
        print(f)
    if found:
        print("Put it in BattleState (Classes/Controller/BattleState.h), marked per battle or kept between battles.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
