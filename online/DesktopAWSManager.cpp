/*
 * Obtains a player identity from the cloud and runs the desktop build's table queries, row writes
 * and file downloads. callInitOfAwsData has to come first, because Gated drops table requests
 * until then; Gated also settles the user type and the identity before it sends. Downloads and the
 * delete request skip that gate and check only the connection. The clients share one Objects
 * bundle with one set of credentials, built at first use and replaced when the IP address has been
 * fetched. Service answers are wrapped in IfAlive with m_alive, which ties them to the manager's
 * life.
 */
#include "online/DesktopAWSManager.h"

#include <cctype>

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "core/TaskPool.h"
#include "online/FileStoreClient.h"
#include "online/HttpTransport.h"
#include "online/IdentityPoolCredentials.h"
#include "online/IfAlive.h"
#include "online/TableClient.h"

#include <filesystem>
#include <mutex>

namespace tessivo {

using nlohmann::json;

namespace {

// An empty array gives an empty list, not none, so a query that matches no row is still a success.
// None means the call failed or the answer has no usable list.
std::optional<std::vector<TableItem>> Items(const TableResult& result)
{
    if (!result.ok || !result.body.contains("Items") || !result.body["Items"].is_array())
        return std::nullopt;
    return std::vector<TableItem>(result.body["Items"].begin(), result.body["Items"].end());
}

// The key to go on from, when the page says there is more.
std::optional<TableItem> NextKey(const TableResult& result)
{
    // An empty object counts as the end too, so paging stops there instead of asking again without
    // a real start key.
    if (result.body.contains("LastEvaluatedKey") && result.body["LastEvaluatedKey"].is_object()
        && !result.body["LastEvaluatedKey"].empty())
        return result.body["LastEvaluatedKey"];
    return std::nullopt;
}

// The second argument names the member of the answer to copy into attributes; null or an empty
// name copies nothing. A refused condition gets an outcome of its own, because it is an expected
// answer to a conditional write, and UpdateRow logs only Failed.
AWSManager::WriteResult ToWriteResult(const TableResult& result, const char* returned)
{
    AWSManager::WriteResult out;
    if (result.ok) {
        out.outcome = AWSManager::WriteOutcome::Done;
        if (returned && *returned && result.body.contains(returned) && result.body[returned].is_object())
            out.attributes = result.body[returned];
    } else {
        out.outcome = result.errorType == "ConditionalCheckFailedException" ? AWSManager::WriteOutcome::ConditionFailed
                                                                             : AWSManager::WriteOutcome::Failed;
        out.error = result.error;
    }
    return out;
}

// For use once Items has returned none: an ok result can then only mean that the list was missing
// or was not an array.
std::string ItemsError(const TableResult& result) { return result.ok ? "the answer holds no item list" : result.error; }

// A download's file name, under the private data folder; none climbs out of it.
std::optional<std::string> InDataFolder(const std::string& relative)
{
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute())
        return std::nullopt;
    // Any ".." part is refused, even where the path would stay inside: "a/b" passes, "a/../b" does
    // not.
    for (const auto& part : path)
        if (part == "..")
            return std::nullopt;
    return Locator::Get<AppServices>().PersistentDataPath() + "/" + relative;
}

} // namespace

// The credentials and clients of one environment. Pool threads and the manager both ask for them,
// so each is built at first use under the mutex and then shared. The environment is const: a
// change of environment takes a new bundle, not an edit of this one.
struct DesktopAWSManager::Objects {
    Objects(Environment env, HttpTransport& transport) : env(std::move(env)), transport(transport) {}

    std::shared_ptr<IdentityPoolCredentials> Credentials()
    {
        std::lock_guard lock(mutex);
        return CredentialsLocked();
    }
    std::shared_ptr<TableClient> Client()
    {
        std::lock_guard lock(mutex);
        if (!client)
            client = std::make_shared<TableClient>(CredentialsLocked(), env.region);
        return client;
    }
    void DropWaiting()
    {
        // The pointer is copied under the lock and used after it, so DropWaiting runs without
        // holding the mutex. Credentials that were never built are not built just to be dropped.
        std::shared_ptr<IdentityPoolCredentials> pool;
        {
            std::lock_guard lock(mutex);
            pool = credentials;
        }
        if (pool)
            pool->DropWaiting();
    }
    // The slot must be s3 or s3SpotAd of this same object, since it is this object's mutex that
    // guards the test and the assignment.
    std::shared_ptr<FileStoreClient> Store(std::shared_ptr<FileStoreClient>& slot)
    {
        std::lock_guard lock(mutex);
        if (!slot)
            slot = std::make_shared<FileStoreClient>(CredentialsLocked(), env.region);
        return slot;
    }

