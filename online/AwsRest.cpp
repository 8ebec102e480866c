/*
 * Talks to the table, identity and file-store services over plain HTTP requests, signed with
 * temporary credentials from a token server. A call first settles the environment (live or test),
 * which fixes the regions, then builds a body and passes it to SendTable or SendStore, where the
 * signer asks the shared Keys object for credentials. Those are cached in the client and renewed
 * through SetUpEnvironment, which fetches the server's time and then a token. Answers come back by
 * callback, and requests turned down before sending are answered through the transport's Post, so
 * callers get one style of reply.
 */
#include "online/AwsRest.h"

#include "core/CalendarTime.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "online/CloudEndpoint.h"
#include "online/FileStoreClient.h"
#include "online/IdentityPoolCredentials.h"
#include "online/IfAlive.h"
#include "online/SignedRequest.h"
#include "online/SigV4.h"
#include "online/TableRequests.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace tessivo {

using nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

namespace {

// Remembers only the last line logged: a repeat of it is silent, while a different line is logged
// and becomes the one remembered.
void ReportOnce(std::string& reported, const std::string& line)
{
    if (reported != line)
        Log::Error(reported = line);
}

// Builds the table service's typed value, a one-entry object from type to value: type "N" with "5"
// gives {"N":"5"}, since numbers travel as text. BOOL is the exception and needs a real JSON
// boolean, so "True" and "TRUE" give true and everything else, "1" included, gives false.
ordered_json Typed(const AwsRest::Item& item)
{
    if (item.Type == "BOOL") {
        std::string lower = item.Val;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return { { item.Type, lower == "true" } };
    }
    return { { item.Type, item.Val } };
}

// Names that go into an expression must be plain; the values never do.
bool PlainNames(const std::vector<AwsRest::Item>& items)
{
    return std::all_of(items.begin(), items.end(), [](const auto& item) { return TableRequests::IsPlainName(item.Key); });
}

// Tries the sources in order: the transport's own error, then the XML error of the file store,
// then the form CloudErrorText reads. A 403 whose XML code is AccessDenied gives "status 403
// AccessDenied".
std::string ErrorText(const HttpResponse& response)
{
    if (!response.error.empty())
        return response.error;
    pugi::xml_document xml;
    if (xml.load_string(response.body.c_str()) && xml.child("Error"))
        return "status " + std::to_string(response.status) + " " + xml.child("Error").child_value("Code");
    return CloudErrorText(response);
}

// Integer division makes this true for 200 to 299. Callers that accept nothing but 200 test the
// status again.
bool Answered(const HttpResponse& response) { return response.Completed() && response.status / 100 == 2; }

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A first character was found, so the backward search finds one too. For " us-west-2" first is
    // 1 and the last is 9, which gives a length of 9.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, so each character passes through unsigned char
    // first.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The credentials as the signed requests see them. It outlives the client when
// an answer comes late, and then has nothing to give.
class AwsRest::Keys : public CredentialsProvider {
public:
    Keys(AwsRest* owner, HttpTransport& transport) : m_owner(owner), m_transport(transport) {}
    HttpTransport& Transport() const override { return m_transport; }
    void GetCredentialsAsync(CredentialsCallback done) override
    {
        // Answers through Post, not directly, so done runs after this call has returned, as it
        // does when the credentials have to be fetched.
        if (!m_owner)
            return m_transport.Post([done = std::move(done)] { done(std::nullopt, "the client is gone"); });
        m_owner->GetCredentials([done = std::move(done)](std::optional<AwsCredentials> keys) {
            done(keys, keys ? "" : "the token server gave no credentials");
        });
    }
    void ExpireCredentials() override
    {
        // Dropping the cached credentials makes the next SetUpEnvironment fetch a new token,
        // whatever renewal time is still stored.
        if (m_owner)
            m_owner->m_credentials.reset();
    }
    // Not owned. It is cleared by the client's destructor, so it must be tested before each use.
    AwsRest* m_owner;

private:
    HttpTransport& m_transport;
};

// The state of one query or scan across its pages. The body is kept as JSON, not text, so that
// PageRows can add the next start key to it; the rows pile up here until the last page. The
// callbacks share ownership, which keeps it alive between requests.
struct AwsRest::TableCall {
    std::string target;
    ordered_json body;
    RowsDone callback;
    std::vector<Row> rows;
};

AwsRest::AwsRest(HttpTransport* transport)
    : m_transport(transport ? *transport : HttpTransport::Shared()), m_keys(std::make_shared<Keys>(this, m_transport))
{
}

// Requests still under way may hold the shared Keys object after this; clearing the pointer stops
// them from reaching into a destroyed client.
AwsRest::~AwsRest() { m_keys->m_owner = nullptr; }

AwsRest* AwsRest::Instance() { return Locator::Find<AwsRest>(); }

std::string AwsRest::Md5Sum(const std::string& text) { return SigV4::Md5Hex(text); }

std::string AwsRest::GetConditionExpression(conditionExpression condition) { return TableRequests::Operator(condition); }

// Picks the environment only once, so a request never changes the regions under others;
// SetUpEnvironment is what picks again.
void AwsRest::EnsureEnvironment()
{
    if (m_db == Database::NotDefined)
        ChooseEnvironment();
}

// Sets the pool id and the three regions together with m_db. They must change as one, or a request
// could be signed for a region of the other environment.
void AwsRest::ChooseEnvironment()
{
    const Config& config = Locator::Get<Config>();
    if (isLiveEnvironment) {
        m_db = Database::Live;
        m_identityPoolId = config.Get("rest_identity_pool_live", IdentityPoolIdLive);
        m_regionForCognito = regionForCognitoLive;
        m_regionForDB = regionForDBLive;
        m_regionForS3 = regionForS3Live;
    } else {
        m_db = Database::Test;
        m_identityPoolId = config.Get("rest_identity_pool_test", IdentityPoolIdTest);
        m_regionForCognito = regionForCognitoTest;
        m_regionForDB = regionForDBTest;
        m_regionForS3 = regionForS3Test;
    }
}

// Anything but Test gets the live path, NotDefined included, so the environment should be chosen
// before a token request is built.
std::string AwsRest::BaseAddress() const { return m_db == Database::Test ? "/lvgames2/lvapi/" : "/lvgames/lvapi/"; }

namespace {
constexpr std::size_t kMaxTokenAnswerBytes = 64u << 10; // a token and its expiry
} // namespace

HttpRequest AwsRest::TokenServerRequest(const std::string& page) const
{
    // The address is looked up for each request, so the token server is read from the
    // configuration as it stands at that moment.
    const CloudEndpoint endpoint = CloudEndpoint::KeepingHost(Locator::Get<Config>().Get(TokenServerKey));
    HttpRequest request;
    request.url = endpoint.Origin() + BaseAddress() + page;
    request.connectTo = endpoint.connectTo;
    request.allowPlainHttp = PlainHttpAllowed(request.url, request.connectTo);
    request.maxBodyBytes = kMaxTokenAnswerBytes;
    request.timeoutMs = requestTimeoutMs;
    return request;
}

// Calls done whether or not credentials were obtained; the caller has to look at m_credentials.
// Cached ones are reused until m_renewAt. Otherwise the environment is chosen afresh, so a changed
// isLiveEnvironment takes effect at the next renewal and not before.
void AwsRest::SetUpEnvironment(std::function<void()> done)
{
    if (m_db != Database::NotDefined && m_credentials && Clock::now() < m_renewAt)
        return m_transport.Post(std::move(done));
    ChooseEnvironment();
    FatchToken(std::move(done));
}

// Gives the server's answer untouched as text, or "-1" when it failed. The text goes into the
// token request's hash, so any change to it here would change the hash as well.
void AwsRest::GetServerTime(std::function<void(std::string)> done)
{
    m_transport.Send(TokenServerRequest("api_t.php"), [done = std::move(done)](HttpResponse response) {
        done(Answered(response) ? response.body : "-1");
    });
}

void AwsRest::FatchToken(std::function<void()> done)
{
    const Config& config = Locator::Get<Config>();
    // Static, so it is shared by all clients: the message depends only on the setting names and
    // would otherwise be logged again at each attempt to get credentials.
    static std::string reported;
    if (config.Get(TokenServerKey).empty() || config.Get(TokenPhraseKey).empty()) {
        ReportOnce(reported, "the token server (" + Config::EnvironmentName(TokenServerKey) + ") or its phrase ("
                                 + Config::EnvironmentName(TokenPhraseKey) + ") is not set; the signed client has no credentials");
        return m_transport.Post(std::move(done));
    }
    // The time has to arrive first because the token request is hashed over it. The lambda is
    // mutable so that done can be moved on into the second callback.
    GetServerTime(IfAlive(m_alive, [this, done = std::move(done)](std::string time) mutable {
        // The server decides what to make of a time of "-1".
        ordered_json body;
        // The phrase itself is not sent, only its hash with the time: phrase "abc" and time "100"
        // give the MD5 of "abc,100". The time goes along as key1, so both sides can hash the same
        // text.
        body["key2"] = Md5Sum(Locator::Get<Config>().Get(TokenPhraseKey) + "," + time);
        body["key1"] = time;
        body["game"] = GameId;
        HttpRequest request = TokenServerRequest("api_token.php");
        request.method = "POST";
        request.headers = { { "Content-Type", "application/json" } };
        request.body = body.dump();
        m_transport.Send(std::move(request), IfAlive(m_alive, [this, done = std::move(done)](HttpResponse response) {
            if (!Answered(response))
                Log::Warning("the token server did not answer: ", ErrorText(response));
            else
                TakeToken(response);
            // Runs after a failure too, so that whoever waits for the credentials is still
            // answered.
            done();
        }));
    }));
}

// Stores the credentials only when the answer is complete. On false the earlier ones and their
// renewal time stay as they were, so a failed renewal does not take away keys that may still work.
bool AwsRest::TakeToken(const HttpResponse& response)
{
    // With exceptions off, text that is not JSON gives a discarded value; is_object is then false,
    // the three fields read as empty and the answer is turned down below.
    const auto doc = nlohmann::json::parse(response.body, nullptr, false);
    auto text = [&](const char* name) { return doc.is_object() && doc.contains(name) && doc[name].is_string() ? doc[name].get<std::string>() : ""; };
    AwsCredentials keys { text("AccessKeyId"), text("SecretKey"), text("SessionToken") };
    // Only a whole answer counts: a key without its secret or token would sign requests that must fail.
    if (keys.Empty() || keys.sessionToken.empty()) {
        const bool refused = doc.is_object() && doc.contains("error");
        Log::Warning(refused ? "the token server refused the request" : "the token server answered no credentials");
        return false;
    }
    m_credentials = keys;
    // Without a usable Expiration the credentials count as good until they are dropped through
    // ExpireCredentials or a refused listing.
    m_renewAt = Clock::time_point::max();
    if (doc.contains("Expiration") && doc["Expiration"].is_number()) {
        std::string why;
        // Renews ahead of the expiry, but by no more than a quarter of the time left, so a
        // short-lived token is not due again at once: with 400 seconds left the lead is at most
        // 100, and renewal comes no earlier than 300 seconds from now.
        if (const auto expires = CalendarTime::FromUnixSeconds(doc["Expiration"].get<double>(), why))
            m_renewAt = *expires - std::min<Clock::duration>(IdentityPoolCredentials::RenewAhead, (*expires - Clock::now()) / 4);
        else
            Log::Warning("the token server's Expiration is refused (", why, "); read as none");
    }
    return true;
}

void AwsRest::GetCredentials(std::function<void(std::optional<AwsCredentials>)> done)
{
    // Hands on whatever is cached once the set-up ends: new credentials, older ones kept after a
    // failed renewal, or none.
    SetUpEnvironment(IfAlive(m_alive, [this, done = std::move(done)] { done(m_credentials); }));
}

// Table service ---------------------------------------------------------------------------------------------------

std::string AwsRest::InsertBody(const std::string& table, const std::vector<Item>& items)
{
    // One item "id" of type "S" with value "7" gives {"TableName":"T","Item":{"id":{"S":"7"}}}. If
    // a name occurs twice, the later value replaces the earlier.
    ordered_json body;
    body["TableName"] = table;
    body["Item"] = ordered_json::object();
    for (const auto& item : items)
        body["Item"][item.Key] = Typed(item);
    return body.dump();
}

std::string AwsRest::QueryBody(const std::string& table, const std::vector<Item>& conditions, const std::string& projection,
                               const std::string& index)
{
    ordered_json body;
    body["TableName"] = table;
    if (!index.empty())
        body["IndexName"] = index;
    if (!projection.empty())
        body["ProjectionExpression"] = projection;
    std::string expression;
    ordered_json values = ordered_json::object();
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Numbered placeholders keep the values apart even when two conditions name the same
        // attribute, as a range on a sort key does. Conditions on id and day use :v_id0 and
        // :v_id1, joined by " and ".
        const std::string placeholder = ":v_id" + std::to_string(i);
        expression += (i ? " and " : "") + conditions[i].Key + " " + GetConditionExpression(conditions[i].Condition) + " " + placeholder;
        values[placeholder] = Typed(conditions[i]);
    }
    body["KeyConditionExpression"] = expression;
    body["ExpressionAttributeValues"] = values;
    return body.dump();
}

