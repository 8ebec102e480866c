"""Reads one JSON request a line and writes botocore's Authorization and canonical request for each, as JSON lines.

A request: {"method", "url", "headers": [[name, value], ...] (the signed ones), "body", "service", "region",
"accessKey", "secretKey", "amzDate"}."""

import json
import sys

from sigv4_check import expected

for line in sys.stdin:
    if not line.strip():
        continue
    r = json.loads(line)
    authorization, canonical = expected(r["method"], r["url"], r["headers"], r["body"].encode("utf-8"), r["service"],
                                        r["region"], r["accessKey"], r["secretKey"], r["amzDate"])
    print(json.dumps({"authorization": authorization, "canonical": canonical}), flush=True)
