#pragma once

#include "online/SignedRequest.h"

#include <functional>
#include <memory>
#include <string>

namespace tessivo {

// What a download brings back: on success the object's bytes, whole; on
// failure the store's error code and message, or the transport's reason.
struct GetObjectResult {
    int httpStatus = 0;
    std::string body;
    std::string errorCode; // "NoSuchKey", ...
    std::string error;
    bool saved = false; // the bytes were written to the file asked for

    bool Ok() const { return httpStatus == 200 && error.empty(); }
};

// The object store's REST interface: objects read by bucket and key.
class FileStoreClient {
public:
    FileStoreClient(std::shared_ptr<CredentialsProvider> credentials, std::string region);

    // With saveTo the bytes are also written to that file, whole or not at all.
    void GetObject(const std::string& bucket, const std::string& key, std::function<void(GetObjectResult)> done,
                   std::string saveTo = {}) const;

    const std::string& Region() const { return m_region; }

    // What one object may weigh, told by its name: an archive or a video, a
    // text table, or anything else (pictures) at a picture's size.
    static std::size_t BodyLimit(const std::string& key);

private:
    std::shared_ptr<CredentialsProvider> m_credentials;
    std::string m_region;
};

} // namespace tessivo