// The placeholder is the attribute's own name, as in ":level" for level, so each attribute may
// appear in one condition only. This differs from QueryBody, which numbers them.
std::string AwsRest::ScanBody(const std::string& table, const std::vector<Item>& conditions)
{
    ordered_json body;
    body["TableName"] = table;
    // Without conditions both expression fields are left out, because the table service rejects an
    // empty one; the scan then reads the whole table.
    if (!conditions.empty()) {
        std::string expression;
        body["ExpressionAttributeValues"] = ordered_json::object();
        for (const auto& c : conditions) {
            body["ExpressionAttributeValues"][":" + c.Key] = Typed(c);
            expression += (expression.empty() ? "" : " and ") + c.Key + " " + GetConditionExpression(c.Condition) + " :" + c.Key;
        }
        body["FilterExpression"] = expression;
    }
    return body.dump();
}

// Names in the expression go through "#" aliases, since the table service reserves many common
// words, such as status. Attributes a and b give "set #a = :a,#b = :b" or, for add, "add #a :a,#b
// :b". The keys stand outside the expression and need no alias.
std::string AwsRest::UpdateBody(const std::string& table, const std::vector<Item>& keys, const std::vector<Item>& attributes, AWSUpdateType type)
{
    ordered_json body;
    body["TableName"] = table;
    body["Key"] = ordered_json::object();
    for (const auto& key : keys)
        body["Key"][key.Key] = Typed(key);
    body["ExpressionAttributeNames"] = ordered_json::object();
    body["ExpressionAttributeValues"] = ordered_json::object();
    std::string expression = type == AWSUpdateType::add ? "add " : "set ";
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::string& name = attributes[i].Key;
        body["ExpressionAttributeNames"]["#" + name] = name;
        body["ExpressionAttributeValues"][":" + name] = Typed(attributes[i]);
        expression += (i ? "," : "") + ("#" + name) + (type == AWSUpdateType::add ? " :" : " = :") + name;
    }
    body["UpdateExpression"] = expression;
    return body.dump();
}