    const Environment env;
    HttpTransport& transport;
    std::mutex mutex;
    std::shared_ptr<FileStoreClient> s3;
    std::shared_ptr<FileStoreClient> s3SpotAd;

private:
    // The caller must hold the mutex. Client and Store use this instead of Credentials, which
    // would lock the same non-recursive mutex a second time.
    std::shared_ptr<IdentityPoolCredentials> CredentialsLocked()
    {
        if (!credentials)
            credentials = std::make_shared<IdentityPoolCredentials>(env.identityPoolId, env.region, transport);
        return credentials;
    }
    std::shared_ptr<IdentityPoolCredentials> credentials;
    std::shared_ptr<TableClient> client;
};

DesktopAWSManager::DesktopAWSManager(HttpTransport* transport) : m_transport(transport ? *transport : HttpTransport::Shared())
{
    // The hooks start with answers that let the manager work alone: always online, always a live
    // user. Whoever replaces them must leave them callable, because they are called without a
    // check for an empty function.
    isInternetAvailable = [] { return true; };
    gameUserType = [] { return GameUser::Live; };
    checkForLocalUser = [this](std::function<void(GameUser)> done) {
        After(0.2, [this, done = std::move(done)] { done(gameUserType()); });
    };
    // The default ignores the delay and only posts the call, so the waits passed to After, such as
    // 0.2 or 1 second, take effect only once this hook is replaced.
    delayedCall = [](double, std::function<void()> call) { MainThreadQueue::Fallback().Post(std::move(call)); };
}

DesktopAWSManager::~DesktopAWSManager()
{
    // Tasks started by IpAddressManager_OnIpAddressFetched may still hold the bundle, so its
    // waiting requests are dropped here and not left to the bundle's own end.
    if (m_objects)
        m_objects->DropWaiting();
}

void DesktopAWSManager::After(double seconds, std::function<void()> call)
{
    delayedCall(seconds, IfAlive(m_alive, std::move(call)));
}

// Any user type but Local gets the live values, NotDefined included. The setting replaces the pool
// id alone; the region still follows the user type.
DesktopAWSManager::Environment DesktopAWSManager::CurrentEnvironment() const
{
    Environment env = gameUserType() == GameUser::Local ? Environment { IdentityPoolIdTest, RegionEndpointTest }
                                                        : Environment { IdentityPoolIdLive, RegionEndpointLive };
    if (std::string pool = Locator::Get<Config>().Get(IdentityPoolConfigKey); !pool.empty())
        env.identityPoolId = pool;
    return env;
}

std::string DesktopAWSManager::UniqueId() const { return Locator::Get<Settings>().Get(setting::UserUniqueId); }
void DesktopAWSManager::SetUniqueId(const std::string& id) { Locator::Get<Settings>().Set(setting::UserUniqueId, id); }
bool DesktopAWSManager::IsInternetAvailable() const { return isInternetAvailable(); }

// Creates the bundle when there is none. Client, S3Client and S3ClientSpoAd call this first for
// that effect and then use m_objects without a check.
std::shared_ptr<IdentityPoolCredentials> DesktopAWSManager::Credentials()
{
    if (!m_objects)
        m_objects = std::make_shared<Objects>(CurrentEnvironment(), m_transport);
    return m_objects->Credentials();
}

std::shared_ptr<TableClient> DesktopAWSManager::Client()
{
    Credentials();
    return m_objects->Client();
}

std::shared_ptr<FileStoreClient> DesktopAWSManager::S3Client()
{
    Credentials();
    return m_objects->Store(m_objects->s3);
}

