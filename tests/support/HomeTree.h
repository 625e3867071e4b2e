// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A folder to back up and get back, made and compared by Python with bytes names, for the
// round trips of the command and of the window.
namespace HomeTree {

// A tree with what a Linux home holds, made by Python with bytes names:
// private, plain and executable files, a private folder and an empty one,
// names that are not UTF-8, times on odd seconds, and a sparse file (of
// the size given after the folder) with a little data in it.
inline const QString kMake = QStringLiteral(R"(
import os, sys
root = os.fsencode(sys.argv[1])
def make(name, data, mode, when):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    os.chmod(path, mode)
    os.utime(path, (when, when))
make(b'id_ed25519', b'-----BEGIN PRIVATE KEY-----\n' * 20, 0o600, 1700000001)
make(b'lettre.txt', 'Chère Alice,\n'.encode() * 500, 0o644, 1600000003)
make(b'bin/lancer.sh', b'#!/bin/sh\necho bonjour\n', 0o755, 1500000005)
make(b'caf\xe9/r\xe9sum\xe9.txt', b'latin-1 ' * 300, 0o640, 1650000007)
make(b'sous/prive/note.txt', b'note\n', 0o600, 1650000011)
os.makedirs(os.path.join(root, b'vide'))
for folder, mode, when in ((b'sous/prive', 0o700, 1450000013), (b'vide', 0o750, 1450000015),
                           (b'caf\xe9', 0o755, 1450000017)):
    os.chmod(os.path.join(root, folder), mode)
    os.utime(os.path.join(root, folder), (when, when))
size = int(sys.argv[2])
with open(os.path.join(root, b'disque.img'), 'wb') as f:
    f.write(b'debut')
    f.seek(size // 2)
    f.write(b'milieu')
    f.truncate(size)
os.utime(os.path.join(root, b'disque.img'), (1400000009, 1400000009))
)");

// Each file of the first tree against the same path under the second: bytes, mode, time to the
// second; and the restored sparse file takes little room on the disk.
inline const QString kCompare = QStringLiteral(R"(
import hashlib, os, sys
source, restored = os.fsencode(sys.argv[1]), os.fsencode(sys.argv[2])
def digest(path):
    h = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 24), b''):
            h.update(block)
    return h.digest()
count = 0
for folder, folders, files in os.walk(source):
    for name in folders:
        a = os.path.join(folder, name)
        b = os.path.join(restored, os.path.relpath(a, source))
        sa, sb = os.lstat(a), os.lstat(b)
        assert sa.st_mode == sb.st_mode, (b, oct(sa.st_mode), oct(sb.st_mode))
        assert int(sa.st_mtime) == int(sb.st_mtime), (b, sa.st_mtime, sb.st_mtime)
    for name in files:
        a = os.path.join(folder, name)
        b = os.path.join(restored, os.path.relpath(a, source))
        sa, sb = os.lstat(a), os.lstat(b)
        assert sa.st_mode == sb.st_mode, (b, oct(sa.st_mode), oct(sb.st_mode))
        assert int(sa.st_mtime) == int(sb.st_mtime), (b, sa.st_mtime, sb.st_mtime)
        assert sa.st_size == sb.st_size and digest(a) == digest(b), b
        count += 1
big = os.lstat(os.path.join(restored, os.path.relpath(os.path.join(source, b'disque.img'), source)))
assert big.st_blocks * 512 < 64 * 1024 * 1024, big.st_blocks
print(count)
)");

} // namespace HomeTree
