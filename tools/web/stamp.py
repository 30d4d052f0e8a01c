#!/usr/bin/env python3
"""Writes the page's own files into the web build: tools/web/stamp.py PAGE_SRC ICONS WEB_DIR [--salt TEXT].

Copies the app manifest and three icons, then stamps index.html and sw.js (from PAGE_SRC)
with the version: the first 16 hex digits of a SHA-256 over every file the page serves, so
any change makes a new version and the offline worker replaces its cache. version.txt holds
it for the tests. --salt mixes a text in, for a test that needs a new version of the same build.
"""
import argparse
import hashlib
import json
import pathlib
import shutil

from pack import package_names

ICON_SIZES = (128, 256, 512)
# Served files the version covers besides the packages; index.html and sw.js are made here.
PROGRAM = ('page.js', 'tankgame.js', 'tankgame.wasm', 'manifest.webmanifest')


def main():
    args = argparse.ArgumentParser()
    args.add_argument('page')
    args.add_argument('icons')
    args.add_argument('web')
    args.add_argument('--salt', default='')
    a = args.parse_args()
    page, icons, web = pathlib.Path(a.page), pathlib.Path(a.icons), pathlib.Path(a.web)

    (web / 'icons').mkdir(exist_ok=True)
    for name in ('page.js', 'manifest.webmanifest'):
        shutil.copyfile(page / name, web / name)
    served = list(PROGRAM) + package_names()
    for size in ICON_SIZES:
        name = f'icons/tankgame-{size}.png'
        shutil.copyfile(icons / 'hicolor' / f'{size}x{size}' / 'apps' / 'tankgame.png', web / name)
        served.append(name)

    digest = hashlib.sha256(a.salt.encode('utf-8'))
    templates = {name: (page / name).read_text(encoding='utf-8') for name in ('index.html', 'sw.js')}
    for text in templates.values():
        digest.update(text.encode('utf-8'))
    for name in served:
        digest.update(name.encode('utf-8') + b'\0' + (web / name).read_bytes())
    version = digest.hexdigest()[:16]

    files = json.dumps(['index.html'] + served)
    for name, text in templates.items():
        (web / name).write_text(text.replace('@VERSION@', version).replace('@FILES@', files), encoding='utf-8')
    (web / 'version.txt').write_text(version + '\n', encoding='utf-8')


if __name__ == '__main__':
    main()
