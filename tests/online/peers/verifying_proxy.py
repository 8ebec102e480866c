"""A loopback proxy in front of the local cloud server that checks what the server does not: every signed request's
Signature Version 4 (header form, presigned query form, and each chunk of a streaming upload), recomputed with
botocore, under the secret that belongs to its access key.

It knows one fixed key pair (for tests that sign with long-term keys) and the temporary credentials it hands out
itself: each GetCredentialsForIdentity answer passing through gets fresh random credentials, so that a token can be
expired on its own. Unsigned requests pass only for the identity pool's two public calls.

It also plays the maker's token server for whatever host a request names, under the paths /lvgames/lvapi/ and
/lvgames2/lvapi/: "api_t.php" answers the time, "api_token.php" checks "key2" against the shared phrase and "key1" and
answers credentials it issues itself, or an "error" object. Each token host keeps a log of its time and token
requests and of the requests signed with what it issued, so parallel tests keep apart by naming their own host.

Control paths, for the tests:
  POST /__proxy/expire    {"identityId": id}  every token issued to that identity is refused as expired from now on
  POST /__proxy/truncate  {"path": path}      the next answer to a GET of that path stops halfway through its body
  POST /__proxy/fail      {"match": text, "skip": n}  after n more requests whose body holds text, the next one gets a
                                              service error (500) instead of going to the server
  POST /__proxy/slow      {"match": text, "seconds": s}  the next request whose path holds text waits s seconds first
  POST /__proxy/token     {"host": h, "expiresIn": s}  credentials issued for token host h name an expiry s seconds on
  POST /__proxy/expire    {"tokenHost": h}     every token issued by token host h is refused as expired
  GET  /__proxy/log?host=h                     token host h's log: [{"page", "method", "path", "body"}]
  GET  /__proxy/issued?host=h                  the credentials token host h issued (to check that no log holds them)
  GET  /__proxy/objects?prefix=p               the paths of the object reads so far whose path starts with p, in order

Namespaces keep parallel tests apart on one local server, each with the game's own table names:
  POST /__proxy/namespace {"identity": bool}  a fresh account of the local server with the game's tables (see
                                              fixture_tables.py) and an identity pool; answers {"account", "pool"} and,
                                              asked, an "identity" of that pool. Everything that identities of the pool
                                              sign goes to that account.
  GET  /__proxy/requests?account=a            every table request of account a, in arrival order:
                                              [{"target": "UpdateItem", "table", "request": the whole body}]
  POST /__proxy/fault {"account": a, "kind": k, "target": op, "table": t, "match": text, "skip": n, "seconds": s}
                                              after n more matching table requests of account a (target, table and a
                                              text of the body, each optional), the next one: "fail" gets a service
                                              error, not applied; "drop" is applied and its answer lost (the connection
                                              closes); "delay" waits s seconds first; "emptyPage" is answered with an
                                              empty page that says more follows (the page after it is the server's own)

What the local server cannot show the proxy adds to every table answer, as the real service does: number texts come
back in their canonical form ("0800" as "800", "1.50" as "1.5", "1e2" as "100"), and consumed capacity only when the
request asked for it.
"""

import datetime
import decimal
import hashlib
import hmac
import time
import urllib.parse
import http.client
import http.server
import json
import secrets
import string
import threading

import fixture_tables
from sigv4_check import expected, expected_query, parse_authorization

HOP_BY_HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te", "trailer", "upgrade", "expect"}
UNSIGNED_TARGETS = {"AWSCognitoIdentityService.GetId", "AWSCognitoIdentityService.GetCredentialsForIdentity"}
STREAMING = "STREAMING-AWS4-HMAC-SHA256-PAYLOAD"
TABLE_PREFIX = "DynamoDB_20120810."
RESUME_KEY = {"__proxy_resume": {"S": "empty page"}}


def canonical_number(text):
    try:
        value = decimal.Decimal(text)
    except decimal.InvalidOperation:
        return text
    if value == 0:
        return "0"
    return format(value.normalize(), "f")


def canonical_value(value):
    """A typed value with its numbers as the real service returns them."""
    if not isinstance(value, dict):
        return value
    out = {}
    for kind, inner in value.items():
        if kind == "N":
            out[kind] = canonical_number(inner)
        elif kind == "NS":
            out[kind] = [canonical_number(n) for n in inner]
        elif kind == "M":
            out[kind] = {k: canonical_value(v) for k, v in inner.items()}
        elif kind == "L":
            out[kind] = [canonical_value(v) for v in inner]
        else:
            out[kind] = inner
    return out


