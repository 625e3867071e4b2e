# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every file of a library includes only its own library's files and those of the
libraries it links, so no include runs up the floors or past the link that would hold it. Reads
the list the configure step writes (one line a library: name|files|libraries it reaches)."""
import os
import re
import sys

layers, source_root = sys.argv[1], os.path.abspath(sys.argv[2])
owner = {}
reaches = {}
files_of = {}
for line in open(layers, encoding="utf-8").read().splitlines():
    library, files, reached = line.split("|")
    files_of[library] = [f for f in files.split(";") if f]
    reaches[library] = set(r for r in reached.split(";") if r)
    for f in files_of[library]:
        owner[f] = library

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
problems = []
for library, files in files_of.items():
    for f in files:
        with open(f, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = include.match(line)
                if not match:
                    continue
                target = os.path.normpath(os.path.join(source_root, match.group(1)))
                if not os.path.exists(target):
                    target = os.path.normpath(os.path.join(os.path.dirname(f), match.group(1)))
                other = owner.get(target)
                if other is None:
                    problems.append("%s:%d: %s belongs to no library" % (os.path.relpath(f, source_root), number, match.group(1)))
                elif other != library and other not in reaches[library]:
                    problems.append("%s:%d: %s includes %s of %s, which it does not link"
                                    % (os.path.relpath(f, source_root), number, library, match.group(1), other))
print("\n".join(problems) or "%d libraries checked" % len(files_of))
sys.exit(1 if problems else 0)