// Flattens typed values to text: {"id":{"S":"7"},"on":{"BOOL":true}} becomes the pairs id/7 and
// on/True. Lists, maps and other values are kept as their JSON text. A body without an Items array
// gives no rows, so a caller that must tell failure from an empty result has to check the body
// itself, as PageRows does.
std::vector<AwsRest::Row> AwsRest::Rows(const std::string& body)
{
    std::vector<Row> rows;
    const auto doc = ordered_json::parse(body, nullptr, false);
    if (!doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array())
        return rows;
    for (const auto& item : doc["Items"]) {
        if (!item.is_object())
            continue;
        Row& row = rows.emplace_back();
        for (const auto& [name, typed] : item.items()) {
            std::string text;
            for (const auto& [type, value] : typed.items())
                text = value.is_string() ? value.get<std::string>() : value.is_boolean() ? (value.get<bool>() ? "True" : "False") : value.dump();
            row.emplace_back(name, text);
        }
    }
    return rows;
}

SignedRequest AwsRest::ServiceRequest(const std::string& service, const std::string& region, const std::string& host) const
{
    SignedRequest request;
    request.service = service;
    request.region = region;
    // With no host given, the name is built from service and region, as in
    // "dynamodb.eu-west-1.amazonaws.com". The file store passes its own, because there the bucket
    // is part of the host.
    request.endpoint = CloudEndpoint::KeepingHost(host.empty() ? service + "." + region + ".amazonaws.com" : host);
    request.timeoutMs = requestTimeoutMs;
    return request;
}

