#!/usr/bin/env python3
"""Packs the generated content into the web page's packages:

  pack_content.py RESOURCES OUT INDEX --exclude PATTERN... --package NAME PATTERN... [--languages]

Each file under RESOURCES (its path relative to it, with "/") goes into the first package
one of whose patterns (fnmatch, "*" crosses folders) it matches; files left over are an
error. --languages makes a package "lang-CODE" of each folder res-normal-CODE, between the
packages named before and after it. A package is "salon-NAME.HASH.data": a 4-byte
little-endian length, a JSON header {"files": [[path, offset, size], ...]} (offsets after
the header), then the files' bytes. Named by its digest, a package's address never serves
other bytes, so an offline copy of it is never stale. INDEX gets the packages in order:
[{"name", "file", "size", "language"?}].
"""
import argparse
import fnmatch
import hashlib
import json
import os
import struct
import sys


def content_files(root):
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('resources')
    parser.add_argument('out')
    parser.add_argument('index')
    parser.add_argument('--exclude', nargs='*', default=[])
    # (name, patterns) pairs in order, the language packages where --languages stands.
    order = []

    class Package(argparse.Action):
        def __call__(self, parser, namespace, values, option_string=None):
            order.append((values[0], values[1:]))

    class Languages(argparse.Action):
        def __call__(self, parser, namespace, values, option_string=None):
            order.append(None)

    parser.add_argument('--package', nargs='+', action=Package)
    parser.add_argument('--languages', nargs=0, action=Languages)
    args = parser.parse_args()

    packages = []
    for entry in order:
        if entry is not None:
            packages.append({'name': entry[0], 'patterns': entry[1]})
            continue
        for name in sorted(os.listdir(args.resources)):
            if name.startswith('res-normal-') and os.path.isdir(os.path.join(args.resources, name)):
                code = name[len('res-normal-'):]
                packages.append({'name': 'lang-' + code, 'patterns': [name + '/*'], 'language': code})
    for package in packages:
        package['files'] = []

    for path in sorted(content_files(args.resources)):
        if any(fnmatch.fnmatchcase(path, p) for p in args.exclude):
            continue
        home = next((p for p in packages if any(fnmatch.fnmatchcase(path, q) for q in p['patterns'])), None)
        if home is None:
            sys.exit(f'pack_content: {path} is in no package')
        home['files'].append(path)

    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.startswith('salon') and old.endswith('.data'):
            os.remove(os.path.join(args.out, old))
    index = []
    for package in packages:
        table, chunks, offset = [], [], 0
        for path in package['files']:
            with open(os.path.join(args.resources, path), 'rb') as f:
                data = f.read()
            table.append([path, offset, len(data)])
            chunks.append(data)
            offset += len(data)
        header = json.dumps({'files': table}, separators=(',', ':')).encode()
        blob = struct.pack('<I', len(header)) + header + b''.join(chunks)
        name = 'salon-%s.%s.data' % (package['name'], hashlib.sha256(blob).hexdigest()[:12])
        with open(os.path.join(args.out, name), 'wb') as f:
            f.write(blob)
        entry = {'name': package['name'], 'file': name, 'size': len(blob)}
        if 'language' in package:
            entry['language'] = package['language']
        index.append(entry)
        print(f'pack_content: {name}: {len(table)} files, {len(blob)} bytes')
    with open(args.index, 'w') as f:
        json.dump(index, f, separators=(',', ':'))


if __name__ == '__main__':
    main()
