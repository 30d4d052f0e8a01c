#!/usr/bin/env python3
"""Splits the asset tree into the page's data packages: tools/web/pack.py ASSETS OUT_DIR.

For each language folder: title-LANG.data (what the title needs, tools/web/title-files.txt,
with a manifest of just those files), rest-LANG.data (the rest of that language and the
shared files but the music); and music.data (the music the title does not play, fetched
after the title shows).
A package is "TKPK", the length of a JSON header as 4 bytes little-endian, the header
({"files": [[path, size], ...]}) and the files' bytes in that order (app/web/pre.js reads it).
"""
import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
MANIFEST = 'manifest.txt'
END_TAG = '#end'
LANGUAGES = ('en', 'zh')


def package_names():
    """The packages' file names, as the page asks for them."""
    return [f'{kind}-{lang}.data' for lang in LANGUAGES for kind in ('title', 'rest')] + ['music.data']


def is_music(path):
    return path.startswith('sounds/') and path.rsplit('/', 1)[-1].split('.')[0].endswith('_music')


def title_prefixes(lang):
    lines = (HERE / 'title-files.txt').read_text(encoding='utf-8').splitlines()
    return [line.strip().replace('{lang}', lang) for line in lines if line.strip() and not line.startswith('#')]


def manifest_lines(root):
    lines = {}
    for line in (root / MANIFEST).read_text(encoding='utf-8').splitlines():
        if line and not line.startswith(END_TAG + '\t'):
            lines[line.split('\t', 1)[0]] = line
    return lines


def manifest_hash(data):
    """The manifest's own hash over its entry lines (64-bit FNV-1a, engine/platform/AssetManifest)."""
    h = 14695981039346656037
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def closed_manifest(lines):
    """Entry lines and the closing line the start-up checks them by."""
    body = ''.join(line + '\n' for line in lines).encode('utf-8')
    return body + f'{END_TAG}\t{len(lines)}\t{manifest_hash(body):016x}\n'.encode('utf-8')


def write_package(root, out, files, extra=None):
    """Writes one package; `extra` is a {path: bytes} of generated files."""
    extra = extra or {}
    header = {'files': [[p, (root / p).stat().st_size] for p in files] + [[p, len(b)] for p, b in extra.items()]}
    text = json.dumps(header, separators=(',', ':')).encode('utf-8')
    with open(out, 'wb') as f:
        f.write(b'TKPK' + struct.pack('<I', len(text)) + text)
        for p in files:
            f.write((root / p).read_bytes())
        for b in extra.values():
            f.write(b)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: pack.py ASSETS OUT_DIR')
    root = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    listed = manifest_lines(root)
    files = sorted(p.relative_to(root).as_posix() for p in root.rglob('*') if p.is_file())
    files = [p for p in files if p != MANIFEST]
    if sorted(listed) != files:
        sys.exit(f'pack.py: {root / MANIFEST} does not list the tree as it is; generate the assets again')
    music = None
    for lang in LANGUAGES:
        others = tuple(f'{o}/' for o in LANGUAGES if o != lang)
        mine = [p for p in files if not p.startswith(others)]
        prefixes = title_prefixes(lang)
        title = [p for p in mine if p.startswith(tuple(prefixes))]
        for prefix in prefixes:
            if not any(p.startswith(prefix) for p in title):
                sys.exit(f'pack.py: no asset starts with "{prefix}" (tools/web/title-files.txt)')
        later_music = [p for p in mine if is_music(p) and p not in title]
        if music is not None and later_music != music:
            sys.exit('pack.py: the languages would need different music packages')
        music = later_music
        rest = [p for p in mine if p not in set(title) and p not in set(music)]
        # The start-up checks the files its manifest lists: here, those it has from the start.
        manifest = closed_manifest([listed[p] for p in title])
        write_package(root, out / f'title-{lang}.data', title, {MANIFEST: manifest})
        write_package(root, out / f'rest-{lang}.data', rest)
    write_package(root, out / 'music.data', music)

if __name__ == '__main__':
    main()