def canonical_answer(data, request):
    try:
        doc = json.loads(data)
    except ValueError:
        return data
    if not isinstance(doc, dict):
        return data
    if request.get("ReturnConsumedCapacity", "NONE") == "NONE":
        doc.pop("ConsumedCapacity", None)
    for member in ("Item", "Attributes", "LastEvaluatedKey"):
        if isinstance(doc.get(member), dict):
            doc[member] = {k: canonical_value(v) for k, v in doc[member].items()}
    if isinstance(doc.get("Items"), list):
        doc["Items"] = [{k: canonical_value(v) for k, v in item.items()} for item in doc["Items"]]
    return json.dumps(doc).encode("utf-8")


def random_text(alphabet, length):
    return "".join(secrets.choice(alphabet) for _ in range(length))


class Keys:
    """Access key id -> secret, session token, identity, expired."""

    def __init__(self, static_key, static_secret, phrase):
        self.lock = threading.Lock()
        self.keys = {static_key: {"secret": static_secret, "token": None, "identity": None, "issuer": None, "expired": False}}
        self.truncate = set()
        self.failures = []  # [match, requests still to let through]
        self.slow = []  # [match, seconds]
        self.phrase = phrase
        self.logs = {}  # token host -> entries
        self.lifetimes = {}  # token host -> seconds
        self.object_reads = []  # paths of the signed GETs passed on, in order
        self.pool_accounts = {}  # identity pool -> namespace account
        self.identity_accounts = {}  # identity -> namespace account
        self.requests = {}  # namespace account -> table requests
        self.faults = []  # dicts of the fault control path, "skip" counting down

    def account_of(self, target, request, entry):
        """The namespace account a request belongs to, or None for the server's default one."""
        with self.lock:
            if entry and entry.get("account"):
                return entry["account"]
            if target == "AWSCognitoIdentityService.GetId":
                return self.pool_accounts.get(request.get("IdentityPoolId"))
            if target == "AWSCognitoIdentityService.GetCredentialsForIdentity":
                return self.identity_accounts.get(request.get("IdentityId"))
            return None

    def log_request(self, account, operation, request):
        with self.lock:
            self.requests.setdefault(account, []).append(
                {"target": operation, "table": request.get("TableName"), "request": request})

    def take_fault(self, account, operation, table, text):
        with self.lock:
            for fault in self.faults:
                if (fault["account"] == account and fault.get("target") in (None, operation)
                        and fault.get("table") in (None, table) and fault.get("match", "") in text):
                    if fault.get("skip", 0) > 0:
                        fault["skip"] -= 1
                        continue
                    self.faults.remove(fault)
                    return fault
            return None

    def note(self, host, entry):
        with self.lock:
            self.logs.setdefault(host, []).append(entry)

    def take_slow(self, path):
        with self.lock:
            for slow in self.slow:
                if slow[0] in path:
                    self.slow.remove(slow)
                    return slow[1]
            return 0

    def issue(self, identity, issuer=None, account=None):
        key = "ASIA" + random_text(string.ascii_uppercase + string.digits, 16)
        entry = {"secret": random_text(string.ascii_letters + string.digits + "+/", 40),
                 "token": random_text(string.ascii_letters + string.digits, 64), "identity": identity, "issuer": issuer,
                 "expired": False, "account": account}
        with self.lock:
            self.keys[key] = entry
        return key, entry

    def lookup(self, key):
        with self.lock:
            entry = self.keys.get(key)
            return dict(entry) if entry else None

    def expire(self, identity=None, issuer=None):
        with self.lock:
            for entry in self.keys.values():
                if (identity and entry["identity"] == identity) or (issuer and entry["issuer"] == issuer):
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
            self.forwarded_headers = None
            body = self.read_body()
            if self.path.startswith("/__proxy/"):
                return self.control(body)
            if self.path.startswith(("/lvgames/lvapi/", "/lvgames2/lvapi/")):
                return self.token_server(body)
            target = self.headers.get("X-Amz-Target", "")
            authorization = self.headers.get("Authorization")
            query = self.path.partition("?")[2]
            if authorization is None and "X-Amz-Signature=" in query:
                failure, entry = self.check_query_signature(query)
            elif authorization is None:
                if target in UNSIGNED_TARGETS:
                    return self.forward(body, target, keys.account_of(target, self.json_of(body), None))
                return self.refuse("s3" if not target else "json", 403, "MissingAuthenticationTokenException",
                                   "AccessDenied", "Request is missing Authentication Token")
            else:
                failure, entry = self.check_signature(authorization, body)
                if not failure and self.headers.get("X-Amz-Content-SHA256") == STREAMING:
                    failure, body = self.check_chunks(authorization, body, entry)
            if failure:
                return self.refuse(*failure)
            if entry and entry["issuer"]:
                keys.note(entry["issuer"], {"page": "operation", "method": self.command, "path": self.path.partition("?")[0],
                                            "host": self.headers.get("Host"), "target": target})
            text = body.decode("utf-8", "replace")
            request = self.json_of(body) if target.startswith(TABLE_PREFIX) else {}
            operation = target[len(TABLE_PREFIX):] if target.startswith(TABLE_PREFIX) else ""
            account = self.headers.get("x-moto-account-id") or keys.account_of(target, request, entry)
            fault = None
            if account and operation:
                keys.log_request(account, operation, request)
                fault = keys.take_fault(account, operation, request.get("TableName"), text)
            kind = fault["kind"] if fault else None
            if keys.take_failure(text) or kind == "fail":
                return self.answer(500, json.dumps({"__type": "com.amazonaws.dynamodb.v20120810#InternalServerError",
                                                    "message": "injected by the test"}))
            if kind == "emptyPage":
                return self.answer(200, json.dumps({"Items": [], "Count": 0, "ScannedCount": 0,
                                                    "LastEvaluatedKey": RESUME_KEY}))
            if request.get("ExclusiveStartKey") == RESUME_KEY:
                del request["ExclusiveStartKey"]
                body = json.dumps(request).encode("utf-8")
            if self.command == "GET" and not target:
                with keys.lock:
                    keys.object_reads.append(urllib.parse.unquote(self.path.partition("?")[0]))
            delay = keys.take_slow(self.path) + (float(fault.get("seconds", 0)) if kind == "delay" else 0)
            if delay:
                time.sleep(delay)
            self.forward(body, target, account, request if operation else None, drop=kind == "drop")

        @staticmethod
        def json_of(body):
            try:
                doc = json.loads(body or b"{}")
            except ValueError:
                return {}
            return doc if isinstance(doc, dict) else {}

        def token_server(self, body):
            host = self.headers.get("Host", "")
            page = self.path.rsplit("/", 1)[1]
            if page == "api_t.php" and self.command == "GET":
                keys.note(host, {"page": "time", "method": "GET", "path": self.path})
                return self.answer(200, datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S"), "text/plain")
            if page != "api_token.php" or self.command != "POST":
                return self.answer(404, "not found", "text/plain")
            text = body.decode("utf-8", "replace")
            keys.note(host, {"page": "token", "method": "POST", "path": self.path, "body": text})
            try:
                request = json.loads(text)
                expected_key = hashlib.md5((keys.phrase + "," + request["key1"]).encode("utf-8")).hexdigest()
                accepted = request.get("game") == "Qeld" and hmac.compare_digest(request["key2"], expected_key)
            except (ValueError, KeyError, TypeError, AttributeError):
                accepted = False
            if not accepted:
                return self.answer(200, json.dumps({"error": {"status": "401", "message": "refused"}}), "application/json")
            key, entry = keys.issue(None, host)
            answer = {"AccessKeyId": key, "SecretKey": entry["secret"], "SessionToken": entry["token"]}
            with keys.lock:
                lifetime = keys.lifetimes.get(host)
            if lifetime is not None:
                answer["Expiration"] = time.time() + lifetime
            self.answer(200, json.dumps(answer), "application/json")

        def key_entry(self, access_key, token, service):
            """The entry of a known, current key with its token, or (None, refusal)."""
            entry = keys.lookup(access_key)
            if entry is None:
                return None, (service, 403 if service == "s3" else 400, "UnrecognizedClientException", "InvalidAccessKeyId",
                              "The security token included in the request is invalid.")
            if entry["token"] is not None and token != entry["token"]:
                return None, (service, 403 if service == "s3" else 400, "UnrecognizedClientException", "InvalidToken",
                              "The security token included in the request is invalid.")
            if entry["expired"]:
                return None, (service, 400, "ExpiredTokenException", "ExpiredToken",
                              "The security token included in the request is expired")
            return entry, None

        def check_query_signature(self, query):
            pairs = [p.partition("=") for p in query.split("&")]
            params = {name: urllib.parse.unquote(value) for name, _, value in pairs}
            try:
                access_key, date, region, service, _ = params["X-Amz-Credential"].split("/")
                amz_date, expires = params["X-Amz-Date"], int(params["X-Amz-Expires"])
                when = datetime.datetime.strptime(amz_date, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
            except (KeyError, ValueError):
                return ("s3", 403, "", "AuthorizationQueryParametersError", "malformed presigned URL"), None
            entry, refusal = self.key_entry(access_key, params.get("X-Amz-Security-Token"), service)
            if refusal:
                return refusal, None
            if datetime.datetime.now(datetime.timezone.utc) > when + datetime.timedelta(seconds=expires):
                return ("s3", 403, "", "AccessDenied", "Request has expired"), None
            unsigned = "&".join(n + "=" + v for n, _, v in pairs if n != "X-Amz-Signature")
            url = "http://" + self.headers.get("Host", "") + self.path.partition("?")[0] + "?" + unsigned
            signature, canonical = expected_query(self.command, url, self.headers.get("Host", ""), region, access_key,
                                                  entry["secret"], amz_date, expires)
            if signature != params.get("X-Amz-Signature"):
                return ("s3", 403, "", "SignatureDoesNotMatch", "The request signature we calculated does not match"), None
            return None, entry

        def check_chunks(self, authorization, body, entry):
            """Each chunk's signature chains from the seed; answers (refusal, decoded payload)."""
            access_key, date, region, service, _, seed = parse_authorization(authorization)
            scope = f"{date}/{region}/{service}/aws4_request"
            key = ("AWS4" + entry["secret"]).encode("utf-8")
            for part in (date, region, service, "aws4_request"):
                key = hmac.new(key, part.encode("utf-8"), hashlib.sha256).digest()
            amz_date = self.headers.get("X-Amz-Date")
            empty = hashlib.sha256(b"").hexdigest()
            previous, position, payload = seed, 0, bytearray()
            refused = (service, 403, "", "SignatureDoesNotMatch", "a chunk's signature does not match")
            while True:
                line_end = body.find(b"\r\n", position)
                if line_end < 0:
                    return refused, body
                size_text, _, signature = body[position:line_end].decode("ascii", "replace").partition(";chunk-signature=")
                size = int(size_text, 16)
                data = body[line_end + 2: line_end + 2 + size]
                to_sign = "\n".join(["AWS4-HMAC-SHA256-PAYLOAD", amz_date, scope, previous, empty, hashlib.sha256(data).hexdigest()])
                if len(data) != size or hmac.new(key, to_sign.encode("utf-8"), hashlib.sha256).hexdigest() != signature:
                    return refused, body
                if body[line_end + 2 + size: line_end + 4 + size] != b"\r\n":
                    return refused, body
                payload += data
                previous, position = signature, line_end + 4 + size
                if size == 0:
                    break
            if position != len(body) or str(len(payload)) != self.headers.get("X-Amz-Decoded-Content-Length"):
                return (service, 400, "", "IncompleteBody", "the chunks do not add up to the declared length"), body
            self.forwarded_headers = {"X-Amz-Content-SHA256": hashlib.sha256(payload).hexdigest()}
            return None, bytes(payload)

        def check_signature(self, authorization, body):
            parsed = parse_authorization(authorization)
            if not parsed:
                return ("json", 403, "IncompleteSignatureException", "AuthorizationHeaderMalformed", "malformed Authorization"), None
            access_key, date, region, service, signed_headers, signature = parsed
            entry, refusal = self.key_entry(access_key, self.headers.get("X-Amz-Security-Token"), service)
            if refusal:
                return refusal, None
            amz_date = self.headers.get("X-Amz-Date", "")
            if "host" not in signed_headers or "x-amz-date" not in signed_headers or not amz_date.startswith(date):
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "host and x-amz-date must be signed"), None
            try:
                when = datetime.datetime.strptime(amz_date, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
            except ValueError:
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "bad X-Amz-Date"), None
            if abs((datetime.datetime.now(datetime.timezone.utc) - when).total_seconds()) > 15 * 60:
                return (service, 403, "InvalidSignatureException", "RequestTimeTooSkewed", "Signature expired"), None
            missing = [h for h in signed_headers if self.headers.get(h) is None]
            if missing:
                return (service, 403, "IncompleteSignatureException", "AccessDenied", "signed header missing: " + missing[0]), None
            declared = self.headers.get("X-Amz-Content-SHA256")
            if service == "s3" and declared is None:
                return (service, 400, "", "InvalidRequest", "x-amz-content-sha256 is required"), None
            if declared not in (None, "UNSIGNED-PAYLOAD", STREAMING) and declared != hashlib.sha256(body).hexdigest():
                return (service, 400, "", "XAmzContentSHA256Mismatch", "the body does not match x-amz-content-sha256"), None
            headers = [(h, self.headers.get(h)) for h in signed_headers]
            url = "http://" + self.headers.get("Host", "") + self.path
            authorization_expected, canonical = expected(self.command, url, headers, body, service, region, access_key,
                                                         entry["secret"], amz_date, entry["token"])
            if authorization_expected.rsplit("Signature=", 1)[1] != signature:
                shown = canonical.replace(entry["token"], "***") if entry["token"] else canonical
                return (service, 403, "InvalidSignatureException", "SignatureDoesNotMatch",
                        "The request signature we calculated does not match the signature you provided. "
                        "The canonical request should have been\n" + shown), None
            return None, entry

        def forward(self, body, target, account=None, table_request=None, drop=False):
            connection = http.client.HTTPConnection(upstream_host, upstream_port, timeout=60)
            dropped = HOP_BY_HOP | {"content-length"}
            replaced = getattr(self, "forwarded_headers", None)
            if replaced:  # a streaming upload goes on decoded
                dropped |= {"content-encoding", "x-amz-decoded-content-length", "x-amz-content-sha256"}
            headers = {k: v for k, v in self.headers.items() if k.lower() not in dropped}
            headers.update(replaced or {})
            self.forwarded_headers = None
            headers["Content-Length"] = str(len(body))
            if account:
                headers["x-moto-account-id"] = account
            connection.request(self.command, self.path, body=body, headers=headers)
            response = connection.getresponse()
            data = response.read()
            connection.close()
            if drop:  # the server applied it; its answer never arrives
                self.close_connection = True
                return
            if target == "AWSCognitoIdentityService.GetCredentialsForIdentity" and response.status == 200:
                data = self.reissue(data, account)
            if target == "AWSCognitoIdentityService.GetId" and response.status == 200 and account:
                with keys.lock:
                    keys.identity_accounts[self.json_of(data).get("IdentityId")] = account
            if table_request is not None and response.status == 200:
                data = canonical_answer(data, table_request)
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

        def reissue(self, data, account):
            doc = json.loads(data)
            key, entry = keys.issue(doc.get("IdentityId"), account=account)
            doc["Credentials"].update({"AccessKeyId": key, "SecretKey": entry["secret"], "SessionToken": entry["token"]})
            return json.dumps(doc).encode("utf-8")

        def control(self, body):
            request = json.loads(body or b"{}")
            if self.path.startswith("/__proxy/issued"):
                host = urllib.parse.parse_qs(self.path.partition("?")[2]).get("host", [""])[0]
                with keys.lock:
                    issued = [{"AccessKeyId": k, "SecretKey": e["secret"], "SessionToken": e["token"]}
                              for k, e in keys.keys.items() if e["issuer"] == host]
                return self.answer(200, json.dumps(issued), "application/json")
            if self.path.startswith("/__proxy/log"):
                host = urllib.parse.parse_qs(self.path.partition("?")[2]).get("host", [""])[0]
                with keys.lock:
                    return self.answer(200, json.dumps(keys.logs.get(host, [])), "application/json")
            if self.path.startswith("/__proxy/requests"):
                account = urllib.parse.parse_qs(self.path.partition("?")[2]).get("account", [""])[0]
                with keys.lock:
                    return self.answer(200, json.dumps(keys.requests.get(account, [])), "application/json")
            if self.path == "/__proxy/namespace":
                account = fixture_tables.new_account()
                made = fixture_tables.create(upstream_host, upstream_port, account, bool(request.get("identity")))
                with keys.lock:
                    keys.pool_accounts[made["pool"]] = account
                    if "identity" in made:
                        keys.identity_accounts[made["identity"]] = account
                return self.answer(200, json.dumps(dict(made, account=account)), "application/json")
            if self.path == "/__proxy/fault":
                with keys.lock:
                    keys.faults.append(dict(request, skip=int(request.get("skip", 0))))
                return self.answer(200, "{}")
            if self.path.startswith("/__proxy/objects"):
                prefix = urllib.parse.parse_qs(self.path.partition("?")[2]).get("prefix", [""])[0]
                with keys.lock:
                    reads = [path for path in keys.object_reads if path.startswith(prefix)]
                return self.answer(200, json.dumps(reads), "application/json")
            if self.path == "/__proxy/expire":
                keys.expire(request.get("identityId"), request.get("tokenHost"))
            elif self.path == "/__proxy/token":
                with keys.lock:
                    keys.lifetimes[request["host"]] = request["expiresIn"]
            elif self.path == "/__proxy/slow":
                with keys.lock:
                    keys.slow.append([request["match"], float(request["seconds"])])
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


def start(upstream_port, static_key, static_secret, phrase):
    """Starts the proxy on a free loopback port; returns the server (its port is server.server_port)."""
    keys = Keys(static_key, static_secret, phrase)
    http.server.ThreadingHTTPServer.request_queue_size = 256
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(keys, "127.0.0.1", upstream_port))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server
