#pragma once

#include <future>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace tessivo {

// XML documents in the resources and in the private data folder, optionally
// enciphered and optionally inside an enciphered sub-folder. Reads never
// change a file; saves replace it whole and atomically. A file name with a
// ".." part is refused, so nothing outside the private data folder is touched.
class XMLParser {
public:
    enum class FileLocation { ApplicationResource = 1, PersistantResource = 2 };
    // Sub-folders of the private data folder; "None" means the folder itself.
    enum class PersistantDirectory { CommonLevels = 0, SpecialLevels = 1, Episodelevels = 2, None = 3 };

    using Document = std::shared_ptr<pugi::xml_document>;

    // Null when the file or resource is missing, unreadable, undecipherable or malformed.
    static Document ParseXML(const std::string& fileName, FileLocation location, bool isEncrypted,
                             const std::string& directoryName = "None");

    static bool SaveXML(const pugi::xml_document& document, const std::string& fileName, bool doEncrypt);
    static bool SaveXMLToPath(const pugi::xml_document& document, const std::string& fileName,
                              const std::string& directoryName, bool doEncrypt);

    // Resources are not looked up: true for any name.
    static bool FileExists(const std::string& path, FileLocation location);
    // With doEncrypt the folder name is the plain name, else the stored (enciphered) one.
    static bool FileExistsInDirectory(const std::string& fileName, const std::string& directoryName, bool doEncrypt);
    static bool DirectoryExists(const std::string& directoryName);
    static void DeleteDirectory(const std::string& directoryName);
    // Deletes a file that SaveXMLToPath wrote: plain file name in the enciphered folder.
    static void DeleteFile(const std::string& fileName, const std::string& directoryName);

    // Parses XML text on the worker pool.
    static std::future<Document> ParseAsync(std::string text, unsigned options = pugi::parse_default);
    static std::future<Document> LoadAsync(std::string path);

    static std::string PersistantPath();
    static std::string DocumentText(const pugi::xml_document& document);
};

} // namespace tessivo