// Common path of the table requests. Done gets the response in either case, with ok true only for
// a completed answer of status 200, and failures are logged here so that callers need not.
void AwsRest::SendTable(const std::string& target, std::string body, std::function<void(bool, const HttpResponse&)> done)
{
    EnsureEnvironment();
    SignedRequest request = ServiceRequest("dynamodb", m_regionForDB);
    request.contentHashHeader = true;
    // The length must be taken before the body is moved into the request below.
    request.headers = { { "content-length", std::to_string(body.size()) }, { "x-amz-target", "DynamoDB_20120810." + target },
                        { "Content-Type", "application/x-amz-json-1.0" } };
    request.body = std::move(body);
    SignedRequest::Send(m_keys, std::move(request), IfAlive(m_alive, [target, done = std::move(done)](HttpResponse response) {
        const bool ok = Answered(response) && response.status == 200;
        if (!ok)
            Log::Warning("table ", target, " failed: ", ErrorText(response));
        done(ok, response);
    }));
}

namespace {
// Insert and update: a JSON object that is not an error.
bool Accepted(bool ok, const HttpResponse& response)
{
    const auto doc = nlohmann::json::parse(response.body, nullptr, false);
    return ok && doc.is_object() && !doc.contains("__type");
}
} // namespace

void AwsRest::InsertReq(const std::string& table, std::vector<Item> items, Done callback, const std::string&)
{
    // Wrapped so that the paths below can call done without testing for an empty callback.
    auto done = [callback = std::move(callback)](bool ok) {
        if (callback)
            callback(ok);
    };
    // Refused before sending, yet answered through Post, so the callback does not run inside this
    // call.
    if (items.empty())
        return m_transport.Post([done] { done(false); });
    SendTable("PutItem", InsertBody(table, items), [done](bool ok, const HttpResponse& response) { done(Accepted(ok, response)); });
}

