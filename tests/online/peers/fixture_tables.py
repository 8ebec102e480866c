"""The game's own cloud tables, as the local table server needs them for a test: keys and indexes of every table the
game reads or writes, created in a namespace (an account of the local server) of the test's own, so that parallel
tests never see each other's rows and each case starts from empty tables."""

import http.client
import json
import secrets

REGION = "us-west-2"


def _key(*parts):
    return [{"AttributeName": name, "KeyType": kind} for name, kind in parts]


def _attributes(**types):
    return [{"AttributeName": name, "AttributeType": kind} for name, kind in types.items()]


def _index(name, *parts):
    return {"IndexName": name, "KeySchema": _key(*parts), "Projection": {"ProjectionType": "ALL"}}


TABLES = [
    {"TableName": "Tessivo_UserProfile", "KeySchema": _key(("UniqueId", "HASH")),
     "AttributeDefinitions": _attributes(UniqueId="S", FacebookId="S"),
     "GlobalSecondaryIndexes": [_index("FacebookId-index", ("FacebookId", "HASH"))]},
    {"TableName": "Tessivo_Constants", "KeySchema": _key(("ConstantName", "HASH")),
     "AttributeDefinitions": _attributes(ConstantName="S")},
    {"TableName": "DynamicSaleDetails", "KeySchema": _key(("ConstantName", "HASH")),
     "AttributeDefinitions": _attributes(ConstantName="S")},
    {"TableName": "Tessivo_Tournament", "KeySchema": _key(("Tournament_Id", "HASH")),
     "AttributeDefinitions": _attributes(Tournament_Id="S")},
    {"TableName": "Tessivo_Tournament_Slot", "KeySchema": _key(("Unique_Id", "HASH"), ("Tournament_Id", "RANGE")),
     "AttributeDefinitions": _attributes(Unique_Id="S", Tournament_Id="S", SlotNo="N", StartTime="S"),
     "GlobalSecondaryIndexes": [_index("SlotNo-StartTime-index", ("SlotNo", "HASH"), ("StartTime", "RANGE"))]},
    {"TableName": "Tessivo_DySale_Details", "KeySchema": _key(("UserType", "HASH"), ("Data_Id", "RANGE")),
     "AttributeDefinitions": _attributes(UserType="S", Data_Id="N")},
    {"TableName": "SupportData", "KeySchema": _key(("Unique_Id", "HASH"), ("RegisterDate", "RANGE")),
     "AttributeDefinitions": _attributes(Unique_Id="S", RegisterDate="S")},
    {"TableName": "Personalizedata_DeleteReq_Info", "KeySchema": _key(("Unique_Id", "HASH")),
     "AttributeDefinitions": _attributes(Unique_Id="S")},
]


def new_account():
    """Twelve digits no other namespace of this run uses (the local server keeps accounts apart)."""
    return "9" + "".join(secrets.choice("0123456789") for _ in range(11))


def _call(host, port, account, service, target, body, content_type):
    # The local server takes the region from the credential scope and checks no signature.
    scope = f"AKIDTESSIVOLOCAL0001/20240101/{REGION}/{service}/aws4_request"
    headers = {"Content-Type": content_type, "X-Amz-Target": target, "x-moto-account-id": account,
               "Authorization": f"AWS4-HMAC-SHA256 Credential={scope}, SignedHeaders=host, Signature=0"}
    connection = http.client.HTTPConnection(host, port, timeout=60)
    connection.request("POST", "/", body=json.dumps(body), headers=headers)
    response = connection.getresponse()
    data = response.read()
    connection.close()
    if response.status != 200:
        raise RuntimeError(f"{target} failed: {response.status} {data[:200]!r}")
    return json.loads(data or b"{}")


def create(host, port, account, with_identity):
    """Makes the tables and an identity pool in account; returns {"pool", "identity"?}."""
    for table in TABLES:
        _call(host, port, account, "dynamodb", "DynamoDB_20120810.CreateTable", dict(table, BillingMode="PAY_PER_REQUEST"),
              "application/x-amz-json-1.0")
    pool = _call(host, port, account, "cognito-identity", "AWSCognitoIdentityService.CreateIdentityPool",
                 {"IdentityPoolName": "tessivo_" + account, "AllowUnauthenticatedIdentities": True},
                 "application/x-amz-json-1.1")["IdentityPoolId"]
    out = {"pool": pool}
    if with_identity:
        out["identity"] = _call(host, port, account, "cognito-identity", "AWSCognitoIdentityService.GetId",
                                {"IdentityPoolId": pool}, "application/x-amz-json-1.1")["IdentityId"]
    return out