std::shared_ptr<FileStoreClient> DesktopAWSManager::S3ClientSpoAd()
{
    Credentials();
    return m_objects->Store(m_objects->s3SpotAd);
}

void DesktopAWSManager::IpAddressManager_OnIpAddressFetched()
{
    auto fresh = std::make_shared<Objects>(CurrentEnvironment(), m_transport);
    if (m_objects) {
        // The cross-promotion client, once built, stays for the run.
        std::lock_guard lock(m_objects->mutex);
        fresh->s3SpotAd = m_objects->s3SpotAd;
    }
    // Assigned only after the lock above is released: this may destroy the old bundle, and its
    // mutex must not be held at that moment.
    m_objects = fresh;
    // Built ahead of need on the pool, in two steps 0.1 s apart; a request that comes first builds its own.
    TaskPool& pool = Locator::Get<TaskPool>();
    (void)pool.Run([fresh] { fresh->Credentials(); });
    After(0.1, [&pool, fresh] {
        (void)pool.Run([fresh] {
            // Client and Store build the credentials themselves if the first task has not run yet,
            // so the two tasks may run in either order. Both work on the captured bundle, even if
            // m_objects has been replaced meanwhile.
            fresh->Client();
            fresh->Store(fresh->s3);
            fresh->Store(fresh->s3SpotAd);
        });
    });
}

void DesktopAWSManager::callInitOfAwsData()
{
    if (m_available)
        return;
    // Set before the event, so a listener that sends a request at once already passes the first
    // check in Gated, and so the identity fetch below is not turned away.
    m_available = true;
    s_initDone.Invoke(true);
    if (UniqueId().empty())
        AWSCognitoFatchRecursion(0);
    else
        s_uniqueIdFetched.Invoke(true);
}

// Makes at most three attempts, numbered 0, 1 and 2, and goes on only while the answer is
// Processing. Usually attempt 0 obtains an identity, which the pool's cache keeps, and attempt 1
// finds it there and succeeds. Attempt 2 is put off by a second.
void DesktopAWSManager::AWSCognitoFatchRecursion(int occurance)
{
    if (!m_available)
        return;
    if (occurance == 2)
        After(1, [this, occurance] { IdentityAttempt(occurance); });
    else
        IdentityAttempt(occurance);
}

void DesktopAWSManager::IdentityAttempt(int occurance)
{
    FetchUserCognitoId(IfAlive(m_alive, [this, count = occurance](RequestStatus status) mutable {
        switch (status) {
        case RequestStatus::Processing:
            // The count is that of the attempt just answered: 0 leads to 1 and 1 to 2, while 2
            // ends the series.
            if (count > 1)
                return;
            AWSCognitoFatchRecursion(++count);
            return;
        case RequestStatus::Success:
            s_uniqueIdFetched.Invoke(true);
            return;
        case RequestStatus::Exception:
            LogIdentityFailure();
            return;
        }
    }));
}

// Reports Success once a unique id is stored, Processing when an identity was obtained but not yet
// stored, and Exception with the reason left in m_identityError. While the user type stays
// undefined the callback is not called.
void DesktopAWSManager::FetchUserCognitoId(StatusCallback callback)
{
    if (gameUserType() == GameUser::NotDefined) {
        checkForLocalUser(IfAlive(m_alive, [this, callback](GameUser type) {
            // The fetch starts over and asks gameUserType again, so that hook must have its new
            // answer by the time the check reports one; otherwise the check is simply repeated.
            if (type != GameUser::NotDefined)
                FetchUserCognitoId(callback);
        }));
        return;
    }
    m_identityError.clear();
    if (!IsInternetAvailable()) {
        m_identityError = "the device is offline";
        return callback(RequestStatus::Exception);
    }
    if (!UniqueId().empty()) {
        // Forgetting the last logged failure here lets the same failure be logged again if it
        // returns after a success.
        m_loggedIdentityFailure.clear();
        return callback(RequestStatus::Success);
    }

    // A fresh credentials object returns the identity the device already holds for the pool.
    const Environment env = CurrentEnvironment();
    auto credentials = std::make_shared<IdentityPoolCredentials>(env.identityPoolId, env.region, m_transport);
    // With nothing in the cache this is expected to store an empty id, so the check below tells
    // whether the device already had an identity.
    SetUniqueId(credentials->GetCachedIdentityId());
    if (!UniqueId().empty())
        return callback(RequestStatus::Success);
    // The identity obtained now is kept by the pool's cache and taken up by the next attempt.
    credentials->GetIdentityIdAsync(IfAlive(m_alive, [this, callback](std::string, std::string error) {
        if (!error.empty()) {
            m_identityError = error;
            callback(RequestStatus::Exception);
        } else {
            // The id can have been stored by another attempt while this one was waiting, and then
            // there is nothing left to retry.
            callback(UniqueId().empty() ? RequestStatus::Processing : RequestStatus::Success);
        }
    }));
}