void AwsRest::UpdateReq(const std::string& table, std::vector<Item> keys, std::vector<Item> attributes, AWSUpdateType type, Done callback,
                        const std::string&)
{
    auto done = [callback = std::move(callback)](bool ok) {
        if (callback)
            callback(ok);
    };
    // Only the attribute names are checked for plainness, because key names go into the Key object
    // and not into an expression.
    if (keys.empty() || attributes.empty() || !PlainNames(attributes))
        return m_transport.Post([done] { done(false); });
    SendTable("UpdateItem", UpdateBody(table, keys, attributes, type), [done](bool ok, const HttpResponse& response) {
        done(Accepted(ok, response));
    });
}

void AwsRest::QuaryReq(const std::string& table, std::vector<Item> conditions, const std::string& projection, const std::string& index,
                       RowsDone callback)
{
    // The body is parsed back into JSON so that later pages can add their start key. The call is
    // made before the checks because the refusal below needs its callback.
    auto call = std::make_shared<TableCall>(TableCall { "Query", ordered_json::parse(QueryBody(table, conditions, projection, index)),
                                                        std::move(callback), {} });
    bool plain = true;
    // Splits the projection at commas and checks each trimmed name: "id, name" gives "id" and then
    // "name". At the last one find returns npos, min turns that into the size, and start then
    // passes the size and ends the loop.
    for (std::size_t start = 0; !projection.empty() && start <= projection.size();) {
        const std::size_t end = std::min(projection.find(',', start), projection.size());
        plain = plain && TableRequests::IsPlainName(Trimmed(projection.substr(start, end - start)));
        start = end + 1;
    }
    if (conditions.empty() || !PlainNames(conditions) || !plain)
        return m_transport.Post([call] {
            if (call->callback)
                call->callback(false, {});
        });
    PageRows(call);
}

