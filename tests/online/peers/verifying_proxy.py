"""A loopback proxy in front of the local cloud server that checks what the server does not: every signed request's
Signature Version 4, recomputed with botocore, under the secret that belongs to its access key.

It knows one fixed key pair (for tests that sign with long-term keys) and the temporary credentials it hands out
itself: each GetCredentialsForIdentity answer passing through gets fresh random credentials, so that a token can be
expired on its own. Unsigned requests pass only for the identity pool's two public calls.

Control paths, for the tests:
  POST /__proxy/expire    {"identityId": id}  every token issued to that identity is refused as expired from now on
  POST /__proxy/truncate  {"path": path}      the next answer to a GET of that path stops halfway through its body
  POST /__proxy/fail      {"match": text, "skip": n}  after n more requests whose body holds text, the next one gets a
                                              service error (500) instead of going to the server
"""

import datetime
import hashlib
import http.client
import http.server
import json
import secrets
import string
import threading

from sigv4_check import expected, parse_authorization

HOP_BY_HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te", "trailer", "upgrade", "expect"}
UNSIGNED_TARGETS = {"AWSCognitoIdentityService.GetId", "AWSCognitoIdentityService.GetCredentialsForIdentity"}
STREAMING = "STREAMING-AWS4-HMAC-SHA256-PAYLOAD"


def random_text(alphabet, length):
    return "".join(secrets.choice(alphabet) for _ in range(length))


class Keys:
    """Access key id -> secret, session token, identity, expired."""

    def __init__(self, static_key, static_secret):
        self.lock = threading.Lock()
        self.keys = {static_key: {"secret": static_secret, "token": None, "identity": None, "expired": False}}
        self.truncate = set()
        self.failures = []  # [match, requests still to let through]

    def issue(self, identity):
        key = "ASIA" + random_text(string.ascii_uppercase + string.digits, 16)
        entry = {"secret": random_text(string.ascii_letters + string.digits + "+/", 40),
                 "token": random_text(string.ascii_letters + string.digits, 64), "identity": identity, "expired": False}
        with self.lock:
            self.keys[key] = entry
        return key, entry

    def lookup(self, key):
        with self.lock:
            entry = self.keys.get(key)
            return dict(entry) if entry else None

    def expire(self, identity):
        with self.lock:
            for entry in self.keys.values():
                if entry["identity"] == identity:
                    entry["expired"] = True

    def take_failure(self, body):
        with self.lock:
            for failure in self.failures:
                if failure[0] in body:
                    if failure[1] == 0:
                        self.failures.remove(failure)
                        return True
                    failure[1] -= 1
            return False

    def take_truncate(self, path):
        with self.lock:
            if path in self.truncate:
                self.truncate.discard(path)
                return True
            return False