// Without a cloud (offline, or no server answers) the game plays on: that is
// worth a line, not an error.
void DesktopAWSManager::LogIdentityFailure()
{
    const std::string reason = m_identityError.empty() ? "no reason given" : m_identityError;
    // The same failure is said once; its figures ("timed out after 501 milliseconds") may differ each time.
    std::string kind;
    // Each run of digits shrinks to one "#": a digit is added only when the text so far does not
    // end in "#". "after 501 ms" and "after 1200 ms" both become "after # ms" and count as the
    // same failure.
    for (char c : reason)
        if (!std::isdigit(static_cast<unsigned char>(c)) || kind.empty() || kind.back() != '#')
            kind += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    if (kind == m_loggedIdentityFailure)
        return;
    m_loggedIdentityFailure = kind;
    if (!IsInternetAvailable())
        Log::Info("cloud: no player identity yet: ", reason);
    else
        Log::Warning("cloud: the player identity could not be fetched: ", reason);
}

void DesktopAWSManager::NewIdentity()
{
    RemoveCognitoId();
    AWSCognitoFatchRecursion(0);
}

void DesktopAWSManager::RemoveCognitoId()
{
    if (gameUserType() == GameUser::NotDefined || !IsInternetAvailable())
        return;
    const Environment env = CurrentEnvironment();
    // A temporary object clears the pool of the current environment. The bundle may have been
    // built for an earlier environment, or not exist yet, so clearing it alone would not be
    // enough.
    IdentityPoolCredentials(env.identityPoolId, env.region, m_transport).Clear();
    // The live object must not go on signing as the forgotten identity either.
    if (m_objects)
        m_objects->Credentials()->Clear();
}

// Runs send once the manager is initialised, online, and has a user type and a unique id. Before
// initialisation or offline the request is dropped without a callback. After each wait the whole
// gate is passed again from the top, because the connection or the user type may have changed
// meanwhile. onIdentityFailure decides only whether a failed identity fetch is logged.
void DesktopAWSManager::Gated(std::function<void()> send, IdentityFailureLog onIdentityFailure)
{
    if (!m_available || !IsInternetAvailable())
        return;
    if (gameUserType() == GameUser::NotDefined) {
        checkForLocalUser(IfAlive(m_alive, [this, send, onIdentityFailure](GameUser type) {
            if (type != GameUser::NotDefined)
                Gated(send, onIdentityFailure);
        }));
        return;
    }
    if (UniqueId().empty()) {
        FetchUserCognitoId(IfAlive(m_alive, [this, send, onIdentityFailure](RequestStatus status) {
            if (status == RequestStatus::Success) {
                // The waiting request goes through first, so requests that listeners send from the
                // event come after it.
                Gated(send, onIdentityFailure);
                s_uniqueIdFetched.Invoke(true);
            } else if (onIdentityFailure == IdentityFailureLog::Log) {
                LogIdentityFailure();
            }
        }));
        return;
    }
    send();
}

void DesktopAWSManager::QueryDataFromAWS(const std::string& table, std::vector<QueryConditions> conditions,
                                         std::optional<std::string> projection, std::optional<std::string> index, bool scanIndexForward,
                                         int limit, std::optional<TableItem> lastKeyEvaluated, std::optional<std::string> purpose,
                                         PageCallback callback)
{
    QueryPage(table, std::move(conditions), std::move(projection), std::move(index), scanIndexForward, limit, std::move(lastKeyEvaluated),
              std::move(purpose), std::move(callback));
}