void AwsRest::ScanReq(const std::string& table, std::vector<Item> conditions, RowsDone callback)
{
    auto call = std::make_shared<TableCall>(TableCall { "Scan", ordered_json::parse(ScanBody(table, conditions)), std::move(callback), {} });
    // Unlike a query, a scan may have no conditions; an empty list passes this check.
    if (!PlainNames(conditions))
        return m_transport.Post([call] {
            if (call->callback)
                call->callback(false, {});
        });
    PageRows(call);
}

// Every page, followed to the last, before the one callback.
void AwsRest::PageRows(std::shared_ptr<TableCall> call)
{
    SendTable(call->target, call->body.dump(), IfAlive(m_alive, [this, call](bool ok, const HttpResponse& response) {
        const auto doc = ordered_json::parse(response.body, nullptr, false);
        // A failure on any page ends the whole call, and the rows gathered from earlier pages are
        // not handed over, so a caller never takes part of a table for all of it.
        if (!ok || !doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array()) {
            if (call->callback)
                call->callback(false, {});
            return;
        }
        for (auto& row : Rows(response.body))
            call->rows.push_back(std::move(row));
        // A page may hold no rows and still have a LastEvaluatedKey, so this key decides whether
        // to go on, not the row count. Pages of 2, 0 and 3 rows end in one callback with 5.
        if (doc.contains("LastEvaluatedKey") && doc["LastEvaluatedKey"].is_object() && !doc["LastEvaluatedKey"].empty()) {
            call->body["ExclusiveStartKey"] = doc["LastEvaluatedKey"];
            return PageRows(call);
        }
        if (call->callback)
            call->callback(true, std::move(call->rows));
    }));
}

// Asks the identity service for an identity id in the chosen pool. The callback gets true with a
// non-empty id, or false with an empty string.
void AwsRest::GetCognito(std::function<void(bool, std::string)> callback)
{
    EnsureEnvironment();
    SignedRequest request = ServiceRequest("cognito-identity", m_regionForCognito);
    request.headers = { { "x-amz-target", "com.amazonaws.cognito.identity.model.AWSCognitoIdentityService.GetId" },
                        { "Content-Type", "application/x-amz-json-1.0" } };
    request.body = ordered_json { { "IdentityPoolId", m_identityPoolId } }.dump();
    SignedRequest::Send(m_keys, std::move(request), IfAlive(m_alive, [callback = std::move(callback)](HttpResponse response) {
        const auto doc = nlohmann::json::parse(response.body, nullptr, false);
        const bool ok = Answered(response) && response.status == 200 && doc.is_object() && doc.contains("IdentityId")
            && doc["IdentityId"].is_string() && !doc["IdentityId"].get<std::string>().empty();
        if (!ok)
            Log::Warning("identity lookup failed: ", ErrorText(response));
        if (callback)
            callback(ok, ok ? doc["IdentityId"].get<std::string>() : "");
    }));
}

// File store ------------------------------------------------------------------------------------------------------

std::string AwsRest::BucketHost(const std::string& bucket, const std::string& region)
{
    const bool global = region.empty() || Lower(region) == "us-east-1";
    // The region is joined with a dash: bucket "art" in eu-west-1 gives
    // "art.s3-eu-west-1.amazonaws.com", while us-east-1 or an empty region gives
    // "art.s3.amazonaws.com".
    return bucket + ".s3" + (global ? "" : "-" + region) + ".amazonaws.com";
}

std::string AwsRest::DownloadRegion(const std::optional<std::string>& regionOverride) const
{
    // A region is more than two letters; what the caller typed around it is not part of it.
    const std::string trimmed = regionOverride ? Lower(Trimmed(*regionOverride)) : "";
    // Two letters or fewer count as no region, so an empty or blank override falls through to the
    // environment's own.
    if (trimmed.size() > 2)
        return trimmed;
    if (m_db == Database::NotDefined) // the environment the next set-up will pick
        return isLiveEnvironment ? regionForS3Live : regionForS3Test;
    return m_regionForS3;
}

// Repeats the content, a newline after each copy, into a block of at least 1024 bytes, then takes
// 66 blocks, so the result has at least 67584 bytes. "hello" makes 6 bytes a copy, 171 copies a
// block of 1026, and 67716 in all. The newline also lets the loop end for empty content.
std::string AwsRest::Make65KPayload(const std::string& content)
{
    std::string block;
    do
        block += content + "\n";
    while (block.size() < 1024);
    std::string payload;
    payload.reserve(block.size() * 66);
    for (int i = 0; i < 66; ++i)
        payload += block;
    return payload;
}