def make_handler(keys, upstream_host, upstream_port):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            self.handle_any()

        do_POST = do_PUT = do_DELETE = do_HEAD = do_GET

        def read_body(self):
            length = int(self.headers.get("Content-Length") or 0)
            return self.rfile.read(length) if length else b""

        def answer(self, status, body, content_type="application/x-amz-json-1.0", extra=None):
            data = body if isinstance(body, bytes) else body.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            for name, value in (extra or {}).items():
                self.send_header(name, value)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        def refuse(self, service, status, json_type, s3_code, message):
            if service == "s3":
                body = f"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>{s3_code}</Code><Message>{message}</Message></Error>"
                self.answer(status, body, "application/xml")
            else:
                self.answer(status, json.dumps({"__type": "com.amazon.coral.service#" + json_type, "message": message}))

        def handle_any(self):
            body = self.read_body()
            if self.path.startswith("/__proxy/"):
                return self.control(body)
            target = self.headers.get("X-Amz-Target", "")
            authorization = self.headers.get("Authorization")
            if authorization is None:
                if target in UNSIGNED_TARGETS:
                    return self.forward(body, target)
                return self.refuse("s3" if not target else "json", 403, "MissingAuthenticationTokenException",
                                   "AccessDenied", "Request is missing Authentication Token")
            failure = self.check_signature(authorization, body)
            if failure:
                return self.refuse(*failure)
            if keys.take_failure(body.decode("utf-8", "replace")):
                return self.answer(500, json.dumps({"__type": "com.amazonaws.dynamodb.v20120810#InternalServerError",
                                                    "message": "injected by the test"}))
            self.forward(body, target)

        def check_signature(self, authorization, body):
            parsed = parse_authorization(authorization)
            if not parsed:
                return ("json", 403, "IncompleteSignatureException", "AuthorizationHeaderMalformed", "malformed Authorization")
            access_key, date, region, service, signed_headers, signature = parsed
            entry = keys.lookup(access_key)
            if entry is None:
                return (service, 403 if service == "s3" else 400, "UnrecognizedClientException", "InvalidAccessKeyId",
                        "The security token included in the request is invalid.")
            if entry["token"] is not None and self.headers.get("X-Amz-Security-Token") != entry["token"]:
                return (service, 403 if service == "s3" else 400, "UnrecognizedClientException", "InvalidToken",
                        "The security token included in the request is invalid.")
            if entry["expired"]:
                return (service, 400, "ExpiredTokenException", "ExpiredToken",
                        "The security token included in the request is expired")
            amz_date = self.headers.get("X-Amz-Date", "")
            if "host" not in signed_headers or "x-amz-date" not in signed_headers or not amz_date.startswith(date):
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "host and x-amz-date must be signed")
            try:
                when = datetime.datetime.strptime(amz_date, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
            except ValueError:
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "bad X-Amz-Date")
            if abs((datetime.datetime.now(datetime.timezone.utc) - when).total_seconds()) > 15 * 60:
                return (service, 403, "InvalidSignatureException", "RequestTimeTooSkewed", "Signature expired")
            missing = [h for h in signed_headers if self.headers.get(h) is None]
            if missing:
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "signed header missing: " + missing[0])
            declared = self.headers.get("X-Amz-Content-SHA256")
            if service == "s3" and declared is None:
                return (service, 400, "", "InvalidRequest", "x-amz-content-sha256 is required")
            if declared not in (None, "UNSIGNED-PAYLOAD", STREAMING) and declared != hashlib.sha256(body).hexdigest():
                return (service, 400, "", "XAmzContentSHA256Mismatch", "the body does not match x-amz-content-sha256")
            headers = [(h, self.headers.get(h)) for h in signed_headers]
            url = "http://" + self.headers.get("Host", "") + self.path
            authorization_expected, canonical = expected(self.command, url, headers, body, service, region, access_key,
                                                         entry["secret"], amz_date, entry["token"])
            if authorization_expected.rsplit("Signature=", 1)[1] != signature:
                shown = canonical.replace(entry["token"], "***") if entry["token"] else canonical
                return (service, 403, "InvalidSignatureException", "SignatureDoesNotMatch",
                        "The request signature we calculated does not match the signature you provided. "
                        "The canonical request should have been\n" + shown)
            return None

        def forward(self, body, target):
            connection = http.client.HTTPConnection(upstream_host, upstream_port, timeout=60)
            headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP_BY_HOP and k.lower() != "content-length"}
            headers["Content-Length"] = str(len(body))
            connection.request(self.command, self.path, body=body, headers=headers)
            response = connection.getresponse()
            data = response.read()
            connection.close()
            if target == "AWSCognitoIdentityService.GetCredentialsForIdentity" and response.status == 200:
                data = self.reissue(data)
            self.send_response(response.status)
            for name, value in response.getheaders():
                if name.lower() not in HOP_BY_HOP and name.lower() != "content-length":
                    self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if self.command == "HEAD":
                return
            if self.command == "GET" and keys.take_truncate(self.path.split("?", 1)[0]):
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(data)

        def reissue(self, data):
            doc = json.loads(data)
            key, entry = keys.issue(doc.get("IdentityId"))
            doc["Credentials"].update({"AccessKeyId": key, "SecretKey": entry["secret"], "SessionToken": entry["token"]})
            return json.dumps(doc).encode("utf-8")

        def control(self, body):
            request = json.loads(body or b"{}")
            if self.path == "/__proxy/expire":
                keys.expire(request["identityId"])
            elif self.path == "/__proxy/fail":
                with keys.lock:
                    keys.failures.append([request["match"], int(request.get("skip", 0))])
            elif self.path == "/__proxy/truncate":
                with keys.lock:
                    keys.truncate.add(request["path"])
            else:
                return self.answer(404, "{}")
            self.answer(200, "{}")

    return Handler


def start(upstream_port, static_key, static_secret):
    """Starts the proxy on a free loopback port; returns the server (its port is server.server_port)."""
    keys = Keys(static_key, static_secret)
    http.server.ThreadingHTTPServer.request_queue_size = 256
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(keys, "127.0.0.1", upstream_port))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server
