"""Signature Version 4 as botocore computes it: the independent check of the game's signer."""

from botocore.auth import S3SigV4Auth, S3SigV4QueryAuth, SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials


def expected(method, url, headers, body, service, region, access_key, secret_key, amz_date, token=None):
    """Returns (authorization, canonical request) for a request signed at amz_date.

    headers are the signed headers only, as the request carried them."""
    request = AWSRequest(method=method, url=url, data=body, headers=dict(headers))
    request.context["timestamp"] = amz_date
    auth_class = S3SigV4Auth if service == "s3" else SigV4Auth
    auth = auth_class(Credentials(access_key, secret_key, token), service, region)
    canonical = auth.canonical_request(request)
    string_to_sign = auth.string_to_sign(request, canonical)
    signature = auth.signature(string_to_sign, request)
    signed = auth.signed_headers(auth.headers_to_sign(request))
    authorization = (f"AWS4-HMAC-SHA256 Credential={access_key}/{auth.credential_scope(request)}, "
                     f"SignedHeaders={signed}, Signature={signature}")
    return authorization, canonical


def expected_query(method, url, host, region, access_key, secret_key, amz_date, expires):
    """Returns (signature, canonical request) of a presigned file-store URL, given without its X-Amz-Signature."""
    request = AWSRequest(method=method, url=url, headers={"host": host})
    request.context["timestamp"] = amz_date
    auth = S3SigV4QueryAuth(Credentials(access_key, secret_key), "s3", region, expires)
    canonical = auth.canonical_request(request)
    return auth.signature(auth.string_to_sign(request, canonical), request), canonical


def parse_authorization(value):
    """Splits an Authorization header into (access key, date, region, service, signed headers, signature)."""
    if not value or not value.startswith("AWS4-HMAC-SHA256 "):
        return None
    fields = {}
    for part in value[len("AWS4-HMAC-SHA256 "):].split(","):
        name, _, content = part.strip().partition("=")
        fields[name] = content
    try:
        access_key, date, region, service, terminator = fields["Credential"].split("/")
        if terminator != "aws4_request":
            return None
        return access_key, date, region, service, fields["SignedHeaders"].split(";"), fields["Signature"]
    except (KeyError, ValueError):
        return None
