#!/usr/bin/env python3
"""Writes the service worker into the built site: the list of the site's own files to cache, and a
cache name that changes whenever any of them does.  worker.py TEMPLATE SITE"""
import hashlib
import json
import os
import sys

template, site = sys.argv[1], sys.argv[2]
files = sorted(f for f in os.listdir(site) if f != 'sw.js' and os.path.isfile(os.path.join(site, f)))
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode())
    with open(os.path.join(site, name), 'rb') as f:
        digest.update(f.read())
text = open(template, encoding='utf-8').read()
text = text.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
    f.write(text)