// Parameters are taken by value and copied into the lambdas, because the gate and the answer can
// outlast the caller's variables. The limit is passed on unchanged with each page, so it does not
// count down over the pages.
void DesktopAWSManager::QueryPage(std::string table, std::vector<QueryConditions> conditions, std::optional<std::string> projection,
                                  std::optional<std::string> index, bool forward, int limit, std::optional<TableItem> startKey,
                                  std::optional<std::string> purpose, PageCallback callback)
{
    Gated([=, this] {
        // None together with true tells the caller that paging has ended in failure. The error is
        // logged even when there is no callback.
        auto fail = [table, callback](const std::string& message) {
            Log::Error("AWS Exception : ", table, " MSG : ", message);
            if (callback)
                callback(std::nullopt, true);
        };
        const auto built = TableRequests::Query(table, conditions, projection, index, forward, limit, startKey);
        // The failure is posted, not reported here, so the callback does not run inside the
        // caller's own request.
        if (!built.error.empty())
            return m_transport.Post([fail, error = built.error] { fail(error); });
        Client()->Call("Query", built.body, IfAlive(m_alive, [=, this](TableResult result) {
            auto items = Items(result);
            if (!items)
                return fail(ItemsError(result));
            // For three pages the callback gets false, false, true. The next page is asked for
            // only after the callback has returned, so pages arrive in order.
            if (auto next = NextKey(result)) {
                if (callback)
                    callback(std::move(items), false);
                // Every further page passes the gate again.
                return QueryPage(table, conditions, projection, index, forward, limit, std::move(next), purpose, callback);
            }
            if (callback)
                callback(std::move(items), true);
            // Raised once per query, after the last page, and not after a failure. The purpose is
            // handed through all pages only to be given to this event.
            s_queryAllDataFetched.Invoke(purpose);
        }));
    }, IdentityFailureLog::Log);
}

void DesktopAWSManager::ScanDataFromAWS(const std::string& table, std::optional<std::vector<QueryConditions>> conditions,
                                        std::optional<TableItem> lastKeyEvaluated, PageCallback callback)
{
    ScanPage(table, std::move(conditions), std::move(lastKeyEvaluated), std::move(callback));
}

// Pages like QueryPage and passes the gate for each page, but raises no event at the end: the true
// flag is the only sign that the scan is complete.
void DesktopAWSManager::ScanPage(std::string table, std::optional<std::vector<QueryConditions>> conditions,
                                 std::optional<TableItem> startKey, PageCallback callback)
{
    Gated([=, this] {
        auto fail = [callback](const std::string& message) {
            Log::Error("AWS Exception : ", message);
            if (callback)
                callback(std::nullopt, true);
        };
        const auto built = TableRequests::Scan(table, conditions, startKey);
        if (!built.error.empty())
            return m_transport.Post([fail, error = built.error] { fail(error); });
        Client()->Call("Scan", built.body, IfAlive(m_alive, [=, this](TableResult result) {
            auto items = Items(result);
            if (!items)
                return fail(ItemsError(result));
            // The next key is read before the callback runs, because its absence is what marks
            // this page as the last.
            auto next = NextKey(result);
            if (callback)
                callback(std::move(items), !next);
            if (next)
                ScanPage(table, conditions, std::move(next), callback);
        }));
    }, IdentityFailureLog::Log);
}

void DesktopAWSManager::UpdateRow(const std::string& table, KeySource keys, std::vector<AttributeField> values, UpdateExpressionType kind,
                                  WriteOptions options, WriteCompletion done)
{
    Gated([=, this] {
        // The key source is called only now, after the gate, so a key made from UniqueId sees an
        // identity that was fetched while the request waited. An empty source gives no key fields.
        const auto built = TableRequests::Update(table, keys ? keys(*this) : std::vector<AttributeField> {}, values, kind,
                                                 options.condition, options.returnNew);
        auto finish = [done](WriteResult result) {
            // A refused condition is not logged as an error; done still receives it as
            // ConditionFailed.
            if (result.outcome == WriteOutcome::Failed)
                Log::Error("AWS Exception", result.error);
            if (done)
                done(result);
        };
        if (!built.error.empty())
            return m_transport.Post([finish, error = built.error] { finish({ WriteOutcome::Failed, TableItem::object(), error }); });
        Client()->Call("UpdateItem", built.body,
                       IfAlive(m_alive, [finish](TableResult result) { finish(ToWriteResult(result, "Attributes")); }));
    }, IdentityFailureLog::Silent);
}

