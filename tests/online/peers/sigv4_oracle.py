"""Reads one JSON request a line and writes botocore's Authorization and canonical request for each, as JSON lines.

A request: {"method", "url", "headers": [[name, value], ...] (the signed ones), "body", "service", "region",
"accessKey", "secretKey", "amzDate"}; or a presigned file-store URL without its signature: {"kind": "query",
"method", "url", "host", "region", "accessKey", "secretKey", "amzDate", "expires"}, answered with its signature."""

import json
import sys

from sigv4_check import expected, expected_query

for line in sys.stdin:
    if not line.strip():
        continue
    r = json.loads(line)
    if r.get("kind") == "query":
        signature, canonical = expected_query(r["method"], r["url"], r["host"], r["region"], r["accessKey"], r["secretKey"],
                                              r["amzDate"], r["expires"])
        print(json.dumps({"signature": signature, "canonical": canonical}), flush=True)
        continue
    authorization, canonical = expected(r["method"], r["url"], r["headers"], r["body"].encode("utf-8"), r["service"],
                                        r["region"], r["accessKey"], r["secretKey"], r["amzDate"])
    print(json.dumps({"authorization": authorization, "canonical": canonical}), flush=True)