// Common path of the file-store requests. The region serves both the host name and the signature,
// so the two agree. Done gets the raw response, good or bad, and judges the status itself.
void AwsRest::SendStore(const std::string& method, const std::string& bucket, const std::string& key, const std::string& region,
                        std::string body, bool chunked, std::function<void(const HttpResponse&)> done)
{
    SignedRequest request = ServiceRequest("s3", region, BucketHost(bucket, region));
    request.method = method;
    request.path = "/" + SigV4::Encode(key, true);
    request.headers = { { "content-type", "text/plain" } };
    if (chunked) {
        request.payloadHash = std::string(SigV4::StreamingPayload);
        // Two lengths are sent: the decoded one counts the payload alone, while content-length
        // also counts the signature framing around the chunks. Both are read before the body is
        // moved away below.
        request.headers.insert(request.headers.end(), { { "X-Amz-Content-SHA256", std::string(SigV4::StreamingPayload) },
                                                        { "content-encoding", "aws-chunked" },
                                                        { "X-Amz-Decoded-Content-Length", std::to_string(body.size()) },
                                                        { "content-length", std::to_string(SigV4::ChunkedLength(body.size())) } });
        // The body can be built only after the headers are signed, because the chunk signatures
        // form a chain that starts from that first one, the seed.
        request.bodyFromSeed = [payload = std::move(body)](const SigV4::Signature& seed) { return SigV4::ChunkedBody(payload, seed); };
    } else {
        request.contentHashHeader = true;
        // The size limit of a download depends on the object's key.
        if (method == "GET")
            request.maxBodyBytes = FileStoreClient::BodyLimit(key);
        if (method == "PUT")
            request.headers.emplace_back("content-length", std::to_string(body.size()));
        request.body = std::move(body);
    }
    SignedRequest::Send(m_keys, std::move(request), IfAlive(m_alive, [done = std::move(done)](HttpResponse response) {
        if (!Answered(response) || response.status != 200)
            Log::Warning("file store request failed: ", ErrorText(response));
        done(response);
    }));
}

void AwsRest::GetS3Object(const std::string& bucket, const std::string& key, bool returnText, const std::optional<std::string>& regionOverride,
                          BytesDone callback)
{
    EnsureEnvironment();
    // "bucket/folder/..." names the bucket and puts each folder in front of the key.
    std::string bucketName = bucket, objectKey = key;
    // Bucket "art/a/b" with key "x.png" becomes bucket "art" and key "a/b/x.png". Without a slash
    // both are used as given.
    if (const auto slash = bucket.find('/'); slash != std::string::npos) {
        bucketName = bucket.substr(0, slash);
        std::string folders;
        for (std::size_t start = slash + 1;;) {
            const auto next = bucket.find('/', start);
            folders += bucket.substr(start, next - start) + "/";
            if (next == std::string::npos)
                break;
            start = next + 1;
        }
        objectKey = folders + key;
    }
    SendStore("GET", bucketName, objectKey, DownloadRegion(regionOverride), {}, false,
              [returnText, callback = std::move(callback)](const HttpResponse& response) {
                  if (!callback)
                      return;
                  // The bytes are given on success whatever returnText says; it only decides
                  // whether the third argument repeats them as text. On failure that argument
                  // carries the error instead.
                  if (Answered(response) && response.status == 200)
                      callback(true, response.body, returnText ? response.body : "");
                  else
                      callback(false, std::nullopt, ErrorText(response));
              });
}

void AwsRest::ListS3Object_Main(const std::string& bucket, const std::string&, TextDone callback)
{
    EnsureEnvironment();
    // The empty key asks for the root of the bucket, which the file store answers with a listing
    // of its objects.
    SendStore("GET", bucket, "", m_regionForS3, {}, false, [callback = std::move(callback)](const HttpResponse& response) {
        const bool ok = Answered(response) && response.status == 200;
        if (callback)
            callback(ok, ok ? response.body : "");
    });
}

