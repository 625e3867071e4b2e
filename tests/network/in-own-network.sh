#!/bin/sh
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program in a network namespace of its own with only loopback up,
# so the file-sharing port it listens on (445 on 127.0.0.1) is private to it.
# Where no namespace can be made (not root), it runs as it is and the tests
# that need one skip.
if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
    exec unshare -n sh -c 'ip link set lo up && KV_PRIVATE_NETWORK=1 exec "$@"' sh "$@"
fi
exec "$@"