void DesktopAWSManager::InsertRow(const std::string& table, std::vector<AttributeField> row, WriteCondition condition, WriteCompletion done)
{
    Gated([=, this] {
        const auto built = TableRequests::Insert(table, row, condition);
        if (!built.error.empty()) {
            Log::Error("AWS Exception : ", table, " MSG : ", built.error);
            return m_transport.Post([done, error = built.error] {
                if (done)
                    done({ WriteOutcome::Failed, TableItem::object(), error });
            });
        }
        Client()->Call("PutItem", built.body, IfAlive(m_alive, [done](TableResult result) {
            // The empty braces give a null name, so no attributes are copied and done gets only
            // the outcome and the error.
            if (done)
                done(ToWriteResult(result, {}));
        }));
    }, IdentityFailureLog::Log);
}

void DesktopAWSManager::DeleteRecordFrom_DeleteReqTable(StatusCallback callback)
{
    // Only the connection is checked, so this also works before callInitOfAwsData. Offline it
    // returns without calling back. The id is read at once, not after a wait for an identity.
    if (!IsInternetAvailable())
        return;
    const auto built = TableRequests::Delete(TABLE_DeleteRequests, { { "Unique_Id", UniqueId(), DataType::String } });
    Client()->Call("DeleteItem", built.body, IfAlive(m_alive, [callback](TableResult result) {
        if (callback)
            callback(result.ok ? RequestStatus::Success : RequestStatus::Exception);
    }));
}

void DesktopAWSManager::DownLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                           DownloadCallback callback, std::string saveTo)
{
    // Offline is told apart from failure: -1 with a null result, called at once on the caller's
    // stack. Other outcomes give 0 or 1 with a result, so a callback must check the pointer or the
    // code first.
    if (!IsInternetAvailable())
        return callback(-1, nullptr);
    Download(S3Client(), bucket, folder, file, std::move(callback), std::move(saveTo));
}

void DesktopAWSManager::DownSpotAdLoadDataFromS3(const std::string& bucket, const std::string& folder, const std::string& file,
                                                 DownloadCallback callback, std::string saveTo)
{
    if (!IsInternetAvailable())
        return callback(-1, nullptr);
    // Uses the cross-promotion client, which outlives a change of bundle and so may go on using
    // the earlier environment's credentials.
    Download(S3ClientSpoAd(), bucket, folder, file, std::move(callback), std::move(saveTo));
}

void DesktopAWSManager::Download(std::shared_ptr<FileStoreClient> client, const std::string& bucket, const std::string& folder,
                                 const std::string& file, DownloadCallback callback, std::string saveTo)
{
    std::string target;
    if (!saveTo.empty()) {
        auto inside = InDataFolder(saveTo);
        if (!inside) {
            Log::Error("download target \"", saveTo, "\" is not a file of the private data folder; refused");
            // Posted so that the refusal comes after the caller has returned. The result lives
            // only in this lambda, so the pointer is good just for the length of the callback.
            return m_transport.Post([callback] {
                GetObjectResult refused;
                refused.error = "the target leaves the private data folder";
                callback(0, &refused);
            });
        }
        target = *inside;
    }
    // The store reads "bucket/folder" and "file" as the object folder/file of the bucket.
    const std::string key = folder.empty() ? file : folder + "/" + file;
    // An empty saveTo leaves the target empty, and then a missing file on disk is no failure.
    const bool mustSave = !target.empty();
    client->GetObject(bucket, key, IfAlive(m_alive, [callback, mustSave](GetObjectResult result) {
        // When a file was asked for, a download that arrived but was not written gets an error
        // here, before the outcome is worked out.
        if (mustSave && result.Ok() && !result.saved)
            result.error = "the downloaded file could not be written";
        callback(result.Ok() ? 1 : 0, &result);
    }), target);
}

} // namespace tessivo