void AwsRest::PutS3Object(const std::string& bucket, const std::string& key, const std::string& content, ResponseDone callback)
{
    EnsureEnvironment();
    SendStore("PUT", bucket, key, m_regionForS3, content, false, [callback = std::move(callback)](const HttpResponse& response) {
        if (callback)
            callback(Answered(response) && response.status == 200, response);
    });
}

void AwsRest::PutS3ObjectChunked(const std::string& bucket, const std::string& key, const std::string& content, ResponseDone callback)
{
    EnsureEnvironment();
    // What gets stored is the content repeated by Make65KPayload, not the content once.
    SendStore("PUT", bucket, key, m_regionForS3, Make65KPayload(content), true, [callback = std::move(callback)](const HttpResponse& response) {
        if (callback)
            callback(Answered(response) && response.status == 200, response);
    });
}

std::string AwsRest::PresignedUrlForQuaryParameters(const std::string& bucket, const std::string& prefix)
{
    EnsureEnvironment();
    // Takes the cached credentials as they are and does not fetch any, so the caller must have
    // obtained them first, as ListAttempt does.
    const AwsCredentials keys = m_credentials.value_or(AwsCredentials {});
    const CloudEndpoint endpoint = CloudEndpoint::KeepingHost(BucketHost(bucket, m_regionForS3));
    // The caller's parameters first; the signer's follow them.
    const std::string parameters = "X-Amz-Expires=172800&list-type=2&prefix=" + SigV4::Encode(prefix) + "&X-Amz-Security-Token="
        + SigV4::Encode(keys.sessionToken);
    return endpoint.Origin() + "/?" + parameters + "&"
        + SigV4::PresignQuery("GET", endpoint.HostHeader(), "/", parameters, "s3", m_regionForS3, keys);
}

void AwsRest::ListS3Object(const std::string& bucket, const std::string& prefix, TextDone callback)
{
    ListAttempt(bucket, prefix, std::move(callback), true);
}

// mayRenew is true on the first try only, which limits a listing to one repeat with new
// credentials.
void AwsRest::ListAttempt(const std::string& bucket, const std::string& prefix, TextDone callback, bool mayRenew)
{
    // Captures copies, since the bucket and prefix references may be gone by the time an answer
    // arrives.
    GetCredentials(IfAlive(m_alive, [=, this](std::optional<AwsCredentials> keys) {
        if (!keys) {
            if (callback)
                callback(false, "");
            return;
        }
        HttpRequest request;
        request.url = PresignedUrlForQuaryParameters(bucket, prefix);
        const CloudEndpoint endpoint = CloudEndpoint::KeepingHost(BucketHost(bucket, m_regionForS3));
        request.connectTo = endpoint.connectTo;
        request.allowPlainHttp = PlainHttpAllowed(request.url, request.connectTo);
        request.maxBodyBytes = 8u << 20; // a page of a thousand keys is well under one
        request.timeoutMs = requestTimeoutMs;
        m_transport.Send(std::move(request), IfAlive(m_alive, [=, this](HttpResponse response) {
            // The cached token was turned down before its renewal time, so it is dropped and the
            // listing tried again, which fetches a new one. A second refusal falls through and is
            // reported as a failure.
            if (mayRenew && IsRefusedToken(response)) {
                m_credentials.reset();
                return ListAttempt(bucket, prefix, callback, false);
            }
            const bool ok = Answered(response) && response.status == 200;
            if (!ok)
                Log::Warning("file store listing failed: ", ErrorText(response));
            if (callback)
                callback(ok, ok ? response.body : "");
        }));
    }));
}

void AwsRest::PresignedUrl(const std::string& bucket, const std::string& key)
{
    EnsureEnvironment();
    const AwsCredentials keys = m_credentials.value_or(AwsCredentials {});
    const std::string host = BucketHost(bucket, m_regionForS3);
    const std::string parameters = "X-Amz-Expires=172800&X-Amz-Security-Token=" + SigV4::Encode(keys.sessionToken);
    const std::string path = "/" + SigV4::Encode(key, true);
    // Built as the standard has it and handed to no one: a bearer credential for two days.
    const std::string url = "https://" + host + path + "?" + parameters + "&"
        + SigV4::PresignQuery("GET", host, path, parameters, "s3", m_regionForS3, keys);
    (void)url;
}

} // namespace tessivo
